// What ties an approval to its payment: the stored approval of a sale whose
// receipt was never written, and the card company of an approval.
#include "VanFixture.h"
#include "pos/PosApprovalLink.h"
#include "pos/PosForms.h"

using namespace modVan;

// Seeds the two halves of one approved card sale: the request row in vanindata and the answer row
// in vanoutdata, tied by the same fcode. The tests then add or remove receive rows to change what
// PosApprovalLink makes of that approval.
class ApprovalLinkTest : public VanTest {
protected:
    void StoredApproval()
    {
        Exec("INSERT INTO vanindata (fcode, cashcard, danno, cardgu, cardno, yearmon, price, allot) VALUES "
             "('240115010001', '0', 'T1234567', 'A', '9410-1234-****-1234', '2512', 30000, '03')");
        // The approval number is stored padded with blanks to 12 characters, while the receipts
        // below carry it as plain '30001234' in bigo, so the lookups have to match the two despite
        // the padding.
        Exec("INSERT INTO vanoutdata (fcode, response, agreeno, outcom, memno, tradeno) VALUES "
             "('240115010001', '0000', '30001234    ', '모의카드', '00000000001', '000000000007')");
    }
};

TEST_F(ApprovalLinkTest, ApprovalWithoutItsReceiptIsReadBackInsteadOfChargedAgain)
{
    REQUIRE_FIRM();
    EXPECT_FALSE(PosApprovalLink::PendingApproval(QStringLiteral("240115010001"), TranCardApproval));
    StoredApproval();
    // Empties the shared request and answer first, so the values checked below can only come from
    // the stored rows.
    ClearVanData();
    ASSERT_TRUE(PosApprovalLink::PendingApproval(QStringLiteral("240115010001"), TranCardApproval));
    EXPECT_EQ(VanRes.AgreeNo.trimmed(), "30001234");
    EXPECT_EQ(VanRes.OutCom, "모의카드");
    EXPECT_EQ(VanRes.CardNo, "9410-1234-****-1234");
    EXPECT_EQ(VanReq.Amount, "30000");
    EXPECT_EQ(VanReq.Allot, "03");
    EXPECT_EQ(VanReq.YearMon, "2512");
    EXPECT_EQ(VanReq.FCode, "240115010001");
    // The transaction type is part of the match: the same slip number asked for as a cash approval
    // finds nothing.
    EXPECT_FALSE(PosApprovalLink::PendingApproval(QStringLiteral("240115010001"), TranCashApproval));

    // Once its card receipt is written it is no longer pending.
    Exec("INSERT INTO receive (ccode, amount, type, deallistno, bigo) VALUES ('C0000001', 30000, 5, '240115010001', '30001234')");
    EXPECT_FALSE(PosApprovalLink::PendingApproval(QStringLiteral("240115010001"), TranCardApproval));
    // Without the receipt the approval would be pending again, so the next refusal rests on the
    // cancellation row alone. That row has no fcode and is tied to the approval by its number.
    Exec("DELETE FROM receive");
    // Nor once it has been cancelled.
    Exec("INSERT INTO vanindata (cashcard, agreeno) VALUES ('1', '30001234')");
    EXPECT_FALSE(PosApprovalLink::PendingApproval(QStringLiteral("240115010001"), TranCardApproval));
}

TEST_F(ApprovalLinkTest, CardCompanyIsFoundOrMadeAndAFailureStopsThePayment)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO crcard (code, name, fee) VALUES (3, '삼성카드', 2.5)");
    int code = 0;
    QString name;
    double fee = 0;
    // The blanks around the name must not count, or a second row for the same company would be
    // made instead of finding code 3.
    ASSERT_TRUE(PosApprovalLink::CardCompanyOf(QStringLiteral(" 삼성카드    "), code, name, fee));
    EXPECT_EQ(code, 3);
    EXPECT_EQ(fee, 2.5);
    // An unknown name gets a new row with the code after the highest one, here 3 + 1 = 4, and a
    // fee and setday of 0.
    ASSERT_TRUE(PosApprovalLink::CardCompanyOf(QStringLiteral("모의카드"), code, name, fee));
    EXPECT_EQ(code, 4);
    EXPECT_EQ(name, "모의카드");
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', name, fee, setday) FROM crcard WHERE code = 4"), "모의카드|0|0");
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // With the table gone the company can be neither found nor made; the call must return false
    // and show the message.
    Exec("RENAME TABLE crcard TO crcard_gone");
    EXPECT_FALSE(PosApprovalLink::CardCompanyOf(QStringLiteral("신한카드"), code, name, fee));
    EXPECT_TRUE(HasBox(QStringLiteral("신용카드 자동생성 중 실패하였습니다.")));
}

TEST_F(ApprovalLinkTest, ReceiptOfAnotherSaleIsNeverTakenBack)
{
    REQUIRE_FIRM();
    StoredApproval();
    // Two near misses with the right approval number and amount: the first belongs to another
    // slip, the second has the right slip but type 1 instead of 5.
    Exec("INSERT INTO receive (ccode, amount, type, deallistno, bigo) VALUES "
         "('C0000001', 30000, 5, '240115010002', '30001234'), ('C0000001', 30000, 1, '240115010001', '30001234')");
    PosApprovalLink::CardReceipt rc;
    EXPECT_FALSE(PosApprovalLink::FindCardReceipt(QStringLiteral("30001234"), 30000, rc));
    Exec("INSERT INTO receive (ccode, amount, type, deallistno, bigo, dealdate) VALUES "
         "('C0000001', 30000, 5, '240115010001', '30001234', '2024-01-15')");
    // An amount of 0 does not narrow the search: the receipt of 30000 is still found.
    ASSERT_TRUE(PosApprovalLink::FindCardReceipt(QStringLiteral("30001234"), 0, rc));
    EXPECT_EQ(rc.deallistno, "240115010001");
    EXPECT_EQ(PosApprovalLink::ReverseReceipt(rc.code), PosApprovalLink::Reversal::Done);
    // The first reversal removed the row, so a repeat reports Gone. Of the three receipts the two
    // near misses remain.
    EXPECT_EQ(PosApprovalLink::ReverseReceipt(rc.code), PosApprovalLink::Reversal::Gone);
    EXPECT_EQ(Count("receive"), 2);
}

TEST_F(ApprovalLinkTest, RegisteredWindowsOpenAndClose)
{
    REQUIRE_FIRM();
    PosForms::Register();
    for (const char* name : {"FrmSlip_posCardCCL", "FrmVan_SignPad", "FrmVan_StrtOpening"}) {
        // The guarded pointer turns null if the window is deleted, so a window that vanishes is
        // not used through a stale address.
        QPointer<TaskForm> f = FormRegistry::Get(QString::fromLatin1(name));
        ASSERT_TRUE(f) << name;
        f->Show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->Unload()) << name;
    }
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}
