// The receivables window driven as a user drives it: opened from its menu
// entry's start, the period typed, the month split chosen, F5, the rows and
// totals against the database, the zero-balance and delay options, the
// drill-down into the ledger, the payables mode and the phone button.
#include "ReceivablesFixture.h"
#include "core/db/modMySQL_Func.h"
#include "support/CutCells.h"
#include "support/XlsxCells.h"
#include "support/WorkArea.h"
#include "core/util/Clock.h"
#include "core/util/VbSettings.h"
#include "receivables/FrmRPT_baln.h"
#include "receivables/FrmRPT_recv_cust.h"
#include "receivables/ReceivablesForms.h"
#include "reports/ReportForms.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/SpreadFormula.h"
#include "core/util/VbVal.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QHeaderView>
#include <QMdiArea>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Reads the figure back from the cell's text, so the checks cover what the window shows and not a
// value kept behind it.
double num(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }
// Finds the first row whose cell holds exactly this text. Rows count from 1 and row 0 is the
// header, so 0 can stand for "not found"; a caller that goes on to use the row has to rule 0 out
// first, or it would read the header.
int rowOf(fpSpread* sp, int col, const QString& text)
{
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (sp->GetText(col, r) == text)
            return r;
    return 0;
}
}

// Holds the program's day at 2026-11-30, the last day of the period queried, so delay days come
// out the same whenever the tests run.
class ReceivablesWindow : public ReceivablesWindowTest {
protected:
    // The base fixture goes first; the settings after it are static and outlive the test, so
    // whatever is added here needs its counterpart in TearDown.
    void SetUp() override
    {
        ReceivablesWindowTest::SetUp();
        modMain::UseConstSite = true;
        CtlCommon::SetToday(QDate(2026, 11, 30));
        Clock::SetFixed(QDateTime(QDate(2026, 11, 30), QTime(12, 0)));
    }
    // GoogleTest runs this after a failed assertion too, so the fixed day and the project switch
    // do not leak into the next test.
    void TearDown() override
    {
        CtlCommon::SetToday(QDate());
        Clock::ClearFixed();
        modMain::UseConstSite = false;
        ReceivablesWindowTest::TearDown();
    }
    // Mode 1 opens the receivables and mode 0 the payables, both over November 2026. The window
    // comes back without rows: each test sends its own query, and checks the pointer for null
    // before that.
    FrmRPT_baln* Open(int mode)
    {
        return OpenReport<FrmRPT_baln>(kRptBaln, mode, QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"));
    }
};

TEST_F(ReceivablesWindow, QueryAgesDrillsIntoTheLedgerAndKeepsTheOptions)
{
    REQUIRE_FIRM();
    using C = FrmRPT_baln;
    FrmRPT_baln* w = Open(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("미수금 현황"));
    EXPECT_TRUE(w->chkSumConst()->isVisibleTo(w));
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0) << "nothing is computed at opening";

    // Three months of split, chosen in the list: stored, captioned and queried.
    w->cmbMonth()->setCurrentIndex(3);
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the test emits it to reach the code that stores and captions the split.
    emit w->cmbMonth()->activated(3);
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("미수금현황_전기이월분할수")),
              QStringLiteral("3"));
    // The split counts back from the month before the period: with November and 3 months, B1 is
    // August, B1 + 1 September and B1 + 2 October. B1 + 3 has no month left and stays hidden.
    EXPECT_EQ(sp->GetText(C::B1, 0), QStringLiteral("8월분 미수"));
    EXPECT_EQ(sp->GetText(C::B1 + 2, 0), QStringLiteral("10월분 미수"));
    EXPECT_FALSE(sp->IsColHidden(C::B1 + 2));
    EXPECT_TRUE(sp->IsColHidden(C::B1 + 3));
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 3) << "two customers and the total row";
    const int t = sp->MaxRows();
    EXPECT_EQ(sp->GetText(C::CName, t), QStringLiteral("[합 계]"));
    const int r1 = rowOf(sp, C::CCode, QStringLiteral("C0000001"));
    ASSERT_GT(r1, 0);
    EXPECT_DOUBLE_EQ(num(sp, C::Baln, r1), Expected(1, QStringLiteral("C0000001"), QStringLiteral("2026-11-30")));
    // B0 + 2 is the September column and B0 + 3 the October one, B1 following directly on B0.
    EXPECT_DOUBLE_EQ(num(sp, C::B0 + 2, r1), 650);
    EXPECT_DOUBLE_EQ(num(sp, C::B0 + 3, r1), 3800 + 880);  // October's lines with the sample's
    // The last receipt is of 11-02, and 11-30 less 11-02 is 28 days. Counting the offset of 11-20
    // would give 10.
    EXPECT_DOUBLE_EQ(num(sp, C::Delay, r1), 28) << "days since the last receipt, the offset left out";
    EXPECT_DOUBLE_EQ(num(sp, C::Baln, t),
                     Expected(1, QStringLiteral("C0000001"), QStringLiteral("2026-11-30")) +
                         Expected(1, QStringLiteral("C0000002"), QStringLiteral("2026-11-30")));
    // Rows 1 and 2 are the two customers in whichever order the list sorts them; the total has to
    // add up in a month column as well as in the balance.
    EXPECT_DOUBLE_EQ(num(sp, C::B0 + 3, t), num(sp, C::B0 + 3, 1) + num(sp, C::B0 + 3, 2));
    EXPECT_EQ(sp->GetText(C::DName, rowOf(sp, C::CCode, QStringLiteral("C0000002"))), QString())
        << "a customer without a person in charge is listed";
    sp->SetActiveCell(C::CName, r1);
    // The signal is sent by hand with r1 as the row being entered; the customer's details must
    // follow the new row, not the one left.
    emit sp->LeaveCell(C::CName, 0, C::CName, r1, nullptr);
    EXPECT_EQ(w->InfoText(1), QStringLiteral("김대표"));

    // Zero balances: re-read from the work table without a new computation.
    Exec("UPDATE sale SET total = 0");
    // With every sale total now 0 in the database, a fresh computation would change this balance.
    // Finding the same figure after the click proves that the rows came from the work table.
    const double before = num(sp, C::Baln, r1);
    QTest::mouseClick(w->chkZeroView(), Qt::LeftButton);
    EXPECT_EQ(sp->MaxRows(), 3) << "no customer has a zero balance";
    EXPECT_DOUBLE_EQ(num(sp, C::Baln, rowOf(sp, C::CCode, QStringLiteral("C0000001"))), before) << "not recomputed";
    // The totals are put back before the next F5, since that query and the later comparisons with
    // Expected read the sales again.
    Exec("UPDATE sale SET total = amount + tax - dc");

    // The delay option empties the list until the next query.
    QTest::mouseClick(w->chkDelay(), Qt::LeftButton);
    EXPECT_EQ(sp->MaxRows(), 0);
    QTest::keyClick(w, Qt::Key_F5);
    // The click took the tick off, so the column that showed 28 before is now blank although the
    // customer's receipts are unchanged.
    EXPECT_EQ(sp->GetText(C::Delay, rowOf(sp, C::CCode, QStringLiteral("C0000001"))), QString());

    // The balance cell opens the ledger of the customer and the period.
    const int r = rowOf(sp, C::CCode, QStringLiteral("C0000001"));
    w->OpenCell(C::CName, sp->MaxRows());  // the total row opens nothing
    // Has to be checked before the balance cell is opened, as from then on the ledger is loaded
    // and would be found.
    EXPECT_EQ(FormRegistry::Find(QStringLiteral("FrmRPT_ledger")), nullptr);
    w->OpenCell(C::Baln, r);
    TaskForm* ledger = FormRegistry::Find(QStringLiteral("FrmRPT_ledger"));
    ASSERT_NE(ledger, nullptr);
    // The controls are found by object name, so renaming fbCust or hmDate in the ledger makes
    // findChild return null here.
    EXPECT_EQ(ledger->findChild<ucFindBox*>(QStringLiteral("fbCust"))->CODE(), QStringLiteral("C0000001"));
    EXPECT_EQ(ledger->findChild<HCTerm*>(QStringLiteral("hmDate"))->Text1(), QStringLiteral("2026-11-01"));
    // The money cell opens the receipt list of the customer and the period.
    w->OpenCell(C::Recv, r);
    auto* recv = qobject_cast<ReportFrame*>(FormRegistry::Find(QStringLiteral("FrmRPT_recv_cust")));
    ASSERT_NE(recv, nullptr);
    EXPECT_EQ(recv->fbCust()->CODE(), QStringLiteral("C0000001"));
    // A key in row 2 means that at least two receipts were listed for the customer.
    EXPECT_EQ(recv->spList()->GetText(FrmRPT_recv_cust::RowKey, 2).isEmpty(), false) << "its two receipts of November";
    EXPECT_EQ(recv->spList()->GetText(1, recv->spList()->MaxRows()), QStringLiteral("[합 계]"));

    // The project view: subtotal rows per customer that open nothing.
    QTest::mouseClick(w->chkSumConst(), Qt::LeftButton);
    EXPECT_FALSE(sp->IsColHidden(C::GName));
    // The same column serves both views, with the person in charge in the customer view and the
    // completion date in the project view, so its header has to change with the tick.
    EXPECT_EQ(sp->GetText(C::DName, 0), QStringLiteral("완료일자"));
    int sub = 0;
    // A subtotal row is recognised by its caption, and its customer by the code in the row above;
    // hence the start at 2. If C0000001 had rows 1 to 3, the subtotal in row 4 would be taken, and
    // the loop ends there.
    for (int i = 2; i <= sp->MaxRows() && !sub; ++i)
        if (sp->GetText(C::CName, i) == QStringLiteral("[소 계]") && sp->GetText(C::CCode, i - 1) == QLatin1String("C0000001"))
            sub = i;
    ASSERT_GT(sub, 0);
    // The projects of a customer must add up to the balance the customer view gives for the same
    // day.
    EXPECT_DOUBLE_EQ(num(sp, C::Baln, sub), Expected(1, QStringLiteral("C0000001"), QStringLiteral("2026-11-30")));
    const int forms = FormRegistry::LoadedForms().size();
    w->OpenCell(C::Baln, sub);
    EXPECT_EQ(FormRegistry::LoadedForms().size(), forms);

    // Closing empties the work table.
    w->Unload();
    EXPECT_EQ(modReport::CountData(QStringLiteral("balnlist")), 0);
}

TEST_F(ReceivablesWindow, PayablesModeAndThePhoneButton)
{
    REQUIRE_FIRM();
    using C = FrmRPT_baln;
    FrmRPT_baln* w = Open(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("미불금 현황"));
    EXPECT_FALSE(w->chkSumConst()->isVisibleTo(w)) << "no project view for payables";
    TestEnv::Clear();
    // Pressed before any query, while the list has no rows and so no customer can be chosen.
    w->btnTel_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("거래처 선택후 [전화걸기]버튼을 누르세요.")));
    QTest::mouseClick(w->btnQuery(), Qt::LeftButton);
    const int r3 = rowOf(w->spList(), C::CCode, QStringLiteral("C0000003"));
    ASSERT_GT(r3, 0) << "a supplier without the month's base row is listed from its own base";
    EXPECT_DOUBLE_EQ(num(w->spList(), C::Baln, r3), Expected(0, QStringLiteral("C0000003"), QStringLiteral("2026-11-30")));
    // 0 is rowOf's "not found": C0000002 is listed among the receivables but must not turn up
    // among the payables.
    EXPECT_EQ(rowOf(w->spList(), C::CCode, QStringLiteral("C0000002")), 0);
}

TEST_F(ReceivablesWindow, ARefusedComputationShowsItsErrorAndNothingElse)
{
    REQUIRE_FIRM();
    FrmRPT_baln* w = Open(1);
    ASSERT_NE(w, nullptr);
    TestEnv::Clear();
    // With the table gone by that name, a statement of the computation that reads receive is
    // refused by the server.
    Exec("RENAME TABLE receive TO receive_gone");
    QTest::keyClick(w, Qt::Key_F5);
    // Renamed back before anything is checked. MySQL commits a RENAME TABLE at once, so no
    // rollback would restore the name for the tests that follow.
    Exec("RENAME TABLE receive_gone TO receive");
    EXPECT_FALSE(TestEnv::Boxes().isEmpty()) << "the refused statement is shown";
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    // An empty list alone would look like a query that found nothing, so the notice for that case
    // must be absent.
    for (const modTindrel::Notice& n : TestEnv::Notices())
        EXPECT_NE(n.text, QStringLiteral("검색된 결과가 없습니다.")) << "a failure is not an empty result";
}

// In a work area wide enough for its columns the window opens showing them
// all, and after a query with a ten-digit balance no code nor amount is cut.
TEST_F(ReceivablesWindow, OpensWideEnoughForItsColumnsAndCutsNoText)
{
    REQUIRE_FIRM();
    // Stored before the window opens so that the query picks it up. Ten digits make the balance
    // wide, and 9,200,000,000 also lies beyond what a 32-bit integer holds.
    Exec("UPDATE cust_base SET baln_sale = 9200000000 WHERE ccode = 'C0000001' AND yyyymm = '000000'");
    QWidget main;
    auto* box = new QVBoxLayout(&main);
    // Without margins the MDI area gets the full 1680 by 924 of the main window.
    box->setContentsMargins(0, 0, 0, 0);
    auto* mdi = new QMdiArea(&main);
    box->addWidget(mdi);
    main.setGeometry(0, 0, 1680, 924);
    main.show();
    FormRegistry::SetMdiArea(mdi);
    FormRegistry::SetMainWindow(&main);
    FrmRPT_baln* w = Open(1);
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    // Collects what does not fit as text, so that an empty string means a pass and a failure names
    // the cells. At opening there are no rows and only the column widths count; after the query
    // the cells are checked too.
    auto cut = [&] {
        std::string s;
        // Hidden columns add nothing to the header's length, so this compares the shown columns
        // alone with the visible width.
        if (sp->horizontalHeader()->length() > sp->viewport()->width())
            s += " columns need " + std::to_string(sp->horizontalHeader()->length()) + " px of " +
                 std::to_string(sp->viewport()->width()) + ";";
        for (int r = 1; r <= sp->MaxRows(); ++r)
            for (int c : {int(FrmRPT_baln::CCode), int(FrmRPT_baln::Baln), int(FrmRPT_baln::Tot)}) {
                if (CellTextCut(sp, c, r))
                    s += " \"" + sp->GetText(c, r).toStdString() + "\" in column " + std::to_string(c) + ";";
            }
        return s;
    };
    EXPECT_EQ(cut(), "") << "at opening, " << w->Frame()->width() << " px wide";
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_GT(sp->MaxRows(), 1);
    // An empty cell can never be cut; this makes sure that the code column really has text to
    // measure.
    EXPECT_EQ(sp->GetText(FrmRPT_baln::CCode, 1).left(1), QStringLiteral("C"));
    EXPECT_EQ(cut(), "") << "after the query";
    // Growing to fit the columns must not push the frame past the edge of the work area.
    EXPECT_TRUE(QRect(QPoint(0, 0), mdi->viewport()->size()).contains(w->Frame()->geometry()));
    // main and its MDI area are local and die with the test, so the windows are unloaded and the
    // registry lets go of both pointers first.
    FormRegistry::UnloadAll();
    FormRegistry::SetMdiArea(nullptr);
    FormRegistry::SetMainWindow(nullptr);
}

// A new firm's customers are numbered "00000001" on: their codes show whole
// after a search, at both screen sizes and on a second open that takes the
// widths the first one saved.
TEST_F(ReceivablesWindow, ANewFirmsNumberedCodesShowWhole)
{
    REQUIRE_FIRM();
    // Asked of the program rather than typed in, so the test measures the code a new customer
    // would really get, at its full eight digits.
    const QString code = modMySQL_Func::GetNextCode(QStringLiteral("customer"), QStringLiteral("code"), 8, QString());
    ASSERT_EQ(code, QStringLiteral("00000001"));
    // The rows are copied whole through temporary tables, which spares naming the columns. The
    // code is changed in the copy, before it goes back, so that C0000001 stays as it was.
    Exec("CREATE TEMPORARY TABLE new_cust AS SELECT * FROM customer WHERE code = 'C0000001'");
    Exec("CREATE TEMPORARY TABLE new_base AS SELECT * FROM cust_base WHERE ccode = 'C0000001'");
    Exec("UPDATE new_cust SET code = '00000001'");
    // The new code has no sales of its own; the 5000 gives it a balance to be listed with.
    Exec("UPDATE new_base SET ccode = '00000001', baln_sale = 5000");
    Exec("INSERT INTO customer SELECT * FROM new_cust");
    Exec("INSERT INTO cust_base SELECT * FROM new_base");
    // The main window is built anew for every pass, and nothing resets the saved widths between
    // the first open and the second.
    for (const QSize screen : {QSize(1600, 960), QSize(1024, 740)})
        for (int open = 1; open <= 2; ++open) {
            QWidget main;
            auto* box = new QVBoxLayout(&main);
            box->setContentsMargins(0, 0, 0, 0);
            auto* mdi = new QMdiArea(&main);
            box->addWidget(mdi);
            main.setGeometry(QRect(QPoint(0, 0), screen));
            main.show();
            FormRegistry::SetMdiArea(mdi);
            FormRegistry::SetMainWindow(&main);
            FrmRPT_baln* w = Open(1);
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, Qt::Key_F5);
            // Lets pending layout and resize events run, so that the widths measured below are the
            // final ones.
            QApplication::processEvents();
            fpSpread* sp = w->spList();
            const int row = rowOf(sp, FrmRPT_baln::CCode, code);
            ASSERT_GT(row, 0);
            // Every row is measured, the total row included. The grid counts rows and columns from
            // 1 but its Qt model from 0, hence the minus ones in the message.
            for (int r = 1; r <= sp->MaxRows(); ++r)
                EXPECT_FALSE(CellTextCut(sp, FrmRPT_baln::CCode, r))
                    << screen.width() << " px, open " << open << ": \"" << sp->GetText(FrmRPT_baln::CCode, r).toStdString()
                    << "\" needs " << CellTextNeed(sp, sp->model()->index(r - 1, FrmRPT_baln::CCode - 1)) << " px of "
                    << sp->columnWidth(FrmRPT_baln::CCode - 1);
            FormRegistry::UnloadAll();
            FormRegistry::SetMdiArea(nullptr);
            FormRegistry::SetMainWindow(nullptr);
        }
}

// 엑셀 F8 writes what the window shows under the window's headers: the
// hidden site and month-split columns (split off) stay out of the sheet.
TEST_F(ReceivablesWindow, TheSheetHoldsTheColumnsTheWindowShows)
{
    REQUIRE_FIRM();
    FrmRPT_baln* w = Open(1);
    ASSERT_NE(w, nullptr);
    // The chosen split is kept in the settings, so it is set here rather than taken as the window
    // happens to open.
    w->cmbMonth()->setCurrentIndex(0);
    emit w->cmbMonth()->activated(0);
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    ASSERT_GT(sp->MaxRows(), 1);
    ASSERT_TRUE(sp->IsColHidden(FrmRPT_baln::B1)) << "the month split is off";
    QString written;
    // The handler receives the path of the written sheet. It refers to the local variable, so it
    // is taken out again right after the click.
    modExcel_sp::SetOpenHandler([&](const QString& path) { written = path; });
    QTest::mouseClick(w->btnExcel(), Qt::LeftButton);
    modExcel_sp::SetOpenHandler({});
    ASSERT_FALSE(written.isEmpty()) << "no sheet written";
    const auto cells = xlsxcells::ReadSheet(written);
    int x = 0;
    // x counts only the shown columns, so sheet letters and grid columns drift apart: with columns
    // 1, 2 and 4 shown and 3 hidden, grid column 4 is expected under C.
    for (int c = 1; c <= sp->MaxCols(); ++c) {
        if (sp->IsColHidden(c))
            continue;
        const QString at = SpreadFormula::ColumnLetters(++x);
        EXPECT_EQ(cells.value(at + "1").value, sp->GetText(c, 0)) << "header of column " << at.toStdString();
        // Row 1 of the sheet holds the headers, so grid row r is found in sheet row r + 1.
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            const QString text = sp->GetText(c, r);
            const QString cell = cells.value(at + QString::number(r + 1)).value;
            // Numbers are compared by value, as the grid's text may be formatted differently from
            // the number stored in the sheet.
            if (sp->CellTypeAt(c, r) == fpSpread::CT_Number || sp->CellTypeAt(c, r) == fpSpread::CT_Float)
                EXPECT_DOUBLE_EQ(VbVal(cell), VbVal(text)) << at.toStdString() << r + 1;
            else
                EXPECT_EQ(cell, text) << at.toStdString() << r + 1;
        }
    }
    // Guards against a pass on next to nothing, should most columns be hidden.
    ASSERT_GT(x, 5);
    const QString after = SpreadFormula::ColumnLetters(x + 1);
    for (int r = 1; r <= sp->MaxRows() + 1; ++r)
        EXPECT_FALSE(cells.contains(after + QString::number(r))) << "a column beyond the shown ones, row " << r;
    // Looks through the whole sheet for words from the headers of the hidden columns, in case one
    // was written somewhere other than beside the shown ones.
    for (auto it = cells.begin(); it != cells.end(); ++it)
        EXPECT_FALSE(it->value.contains(QStringLiteral("월분")) || it->value.contains(QStringLiteral("공사")))
            << it.key().toStdString() << " " << it->value.toStdString();
}

// In the work area of a 1,024 px screen the list opens, and stays after a
// query, at its first column: the code and the name in view, the balance
// whole.
TEST_F(ReceivablesWindow, OnASmallScreenTheCodeStaysInView)
{
    REQUIRE_FIRM();
    WorkAreaWindow main(QSize(1024, 668));
    FrmRPT_baln* w = Open(1);
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    QTest::keyClick(w, Qt::Key_F5);
    // Handling one event can post another, such as a scroll after a resize, so several rounds run
    // before the position is read.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_GT(sp->MaxRows(), 1);
    EXPECT_EQ(sp->horizontalScrollBar()->value(), sp->horizontalScrollBar()->minimum());
    for (int c : {int(FrmRPT_baln::CCode), int(FrmRPT_baln::CName), int(FrmRPT_baln::Baln)}) {
        // The position is relative to the visible part and turns negative once the column is
        // scrolled off to the left. The right edge counts as well: a column of 80 px at 950 would
        // end at 1030 and fail in a view of 1000.
        const int x = sp->columnViewportPosition(c - 1);
        EXPECT_TRUE(x >= 0 && x + sp->columnWidth(c - 1) <= sp->viewport()->width())
            << "column " << c << " at " << x << ".." << x + sp->columnWidth(c - 1) << " of "
            << sp->viewport()->width();
    }
    // The total row is among these, and its balance is the sum of the others.
    for (int r = 1; r <= sp->MaxRows(); ++r)
        EXPECT_FALSE(CellTextCut(sp, FrmRPT_baln::Baln, r)) << sp->GetText(FrmRPT_baln::Baln, r).toStdString();
}
