/*
 * Checks total rows, subtotal rows and grid design on real fpSpread grids, comparing cell texts,
 * formulas, tags, locks and colours after each helper has run. Rows and columns count from 1;
 * column 0 holds row tags and row 0 the headings, while the Qt calls on the same grids count from
 * 0. Fill builds a small keyed grid, and Column and Tags read it back whole, so an inserted or
 * missing row shows up as a list of another length. Where a total row takes part, the order is
 * data, AddGrandTotalRow, SetColSumFormula, then sorting or InsertSubTotal. The subtotal tests
 * share the global OneLineSubTotal, which their fixture resets.
 */
#include "ListWithTotal.h"
#include "support/TestEnv.h"
#include "core/util/VbSettings.h"
#include "ui/grid/SpreadFormula.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

using namespace modSpread60;

namespace {
// A grid of `keys.size()` rows: key in column 1, amount in column 2.
void Fill(fpSpread& sp, const QStringList& keys, const QList<double>& amounts)
{
    // Columns 3 and 4 stay blank for the tests to use: subtotal captions go to 3, and 4 serves as
    // a second sum column.
    sp.SetMaxCols(4);
    sp.SetMaxRows(int(keys.size()));
    for (int r = 1; r <= keys.size(); ++r) {
        sp.SetText(1, r, keys[r - 1]);
        // A shorter amounts list leaves column 2 empty in the remaining rows. The column-sum test
        // relies on this for its total row, and the row deletion test passes no amounts at all.
        if (r - 1 < amounts.size()) sp.SetText(2, r, amounts[r - 1]);
    }
}

// Reads MaxRows at the time of the call, so rows added by the helper under test are part of the
// list.
QStringList Column(fpSpread& sp, int col)
{
    QStringList out;
    for (int r = 1; r <= sp.MaxRows(); ++r) out << sp.GetText(col, r);
    return out;
}

// Tags live in column 0, outside the data, so a row can be recognised as a subtotal or grand total
// whatever its cells say.
QStringList Tags(fpSpread& sp)
{
    QStringList out;
    for (int r = 1; r <= sp.MaxRows(); ++r) out << sp.GetCellTag(0, r);
    return out;
}

// OneLineSubTotal is a global that InsertSubTotal obeys. It is cleared on both sides of a test so
// that the 1 set by the one-line case can't change which groups get a subtotal in a later test. A
// test that calls InsertSubTotal belongs on this fixture.
struct SubTotalFixture : ::testing::Test {
    void SetUp() override { OneLineSubTotal = 0; }
    void TearDown() override { OneLineSubTotal = 0; }
};

// The number a cell's text starts with, as the sums read it: plain whole
// numbers take a short road that must agree with the general one.
TEST(Totals, LeadingNumberOfCellTexts)
{
    // Reading stops at the first character that can't continue the number: "1.2.3" gives 1.2 and
    // "12-3" gives 12. Commas are passed over, so "1,250" is 1250, and a text with no leading
    // number counts as 0 instead of failing.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0", 0}, {"7", 7}, {"-42", -42}, {"000123", 123}, {"123456789012345", 123456789012345.0},
        {"-123456789012345", -123456789012345.0}, {"1234567890123456", 1234567890123456.0},
        {"+5", 5}, {"12.5", 12.5}, {"-0.25", -0.25}, {".5", 0.5}, {"-.5", -0.5}, {"1.", 1}, {"1.2.3", 1.2}, {"1,250", 1250}, {" 12 ", 12}, {"12개", 12},
        {"12-3", 12}, {"", 0}, {"-", 0}, {".", 0}, {"abc", 0}, {"\xef\xbc\x91", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SpreadFormula::LeadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    // EXPECT_DOUBLE_EQ holds 0 and -0 equal, so the sign of a negative zero needs a check of its
    // own.
    EXPECT_TRUE(std::signbit(SpreadFormula::LeadingNumber(QStringLiteral("-0"))));
}

TEST(Totals, ColumnSumsWriteTheFormulasAndValuesOfTheirRules)
{
    fpSpread sp;
    sp.SetRefStyle(2);
    sp.SetMaxCols(5);
    sp.SetMaxRows(10);
    // Row 10 is left empty for the total. Rows 1 to 9 hold their own numbers, which add up to 45.
    for (int r = 1; r <= 9; ++r) sp.SetText(5, r, r);
    SetColSumFormula(&sp, 5, false);
    EXPECT_EQ(sp.GetFormula(5, 10), "SUM(R1C5:R9C5)");
    EXPECT_EQ(sp.GetText(5, 10), "45");

    fpSpread plain;
    Fill(plain, {"a", "b", "c", "d", ""}, {10, 20, 30, 40});
    // Row 3 now counts as a subtotal, so its 30 is left out: 10 + 20 + 40 = 70. Called with true,
    // SetColSumFormula leaves a plain value and no formula.
    plain.SetCellTag(0, 3, TagSubTotal);
    SetColSumFormula(&plain, 2, true);
    EXPECT_EQ(plain.GetText(2, 5), "70");
    EXPECT_TRUE(plain.GetFormula(2, 5).isEmpty());

    fpSpread cellSum;
    cellSum.SetMaxCols(4);
    cellSum.SetMaxRows(12);
    // Leftover text in the target column must be cleared, since the sum goes to row 1 and "old"
    // would stay below it. The source range covers all 12 rows because no row of column 3 is set
    // aside for a total.
    cellSum.SetText(4, 7, "old");
    SetColSumCell(&cellSum, 3, 4);
    EXPECT_EQ(cellSum.GetFormula(4, 1), "SUM(R1C3:R12C3)");
    EXPECT_EQ(cellSum.GetText(4, 7), "");
}

TEST(Totals, GrandTotalRowOnEmptyGridAndUnderHiddenRow)
{
    fpSpread empty;
    empty.SetMaxCols(3);
    // With no rows there is nothing above to copy from, and the total row becomes row 1.
    empty.SetMaxRows(0);
    AddGrandTotalRow(&empty, 1, true, QStringLiteral("[합 계]"));
    EXPECT_EQ(empty.MaxRows(), 1);
    EXPECT_EQ(empty.GetText(1, 1), "[합 계]");
    EXPECT_EQ(empty.GetCellTag(0, 1), TagGrandTotal);
    EXPECT_TRUE(empty.IsCellLocked(3, 1));
    EXPECT_TRUE(empty.CellFontBold(2, 1));
    EXPECT_EQ(empty.CellBackColor(2, 1), TotalGridColor);

    fpSpread sp;
    sp.SetMaxCols(3);
    sp.SetMaxRows(2);
    // The new row 3 must take the height 30 set here although row 2 is hidden, must not collapse
    // with it, and must leave row 2 hidden.
    sp.SetRowHeight(2, 30);
    sp.SetRow(2);
    sp.SetRowHidden(true);
    AddGrandTotalRow(&sp, 1, false, QStringLiteral("[합 계]"), TotalGridColor);
    EXPECT_TRUE(sp.IsRowHidden(2));
    EXPECT_DOUBLE_EQ(sp.RowHeight(3), 30);
}

TEST(Totals, TotalRowSurvivesASortWhole)
{
    fpSpread sp;
    sp.SetRefStyle(2);
    Fill(sp, {"b", "c", "a"}, {2, 3, 1});
    AddGrandTotalRow(&sp, 1, true, QStringLiteral("[합 계]"));
    SetColSumFormula(&sp, 2, false);
    const int rows = sp.MaxRows();

    // The total row has to be out of the grid before the sort, or "[합 계]" would be ordered among
    // the keys. Restoring it must bring back its tag, lock and formula as well as its text.
    CutLastRow(&sp);
    EXPECT_EQ(sp.MaxRows(), rows - 1);
    // MaxRows is read after the cut, so the range is the three data rows.
    sp.Sort(1, 1, sp.MaxCols(), sp.MaxRows(), {1}, {fpSpread::SortAscending});
    RestoreLastRow(&sp);

    EXPECT_EQ(sp.MaxRows(), rows);
    EXPECT_EQ(Column(sp, 1), (QStringList{"a", "b", "c", "[합 계]"}));
    EXPECT_EQ(sp.GetCellTag(0, 4), TagGrandTotal);
    EXPECT_TRUE(sp.IsCellLocked(2, 4));
    EXPECT_EQ(sp.GetFormula(2, 4), "SUM(R1C2:R3C2)");
    sp.SetText(2, 1, 100);  // the restored formula still follows the data
    // Sorted by key, column 2 reads 1, 2, 3; with row 1 overwritten the sum is 100 + 2 + 3 = 105.
    EXPECT_EQ(sp.GetText(2, 4), "105");
}

TEST(Totals, TotalGridCopiesColumnsOfTheMainGrid)
{
    fpSpread main, total;
    total.SetMaxRows(1);  // designed with one row
    main.SetMaxCols(4);
    main.SetColWidth(2, 15);
    // SetCol chooses the column that SetColHidden then acts on.
    main.SetCol(3);
    main.SetColHidden(true);
    TotalSpreadDesign(&total, &main, 1);
    EXPECT_EQ(total.MaxCols(), 4);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(total.IsColHidden(c), main.IsColHidden(c)) << c;
    EXPECT_DOUBLE_EQ(total.ColWidth(2), 15);
    EXPECT_EQ(total.GetText(1, 1), "[합 계]");
    EXPECT_EQ(total.CellBackColor(2, 1), TotalGridColor);
    EXPECT_EQ(total.OperationMode(), 0);
    EXPECT_FALSE(total.ColHeadersShow()) << "the captions are the main grid's";
}

// The total row under a grid wider than its window: it scrolls sideways
// with the main grid, column for column, and has no scroll bars of its own.
TEST(Totals, TotalGridFollowsTheMainGridSideways)
{
    ListWithTotal grids;
    QWidget& w = grids.w;
    fpSpread *main = grids.main, *total = grids.total;
    main->SetMaxCols(20);
    main->SetMaxRows(60);  // taller than the window: the main grid has a vertical bar
    // Column -1 addresses all columns at once. Twenty of this width overflow the 420 pixel window,
    // which the later check on the bar's maximum depends on.
    main->SetColWidth(-1, 12);
    for (int c = 1; c <= 20; ++c) main->SetText(c, 1, QStringLiteral("c%1").arg(c));
    total->SetMaxRows(1);
    TotalSpreadDesign(total, main, 1);
    w.resize(420, 320);
    w.show();
    // Layout, bar visibility and viewport sizes settle only once the shown window has handled its
    // events, so nothing is measured before this.
    QApplication::processEvents();

    EXPECT_FALSE(total->horizontalScrollBar()->isVisibleTo(total));
    EXPECT_TRUE(main->verticalScrollBar()->isVisibleTo(main));
    // The main grid loses width to its vertical bar and the total row must give up as much.
    // Otherwise the two would reach their right ends at different scroll positions.
    EXPECT_EQ(total->viewport()->width(), main->viewport()->width());
    EXPECT_GE(total->viewport()->height(), total->rowHeight(0)) << "the total row is shown whole";
    // Allows the row itself, the frame above and below it, and two pixels of slack.
    EXPECT_LE(total->height(), total->rowHeight(0) + 2 * total->frameWidth() + 2) << "no room for bars";

    QScrollBar* bar = main->horizontalScrollBar();
    // A bar clamps values beyond its maximum, so a shorter range would make the step to 3 prove
    // nothing.
    ASSERT_GT(bar->maximum(), 3);
    for (int v : {3, bar->maximum(), 0}) {
        bar->setValue(v);
        QApplication::processEvents();
        // LeftCol compares whole columns; the viewport position of the sixth column then compares
        // pixels, which catches a shift within a column.
        EXPECT_EQ(total->LeftCol(), main->LeftCol()) << "scrolled to " << v;
        EXPECT_EQ(total->columnViewportPosition(5), main->columnViewportPosition(5)) << "scrolled to " << v;
    }

    // Moved by itself (a click on a half-shown cell, a sideways wheel), the
    // total row snaps back under the main grid's columns.
    bar->setValue(3);
    QApplication::processEvents();
    // Both ways of moving the total row by itself are tried: its own hidden bar, and scrollTo on
    // the last column (index 19 is column 20).
    total->horizontalScrollBar()->setValue(total->horizontalScrollBar()->maximum());
    total->scrollTo(total->model()->index(0, 19));
    QApplication::processEvents();
    EXPECT_EQ(total->LeftCol(), main->LeftCol());
    bar->setValue(0);
    QApplication::processEvents();

    // A column made wider in the main grid is as wide in the total row.
    main->SetColWidth(2, 30);
    QApplication::processEvents();
    // The same column twice: ColWidth(2) in the grid's own units, columnWidth(1) in Qt's pixels
    // with columns from 0.
    EXPECT_DOUBLE_EQ(total->ColWidth(2), 30);
    EXPECT_EQ(total->columnWidth(1), main->columnWidth(1));

    // Designed again (the windows do after every fill): one link, still following.
    TotalSpreadDesign(total, main, 1);
    // The link is a direct child found by its object name. A count of 2 would mean that each
    // redesign stacks another one on the total grid.
    EXPECT_EQ(total->findChildren<QObject*>(QStringLiteral("totalLink"), Qt::FindDirectChildrenOnly).size(), 1);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_EQ(total->LeftCol(), main->LeftCol());
}

TEST_F(SubTotalFixture, GroupsGetSubtotalsByTheOneLineRule)
{
    struct Case {
        QStringList keys;
        short oneLine;
        QStringList wantKeys;   // column 1 afterwards ("S" marks a subtotal row)
        QStringList wantSums;
    };
    // Amounts are 1, 2, 3 and so on by row. In the first case A sums 1 + 2 = 3 and B sums 3 + 4 +
    // 5 = 12. The other two share their data: with 0 the single A row gets no subtotal, with 1 it
    // gets one that repeats its 1.
    const Case cases[] = {
        {{"A", "A", "B", "B", "B"}, 0, {"A", "A", "S", "B", "B", "B", "S"},
         {"1", "2", "3", "3", "4", "5", "12"}},
        {{"A", "B", "B"}, 0, {"A", "B", "B", "S"}, {"1", "2", "3", "5"}},
        {{"A", "B", "B"}, 1, {"A", "S", "B", "B", "S"}, {"1", "1", "2", "3", "5"}},
    };
    for (const Case& c : cases) {
        // InsertSubTotal adds rows to the grid it is given, so each case starts from a new one.
        fpSpread sp;
        QList<double> amounts;
        for (int i = 1; i <= c.keys.size(); ++i) amounts << i;
        Fill(sp, c.keys, amounts);
        OneLineSubTotal = c.oneLine;
        InsertSubTotal(&sp, 1, {2}, 0, 3, 0, 1, false);
        QStringList keys = Column(sp, 1);
        QStringList tags = Tags(sp);
        // Subtotal rows are found by tag, which keeps the comparison free of whatever text they
        // carry in the key column.
        for (int i = 0; i < keys.size(); ++i)
            if (tags[i] == TagSubTotal) keys[i] = "S";
        EXPECT_EQ(keys, c.wantKeys) << c.keys.join(",").toStdString();
        EXPECT_EQ(Column(sp, 2), c.wantSums) << c.keys.join(",").toStdString();
    }
}

TEST_F(SubTotalFixture, SubtotalRowsAreTaggedLockedColouredAndCaptioned)
{
    fpSpread sp;
    Fill(sp, {"A", "A", "B", "B"}, {1, 2, 3, 4});
    // A column's own colour gives way on subtotal rows only.
    const long yellow = 0x00FFFF;
    sp.SetCol(2);
    sp.SetRow(-1);
    sp.SetBackColor(yellow);
    InsertSubTotal(&sp, 1, {2}, 0, 3, 0, 1, false);
    // Four rows plus one subtotal for each of two groups; the checks on row 3 mean nothing if this
    // fails.
    ASSERT_EQ(sp.MaxRows(), 6);
    EXPECT_TRUE(IsSubTotRow(&sp, 3));
    EXPECT_EQ(sp.GetText(3, 3), "[소 계]");
    EXPECT_TRUE(sp.IsCellLocked(4, 3));
    // The first column, the one with its own colour, and the last.
    for (int c : {1, 2, sp.MaxCols()})
        EXPECT_EQ(sp.CellBackColor(c, 3), SubTotalColor) << "column " << c;
    EXPECT_EQ(sp.CellBackColor(2, 2), yellow);
    EXPECT_TRUE(sp.CellFontBold(1, 3));
    EXPECT_FALSE(IsSubTotRow(&sp, 2));
}

TEST_F(SubTotalFixture, TotalRowStaysLastAndKeepsItsValues)
{
    fpSpread sp;
    sp.SetRefStyle(2);
    Fill(sp, {"A", "A", "A"}, {1, 2, 3});
    AddGrandTotalRow(&sp, 1, true, QStringLiteral("[합 계]"));
    // The total starts out as a formula over the rows above. InsertSubTotal, told by its last
    // argument that a total row exists, must turn it into a value, or the inserted subtotals would
    // be added in as well.
    SetColSumFormula(&sp, 2, false);
    InsertSubTotal(&sp, 1, {2}, 0, 3, 0, 1, true);
    EXPECT_EQ(sp.MaxRows(), 4);  // one group: nothing inserted
    EXPECT_TRUE(sp.GetFormula(2, 4).isEmpty());
    EXPECT_EQ(sp.GetText(2, 4), "6");

    fpSpread two;
    two.SetRefStyle(2);
    Fill(two, {"A", "A", "B", "B"}, {1, 2, 3, 4});
    AddGrandTotalRow(&two, 1, true, QStringLiteral("[합 계]"));
    SetColSumFormula(&two, 2, false);
    InsertSubTotal(&two, 1, {2}, 0, 3, 0, 1, true);
    // Groups give 1 + 2 = 3 and 3 + 4 = 7. The total remains 10, not the 20 that counting the
    // subtotals would make, and moves from row 5 to row 7.
    EXPECT_EQ(Column(two, 2), (QStringList{"1", "2", "3", "3", "4", "7", "10"}));
    EXPECT_EQ(two.GetCellTag(0, 7), TagGrandTotal);

    // Too few rows: nothing is inserted, yet the total row lost its formulas.
    fpSpread few;
    few.SetRefStyle(2);
    Fill(few, {"A"}, {5});
    AddGrandTotalRow(&few, 1, true, QStringLiteral("[합 계]"));
    SetColSumFormula(&few, 2, false);
    InsertSubTotal(&few, 1, {2}, 0, 3, 0, 1, true);
    EXPECT_EQ(few.MaxRows(), 2);
    EXPECT_TRUE(few.GetFormula(2, 2).isEmpty());
}

TEST_F(SubTotalFixture, CarriedForwardRowsGetNoSubtotalAndDoNotCount)
{
    fpSpread sp;
    // The two carried-forward rows share a key and would otherwise close as a group of 200. The
    // one subtotal is A's 1 + 2 = 3.
    Fill(sp, {"[전기이월]", "[전기이월]", "A", "A"}, {100, 100, 1, 2});
    InsertSubTotal(&sp, 1, {2}, 0, 3, 0, 1, false);
    EXPECT_EQ(Column(sp, 2), (QStringList{"100", "100", "1", "2", "3"}));
}

TEST_F(SubTotalFixture, SecondPassAndOuterLevelRespectEarlierSubtotals)
{
    fpSpread sp;
    Fill(sp, {"A", "A", "B", "B"}, {1, 2, 3, 4});
    InsertSubTotal(&sp, 1, {2}, 0, 3, 0, 1, false, 0, false, 0, true);
    // Snapshot after the first pass; repeating the same call on a grid that already has its
    // subtotals must add no rows and change no sums.
    const QStringList once = Column(sp, 2);
    InsertSubTotal(&sp, 1, {2}, 0, 3, 0, 1, false, 0, false, 0, true);
    EXPECT_EQ(Column(sp, 2), once);

    // Inner level by day (column 1), outer by month (column 4).
    fpSpread lv;
    lv.SetMaxCols(4);
    lv.SetMaxRows(4);
    const char* day[] = {"d1", "d1", "d2", "d2"};
    for (int r = 1; r <= 4; ++r) {
        lv.SetText(1, r, day[r - 1]);
        lv.SetText(2, r, r);
        lv.SetText(4, r, "m1");
    }
    // The month changes exactly where the day does, at row 3.
    lv.SetText(4, 3, "m2");
    lv.SetText(4, 4, "m2");
    InsertSubTotal(&lv, 1, {2}, 0, 3, 0, 1, false, 0, false, 0, true, 4);
    // The day subtotals carry the month of their group's last row, so the
    // month walk meets each month change right after an inner subtotal.
    const int before = lv.MaxRows();
    // The grid now has six rows, four of data and two day subtotals. A month subtotal here would
    // repeat the day subtotal just above it, so the row count must stay the same.
    InsertSubTotal(&lv, 4, {2}, 0, 3, 0, 1, false);
    EXPECT_EQ(lv.MaxRows(), before);
}

TEST_F(SubTotalFixture, SpacerRowsStillCloseTheLastGroup)
{
    fpSpread sp;
    Fill(sp, {"A", "A", "B", "B"}, {1, 2, 3, 4});
    InsertSubTotal(&sp, 1, {2}, 0, 3, 0, 1, false, 0, false, 0, false, 0, true, false, 0,
                   QStringLiteral("[소 계]"), 1);
    // A, A, subtotal, spacer, B, B, subtotal, spacer: the last row of data
    // is summed and its group closed.
    ASSERT_EQ(sp.MaxRows(), 8);
    EXPECT_EQ(sp.GetText(2, 3), "3");
    EXPECT_EQ(sp.GetText(2, 7), "7");
    int ac = 0, ar = 0, nc = 0, nr = 0;
    // Any cell of the spacer reports the merged block it lies in. Asking at column 2 and getting
    // the full column count shows that the row is one cell across.
    EXPECT_TRUE(sp.GetCellSpan(2, 4, &ac, &ar, &nc, &nr));
    EXPECT_EQ(nc, sp.MaxCols());
    EXPECT_DOUBLE_EQ(sp.RowHeight(4), sp.RowHeight(3) * 1.5);
}

TEST_F(SubTotalFixture, CumulativeLinesWriteRunningTotalsAndSkipZeroColumns)
{
    fpSpread sp;
    Fill(sp, {"A", "A", "B", "B"}, {1, 2, 3, 4});
    for (int r = 1; r <= 4; ++r) sp.SetText(4, r, "x");  // text adds nothing
    // The 0 in the column list is an unused slot and must be passed over, not taken as column 0,
    // which holds the tags. The closing 1 asks for a running total line under each subtotal.
    InsertSubTotal(&sp, 1, {2, 0, 4}, 2, 3, 0, 1, false, 0, false, 0, false, 0, true, false, 0,
                   QStringLiteral("[일 계]"), 0, false, 1);
    EXPECT_EQ(Column(sp, 3), (QStringList{"", "", "[일 계]", "[누 계]", "", "", "[일 계]", "[누 계]"}));
    // Each group ends in its own sum and then the sum so far: 3 and 3 after A, 7 and 3 + 7 = 10
    // after B.
    EXPECT_EQ(Column(sp, 2), (QStringList{"1", "2", "3", "3", "3", "4", "7", "10"}));
    EXPECT_EQ(sp.GetText(4, 3), "0");
}

TEST(GridDesign, EvenRowColourSetting)
{
    struct Case { const char* value; bool set; long want; };
    // A missing, empty, zero or non-numeric setting falls back to the default colour, so 0 can't
    // be used to choose black. A fraction is rounded: 12345.6 becomes 12346.
    const Case cases[] = {
        {"", false, fpSpread::RGB(243, 249, 251)}, {"0", true, fpSpread::RGB(243, 249, 251)},
        {"abc", true, fpSpread::RGB(243, 249, 251)}, {"", true, fpSpread::RGB(243, 249, 251)},
        {"16777215", true, 16777215}, {"12345.6", true, 12346},
    };
    for (const Case& c : cases) {
        // Clears the value saved by the case before, without which the case that saves nothing
        // would not test a missing setting.
        VbSettings::DeleteSetting("노르할공통");
        if (c.set) VbSettings::SaveSetting("노르할공통", "Config", "그리드짝수줄배경색", c.value);
        EXPECT_EQ(GetEvenRowColor(), c.want) << c.value;
    }
}

TEST(GridDesign, DesignsLockSelectAndKeepTheCorner)
{
    fpSpread list;
    list.SetOperationMode(5);
    CommonSpreadDesign(&list, true, true, true, false, true);
    EXPECT_EQ(list.OperationMode(), 5);  // no row selection asked: left alone
    EXPECT_TRUE(list.IsCellLocked(1, 1));
    EXPECT_EQ(list.MaxRows(), 0);
    EXPECT_EQ(list.GetText(0, 0), "No");
    EXPECT_EQ(list.GetRefStyle(), 2);

    fpSpread entry;
    // The corner text is set beforehand because the last argument decides its fate: true writes
    // "No" there, false must leave it as it is.
    entry.SetText(0, 0, "keep");
    CommonSpreadDesign(&entry, false, false, false, true, false);
    EXPECT_EQ(entry.OperationMode(), 0);
    EXPECT_TRUE(entry.EditModePermanent());
    EXPECT_FALSE(entry.IsCellLocked(1, 1));
    EXPECT_EQ(entry.GetText(0, 0), "keep");

    fpSpread pick;
    pick.SetMaxCols(3);
    CheckListSpreadDesign(&pick, 1, true, true);
    // Rows are added after the design on purpose: the locks have to hold for rows filled in later,
    // with the tick column 1 left open.
    pick.SetMaxRows(2);
    EXPECT_FALSE(pick.IsCellLocked(1, 2));
    EXPECT_TRUE(pick.IsCellLocked(2, 2));
    EXPECT_EQ(pick.SelBackColor(), fpSpread::RGB(0, 80, 250));
}

TEST(GridDesign, RowDeletionColumnMovesAndMergeRanges)
{
    fpSpread sp;
    Fill(sp, {"1", "2", "3", "4", "5", "6"}, {});
    sp.SetActiveCell(1, 5);
    // -2 stands for the active row. The call writes the row it really deleted back into the
    // variable, here 5.
    int row = -2;
    DeleteSpreadRow(&sp, row, true, false);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(sp.MaxRows(), 6);
    // The deleted row is made up for by a blank one at the end, so the count stays at 6.
    EXPECT_EQ(Column(sp, 1), (QStringList{"1", "2", "3", "4", "6", ""}));
    // Must hold before the first notice is read below.
    ASSERT_EQ(TestEnv::Notices().size(), 1);
    EXPECT_EQ(TestEnv::Notices()[0].text, "자료를 삭제하였습니다.");
    row = 1;
    DeleteSpreadRow(&sp, row, false, true);
    EXPECT_EQ(sp.MaxRows(), 4);

    // Each cell holds its original column number, so the returned list shows directly where every
    // column ended up.
    auto moved = [](int first, int last, int dest) {
        fpSpread g;
        g.SetMaxCols(6);
        g.SetMaxRows(1);
        for (int c = 1; c <= 6; ++c) g.SetText(c, 1, QString::number(c));
        SpreadMyMoveCols(&g, first, last, dest);
        QStringList out;
        for (int c = 1; c <= g.MaxCols(); ++c) out << g.GetText(c, 1);
        return out;
    };
    // The destination is counted before the move, and the block lands in front of that column: 2
    // and 3 go just before the old 6, while 5 and 6 go just before the old 2.
    EXPECT_EQ(moved(2, 3, 6), (QStringList{"1", "4", "5", "2", "3", "6"}));
    EXPECT_EQ(moved(5, 6, 2), (QStringList{"1", "5", "6", "2", "3", "4"}));

    fpSpread m;
    m.SetMaxCols(2);
    m.SetMaxRows(5);
    const char* left[] = {"x", "x", "y", "y", "y"};
    for (int r = 1; r <= 5; ++r) {
        m.SetText(1, r, left[r - 1]);
        m.SetText(2, r, "same");
    }
    int first = 0, last = 0;
    // Without a merge mode the range follows column 2 alone, where all five rows hold the same
    // text.
    GetMergeRange(&m, 3, 2, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 5);
    m.SetCol(2);
    // In mode 2 a run also breaks where the column to the left changes: row 3 now gives the y rows
    // 3 to 5, and row 1 the x rows 1 to 2.
    m.SetColMerge(2);
    GetMergeRange(&m, 3, 2, first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 5);
    GetMergeRange(&m, 1, 2, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
}

TEST(GridDesign, ColumnHelpersKeepTheGridsColumn)
{
    fpSpread sp;
    sp.SetMaxCols(4);
    sp.SetMaxRows(2);
    // The helpers work through the grid's current column, which callers also rely on, so they must
    // put it back to 3.
    sp.SetCol(3);
    SetColHidden(&sp, 2, true);
    EXPECT_EQ(sp.Col(), 3);
    EXPECT_TRUE(sp.IsColHidden(2));
    SetColLock(&sp, 4, true, true);
    EXPECT_TRUE(sp.IsCellLocked(4, 2));
    EXPECT_EQ(sp.CellBackColor(4, 2), GetLockColor());
    // With the last flag false the column goes back to white, which undoes the lock colour from
    // the call before.
    SetColLock(&sp, 4, true, false);
    EXPECT_EQ(sp.CellBackColor(4, 2), fpSpread::RGB(255, 255, 255));
    SetNumberCell(&sp, 1, 2);
    sp.SetText(1, 1, 1234567);
    EXPECT_EQ(sp.FormattedText(1, 1), "1,234,567.00");
    SetPercentCell(&sp, 3, 1, false, 1);
    sp.SetText(3, 1, "0.1234");  // the fraction, shown as its percentage
    EXPECT_EQ(sp.FormattedText(3, 1), "12.3%");
    // The percent format was asked for row 1, so row 2 of the same column keeps its plain edit
    // type.
    EXPECT_EQ(sp.CellTypeAt(3, 2), fpSpread::CT_Edit);
}
}
