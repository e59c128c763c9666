// The purchase invoice window on the fixture firm: recording marked purchase
// lines as one invoice per supplier with guarded stamps, deleting recorded
// invoices, marks by block, and the window driven by keys and clicks.
#include "TaxFixture.h"
#include "documents/FrmTax_buy.h"
#include "ui/controls/HCDate.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
using B = FrmTax_buy;
}

class TaxBuyTest : public TaxTest {
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        if (!db.Ok())
            return;
        modMain_SQL::PassAuthority("FrmTax_buy", "매입계산서 관리", 2);
        // Supplier C0000001: two days, one tax-free line; C0000002: one line.
        Buy("B1", "C0000001", "2026-12-03", "P00001", 10, 100, 1000, 100);
        Buy("B2", "C0000001", "2026-12-05", "P00001", 5, 100, 500, 50);
        Buy("B3", "C0000001", "2026-12-05", "P00002", 2, 100, 200, 0);
        Buy("B4", "C0000002", "2026-12-04", "P00001", 1, 300, 300, 30);
        Buy("B5", "C0000002", "2026-11-30", "P00001", 1, 300, 300, 30);  // outside the period
    }
    void Buy(const char* code, const char* cust, const char* date, const char* pcode, double qnt, double price, double amount,
             double tax)
    {
        Exec(QStringLiteral("INSERT INTO buy (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, total, dealdate) "
                            "VALUES ('%1', 1, '%2', '%3', '품', 'N', %4, %5, %6, %7, %8, '%9')")
                 .arg(code, cust, pcode)
                 .arg(qnt)
                 .arg(price)
                 .arg(amount)
                 .arg(tax)
                 .arg(amount + tax)
                 .arg(date));
    }
    FrmTax_buy* OpenBuy()
    {
        auto* f = static_cast<FrmTax_buy*>(FormRegistry::Get("FrmTax_buy"));
        f->hmDate()->SetText1("2026-12-01");
        f->hmDate()->SetText2("2026-12-31");
        f->optVat(0)->setChecked(true);
        f->btnQuery_Click();
        return f;
    }
    static int ListRows(FrmTax_buy* f)
    {
        int n = 0;
        for (int r = 1; r <= f->spList()->MaxRows(); ++r)
            n += f->IsListRow(r) ? 1 : 0;
        return n;
    }
    static int RowOf(FrmTax_buy* f, const QString& line)
    {
        for (int r = 1; r <= f->spList()->MaxRows(); ++r)
            if (f->IsListRow(r) && f->spList()->GetText(B::cLineNo, r) == line)
                return r;
        return 0;
    }
};

TEST_F(TaxBuyTest, RecordsOneInvoicePerSupplierWithGuardedStampsAndDeletesWholeInvoices)
{
    REQUIRE_FIRM();
    FrmTax_buy* f = OpenBuy();
    ASSERT_EQ(ListRows(f), 4);
    EXPECT_EQ(f->htTaxSn()->Text(), "000001");
    f->htTaxSn()->SetText("000007");
    f->hdDate()->SetText("2026-12-20");
    f->chkAllSel()->setChecked(true);
    f->chkAllSel_Click();
    EXPECT_EQ(f->MarkCount(), 4) << "subtotal and total rows are never marked";
    // Another workstation records B4 meanwhile: C0000002's invoice covers nothing and is not kept.
    Exec("UPDATE buy SET taxlistno = 'ELSEWHERE' WHERE code = 'B4'");
    TestEnv::Clear();
    f->btnRecAdd_Click();
    EXPECT_TRUE(HasBox("계산서 번호 부여중 오류가 발생했습니다."));
    ASSERT_EQ(Count("taxlist_m"), 1);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', taxsn, bookno, issueno, ocode, part, immd, taxtype, ccode, issuedate, blank) "
                   "FROM taxlist_m"),
              "7|0|0|1|0|0|1|C0000001|2026-12-20|0");
    const QString code = Text("SELECT code FROM taxlist_m");
    EXPECT_EQ(code, "261203010001") << "the first marked line's deal date and the user code";
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(seq, ':', amount, '/', tax) ORDER BY seq) FROM taxlist_d"), "1:1000/100,2:500/50,3:200/0");
    EXPECT_EQ(Count("buy", QStringLiteral("taxlistno = '%1'").arg(code)), 3);
    EXPECT_EQ(Text("SELECT taxlistno FROM buy WHERE code = 'B4'"), "ELSEWHERE");
    EXPECT_EQ(f->htTaxSn()->Text(), "000007") << "the next invoice of a run counts on only after one is written";
    EXPECT_TRUE(f->chkRePrn()->isChecked()) << "the recorded view follows";
    EXPECT_FALSE(f->btnRecAdd()->isEnabled());
    ASSERT_EQ(ListRows(f), 3);

    // One marked line deletes its whole invoice and frees every line of it.
    f->SetMark(1, true);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->DelTaxList();
    EXPECT_EQ(Count("taxlist_m"), 0);
    EXPECT_EQ(Count("taxlist_d"), 0);
    EXPECT_EQ(Count("buy", "taxlistno = ''"), 4);

    // Recorded again: the same code, exactly the re-recorded lines; B's serial counts on.
    Exec("UPDATE buy SET taxlistno = '' WHERE code = 'B4'");
    f->chkRePrn()->setChecked(false);
    f->htTaxSn()->SetText("000007");
    f->chkAllSel()->setChecked(true);
    f->chkAllSel_Click();
    f->btnRecAdd_Click();
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(code, '=', taxsn) ORDER BY taxsn) FROM taxlist_m"),
              "261203010001=7,261204010001=8");
    EXPECT_EQ(f->htTaxSn()->Text(), "000008");
}

TEST_F(TaxBuyTest, BlockAndDoubleClickMarksAndTheVatFilters)
{
    REQUIRE_FIRM();
    FrmTax_buy* f = OpenBuy();
    fpSpread* sp = f->spList();
    const int total = sp->MaxRows();
    // A block over every row flips the listed lines only.
    emit sp->BlockSelected(3, 1, 6, total);
    EXPECT_EQ(f->MarkCount(), 4);
    EXPECT_EQ(f->lblCountRec()->text(), "4");
    EXPECT_FALSE(f->IsMarked(total)) << "the grand total";
    EXPECT_EQ(sp->ActiveRow(), total);
    emit sp->BlockSelected(2, RowOf(f, "B1"), 2, RowOf(f, "B2"));
    EXPECT_EQ(f->MarkCount(), 2);
    EXPECT_FALSE(f->IsMarked(RowOf(f, "B1")));
    // A double click in the supplier column takes the whole run of that supplier.
    f->spList_DblClick(B::cCust, RowOf(f, "B1"));
    EXPECT_TRUE(f->IsMarked(RowOf(f, "B1")) && f->IsMarked(RowOf(f, "B2")) && f->IsMarked(RowOf(f, "B3")));
    EXPECT_EQ(f->MarkCount(), 4);

    f->optVat(2)->setChecked(true);
    f->btnQuery_Click();
    EXPECT_EQ(ListRows(f), 1) << "tax-free lines only";
    EXPECT_EQ(f->MarkCount(), 0);
    f->optVat(1)->setChecked(true);
    f->btnQuery_Click();
    EXPECT_EQ(ListRows(f), 3);
}

TEST_F(TaxBuyTest, DrivenFromThePurchaseVoucherRoadByKeysAndClicks)
{
    REQUIRE_FIRM();
    auto* f = static_cast<FrmTax_buy*>(FormRegistry::Get("FrmTax_buy"));
    // The voucher's hand-over: the period and the supplier set by name, the flag, show.
    f->findChild<QObject*>("hmDate")->setProperty("Text1", "2026-12-05");
    f->findChild<QObject*>("hmDate")->setProperty("Text2", "2026-12-05");
    f->fbCust()->FindName("C0000001");
    f->setProperty("m_bCalledSub", true);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->Show();
    QApplication::setActiveWindow(f->window());
    QTest::qWait(50);
    EXPECT_TRUE(HasBox("선택된 자료를 계산서처리 하시겠습니까?"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(code ORDER BY code) FROM buy WHERE taxlistno <> ''"), "B2")
        << "the day's taxable lines of the supplier (the window opens on 과세), recorded at once";
    EXPECT_TRUE(f->chkRePrn()->isChecked());

    // Back to the open view, the user marks the rest with the box and F2.
    QTest::mouseClick(f->chkRePrn(), Qt::LeftButton, {}, QPoint(5, 5));
    f->hmDate()->SetText1("2026-12-01");
    f->fbCust()->SetText(QString());
    QTest::mouseClick(f->btnQuery(), Qt::LeftButton);
    ASSERT_EQ(ListRows(f), 2);
    QTest::mouseClick(f->chkAllSel(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f->MarkCount(), 2);
    QTest::keyClick(f, Qt::Key_F2);
    EXPECT_EQ(Count("taxlist_m"), 3);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(code ORDER BY code) FROM buy WHERE taxlistno = ''"), "B3,B5")
        << "the tax-free line and the one outside the period";
}
