// The funds windows driven as a user drives them: the summary and its drill
// into the books, the cash book by account from the expense window, the
// daily sheet and its printout, the note list.
#include "FundsFixture.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "funds/FrmRPT_billnote.h"
#include "funds/FrmRPT_cashbook.h"
#include "funds/FrmRPT_dailysum.h"
#include "funds/FrmRPT_fund_dtl1.h"
#include "funds/FrmRPT_fund_dtl2.h"
#include "funds/FrmRPT_fund_sum.h"
#include "funds/FundsGrid.h"
#include "funds/FundsReportForms.h"
#include "print/PrnRecorder.h"
#include "receipts/ReceiptForms.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDateAdv.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Grid rows count from 1, so 0 can stand for a text that is not found. Callers assert a result
// above 0 before they read cells of that row.
int rowOf(fpSpread* sp, int col, const QString& text)
{
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (sp->GetText(col, r) == text)
            return r;
    return 0;
}
// A number cannot tell an empty cell from a zero, so the tests for blank cells compare GetText
// instead.
double num(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }

template <class W>
W* open(const char* name)
{
    auto* w = qobject_cast<W*>(FormRegistry::Get(QString::fromLatin1(name)));
    if (w)
        w->Show();
    return w;
}
}

class FundsWindowTest : public FundsTest {
protected:
    // Entries, registered forms and handlers are in place before a test begins, so a test opens
    // its windows without connecting first. Cash of October is carried as -100 and November adds
    // 1000 and takes 300; bank account 2 takes 5000 as a receipt and 30 as interest from the cash
    // book.
    void SetUp() override
    {
        FundsTest::SetUp();
        if (!db.Ok())
            return;
        ASSERT_TRUE(Connect());
        FundsReportForms::Register();
        ReceiptForms::Register();
        // Stands in for running a modal window: the name is noted and the call returns, so a test
        // is never held up waiting for a user.
        FormRegistry::SetModalHandler([this](TaskForm* w) {
            modals << w->Name();
            // The preview shows the print grid: paint its pages as the printer would.
            if (w->Name() == QLatin1String("FrmSPPrint_Preview") && modSpreadPrint::g_oPrnSpread) {
                const SpreadPrint::PageSet set(modSpreadPrint::g_oPrnSpread, SpreadPrint::PageLayoutFor(modSpreadPrint::g_oPrnSpread));
                QPainter p(&paper);
                for (int i = 0; i < set.PageCount(); ++i) {
                    // A new page is started before each page but the first, as the painter already
                    // begins on one.
                    if (i)
                        paper.NewPage();
                    set.PaintPage(p, i);
                }
            }
        });
        // This global points at a member of the fixture, so TearDown has to clear it before the
        // fixture goes away.
        GridPreview = &preview;
        Recv("2026-11-02", "C0000001", 1, 1000);
        Pay("2026-11-03", "C0000002", 1, 300);
        Cash("2026-10-15", 1, 1, "소모품비", "복사지", 0, 100);
        Recv("2026-11-03", "C0000001", 6, 5000, "2");
        Cash("2026-11-04", 2, 2, "이자수익", "예금이자", 30, 0);
    }
    // Runs even after SetUp gave up early, so each step must cope with windows and handlers that
    // were never set up. The windows are unloaded before the base class takes down the firm,
    // because closing one can still write: 일계표 empties its work table then.
    void TearDown() override
    {
        GridPreview = nullptr;
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FundsTest::TearDown();
    }
    cFpPreview preview;
    PrnRecorder paper;
    QStringList modals;
};

TEST_F(FundsWindowTest, SummaryQueriesAndOpensTheBooksOfItsRows)
{
    REQUIRE_FIRM();
    auto* w = open<FrmRPT_fund_sum>("FrmRPT_fund_sum");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("자금현황"));
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0) << "opening does not query";
    w->hmDate()->SetText1("2026-11-01");
    w->hmDate()->SetText2("2026-11-30");
    // The focus is put on the button by hand, since click() alone does not move it; otherwise the
    // check below would say nothing about the query.
    w->btnQuery()->setFocus();
    w->btnQuery()->click();
    EXPECT_NE(w->focusWidget(), sp) << "unlike the other reports, the summary's query leaves the focus where it was";
    const int cash = rowOf(sp, FrmRPT_fund_sum::cKind, "현금");
    // Bank rows are found by their type code 6. Only account 2 has moved in this fixture, so the
    // first match is that account.
    const int bank = rowOf(sp, FrmRPT_fund_sum::cType, "6");
    ASSERT_GT(cash, 0);
    ASSERT_GT(bank, 0);
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cCarry, cash), -100);
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cIn, cash), 1000);
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cOut, cash), 300);
    // The final balance is 600: -100 carried, 1000 in and 300 out. The SQL has no date limit,
    // which works because no cash entry of the fixture lies after the period.
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cFinal, cash),
                     Num("SELECT (SELECT SUM(amount) FROM receive WHERE type = 1) - (SELECT SUM(amount) FROM payment WHERE type = 1)"
                         " + (SELECT SUM(income - outlay) FROM cashbook WHERE ctype = 1)"));
    EXPECT_EQ(sp->GetText(FrmRPT_fund_sum::cDetail, bank), QStringLiteral("신한 급여통장"));
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cFinal, bank), 5030);
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cIn, bank), 5030);
    EXPECT_EQ(sp->GetText(FrmRPT_fund_sum::cOut, bank), QString()) << "nothing paid from the account in the period";
    const int total = sp->MaxRows();
    EXPECT_EQ(sp->RowTag(total), modSpread60::TagGrandTotal);
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cFinal, total), 600 + 5030);

    // The card switch is stored at once and queries.
    w->chkHideCRCard()->click();
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, "Config_Form", "자금현황_카드숨김", "0"), QStringLiteral("1"));
    // The second click turns the cards back on, so the rows found above are the ones the drill
    // below works with.
    w->chkHideCRCard()->click();

    // The detail of the cash row: the cash book on the same period.
    sp->SetActiveCell(1, cash);
    // The active cell picks the fund whose book opens. The window takes over the summary's period,
    // shown by its start date.
    w->btnDetail()->click();
    auto* cb = qobject_cast<FrmRPT_fund_dtl1*>(FormRegistry::Find("FrmRPT_fund_dtl1"));
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->hmDate()->Text1(), QStringLiteral("2026-11-01"));
    fpSpread* book = cb->spList();
    EXPECT_EQ(book->GetText(FundsGrid::cDate, 1), QStringLiteral("[전기이월]"));
    EXPECT_DOUBLE_EQ(num(book, FundsGrid::cBaln, 1), num(sp, FrmRPT_fund_sum::cCarry, cash));
    // The book must start at the row's carried balance and end at its final one: -100 in the first
    // row and 600 in the last.
    EXPECT_DOUBLE_EQ(num(book, FundsGrid::cBaln, book->MaxRows()), num(sp, FrmRPT_fund_sum::cFinal, cash));

    // The bank row opens the bank book narrowed to that account.
    sp->SetActiveCell(1, bank);
    w->btnDetail()->click();
    auto* fb = qobject_cast<FrmRPT_fund_dtl2*>(FormRegistry::Find("FrmRPT_fund_dtl2"));
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->Caption(), QStringLiteral("통장 입출 명세서"));
    EXPECT_EQ(fb->cboSubcode()->currentData().toInt(), 2);
    EXPECT_DOUBLE_EQ(num(fb->spList(), FundsGrid::cBaln, fb->spList()->MaxRows()), 5030);
    // The total and subtotal rows open nothing.
    fb->Unload();
    sp->SetActiveCell(1, total);
    w->btnDetail()->click();
    EXPECT_EQ(FormRegistry::Find("FrmRPT_fund_dtl2"), nullptr);

    // A period without movement: both sides empty, the balance carried.
    w->hmDate()->SetText1("2026-12-01");
    w->hmDate()->SetText2("2026-12-31");
    w->btnQuery()->click();
    const int later = rowOf(sp, FrmRPT_fund_sum::cKind, "현금");
    ASSERT_GT(later, 0);
    for (int col : {FrmRPT_fund_sum::cIn, FrmRPT_fund_sum::cOut, FrmRPT_fund_sum::cNet})
        EXPECT_EQ(sp->GetText(col, later), QString()) << col;
    // Without movement the carried and final balances are the same, here the 600 left in cash at
    // the end of November.
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cCarry, later), num(sp, FrmRPT_fund_sum::cFinal, later));
}

// Every row and column the summary shows, the kinds' subtotals and the
// grand total too, on a fixture of every fund kind, both sides of the
// period and two sites; by fund and by account.
TEST_F(FundsWindowTest, SummaryShowsEveryRowAndColumnAsPinned)
{
    REQUIRE_FIRM();
    Recv("2026-10-20", "C0000001", 2, 7000, "가100");
    Pay("2026-11-10", "C0000002", 2, 2000, "가100");
    Recv("2026-11-11", "C0000001", 3, 450);
    Pay("2026-10-05", "C0000002", 4, 120);
    // This receipt lies before the period, so card 1 carries 3300; the fee of 33 on the same card
    // then leaves 3267.
    Recv("2026-09-30", "C0000001", 5, 3300, "1");
    Pay("2026-11-12", "C0000002", 5, 800, "2");
    Cash("2026-11-13", 3, 1, "카드수수료", "", 0, 33);
    Recv("2026-10-01", "C0000001", 8, 900, "1");
    Recv("2026-11-14", "C0000001", 8, 100, "2");
    Pay("2026-11-15", "C0000002", 6, 1200, "1");
    // This cash belongs to site 2 and must not raise the 1000 shown as received in cash.
    Recv("2026-11-16", "C0000001", 1, 5000, QString(), 2);
    // One day after the period ends, so the receipts of kind 3 stay at 450.
    Recv("2026-12-01", "C0000001", 3, 999);
    auto* w = open<FrmRPT_fund_sum>("FrmRPT_fund_sum");
    ASSERT_NE(w, nullptr);
    w->hmDate()->SetText1("2026-11-01");
    w->hmDate()->SetText2("2026-11-30");
    fpSpread* sp = w->spList();
    // Turns the grid into one string per row, its cells from cKind to cSub joined by a bar, so a
    // failure shows whole rows and a column that moves is noticed too.
    auto shown = [&] {
        QStringList rows;
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            QStringList cells;
            for (int c = FrmRPT_fund_sum::cKind; c <= FrmRPT_fund_sum::cSub; ++c)
                cells << sp->GetText(c, r);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    };
    w->btnQuery()->click();
    // A kind gets a subtotal only when it has more than one row, so cash has none here. A side
    // without movement is blank in the row of a fund but 0 in a subtotal. The grand total adds the
    // funds and not the subtotals: the out side is 300 + 2000 + 833 + 1200 = 4333.
    EXPECT_EQ(shown(), (QStringList{
        QStringLiteral("현금| |전체|-100|1000|300|700|600|1|1"),
        QStringLiteral("어음| |전체|||2000|-2000||2|1"),
        QStringLiteral("당좌| |전체|0|450||450|450|3|1"),
        QStringLiteral("가계| |전체|-120||||-120|4|1"),
        QStringLiteral("카드|비씨카드|전체|3300||33|-33|3267|5|1"),
        QStringLiteral("카드|삼성카드|전체|0||800|-800|-800|5|2"),
        QStringLiteral("[소 계]|||3300|0|833|-833|2467||"),
        QStringLiteral("통장|국민 본사통장|전체|0||1200|-1200|-1200|6|1"),
        QStringLiteral("통장|신한 급여통장|전체|0|5030||5030|5030|6|2"),
        QStringLiteral("[소 계]|||0|5030|1200|3830|3830||"),
        QStringLiteral("수기카드||전체|900||||900|8|1"),
        QStringLiteral("수기카드||전체|0|100||100|100|8|2"),
        QStringLiteral("[소 계]|||900|100|0|100|1000||"),
        QStringLiteral("[합 계]|||3980|6580|4333|2247|8227||")}));
    // This switches the rows from one per fund to one per account within a fund.
    w->chkCashDetail()->click();
    w->btnQuery()->click();
    // Cash now has two rows and so gets a subtotal of its own. Bank account 2 splits into 5000 of
    // trade money and 30 of interest. The subtotals of the cards, banks and hand-keyed cards and
    // the grand total must stay as they were in the list by fund.
    EXPECT_EQ(shown(), (QStringList{
        QStringLiteral("현금| |매입/매출대금|0|1000|300|700|700|1|1"),
        QStringLiteral("현금| |소모품비|-100||||-100|1|1"),
        QStringLiteral("[소 계]|||-100|1000|300|700|600||"),
        QStringLiteral("어음| |매입/매출대금|||2000|-2000||2|1"),
        QStringLiteral("당좌| |매입/매출대금|0|450||450|450|3|1"),
        QStringLiteral("가계| |매입/매출대금|-120||||-120|4|1"),
        QStringLiteral("카드|비씨카드|매입/매출대금|3300||||3300|5|1"),
        QStringLiteral("카드|비씨카드|카드수수료|0||33|-33|-33|5|1"),
        QStringLiteral("카드|삼성카드|매입/매출대금|0||800|-800|-800|5|2"),
        QStringLiteral("[소 계]|||3300|0|833|-833|2467||"),
        QStringLiteral("통장|국민 본사통장|매입/매출대금|0||1200|-1200|-1200|6|1"),
        QStringLiteral("통장|신한 급여통장|매입/매출대금|0|5000||5000|5000|6|2"),
        QStringLiteral("통장|신한 급여통장|이자수익|0|30||30|30|6|2"),
        QStringLiteral("[소 계]|||0|5030|1200|3830|3830||"),
        QStringLiteral("수기카드||매입/매출대금|900||||900|8|1"),
        QStringLiteral("수기카드||매입/매출대금|0|100||100|100|8|2"),
        QStringLiteral("[소 계]|||900|100|0|100|1000||"),
        QStringLiteral("[합 계]|||3980|6580|4333|2247|8227||")}));
}

// What a purge carried of a fund the cash book has no kind for is the
// row's carried balance, not a line of the period.
TEST_F(FundsWindowTest, SummaryShowsWhatAPurgeCarriedOfANoteOrAHandKeyedCard)
{
    REQUIRE_FIRM();
    // Balances are laid down for two kinds at site 1 and one at site 2. They are dated 2026-10-01,
    // before the period in November, so they count as carried.
    Exec("INSERT INTO fundcarry (ocode, sdate, type, subcode, amount) VALUES (1, '2026-10-01', 8, '1', 7000),"
         " (1, '2026-10-01', 3, '1', -400), (2, '2026-10-01', 8, '1', 99)");
    Recv("2026-11-05", "C0000001", 8, 250, "1");
    auto* w = open<FrmRPT_fund_sum>("FrmRPT_fund_sum");
    ASSERT_NE(w, nullptr);
    w->hmDate()->SetText1("2026-11-01");
    w->hmDate()->SetText2("2026-11-30");
    w->btnQuery()->click();
    fpSpread* sp = w->spList();
    const int card = rowOf(sp, FrmRPT_fund_sum::cType, "8"), note = rowOf(sp, FrmRPT_fund_sum::cType, "3");
    ASSERT_GT(card, 0);
    ASSERT_GT(note, 0);
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cCarry, card), 7000);
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cIn, card), 250);
    // This is 7000 carried plus 250 received. The 99 of site 2 would make it 7349.
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cFinal, card), 7250) << "the other site's carry stays out";
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cCarry, note), -400);
    EXPECT_EQ(sp->GetText(FrmRPT_fund_sum::cIn, note), QString()) << "a carried balance is no line of the period";
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_fund_sum::cFinal, note), -400);
    // A period before the carry's date knows nothing of it.
    w->hmDate()->SetText1("2026-09-01");
    w->hmDate()->SetText2("2026-09-30");
    w->btnQuery()->click();
    // The period ends the day before the carry is dated, and no entry of kind 8 lies in it, so the
    // row is missing altogether instead of showing zeros.
    EXPECT_EQ(rowOf(sp, FrmRPT_fund_sum::cType, "8"), 0);
}

TEST_F(FundsWindowTest, ExpenseWindowListButtonOpensTheCashBookByAccount)
{
    REQUIRE_FIRM();
    // Get makes or returns the window, while Find, used below, is how the tests see whether a
    // window has been opened by the click.
    TaskForm* inout = FormRegistry::Get("FrmSlip_inout");
    ASSERT_NE(inout, nullptr);
    inout->Show();
    auto* list = inout->findChild<QPushButton*>("btnList");
    ASSERT_NE(list, nullptr);
    list->click();
    auto* w = qobject_cast<FrmRPT_cashbook*>(FormRegistry::Find("FrmRPT_cashbook"));
    ASSERT_NE(w, nullptr) << "the real window, not the notice";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0);
    w->hmDate()->SetText1("2026-10-01");
    w->hmDate()->SetText2("2026-11-30");
    // F5 runs the query here, as it does in the daily sheet and the note list.
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(rowOf(sp, FrmRPT_cashbook::cAcnt, "[합 계]"), sp->MaxRows());
    // Only cash-book lines count in this window: 30 of interest and 100 for supplies. The receipts
    // and payments of the fixture, 6000 and 300, are not part of it.
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_cashbook::cIncome, sp->MaxRows()), 30);
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_cashbook::cOutlay, sp->MaxRows()), 100);
    EXPECT_EQ(sp->GetText(FrmRPT_cashbook::cKind, rowOf(sp, FrmRPT_cashbook::cAcnt, "이자수익")), QStringLiteral("신한 급여통장"));
    // Outlay only, narrowed by a part of the account name.
    w->cmbAcnt()->setCurrentText("모품");
    // Entry 1 leaves only outlay. Together with the name filter that keeps one line, so the grid
    // has that line and the total, two rows in all.
    w->cmbGubun()->setCurrentIndex(1);
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(FrmRPT_cashbook::cAcnt, 1), QStringLiteral("소모품비"));
    EXPECT_EQ(Count("exportlog"), 0);
}

// A kind the sheet does not know warns once per row and counts as cash; the
// card entered by hand is known.
TEST_F(FundsWindowTest, DailySheetWarnsOfAnUnknownPaymentKindAndCountsItAsCash)
{
    REQUIRE_FIRM();
    Recv("2026-11-03", "C0000001", 9, 400);
    Recv("2026-11-03", "C0000001", 8, 500, "1");
    Pay("2026-11-03", "C0000002", 0, 70);
    auto* w = open<FrmRPT_dailysum>("FrmRPT_dailysum");
    ASSERT_NE(w, nullptr);
    w->hcDate(0)->SetText("2026-11-03");
    w->hcDate(1)->SetText("2026-11-03");
    // Drops the prompts from opening the window, so that the list compared below holds only what
    // the query raised.
    boxes.clear();
    QTest::keyClick(w, Qt::Key_F5);
    // The payment of kind 0 is reported before the receipt of kind 9, so the purchase side is gone
    // through first. Kind 8 raises no box.
    EXPECT_EQ(boxes, QStringList({QStringLiteral("알수없는 결제구분: 0"), QStringLiteral("알수없는 결제구분: 9")}));
    using C = FrmRPT_dailysum;
    // List 1 is the sale side with its receipts and list 0 the purchase side with its payments.
    const int c1 = rowOf(w->spList(1), C::cCode, "C0000001");
    ASSERT_GT(c1, 0);
    EXPECT_DOUBLE_EQ(num(w->spList(1), C::cCash, c1), 400) << "the unknown kind";
    EXPECT_DOUBLE_EQ(num(w->spList(1), C::cCard, c1), 500);
    const int c2 = rowOf(w->spList(0), C::cCode, "C0000002");
    ASSERT_GT(c2, 0);
    EXPECT_DOUBLE_EQ(num(w->spList(0), C::cCash, c2), 300 + 70) << "the cash payment of the fixture and the unknown kind";
}

// Every button of 일계표 says what it does: the quick-period button beside
// the dates (left of 부가세) shows the mark the period boxes give theirs and
// names its dialog in its tip, none is a blank box.
TEST_F(FundsWindowTest, DailySheetButtonsAllShowWhatTheyDo)
{
    REQUIRE_FIRM();
    auto* w = open<FrmRPT_dailysum>("FrmRPT_dailysum");
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    int shown = 0;
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        // Buttons hidden within the window are skipped, as a user never sees them.
        if (!b->isVisibleTo(w))
            continue;
        ++shown;
        EXPECT_TRUE(!b->text().trimmed().isEmpty() || !b->icon().isNull()) << b->objectName().toStdString() << " is blank";
    }
    // Keeps the loop from passing without having looked at a single button.
    EXPECT_GT(shown, 0);
    auto* easy = w->findChild<QPushButton*>(QStringLiteral("btnEasyDate"));
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(easy->toolTip(), QStringLiteral("기간 간편설정"));
    EXPECT_LE(easy->fontMetrics().horizontalAdvance(easy->text()), easy->contentsRect().width()) << "its mark shows whole";
}

TEST_F(FundsWindowTest, DailySheetShowsItsListsAndPrintsThemOnOneDocument)
{
    REQUIRE_FIRM();
    Voucher(true, "2026-11-03", "C0000001", 11000, 1000);
    Voucher(false, "2026-11-03", "C0000002", 3300, 300);
    Recv("2026-11-03", "C0000001", 7, 250);
    Recv("2026-11-03", "C0000001", 8, 500, "1");
    Cash("2026-11-03", 1, 1, "잡수입", "고철", 70, 0);
    auto* w = open<FrmRPT_dailysum>("FrmRPT_dailysum");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("일계표"));
    // The four lists stay empty until a query runs; opening the window must not fill them.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->spList(i)->MaxRows(), 0);
    w->hcDate(0)->SetText("2026-11-03");
    w->hcDate(1)->SetText("2026-11-03");
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    using C = FrmRPT_dailysum;
    fpSpread* sale = w->spList(1);
    const int c1 = rowOf(sale, C::cCode, "C0000001");
    ASSERT_GT(c1, 0);
    // The row adds the entries of this test to the bank receipt of 5000 from the fixture. Paid is
    // 5000 + 500 = 5500, while the offset of 250 stands in its own column.
    EXPECT_DOUBLE_EQ(num(sale, C::cAmount, c1), 11000);
    EXPECT_DOUBLE_EQ(num(sale, C::cCard, c1), 500) << "a card entered by hand is a card";
    EXPECT_DOUBLE_EQ(num(sale, C::cOffset, c1), 250);
    EXPECT_DOUBLE_EQ(num(sale, C::cBank, c1), 5000);
    EXPECT_DOUBLE_EQ(num(sale, C::cPaid, c1), 5500) << "the offset is no money received";
    EXPECT_EQ(sale->GetText(C::cName, sale->MaxRows()), QStringLiteral("[합 계]"));
    EXPECT_DOUBLE_EQ(num(sale, C::cPaid, sale->MaxRows()), 5500);
    // The day's balance is 11000 - 5500 - 250 = 5250: an offset settles the debt although it is no
    // money received.
    EXPECT_EQ(w->pnlSum(3)->text(), QStringLiteral("5,250 ")) << "당일 미수 counts the offset";
    // Cash of the day is 70 of other income less the 300 paid. The October outlay of 100 belongs
    // to the balance before and is not in it.
    EXPECT_EQ(w->pnlSum(6)->text(), QStringLiteral("-230 "));
    EXPECT_EQ(w->pnlSum(11)->text(), QStringLiteral("5,000 "));
    // Without tax the amount drops by the tax, the figures stay.
    w->chkAddVat()->click();
    // The click alone brings the new amount, 11000 less 1000 tax, without another F5.
    EXPECT_DOUBLE_EQ(num(w->spList(1), C::cAmount, c1), 10000);
    EXPECT_EQ(w->pnlSum(3)->text(), QStringLiteral("5,250 "));
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, "Config", "일계표_부가세", "1"), QStringLiteral("0"));

    // F7: one document through the preview, the print grid emptied afterwards.
    QTest::keyClick(w, Qt::Key_F7);
    // The modal handler has noted the preview and painted its pages into paper; the checks below
    // read them from there, since the print grid is empty again by now.
    ASSERT_TRUE(modals.contains("FrmSPPrint_Preview"));
    EXPECT_EQ(w->spPrint()->MaxRows(), 0);
    QStringList texts;
    // Each text is kept both as an entry of its own and in one joined string, so a check can ask
    // for a whole text or for a part of one.
    for (const auto& t : paper.Texts(1))
        texts << t.text;
    const QString all = texts.join('\n');
    EXPECT_TRUE(all.contains("일 계 표"));
    EXPECT_TRUE(all.contains("( 일자: 2026-11-03 )")) << "one day names the day once";
    for (const char* head : {"매입처", "매출처", "수입내역", "지출내역", "수금합계", "현금수입"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(head))) << head;
    EXPECT_FALSE(texts.contains("상계금액")) << "offsets do not go on paper";
    // This looks for 250 as a text of its own. A search in the joined string would also hit the
    // 5,250 of the figures, which belongs on the paper.
    EXPECT_FALSE(texts.contains("250")) << "nor their amounts";
    EXPECT_TRUE(all.contains("잡수입(고철)"));
    EXPECT_TRUE(all.contains("당일미수:")) << all.toStdString();
    EXPECT_TRUE(all.contains("5,250")) << "the figures as on screen";
    EXPECT_EQ(Count("exportlog"), 0);

    // Closing empties the work table the queries filled.
    RecordsetPtr rs = modReport::g_oRptConn->OpenRecordset("SELECT COUNT(*) FROM dailysum");
    // The sheet was queried twice, by F5 and by the tax switch, and still holds twelve rows: a new
    // query replaces the figures of the last one.
    EXPECT_EQ(rs->Value(0, 0), QStringLiteral("12"));
    w->Unload();
    rs = modReport::g_oRptConn->OpenRecordset("SELECT COUNT(*) FROM dailysum");
    EXPECT_EQ(rs->Value(0, 0), QStringLiteral("0"));
}

TEST_F(FundsWindowTest, PrintGridBeforeAnyQueryHoldsHeadingsAndBlankFigures)
{
    REQUIRE_FIRM();
    auto* w = open<FrmRPT_dailysum>("FrmRPT_dailysum");
    ASSERT_NE(w, nullptr);
    // Built directly and not through F7, as printing empties the grid again and leaves nothing to
    // look at.
    w->BuildPrintGrid();
    fpSpread* pr = w->spPrint();
    ASSERT_EQ(pr->MaxRows(), 6) << "four headings, the grey row and the summary";
    EXPECT_EQ(pr->GetText(1, 1), QStringLiteral("매입처"));
    EXPECT_EQ(pr->GetText(1, 2), QStringLiteral("매출처"));
    EXPECT_EQ(pr->GetText(4, 3), QStringLiteral("현금수입"));
    const QString sum = pr->GetText(1, 6);
    // Four line breaks mean five lines of figures, all kept in the one cell of the last row.
    EXPECT_EQ(sum.count("\r\n"), 4);
    // Before a query the figure's place is held by 15 blanks instead of a zero.
    EXPECT_TRUE(sum.startsWith("당일현금: " + QString(15, ' '))) << sum.toStdString();
}

TEST_F(FundsWindowTest, NoteListRefusesHeldIssuedNotesAndKeepsOneTotalRow)
{
    REQUIRE_FIRM();
    // The notes mature in 2099, so they count as held whatever day the test runs on.
    Exec("INSERT INTO billnote (code, ocode, part, type, amount, expiredate, issuedate, ccode, dealdate) VALUES"
         " ('R-1', 1, 1, 1, 100, '2099-11-20', '2026-11-01', 'C0000001', '2026-11-01'),"
         " ('R-2', 1, 1, 1, 250, '2099-11-21', '2026-11-01', 'C0000001', '2026-11-02')");
    auto* w = open<FrmRPT_billnote>("FrmRPT_billnote");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->optGubun(1)->isChecked());
    // The period goes by maturity: both notes were issued and entered in 2026 and are still found
    // in November 2099.
    w->hmDate()->SetText1("2099-11-01");
    w->hmDate()->SetText2("2099-11-30");
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    // Two notes and one total row, whose amount is 100 + 250 = 350.
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(sp->GetText(FrmRPT_billnote::cState, 1), QStringLiteral("보관"));
    EXPECT_DOUBLE_EQ(num(sp, FrmRPT_billnote::cAmount, 3), 350);
    w->optGubun(0)->setChecked(true);
    // Entry 1 asks for notes still held, which the window does not offer for issued notes.
    w->cboStatus()->setCurrentIndex(1);
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_TRUE(boxes.contains("지급어음은 보관중 상태가 없습니다."));
    // The refusal comes before the grid is changed, so the two received notes and their total are
    // still there.
    EXPECT_EQ(sp->MaxRows(), 3) << "the grid is not touched";
}
