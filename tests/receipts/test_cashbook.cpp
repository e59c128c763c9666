// The cash book: its services (fund lists, balance before a date) and the
// window's carry-forward, running balance, cell-by-cell entry and deletes.
#include "ReceiptsFixture.h"
#include "core/db/FundBalance.h"
#include "core/util/LoginState.h"
#include "masters/modCashBook_Link.h"
#include "receipts/FrmSlip_inout.h"
#include "receipts/RecvStore.h"
#include "masters/MastersForms.h"
#include "receipts/ReceiptForms.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"

#include <QComboBox>

namespace {
// Writes each entry as "text=data", so that one comparison covers the order, the shown name and
// the code stored behind it.
QStringList Items(QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i) + QLatin1Char('=') + c->itemData(i).toString();
    return l;
}
}

// Adds funds, accounts and cash lines of two sites to the receipt windows' fixture. Most expected
// balances below follow from these seven lines, so a changed amount or date here shifts the sums
// in several tests.
class CashBook : public ReceiptWindowsTest {
protected:
    void SetUp() override
    {
        // The base class must come first, since it opens the database and registers the windows.
        // Without a database nothing is seeded.
        ReceiptWindowsTest::SetUp();
        if (!db.Ok())
            return;
        // One visible account at each site and a hidden one at site 1, so the lists can show that
        // site and hidden state are filtered separately.
        Exec("INSERT INTO bankbook (code, ocode, bkname, number, name, hidden) VALUES (1, 1, '국민은행', '111-01', '본사', 0), "
             "(2, 2, '신한은행', '222-02', '지점', 0), (3, 1, '우리은행', '333-03', '예비', 1)");
        Exec("INSERT INTO crcard (code, name, hidden) VALUES (1, '국민카드', 0), (2, '삼성카드', 1)");
        Exec("INSERT INTO accounts (code, name, section) VALUES (1, '복리후생비', 2), (2, '소모품비', 2), (3, '잡이익', 1)");
        // Site 1: 10,000 in before the period, 3,000 out; a carried-forward line that never counts.
        Exec("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay, transfer) VALUES "
             "(1, '2026-11-30', 1, 1, '잡이익', '이월전', 10000, 0, 0), "
             "(1, '2026-11-30', 2, 1, '소모품비', '이월전', 0, 3000, 1), "
             "(1, '2026-11-01', 1, 1, '전기이월(입출전표)', '', 99999, 0, 0), "
             "(2, '2026-11-15', 1, 1, '잡이익', '지점', 5000, 0, 0), "
             "(1, '2026-12-01', 1, 1, '소모품비', '복사용지', 0, 2000, 0), "
             "(1, '2026-12-02', 2, 1, '잡이익', '이자', 700, 0, 0), "
             "(2, '2026-12-02', 1, 1, '잡이익', '지점수입', 4000, 0, 0)");
    }
    // Loads the window without showing it. The period is set before ListRecords, because the
    // carry-forward is worked out from its first day.
    FrmSlip_inout* Open(const QString& from = "2026-12-01", const QString& to = "2026-12-31")
    {
        auto* w = new FrmSlip_inout;
        w->Load();
        w->hmDate()->SetText1(from);
        w->hmDate()->SetText2(to);
        w->ListRecords();
        return w;
    }
    // Plays a user's edit in the order the window meets it: the cell becomes active, edit mode
    // opens on the old text, the new text goes in, and edit mode closes flagged as changed. The
    // closing call is what makes the window accept, save or refuse the text, so SetText alone
    // would test nothing.
    static void Edit(FrmSlip_inout* w, int col, int row, const QString& text)
    {
        w->spList()->SetActiveCell(col, row);
        w->spList_EditMode(col, row, 1, false);
        w->spList()->SetText(col, row, text);
        w->spList_EditMode(col, row, 0, true);
    }
};

// Calls the two services without a window: first the lists for the combo boxes, then the balance
// before a date under each kind of scope.
TEST_F(CashBook, ServicesListFundsAndSumTheEarlierLines)
{
    REQUIRE_FIRM();
    QComboBox c;
    // The site goes in by reference. A value of -1 comes back as the login site, 1, and the next
    // call goes on with it.
    long site = -1;
    modCashBook_Link::FillSTLDtl(&c, 1, false, site, true);
    EXPECT_EQ(Items(&c), QStringList({"전체=0", "현금=0"}));
    EXPECT_EQ(c.currentIndex(), -1);
    EXPECT_EQ(site, 1);
    // Only the visible account of site 1 remains: 신한은행 belongs to site 2 and 우리은행 is hidden.
    modCashBook_Link::FillSTLDtl(&c, 6, false, site, true);
    EXPECT_EQ(Items(&c), QStringList({"전체=0", "국민은행 본사 111-01=1"}));
    EXPECT_EQ(c.currentIndex(), 0);
    site = 0;
    // Site 0 means every site. With the third argument true the hidden account is listed too, and
    // with the last one false the "전체" entry is left out.
    modCashBook_Link::FillSTLDtl(&c, 2, true, site, false);
    EXPECT_EQ(Items(&c), QStringList({"국민은행 본사 111-01=1", "신한은행 지점 222-02=2", "우리은행 예비 333-03=3"}));
    site = 2;
    // The visible card is listed although site 2 is asked for, because cards carry no site.
    modCashBook_Link::FillSTLDtl(&c, 5, false, site, false);
    EXPECT_EQ(Items(&c), QStringList({"국민카드=1"}));
    modCashBook_Link::FillAccountCombo(&c, true);
    // The three accounts and a blank first entry.
    EXPECT_EQ(c.count(), 4);
    EXPECT_EQ(c.itemText(0), "");

    // A site of -2 is this table's own mark for the login site, and 0 means every site. A kind,
    // fund or account left at 0 or empty does not narrow the sum. The last case takes kind 1 only:
    // 10000 in before the period less 2000 out on 12-01 gives 8000.
    struct Case {
        const char* date;
        long ctype, sub;
        const char* acnt;
        long site;
        bool noTransfer;
        double sum;
    } cases[] = {
        {"2026-12-01", 0, 0, "", -2, false, 7000},    // the login site, transfers counted
        {"2026-12-01", 0, 0, "", -2, true, 10000},    // transfer left out
        {"2026-12-01", 0, 0, "", 0, false, 12000},    // every site
        {"2026-12-01", 0, 0, "", 2, false, 5000},     // that site
        {"2026-12-01", 2, 0, "", -2, false, -3000},   // one kind
        {"2026-12-01", 0, 0, "잡이익", -2, false, 10000},  // one account
        {"2026-11-30", 0, 0, "", -2, false, 0},       // the day itself is not counted
        {"2026-12-03", 1, 1, "", -2, false, 8000},
    };
    for (const Case& k : cases) {
        // The date is an open end: lines of that day are left out. For 2026-11-30 at site 1 only
        // the carried-forward 99999 lies earlier, and as it never counts the sum is 0.
        FundBalance::Scope scope{QString::fromUtf8(k.date), {}, k.site == -2 ? int(modMain::CurSiteCode) : int(k.site), int(k.ctype)};
        scope.sub = QString::number(k.sub);
        scope.cashBook = true;
        scope.account = QString::fromUtf8(k.acnt);
        scope.noTransfer = k.noTransfer;
        EXPECT_DOUBLE_EQ(FundBalance::BroughtForward(scope), k.sum) << k.date << " " << k.ctype << " " << k.site;
    }
}

// Lists the same period for one site, for every site and for the other site. The opening balance
// must follow the chosen site just as the lines do.
TEST_F(CashBook, CarryForwardAndRunningBalanceOfTheChosenSite)
{
    REQUIRE_FIRM();
    FrmSlip_inout* w = Open();
    fpSpread* sp = w->spList();
    // [전기이월], two lines of site 1, the entry row.
    ASSERT_EQ(sp->MaxRows(), 4);
    EXPECT_EQ(sp->GetText(2, 1), "[전기이월]");
    // Column 13 is the running balance: 7000 brought forward, less 2000 gives 5000, plus 700 gives
    // 5700. The entry row has none.
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, 1)), 7000);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, 2)), 5000);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, 3)), 5700);
    EXPECT_EQ(sp->GetText(6, 3), "국민은행 본사");
    EXPECT_EQ(sp->GetText(13, 4), "");
    // The totals grid sums only the period's own lines, so the amount brought forward is in
    // neither figure.
    EXPECT_DOUBLE_EQ(VbVal(w->spTotal()->GetText(11, 1)), 700);
    EXPECT_DOUBLE_EQ(VbVal(w->spTotal()->GetText(12, 1)), 2000);

    // Every site: its lines and its own carry-forward.
    w->hcmbBPlace()->SetListIndex(0);
    w->ListRecords();
    ASSERT_EQ(sp->MaxRows(), 5);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, 1)), 12000);
    // 12000 - 2000 + 700 + 4000 = 14700, running across the lines of both sites.
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, 4)), 14700);
    // Site 2 alone.
    for (int i = 0; i < w->hcmbBPlace()->ListCount(); ++i)
        if (w->hcmbBPlace()->List2(i) == "2")
            w->hcmbBPlace()->SetListIndex(i);
    w->ListRecords();
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, 1)), 5000);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, 2)), 9000);

    // Filters: outlay only, part of a description.
    w->hcmbBPlace()->SetListIndex(0);
    w->cmbGubun()->setCurrentIndex(1);
    w->ListRecords();
    // Three rows mean one matching line, since the carry-forward row and the entry row stay under
    // any filter.
    EXPECT_EQ(sp->MaxRows(), 3);
    w->cmbGubun()->setCurrentIndex(2);
    w->HCTxtDetail()->SetText("수입");
    w->ListRecords();
    EXPECT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(sp->GetText(8, 2), "지점수입");
}

// Follows one new line from the empty entry row through its first save, later changes and a
// delete. The number of rows in cashbook shows at which step something is written.
TEST_F(CashBook, LinesAreEnteredAndChangedCellByCell)
{
    REQUIRE_FIRM();
    FrmSlip_inout* w = Open();
    fpSpread* sp = w->spList();
    // The last row is the entry row. Once saved, the line keeps this row number and a new entry
    // row is added below it.
    const int entry = sp->MaxRows();
    // Nothing right of the account before the account.
    Edit(w, 11, entry, "500");
    // The refused amount is cleared from the cell as well, and the seven seeded lines remain the
    // only ones.
    EXPECT_EQ(LastBox(), "계정을 먼저 입력하세요.");
    EXPECT_EQ(sp->GetText(11, entry), "");
    EXPECT_EQ(Count("cashbook"), 7);

    // The fund picker always shows; the bank account is chosen there.
    PlayModals({[](TaskForm* f) {
        auto* p = static_cast<MasterPickerForm*>(f);
        ASSERT_GE(p->spList()->MaxRows(), 2);
        p->spList()->SetActiveCell(1, 1);
        p->btnSel_Click();
    }});
    Edit(w, 6, entry, "국민");
    EXPECT_EQ(ModalsPlayed(), 1u);
    // The choice fills the kind's code, its name and the fund's name together. Nothing is stored
    // yet, as the line still lacks its account.
    EXPECT_EQ(sp->GetText(3, entry), "2");
    EXPECT_EQ(sp->GetText(4, entry), "통장");
    EXPECT_EQ(sp->GetText(6, entry), "국민은행 본사");
    EXPECT_EQ(Count("cashbook"), 7);
    Edit(w, 2, entry, "20261215");
    // Eight digits are accepted as a date and shown with dashes.
    EXPECT_EQ(sp->GetText(2, entry), "2026-12-15");
    // One account found: no picker, the line is saved and a new entry row follows.
    Edit(w, 7, entry, "복리");
    // The account is what completes a line: entering it inserts the row with both amounts at 0, to
    // be filled by later edits.
    ASSERT_EQ(Count("cashbook"), 8);
    const QString code = sp->GetText(1, entry);
    EXPECT_EQ(Text("SELECT CONCAT(ocode, '|', sdate, '|', ctype, '|', subcode, '|', acntname, '|', income, '|', outlay, '|', "
                   "regucode) FROM cashbook WHERE code = " + code),
              "1|2026-12-15|2|1|복리후생비|0|0|01");
    ASSERT_EQ(sp->MaxRows(), entry + 1);
    // The new entry row takes over date and fund from the line just saved, so a run of similar
    // lines needs only its accounts.
    EXPECT_EQ(sp->GetText(2, entry + 1), "2026-12-15");
    EXPECT_EQ(sp->GetText(6, entry + 1), "국민은행 본사");

    // Later cells update the line; the balances follow.
    Edit(w, 12, entry, "1200");
    Edit(w, 8, entry, "직원 간식");
    EXPECT_EQ(Text("SELECT CONCAT(outlay, '|', detail) FROM cashbook WHERE code = " + code), "1200|직원 간식");
    // 5700 - 1200 = 4500 in the line's balance, and 2000 + 1200 = 3200 in the outlay total, both
    // without listing again.
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, entry)), 4500);
    EXPECT_DOUBLE_EQ(VbVal(w->spTotal()->GetText(12, 1)), 3200);
    // A date that normalises to the stored one writes nothing.
    Edit(w, 2, entry, "2026.12.15");
    EXPECT_EQ(sp->GetText(2, entry), "2026-12-15");

    // Deleting: the carried-forward row is refused, a line goes.
    sp->SetActiveCell(2, 1);
    EXPECT_FALSE(w->RecDelete());
    EXPECT_EQ(LastBox(), "삭제할 줄을 선택하세요.");
    sp->SetActiveCell(2, 2);
    // The answer is queued ahead because RecDelete asks before it removes anything.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(w->RecDelete());
    EXPECT_EQ(Count("cashbook"), 7);
    // Without the 2000 outlay the rows below move up and are worked out anew: 7000 + 700 = 7700,
    // then 7700 - 1200 = 6500.
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, 2)), 7700);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, 3)), 6500);
}

// A cash receipt writes its own cash-book line, tied to it by recvcode. The receipt owns that
// line: the cash book may show it, but only RecvStore changes or deletes it, or the two amounts
// would drift apart.
TEST_F(CashBook, AReceiptsOwnCashLineChangesOnlyWithItsReceipt)
{
    REQUIRE_FIRM();
    RecvStore::Voucher v;
    v.dealdate = QStringLiteral("2026-12-05");
    v.ccode = QStringLiteral("C0000001");
    v.custName = QStringLiteral("한빛");
    v.amount = 30000;
    v.type = 1;
    ASSERT_EQ(RecvStore::Save(1, v), RecvStore::Outcome::Saved);
    // Save has put the new receipt's number into v.code, which leads to the cash line and later
    // makes the second Save an update.
    const QString line = Text("SELECT code FROM cashbook WHERE recvcode = " + QString::number(v.code));
    ASSERT_FALSE(line.isEmpty());
    FrmSlip_inout* w = Open();
    fpSpread* sp = w->spList();
    int row = 0;
    // The search leaves out row 1, the carry-forward, and the last row, the entry row, since
    // neither is a stored line.
    for (int r = 2; r < sp->MaxRows(); ++r)
        if (sp->GetText(1, r) == line)
            row = r;
    ASSERT_GT(row, 0);

    // Typed over in the cash book: refused with the reason, the cell comes back.
    for (const auto& [col, text] : {std::pair{11, "99999"}, std::pair{8, "바꾼 내역"}, std::pair{2, "2026-12-06"}}) {
        // Earlier boxes are cleared on each pass, so a message from the previous column cannot
        // stand in for this one.
        TestEnv::Clear();
        Edit(w, col, row, QString::fromUtf8(text));
        EXPECT_TRUE(HasBox(QStringLiteral("입금전표의 현금 입금으로 만들어진 줄입니다."))) << col;
    }
    // Thousands separators are taken out, so the comparison is on the amount and not its format.
    // The stored row is read as well, since a restored cell alone would not prove that nothing was
    // written.
    EXPECT_EQ(sp->GetText(11, row).remove(QLatin1Char(',')), "30000");
    EXPECT_EQ(Text("SELECT CONCAT(sdate, '|', detail, '|', income) FROM cashbook WHERE code = " + line),
              "2026-12-05|한빛|30000");
    // Nor deleted on its own: not even asked.
    sp->SetActiveCell(2, row);
    TestEnv::Clear();
    EXPECT_FALSE(w->RecDelete());
    // The refusal names the receipt's number, which tells the user where the line can be changed.
    EXPECT_TRUE(HasBox(QString::number(v.code)));
    EXPECT_FALSE(HasBox(QStringLiteral("정말로 삭제")));
    EXPECT_EQ(Count("cashbook", "code = " + line), 1);

    // It follows its receipt.
    v.amount = 25000;
    ASSERT_EQ(RecvStore::Save(1, v), RecvStore::Outcome::Saved);
    // The line is looked up by its old code, so saving the receipt again must update that row and
    // not replace it with a new one.
    EXPECT_EQ(Text("SELECT income FROM cashbook WHERE code = " + line), "25000");
    ASSERT_EQ(RecvStore::Delete(1, v.code), RecvStore::Outcome::Saved);
    EXPECT_EQ(Count("cashbook", "code = " + line), 0);
}
