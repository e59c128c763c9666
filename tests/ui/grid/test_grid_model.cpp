// The grid's model as views see it: Qt's model checker through structural
// changes, hidden rows, the selection and the current cell across them, and
// formulas that follow the cells they read.
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// Collects what Qt's model checker reports while it is alive.
QStringList* g_failures = nullptr;
// Stands in for the previous handler and forwards nothing, so other Qt messages logged while a
// Checked is alive are dropped.
void Collect(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    // A log context may carry a null category, so that is tested before the comparison. The tester
    // logs its findings under "qt.modeltest" in Warning mode; debug lines are not counted as
    // failures.
    if (g_failures && type != QtDebugMsg && ctx.category && QByteArray(ctx.category) == "qt.modeltest")
        g_failures->append(msg);
}

// Use one at a time: the single global points into this object's list, and the destructor sets it
// to null whatever it held before. The grid has to outlive the object, as the tester stays
// attached to the grid's model.
struct Checked {
    QStringList failures;
    QtMessageHandler old;
    std::unique_ptr<QAbstractItemModelTester> tester;
    explicit Checked(fpSpread& sp)
    {
        // The list and the handler are in place before the tester is made, because its constructor
        // already runs a round of checks on the model as it stands.
        g_failures = &failures;
        old = qInstallMessageHandler(Collect);
        tester = std::make_unique<QAbstractItemModelTester>(
            sp.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~Checked()
    {
        // The tester goes while its reports still have a list to land in; only then is the old
        // handler put back and the pointer cleared, so it never dangles once failures is
        // destroyed.
        tester.reset();
        qInstallMessageHandler(old);
        g_failures = nullptr;
    }
};

// Sizes the grid to the keys, puts them in column 1 and the original row number in column 2. Grid
// rows count from 1 and the list from 0, hence keys[r - 1].
void Fill(fpSpread& sp, const QStringList& keys)
{
    sp.SetMaxCols(4);
    sp.SetMaxRows(int(keys.size()));
    for (int r = 1; r <= keys.size(); ++r) {
        sp.SetText(1, r, keys[r - 1]);
        sp.SetText(2, r, QString::number(r));
    }
}

// Includes blank rows as empty strings, so the length of the result also shows how many rows the
// grid has.
QStringList Column(const fpSpread& sp, int col)
{
    QStringList out;
    for (int r = 1; r <= sp.MaxRows(); ++r) out << sp.GetText(col, r);
    return out;
}

// Rows the view hides, as numbers of the grid.
QList<int> ViewHidden(const fpSpread& sp)
{
    QList<int> out;
    // Header sections count from 0 and grid rows from 1: section 0 is row 1.
    for (int r = 1; r <= sp.MaxRows(); ++r)
        if (sp.verticalHeader()->isSectionHidden(r - 1)) out << r;
    return out;
}

// Asks the grid's own record instead of the header. Comparing it with ViewHidden shows whether the
// two have drifted apart after a change.
QList<int> GridHidden(const fpSpread& sp)
{
    QList<int> out;
    for (int r = 1; r <= sp.MaxRows(); ++r)
        if (sp.IsRowHidden(r)) out << r;
    return out;
}

// SetRowHidden takes no row number and works on the grid's current row, so SetRow comes first. The
// current row stays at this row afterwards.
void HideRow(fpSpread& sp, int row, bool hide)
{
    sp.SetRow(row);
    sp.SetRowHidden(hide);
}

TEST(GridModel, CheckerFindsNothingThroughEveryKindOfChange)
{
    // Declared before the checker, so it is destroyed after it and the tester never outlives the
    // model.
    fpSpread sp;
    sp.resize(400, 300);
    sp.show();
    Fill(sp, {"B", "A", "B", "C", "A", "C"});
    Checked check(sp);
    // Counts full model resets. A reset makes views drop their selection, current cell and section
    // state, so the changes below have to be announced in finer steps.
    int resets = 0;
    QObject::connect(sp.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });

    sp.InsertRows(2, 2);
    sp.DeleteRows(1, 1);
    sp.InsertCols(2, 1);
    sp.DeleteCols(2, 1);
    sp.SetMaxRows(8);
    sp.Sort(1, 1, 4, 8, {1}, {fpSpread::SortAscending});
    sp.AddCellSpan(1, 2, 2, 2);
    sp.SetCol(1);
    sp.SetColMerge(1);
    HideRow(sp, 3, true);
    sp.MoveColRange(1, 2, 3);
    // The insert happens while drawing is off, so the model's signals must still add up for the
    // checker once drawing is back on.
    sp.SetReDraw(false);
    sp.InsertRows(1, 1);
    sp.SetReDraw(true);
    modSpread60::SpreadMyMoveCols(&sp, 3, 4, 1);
    modSpread60::InsertSubTotal(&sp, 1, {2}, 0, 3, 0, 1, false);
    modSpread60::AddGrandTotalRow(&sp, 1, true, QStringLiteral("[합 계]"));
    modSpread60::CutLastRow(&sp);
    modSpread60::RestoreLastRow(&sp);
    // Shrinking comes last, cutting away rows and columns that the earlier steps filled, merged or
    // hid.
    sp.SetMaxRows(2);
    sp.SetMaxCols(1);
    // Lets the shown view do its queued work, which may read the model again, before the failures
    // are counted.
    QApplication::processEvents();

    EXPECT_TRUE(check.failures.isEmpty()) << check.failures.join("\n").toStdString();
    EXPECT_EQ(resets, 0);
}

// An invalid index has row and column -1. Adding one to get grid numbers would give 0, which is
// the header row and column here, so the model has to test validity before it converts.
TEST(GridModel, NoFlagsOrDataForTheInvalidIndex)
{
    fpSpread sp;
    EXPECT_EQ(sp.model()->flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_FALSE(sp.model()->data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_FALSE(sp.model()->data(QModelIndex(), Qt::BackgroundRole).isValid());
}

// Bounds the number of cells, not each side: 10 by 10 passes, 11 by 10 does not.
TEST(GridModel, NewGridsStartSmall)
{
    fpSpread sp;
    EXPECT_LE(sp.MaxRows() * sp.MaxCols(), 100);
}

// Each case starts with C, A, E, D, B and row 2 ("A") hidden, makes one change, then expects the
// grid's record and the header to name the same rows.
TEST(GridModel, HiddenRowsFollowEveryChangeOnScreen)
{
    struct Case {
        const char* what;
        std::function<void(fpSpread&)> change;
        QList<int> hidden;  // rows hidden afterwards: the record "A" hidden before
    };
    // The expected number is where "A" ends up: one row inserted above gives 2 + 1 = 3, two give
    // 4, an ascending sort puts it at 1 and a descending one at 5. Deleting the row itself must
    // leave nothing hidden, not pass the flag to its neighbour.
    const QList<Case> cases = {
        {"insert above", [](fpSpread& sp) { sp.InsertRows(1, 1); }, {3}},
        {"insert below", [](fpSpread& sp) { sp.InsertRows(4, 2); }, {2}},
        {"delete above", [](fpSpread& sp) { sp.DeleteRows(1, 1); }, {1}},
        {"delete the row", [](fpSpread& sp) { sp.DeleteRows(2, 1); }, {}},
        {"sort", [](fpSpread& sp) { sp.Sort(1, 1, 4, 5, {1}, {fpSpread::SortAscending}); }, {1}},
        {"sort down", [](fpSpread& sp) { sp.Sort(1, 1, 4, 5, {1}, {fpSpread::SortDescending}); }, {5}},
        {"drawing off", [](fpSpread& sp) {
             sp.SetReDraw(false);
             sp.InsertRows(1, 2);
             sp.SetReDraw(true);
         }, {4}},
        {"subtotals", [](fpSpread& sp) {
             // Groups "w" (row 1) and "z": one subtotal goes in above the hidden row.
             for (int r = 1; r <= 5; ++r) sp.SetText(3, r, r == 1 ? "w" : "z");
             // Group "w" has just one row, so this pass runs with the setting at 1. The variable
             // is shared by the whole program, so its old value goes back or later tests would run
             // with 1.
             const short keep = modSpread60::OneLineSubTotal;
             modSpread60::OneLineSubTotal = 1;
             modSpread60::InsertSubTotal(&sp, 3, {2}, 0, 4, 0, 1, false);
             modSpread60::OneLineSubTotal = keep;
         }, {3}},
    };
    for (const Case& c : cases) {
        // A new grid per case keeps one change from shifting the rows of the next.
        fpSpread sp;
        sp.show();
        Fill(sp, {"C", "A", "E", "D", "B"});
        HideRow(sp, 2, true);
        c.change(sp);
        QApplication::processEvents();
        EXPECT_EQ(GridHidden(sp), c.hidden) << c.what;
        EXPECT_EQ(ViewHidden(sp), c.hidden) << c.what;
    }
}

TEST(GridModel, UnhidingShowsTheRowAgainAfterAMove)
{
    fpSpread sp;
    sp.show();
    // Sorted, the keys read A, B, C, so the hidden "B" goes from row 3 to row 2 and must be
    // unhidden there. A header that still kept section 2 hidden would fail the check below.
    Fill(sp, {"C", "A", "B"});
    HideRow(sp, 3, true);
    sp.Sort(1, 1, 4, 3, {1}, {fpSpread::SortAscending});  // "B" is now row 2
    HideRow(sp, 2, false);
    EXPECT_EQ(ViewHidden(sp), QList<int>{});
    sp.SetRowHeight(1, 30);
    const int tall = sp.verticalHeader()->sectionSize(0), normal = sp.verticalHeader()->sectionSize(2);
    // Stops the test if the height had no effect; with equal sizes the two checks after the insert
    // would prove nothing.
    ASSERT_GT(tall, normal);
    sp.InsertRows(1, 1);
    EXPECT_EQ(sp.verticalHeader()->sectionSize(0), normal);
    EXPECT_EQ(sp.verticalHeader()->sectionSize(1), tall);
}

TEST(GridModel, SelectionStaysOnItsRecordsAndTheActiveCellKeepsItsPlace)
{
    fpSpread sp;
    sp.show();
    Fill(sp, {"D", "B", "C", "A", "E"});
    sp.SetMaxRows(6);
    // Set before LeaveCell is connected, so this move is not in the count.
    sp.SetActiveCell(2, 3);
    int leaves = 0;
    QObject::connect(&sp, &fpSpread::LeaveCell, [&](int, int, int, int, bool*) { ++leaves; });
    sp.ClearSelection();
    // Column -1 stands for the whole row. The second block covers only columns 1 and 2, so both a
    // row selection and a cell block are carried through the changes.
    sp.SelectBlock(-1, 2, -1, 2);  // "B"
    sp.SelectBlock(1, 5, 2, 5);    // "E"
    EXPECT_EQ(sp.SelectedRows(), (QList<int>{2, 5}));

    sp.InsertRows(1, 1);
    EXPECT_EQ(sp.SelectedRows(), (QList<int>{3, 6}));
    // The active cell was on "C"; with a blank row above, row 3 now holds "B". That is why the
    // sort below is expected to carry "B" along.
    EXPECT_EQ(sp.ActiveRow(), 3);  // inserts leave the active cell where it is
    EXPECT_EQ(sp.currentIndex().row(), 2);

    sp.Sort(1, 1, 4, 6, {1}, {fpSpread::SortAscending});  // blank row sorts last
    QStringList picked;
    for (int r : sp.SelectedRows()) picked << sp.GetText(1, r);
    EXPECT_EQ(picked, (QStringList{"B", "E"}));
    EXPECT_EQ(sp.GetText(1, sp.ActiveRow()), "B");  // a sort takes the record along
    EXPECT_EQ(sp.currentIndex().row() + 1, sp.ActiveRow());
    EXPECT_TRUE(sp.SelectedBlocks().contains(fpSpread::CellBlock{1, 5, 2, 5}));

    // The rows were A, B, C, D, E, blank. Without "B", "E" moves from 5 to 4 and stays selected,
    // while the active row number stays 2 and now means "C".
    sp.DeleteRows(2, 1);  // "B"
    picked.clear();
    for (int r : sp.SelectedRows()) picked << sp.GetText(1, r);
    EXPECT_EQ(picked, QStringList{"E"});
    EXPECT_EQ(sp.ActiveRow(), 2);
    EXPECT_EQ(leaves, 0);  // code's changes move no cell on the user's behalf
    sp.ClearSelection();
    EXPECT_TRUE(sp.SelectedBlocks().isEmpty());
}

// In operation mode 3 the selected row is the active row. An insert leaves the active cell at row
// 2, so the selection stays at 2 as well and does not follow "B" down to row 3, unlike the blocks
// in the test above.
TEST(GridModel, RowSelectionFollowsTheActiveRowThroughInserts)
{
    fpSpread sp;
    sp.show();
    Fill(sp, {"A", "B", "C"});
    sp.SetOperationMode(3);
    sp.SetActiveCell(1, 2);
    sp.InsertRows(1, 1);
    EXPECT_EQ(sp.SelectedRows(), QList<int>{2});
}

// The formulas form a chain: (4,1) reads (3,1), which reads the sum in (1,6). At the start that is
// 15, then 15 * 2 = 30, then 30 + 10 = 40. A changed cell must be carried through the chain in
// that order.
TEST(GridModel, FormulasFollowTheCellsTheyReadAcrossColumnsAndFormulas)
{
    fpSpread sp;
    sp.SetRefStyle(2);
    sp.SetMaxCols(5);
    sp.SetMaxRows(6);
    for (int r = 1; r <= 5; ++r) {
        sp.SetText(1, r, QString::number(r));
        sp.SetText(2, r, QString::number(10 * r));
    }
    sp.SetFormula(1, 6, "SUM(R1C1:R5C1)");
    sp.SetFormula(2, 6, "SUM(R1C2:R5C2)");
    sp.SetFormula(3, 1, "R6C1*2");        // reads a formula
    sp.SetFormula(4, 1, "R1C3+R1C2");     // reads a formula that reads one
    EXPECT_EQ(sp.GetText(1, 6), "15");
    EXPECT_EQ(sp.GetText(4, 1), "40");

    struct Step { int col, row; const char* text; const char* a6; const char* b6; const char* d1; };
    // The steps build on each other. 101 in place of 1 gives 115 and 115 * 2 + 10 = 240; with
    // (2,1) at 0 that becomes 230. Text and an empty cell both count as 0 in a sum: 115 - 3 = 112,
    // and 112 * 2 = 224.
    const Step steps[] = {
        {1, 1, "101", "115", "150", "240"},
        {2, 1, "0", "115", "140", "230"},
        {5, 1, "9", "115", "140", "230"},     // a column no formula reads
        {1, 2, "2", "115", "140", "230"},     // the same text again
        {1, 3, "abc", "112", "140", "224"},
        {1, 3, "", "112", "140", "224"},
    };
    for (const Step& s : steps) {
        sp.SetText(s.col, s.row, s.text);
        EXPECT_EQ(sp.GetText(1, 6), s.a6) << s.col << "," << s.row << " " << s.text;
        EXPECT_EQ(sp.GetText(2, 6), s.b6) << s.col << "," << s.row << " " << s.text;
        EXPECT_EQ(sp.GetText(4, 1), s.d1) << s.col << "," << s.row << " " << s.text;
    }
    // A formula put into a summed cell counts with its value; a value put
    // over it counts as the value.
    sp.SetFormula(1, 4, "R1C2+1");
    // Cell (2,1) is 0 by now, so the formula gives 1 and the sum is 101 + 2 + 0 + 1 + 5. Setting
    // (2,1) to 5 makes it 6 and the sum 114.
    EXPECT_EQ(sp.GetText(1, 6), "109");
    sp.SetText(2, 1, "5");
    EXPECT_EQ(sp.GetText(1, 6), "114");
    sp.SetText(1, 4, "4");
    EXPECT_EQ(sp.GetText(1, 6), "112");
    // Structural changes move the sums with their rows.
    sp.SetMaxRows(7);
    // The sum moves from row 6 to row 7 and its range to rows 2 to 6. The 1000 typed into the new
    // row 1 therefore stays outside, while 1 typed over the 101 in row 2 gives 1 + 2 + 0 + 4 + 5 =
    // 12.
    sp.InsertRows(1, 1);
    EXPECT_EQ(sp.GetText(1, 7), "112");
    sp.SetText(1, 1, "1000");
    EXPECT_EQ(sp.GetText(1, 7), "112");
    sp.SetText(1, 2, "1");
    EXPECT_EQ(sp.GetText(1, 7), "12");
    // Reorders only the summed rows 2 to 6, so the total must not change.
    sp.Sort(1, 2, 5, 6, {1}, {fpSpread::SortDescending});
    EXPECT_EQ(sp.GetText(1, 7), "12");
}

TEST(GridModel, RowGroupsGoInBeforeTheirRowsInOnePass)
{
    fpSpread sp;
    sp.show();
    sp.SetRefStyle(2);
    Fill(sp, {"a", "b", "c", "d"});
    sp.SetMaxRows(5);
    sp.SetFormula(2, 5, "SUM(R1C2:R4C2)");
    sp.SetCellTag(0, 3, "mark");
    sp.AddCellSpan(3, 4, 2, 1);
    sp.SetActiveCell(1, 3);
    int moves = 0;
    QObject::connect(sp.model(), &QAbstractItemModel::layoutChanged, [&] { ++moves; });
    // Each pair is a row and a count, with rows numbered as before the call. Row 6 is one past the
    // last row, so that group is appended. Old row 3 has 1 + 2 new rows above it and becomes 6;
    // old row 5 becomes 8.
    sp.InsertRowGroups({{1, 1}, {3, 2}, {6, 1}});
    // One layoutChanged for three groups: views adjust once, not once per group.
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(Column(sp, 1), (QStringList{"", "a", "b", "", "", "c", "d", "", ""}));
    EXPECT_EQ(sp.GetCellTag(0, 6), "mark");
    // Both ends move by the rows put in before them: 1 becomes 2 and 4 becomes 7. The blank rows
    // now inside the range add nothing, so the sum stays 10.
    EXPECT_EQ(sp.GetFormula(2, 8), "SUM(R2C2:R7C2)");
    EXPECT_EQ(sp.GetText(2, 8), "10");
    int ac = 0, ar = 0;
    // Asks about the second column of the span; the anchor row reported must be 7, where old row 4
    // went.
    EXPECT_TRUE(sp.GetCellSpan(4, 7, &ac, &ar, nullptr, nullptr));
    EXPECT_EQ(ar, 7);
    // Here the active cell goes along with its record "c", whereas InsertRows leaves it in place.
    EXPECT_EQ(sp.ActiveRow(), 6);
}
}

namespace {
// Runs with drawing on and off at the start. Groups A and B get one subtotal row each, 4 + 2 = 6,
// and the model must report those rows even when drawing stays off.
TEST(GridModel, SubtotalPassPutsDrawingBackAsItFoundIt)
{
    for (bool redraw : {true, false}) {
        fpSpread sp;
        sp.show();
        Fill(sp, {"A", "A", "B", "B"});
        sp.SetReDraw(redraw);
        modSpread60::InsertSubTotal(&sp, 1, {2}, 0, 3, 0, 1, false);
        EXPECT_EQ(sp.ReDraw(), redraw);
        EXPECT_EQ(sp.MaxRows(), 6);
        EXPECT_EQ(sp.model()->rowCount(), 6);
    }
}
}

namespace {
// Traces one hidden column: 2 becomes 3 after an insert in front, then 1 after the first two
// columns are deleted. Moved before column 4 it lands at 3, because taking it out shifts columns 2
// and 3 one to the left.
TEST(GridModel, HiddenColumnsFollowInsertsDeletesAndMoves)
{
    fpSpread sp;
    sp.show();
    sp.SetMaxCols(5);
    sp.SetMaxRows(2);
    sp.SetCol(2);
    sp.SetColHidden(true);
    auto viewHidden = [&] {
        QList<int> out;
        for (int c = 1; c <= sp.MaxCols(); ++c)
            if (sp.horizontalHeader()->isSectionHidden(c - 1)) out << c;
        return out;
    };
    sp.InsertCols(1, 1);
    EXPECT_EQ(viewHidden(), QList<int>{3});
    sp.DeleteCols(1, 2);
    EXPECT_EQ(viewHidden(), QList<int>{1});
    modSpread60::SpreadMyMoveCols(&sp, 1, 1, 4);  // the hidden column moves before column 4
    EXPECT_EQ(viewHidden(), QList<int>{3});
    EXPECT_TRUE(sp.IsColHidden(3));
}
}
