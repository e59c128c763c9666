#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "support/CutCells.h"
#include "support/GridScroll.h"
#include <gtest/gtest.h>

namespace {

TEST(fpSpread, InsertAndDeleteRowsKeepMaxRowsAndMoveRowData)
{
    fpSpread sp;
    sp.SetMaxCols(3);
    sp.SetMaxRows(4);
    for (int r = 1; r <= 4; ++r) sp.SetText(1, r, QString::number(r));
    sp.SetCellTag(0, 3, "subtot");

    sp.InsertRows(2, 1);
    EXPECT_EQ(sp.MaxRows(), 4);
    EXPECT_EQ(sp.GetText(1, 2), "");
    EXPECT_EQ(sp.GetText(1, 3), "2");
    EXPECT_EQ(sp.GetCellTag(0, 4), "subtot");  // the tag moved with its row

    sp.DeleteRows(1, 1);
    EXPECT_EQ(sp.MaxRows(), 4);
    EXPECT_EQ(sp.GetText(1, 1), "");
    EXPECT_EQ(sp.GetText(1, 2), "2");
    EXPECT_EQ(sp.GetText(1, 4), "");
    EXPECT_EQ(sp.DataRowCnt(), 3);
}

TEST(fpSpread, FormulasFollowTheCellsTheyRead)
{
    fpSpread sp;
    sp.SetMaxCols(5);
    sp.SetMaxRows(10);
    sp.SetRefStyle(2);
    for (int r = 1; r <= 9; ++r) sp.SetText(5, r, QString::number(r * 10));
    sp.SetFormula(5, 10, "SUM(R1C5:R9C5)");
    EXPECT_EQ(sp.GetText(5, 10), "450");
    sp.SetText(5, 1, "1,010");
    EXPECT_EQ(sp.GetText(5, 10), "1450");

    struct Case { const char* f; const char* want; };
    const Case cases[] = {
        {"R1C5*2+R2C5", "2040"}, {"(R2C5-R3C5)/4", "-2.5"}, {"-R2C5", "-20"},
        {"RC[-1]", "0"},  // an empty cell reads as 0
        {"SUM(R1C5:R2C5, 5)", "1035"}, {"R2C5/0", ""}, {"SUM(", ""},
    };
    for (const Case& c : cases) {
        sp.SetFormula(3, 1, c.f);
        EXPECT_EQ(sp.GetText(3, 1), QString::fromUtf8(c.want)) << c.f;
    }
}

TEST(fpSpread, NumberCellsKeepThePlainNumberAndShowTheFormat)
{
    fpSpread sp;
    sp.SetMaxCols(2);
    sp.SetMaxRows(2);
    sp.SetCol(2); sp.SetRow(-1);
    sp.SetCellType(fpSpread::CT_Number);
    sp.SetTypeNumberDecPlaces(2);
    sp.SetTypeNumberShowSep(true);
    sp.SetText(2, 1, "1,234.5");
    EXPECT_EQ(sp.GetText(2, 1), "1234.5");
    EXPECT_EQ(sp.FormattedText(2, 1), "1,234.50");
    EXPECT_EQ(sp.CellTypeAt(1, 1), fpSpread::CT_Edit);
}

// A number written into a cell: whole ones as their digits, however long
// (up to the 15 digits a double holds exactly), others with their decimals.
TEST(fpSpread, NumbersAreWrittenAsPlainText)
{
    fpSpread sp;
    sp.SetMaxCols(1);
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"}, {-0.0, "0"}, {1, "1"}, {-1, "-1"}, {7, "7"}, {10, "10"}, {-90, "-90"}, {1000, "1000"},
        {123456789012345, "123456789012345"}, {-999999999999999, "-999999999999999"}, {1e15, "1e+15"},
        {2.35, "2.35"}, {-0.1, "-0.1"}, {160.25, "160.25"}, {1e-11, "0"},
    };
    sp.SetMaxRows(int(std::size(cases)));
    int r = 0;
    for (const auto& c : cases) {
        sp.SetText(1, ++r, c.v);
        EXPECT_EQ(sp.GetText(1, r), QString::fromLatin1(c.text)) << c.v;
    }
}

TEST(fpSpread, BroadSettingClearsNarrowerOnesAndRowBeatsColumn)
{
    fpSpread sp;
    sp.SetMaxCols(3);
    sp.SetMaxRows(3);
    sp.SetCol(2); sp.SetRow(2); sp.SetLock(true);
    EXPECT_TRUE(sp.IsCellLocked(2, 2));
    sp.SetCol(2); sp.SetRow(-1); sp.SetLock(false);   // column setting replaces the cell's
    EXPECT_FALSE(sp.IsCellLocked(2, 2));
    sp.SetCol(-1); sp.SetRow(3); sp.SetLock(true);    // row lock
    EXPECT_TRUE(sp.IsCellLocked(2, 3));
    EXPECT_FALSE(sp.IsCellLocked(2, 1));
    sp.SetCol(-1); sp.SetRow(-1); sp.SetLock(true);
    EXPECT_TRUE(sp.IsCellLocked(1, 1));
    sp.SetProtect(false);
    EXPECT_FALSE(sp.IsCellLocked(1, 1));
}

TEST(fpSpread, SortMovesWholeRowsAndPutsEmptyKeysLast)
{
    fpSpread sp;
    sp.SetMaxCols(2);
    sp.SetMaxRows(4);
    const char* keys[] = {"10", "", "9", "100"};
    for (int r = 1; r <= 4; ++r) {
        sp.SetText(1, r, keys[r - 1]);
        sp.SetText(2, r, QString("row%1").arg(r));
    }
    sp.SetCol(-1); sp.SetRow(3); sp.SetBackColor(fpSpread::RGB(1, 2, 3));
    sp.Sort(-1, 1, -1, 4, {1}, {fpSpread::SortAscending});
    EXPECT_EQ(sp.GetText(2, 1), "row3");   // 9 < 10 < 100 as numbers
    EXPECT_EQ(sp.GetText(2, 2), "row1");
    EXPECT_EQ(sp.GetText(2, 3), "row4");
    EXPECT_EQ(sp.GetText(2, 4), "row2");
    EXPECT_EQ(sp.CellBackColor(1, 1), fpSpread::RGB(1, 2, 3));
}

TEST(fpSpread, LeaveCellCanKeepTheActiveCell)
{
    fpSpread sp;
    sp.SetMaxCols(3);
    sp.SetMaxRows(3);
    QList<QList<int>> seen;
    bool refuse = true;
    QObject::connect(&sp, &fpSpread::LeaveCell, [&](int c, int r, int nc, int nr, bool* cancel) {
        seen.append({c, r, nc, nr});
        *cancel = refuse;
    });
    EXPECT_FALSE(sp.SetActiveCell(2, 3));
    EXPECT_EQ(sp.ActiveCol(), 1);
    EXPECT_EQ(sp.ActiveRow(), 1);
    refuse = false;
    EXPECT_TRUE(sp.SetActiveCell(2, 3));
    EXPECT_EQ(sp.ActiveCol(), 2);
    EXPECT_EQ(sp.ActiveRow(), 3);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1], (QList<int>{1, 1, 2, 3}));
}
}

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace {
TEST(fpSpreadWidget, EditingRaisesEditModeChangeThenLeaveCell)
{
    fpSpread sp;
    sp.SetMaxCols(3);
    sp.SetMaxRows(3);
    sp.resize(400, 300);
    sp.show();
    QStringList seen;
    QObject::connect(&sp, &fpSpread::EditModeChanged, [&](int c, int r, int mode, bool changed) {
        seen << QString("edit %1,%2 %3 %4").arg(c).arg(r).arg(mode).arg(changed);
    });
    QObject::connect(&sp, &fpSpread::Change, [&](int c, int r) { seen << QString("change %1,%2").arg(c).arg(r); });
    QObject::connect(&sp, &fpSpread::LeaveCell, [&](int c, int r, int nc, int nr, bool*) {
        seen << QString("leave %1,%2>%3,%4").arg(c).arg(r).arg(nc).arg(nr);
    });
    sp.SetEditMode(true);
    ASSERT_TRUE(sp.EditMode());
    auto* editor = sp.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("abc");
    sp.SetActiveCell(2, 1);
    EXPECT_EQ(sp.GetText(1, 1), "abc");
    EXPECT_EQ(seen, (QStringList{"edit 1,1 1 0", "edit 1,1 0 1", "change 1,1", "leave 1,1>2,1"}));

    // A locked cell opens no editor; a check cell flips and reports it.
    sp.SetCol(3); sp.SetRow(-1); sp.SetLock(true);
    sp.SetActiveCell(3, 1);
    sp.SetEditMode(true);
    EXPECT_FALSE(sp.EditMode());
    sp.SetCol(2); sp.SetRow(2); sp.SetCellType(fpSpread::CT_CheckBox);
    QList<int> clicks;
    QObject::connect(&sp, &fpSpread::ButtonClicked, [&](int, int, int down) { clicks << down; });
    sp.SetActiveCell(2, 2);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&sp, &space);
    EXPECT_EQ(sp.GetText(2, 2), "1");
    EXPECT_EQ(clicks, (QList<int>{1}));
}

TEST(fpSpread, DraggingOverCellsReportsTheBlockWhenTheButtonIsLetGo)
{
    fpSpread sp;
    sp.SetMaxCols(3);
    sp.SetMaxRows(5);
    sp.resize(400, 300);
    sp.show();
    QList<QList<int>> blocks;
    QObject::connect(&sp, &fpSpread::BlockSelected,
                     [&](int c, int r, int c2, int r2) { blocks.append({c, r, c2, r2}); });
    auto at = [&](int col, int row) { return sp.visualRect(sp.model()->index(row - 1, col - 1)).center(); };
    QTest::mousePress(sp.viewport(), Qt::LeftButton, {}, at(1, 1));
    QTest::mouseRelease(sp.viewport(), Qt::LeftButton, {}, at(2, 4));
    // A click on one cell is no block; the right button starts none.
    QTest::mousePress(sp.viewport(), Qt::LeftButton, {}, at(3, 2));
    QTest::mouseRelease(sp.viewport(), Qt::LeftButton, {}, at(3, 2));
    QTest::mousePress(sp.viewport(), Qt::RightButton, {}, at(1, 1));
    QTest::mouseRelease(sp.viewport(), Qt::RightButton, {}, at(2, 2));
    EXPECT_EQ(blocks, (QList<QList<int>>{{1, 1, 2, 4}}));
}
}

#include <QTest>

namespace {
// Enter typed in a cell editor ends the edit and, with an Enter action, goes
// on to the next column; a LeaveCell handler that cancels and names another
// cell is obeyed, and the editor there keeps the keys.
TEST(fpSpreadWidget, AHandlerThatSteersToTheCellItIsMovingToEndsThere)
{
    fpSpread sp;
    sp.SetMaxCols(4);
    sp.SetMaxRows(2);
    int leaves = 0;
    // Asked again for the steered move, it names the same cell again.
    QObject::connect(&sp, &fpSpread::LeaveCell, [&](int, int, int nc, int nr, bool* cancel) {
        ++leaves;
        if (nc != 4 || leaves < 50) {
            *cancel = true;
            sp.SetActiveCell(4, nr);
        }
    });
    sp.SetActiveCell(1, 1);
    leaves = 0;
    sp.SetActiveCell(2, 1);
    EXPECT_EQ(sp.ActiveCol(), 4);
    EXPECT_EQ(sp.ActiveRow(), 1);
    EXPECT_EQ(leaves, 2);
}

TEST(fpSpreadWidget, EnterMovesOnAndLeaveCellCanSteerTheCursor)
{
    fpSpread sp;
    sp.SetMaxCols(4);
    sp.SetMaxRows(2);
    sp.SetEditModePermanent(true);
    sp.SetEditEnterAction(fpSpread::EnterRight);
    sp.resize(400, 300);
    sp.show();
    QApplication::setActiveWindow(&sp);
    sp.setFocus();
    QStringList seen;
    bool steer = false;
    QObject::connect(&sp, &fpSpread::EditModeChanged, [&](int c, int r, int mode, bool) {
        seen << QString("edit %1,%2 %3").arg(c).arg(r).arg(mode);
    });
    QObject::connect(&sp, &fpSpread::LeaveCell, [&](int c, int r, int nc, int nr, bool* cancel) {
        seen << QString("leave %1,%2>%3,%4").arg(c).arg(r).arg(nc).arg(nr);
        if (steer && nc == 2) {
            *cancel = true;
            sp.SetActiveCell(4, nr);
        }
    });
    sp.SetActiveCell(1, 1);
    auto typeEnter = [&](const QString& text) {
        QWidget* ed = sp.indexWidget(sp.model()->index(sp.ActiveRow() - 1, sp.ActiveCol() - 1));
        ASSERT_NE(ed, nullptr);
        QTest::keyClicks(ed, text);
        QTest::keyClick(ed, Qt::Key_Return);
        QApplication::processEvents();
    };
    typeEnter("a");
    EXPECT_EQ(sp.GetText(1, 1), "a");
    EXPECT_EQ(sp.ActiveCol(), 2);
    // Steered from column 1 to column 4: the edit there stays open.
    sp.SetActiveCell(1, 2);
    steer = true;
    seen.clear();
    typeEnter("b");
    EXPECT_EQ(sp.ActiveCol(), 4);
    EXPECT_EQ(sp.ActiveRow(), 2);
    EXPECT_TRUE(sp.EditMode()) << seen.join(" | ").toStdString();
    EXPECT_EQ(seen, (QStringList{"edit 1,2 0", "leave 1,2>2,2", "leave 1,2>4,2", "edit 4,2 1"}));
    typeEnter("c");
    EXPECT_EQ(sp.GetText(4, 2), "c");
    EXPECT_EQ(sp.ActiveCol(), 4) << "nothing right of the last column";
}

// A grid of 3 columns whose cells open in edit as the cursor comes, shown
// and holding the keys.
void ShowEditing(fpSpread& sp, int rows)
{
    sp.SetMaxCols(3);
    sp.SetMaxRows(rows);
    sp.SetEditModePermanent(true);
    sp.resize(400, 300);
    sp.show();
    QApplication::setActiveWindow(&sp);
    sp.setFocus();
}

// A cell that opens in edit holds its text selected, so that the first key
// typed replaces it; the grid filled and redrawn once the cell is open, or
// its row recomputed, leave it so, and what is typed meanwhile stays.

TEST(fpSpreadWidget, ACellOpenedInEditKeepsItsTextSelectedThroughARedraw)
{
    fpSpread sp;
    ShowEditing(sp, 2);
    auto editor = [&sp] {
        return qobject_cast<QLineEdit*>(sp.indexWidget(sp.model()->index(sp.ActiveRow() - 1, sp.ActiveCol() - 1)));
    };
    // Filled with its redraw off, as a window lists its rows.
    sp.SetReDraw(false);
    sp.SetText(2, 1, "100");
    sp.SetText(2, 2, "200");
    sp.SetActiveCell(2, 1);
    sp.SetReDraw(true);
    QApplication::processEvents();
    QLineEdit* ed = editor();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->text(), "100");
    EXPECT_EQ(ed->selectedText(), "100") << "the cell's text selected";
    // Another cell of its row written (a recomputation), and a redraw.
    sp.SetText(3, 1, "x");
    sp.Refresh();
    QApplication::processEvents();
    EXPECT_EQ(ed->selectedText(), "100");
    QTest::keyClicks(ed, "5");
    sp.SetText(3, 1, "y");
    QApplication::processEvents();
    EXPECT_EQ(ed->text(), "5") << "what is typed stays";
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(sp.GetText(2, 1), "5");
}

// What the toolkit logs while it is alive.
struct Logged {
    static inline QStringList* lines = nullptr;
    QStringList seen;
    QtMessageHandler old;
    Logged()
    {
        lines = &seen;
        old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (lines) lines->append(m);
        });
    }
    ~Logged()
    {
        qInstallMessageHandler(old);
        lines = nullptr;
    }
};

// A row going away while one of its cells is edited (deleted, cut off the
// end, pushed off by rows inserted) ends that edit where it stood: the
// grid keeps the focus, the cursor stays in its column, and the editor the
// grid closes is its own, so the view never says one is not. An edit in a
// row that stays keeps its editor and the keys.
TEST(fpSpreadWidget, ARowGoingAwayEndsTheEditOfItsCellWhereItStood)
{
    const struct {
        const char* what;
        int editRow;
        std::function<void(fpSpread&)> change;
        bool ends;
    } cases[] = {
        {"the row deleted", 2, [](fpSpread& sp) { sp.DeleteRows(2, 1); }, true},
        {"the grid cut short above it", 3, [](fpSpread& sp) { sp.SetMaxRows(2); }, true},
        {"pushed off the end by a row inserted", 3, [](fpSpread& sp) { sp.InsertRows(1, 1); }, true},
        {"a row below it deleted", 1, [](fpSpread& sp) { sp.DeleteRows(2, 1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fpSpread sp;
        ShowEditing(sp, 3);
        for (int r = 1; r <= 3; ++r) sp.SetText(2, r, QString::number(r * 100));
        int edits = 0, moves = 0;
        QObject::connect(&sp, &fpSpread::EditModeChanged, [&edits](int, int, int mode, bool) { edits += mode == 0; });
        QObject::connect(&sp, &fpSpread::LeaveCell, [&moves](int, int, int, int, bool*) { ++moves; });
        sp.SetActiveCell(2, c.editRow);
        QApplication::processEvents();
        QWidget* ed = sp.indexWidget(sp.model()->index(c.editRow - 1, 1));
        ASSERT_TRUE(ed && ed->hasFocus()) << "the cell open in edit";
        QTest::keyClicks(ed, "5");
        edits = moves = 0;
        Logged log;
        c.change(sp);
        QApplication::processEvents();
        EXPECT_EQ(log.seen.filter("does not belong").join('\n'), QString()) << "the editor closed is the view's own";
        EXPECT_EQ(sp.ActiveCol(), 2) << "the cursor stays in its column";
        EXPECT_EQ(moves, 0) << "no move";
        if (c.ends) {
            EXPECT_FALSE(sp.EditMode());
            EXPECT_EQ(edits, 1) << "the edit ended once";
            EXPECT_TRUE(sp.hasFocus()) << "the grid keeps the focus";
        } else {
            EXPECT_TRUE(sp.EditMode());
            EXPECT_EQ(edits, 0);
            QWidget* now = QApplication::focusWidget();
            EXPECT_TRUE(now && now == sp.indexWidget(sp.model()->index(c.editRow - 1, 1))) << "its editor keeps the keys";
        }
    }
}
}

#include "support/GridClicks.h"

namespace {
// Row selection by mouse: Ctrl adds a row and takes a chosen one out again,
// Shift spans from the last plain click, a plain click starts anew; in a
// multi-selection grid every click toggles its row.
TEST(fpSpreadWidget, CtrlClicksAddAndTakeOutRowsOfAMultiSelectionGrid)
{
    struct Click {
        int row;
        Qt::KeyboardModifiers keys;
    };
    struct Case {
        const char* name;
        int mode;
        std::vector<Click> clicks;
        QList<int> selected;
        int active;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, none = {};
    const Case cases[] = {
        {"ctrl adds", 5, {{2, none}, {4, ctrl}, {5, ctrl}}, {2, 4, 5}, 5},
        {"ctrl takes out", 5, {{2, none}, {4, ctrl}, {2, ctrl}}, {4}, 2},
        {"ctrl first", 5, {{3, ctrl}}, {3}, 3},
        {"shift spans", 5, {{2, none}, {4, shift}}, {2, 3, 4}, 4},
        {"ctrl after shift", 5, {{1, none}, {3, shift}, {5, ctrl}}, {1, 2, 3, 5}, 5},
        {"plain click starts anew", 5, {{2, none}, {4, ctrl}, {3, none}}, {3}, 3},
        {"multi toggles", 4, {{1, none}, {3, none}, {1, none}}, {3}, 1},
    };
    for (const Case& c : cases) {
        fpSpread sp;
        sp.SetMaxCols(3);
        sp.SetMaxRows(6);
        sp.SetOperationMode(c.mode);
        sp.resize(400, 300);
        sp.show();
        for (const Click& k : c.clicks)
            ClickGridRow(&sp, k.row, k.keys);
        EXPECT_EQ(sp.SelectedRows(), c.selected) << c.name;
        EXPECT_EQ(sp.ActiveRow(), c.active) << c.name;
    }
}
}

#include <QInputMethodEvent>

namespace {
// One step of a Hangul input method: what it commits and what it composes.
struct ImeStep {
    QString commit, preedit;
};

// Sends the step where the platform would: to the object with the focus.
void SendIme(const ImeStep& s)
{
    QInputMethodEvent e(s.preedit, {});
    e.setCommitString(s.commit);
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QApplication::sendEvent(to, &e);
    QApplication::processEvents();
}
}

TEST(fpSpreadWidget, HangulTypedThroughTheInputMethodIntoAClosedCellKeepsEverySyllable)
{
    struct Case {
        const char* word;
        std::vector<ImeStep> steps;
        bool permanent;
    };
    const std::vector<Case> cases = {
        {"볼펜", {{"", "ㅂ"}, {"", "보"}, {"", "볼"}, {"볼", "ㅍ"}, {"", "페"}, {"", "펜"}, {"펜", ""}}, false},
        {"만년필",
         {{"", "ㅁ"}, {"", "마"}, {"", "만"}, {"만", "ㄴ"}, {"", "녀"}, {"", "년"}, {"년", "ㅍ"}, {"", "피"}, {"", "필"},
          {"필", ""}},
         false},
        // A syllable committed at once (no composition shown first).
        {"펜", {{"펜", ""}}, false},
        // A grid whose active cell is always in edit mode takes it the same way.
        {"볼펜", {{"", "ㅂ"}, {"", "보"}, {"", "볼"}, {"볼", "ㅍ"}, {"", "페"}, {"", "펜"}, {"펜", ""}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        fpSpread sp;
        sp.SetMaxCols(3);
        sp.SetMaxRows(3);
        sp.SetText(1, 1, "연필");  // what is typed replaces the old text
        sp.resize(400, 300);
        sp.show();
        QApplication::setActiveWindow(&sp);
        sp.setFocus();
        sp.SetActiveCell(1, 1);
        if (c.permanent) {
            sp.SetEditModePermanent(true);
            sp.SetActiveCell(2, 1);
            sp.SetActiveCell(1, 1);
        }
        for (const ImeStep& s : c.steps) SendIme(s);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(sp.GetText(1, 1), QString::fromUtf8(c.word));
    }
}

TEST(fpSpreadWidget, APercentCellShowsItsFractionAsAPercentageAndIsTypedAsOne)
{
    fpSpread sp;
    sp.SetMaxCols(2);
    sp.SetMaxRows(3);
    sp.SetCol(1); sp.SetRow(-1);
    sp.SetCellType(fpSpread::CT_Percent);
    sp.SetTypePercentDecPlaces(2);
    sp.SetCol(2); sp.SetRow(-1);
    sp.SetCellType(fpSpread::CT_Percent);
    sp.SetTypePercentDecPlaces(0);
    struct Case { int col; const char* set; const char* stored; const char* shown; };
    const Case cases[] = {
        {1, "0.4", "0.4", "40.00%"},      // (1,500 - 900) / 1,500
        {2, "0.85", "0.85", "85%"},
        {1, "-0.125", "-0.125", "-12.50%"},
        {2, "40%", "0.4", "40%"},         // a shown text reads back as the same value
    };
    for (const Case& c : cases) {
        sp.SetText(c.col, 1, c.set);
        EXPECT_EQ(sp.GetText(c.col, 1), c.stored) << c.set;
        EXPECT_EQ(sp.FormattedText(c.col, 1), c.shown) << c.set;
    }
    // A formula's ratio shows as the percentage too.
    sp.SetText(1, 2, "1500");
    sp.SetText(2, 2, "900");
    sp.SetCol(1); sp.SetRow(2); sp.SetCellType(fpSpread::CT_Number);
    sp.SetCol(2); sp.SetRow(2); sp.SetCellType(fpSpread::CT_Number);
    sp.SetRefStyle(2);
    sp.SetFormula(1, 3, "(R2C1-R2C2)/R2C1");
    EXPECT_EQ(sp.FormattedText(1, 3), "40.00%");

    // Typed: the editor shows the percentage and the cell keeps the fraction.
    sp.resize(400, 300);
    sp.show();
    QApplication::setActiveWindow(&sp);
    sp.setFocus();
    sp.SetText(2, 1, "0.85");
    sp.SetActiveCell(2, 1);
    sp.SetEditMode(true);
    auto* ed = qobject_cast<QLineEdit*>(sp.indexWidget(sp.model()->index(0, 1)));
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->text(), "85");
    ed->setText("70");
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(sp.GetText(2, 1), "0.7");
    EXPECT_EQ(sp.FormattedText(2, 1), "70%");
}

// Without columns named, the wide text columns after the first give way to
// the rightmost figure: not the code that opens the row, nor a date or a
// short remark, nor a figure. A name keeps giving way (and its tip) once
// narrowed, until the grid is designed anew.
TEST(fpSpread, ByDefaultTheWideTextColumnsGiveWayToTheRightmostFigure)
{
    enum { Code = 1, Date, Name, Size, Memo, Qty, Amount, Baln };
    const QString longName = QStringLiteral("스테인리스 육각 볼트 전산 나사 특대형 고장력 아연도금");
    fpSpread sp;
    sp.SetMaxCols(Baln);
    sp.SetMaxRows(1);
    const double widths[] = {12, 10, 40, 16, 7, 10, 12, 12};
    for (int c = 1; c <= Baln; ++c)
        sp.SetColWidth(c, widths[c - 1]);
    sp.SetCol(Qty); sp.SetCol2(Baln); sp.SetRow(-1); sp.SetRow2(-1); sp.SetBlockMode(true);
    sp.SetCellType(fpSpread::CT_Number);
    sp.SetBlockMode(false);
    sp.SetText(Name, 1, longName);
    sp.SetText(Baln, 1, "987654321");
    sp.resize(600, 200);
    sp.show();
    EXPECT_FALSE(sp.GivesWay(Name)) << "only where the grid is told";
    sp.SetGiveWayByDefault(true);
    const struct {
        int col;
        bool givesWay;
    } cases[] = {{Code, false}, {Date, false}, {Name, true}, {Size, true}, {Memo, false}, {Qty, false}, {Baln, false}};
    for (const auto& c : cases)
        EXPECT_EQ(sp.GivesWay(c.col), c.givesWay) << "column " << c.col;
    EXPECT_EQ(sp.KeyColumn(), int(Baln));
    const int nameWas = sp.columnWidth(Name - 1), sizeWas = sp.columnWidth(Size - 1);
    sp.GiveWay();
    QApplication::processEvents();
    // The grid stays at its first column; where giving way is not enough the
    // lead stays in place and a scroll brings the balance whole beside it.
    EXPECT_EQ(sp.horizontalScrollBar()->value(), sp.horizontalScrollBar()->minimum());
    EXPECT_EQ(sp.columnViewportPosition(Code - 1), 0);
    EXPECT_TRUE(ScrollUntilWhole(&sp, Baln)) << "the balance never shows whole in a view "
                                             << sp.viewport()->width() << " px wide";
    EXPECT_LT(sp.columnWidth(Name - 1), nameWas) << "the widest gives way first";
    EXPECT_TRUE(sp.GivesWay(Name)) << "a narrowed name still gives way";
    EXPECT_EQ(sp.model()->index(0, Name - 1).data(Qt::ToolTipRole).toString(), longName);
    EXPECT_LE(sp.columnWidth(Size - 1), sizeWas);
    // Designed anew, a narrow column is no name that gives way.
    sp.SetColWidth(Name, 8);
    EXPECT_FALSE(sp.GivesWay(Name));
    sp.SetColWidth(Name, 30);
    EXPECT_TRUE(sp.GivesWay(Name));
}

// A percent column, a code column, a figure column and a column of dates
// filled after the grid shows: each of their cells shows its whole text,
// down to the last row (not only the rows in view when the window opened),
// a line's figure of hundreds of millions too, while a name column keeps
// its width.
TEST(fpSpread, PercentCodeFigureAndDateColumnsAreAsWideAsTheirFormattedText)
{
    enum { Code = 1, Name, Rate, Date, Amount };
    fpSpread sp;
    sp.SetMaxCols(Amount);
    sp.SetText(Code, 0, QStringLiteral("코드"));
    sp.SetText(Name, 0, QStringLiteral("상품명"));
    sp.SetText(Rate, 0, QStringLiteral("율"));
    sp.SetText(Date, 0, QStringLiteral("일자"));
    sp.SetText(Amount, 0, QStringLiteral("금액"));
    sp.SetColWidth(Code, 4);
    sp.SetColWidth(Name, 6);
    for (int c : {int(Rate), int(Date), int(Amount)})
        sp.SetColWidth(c, 4);
    sp.SetCol(Rate);
    sp.SetRow(-1);
    sp.SetCellType(fpSpread::CT_Percent);
    sp.SetTypePercentDecPlaces(2);
    modSpread60::SetNumberCell(&sp, Amount, 0, true, -1, true);
    sp.resize(500, 200);
    sp.show();
    QApplication::processEvents();
    const int nameWas = sp.columnWidth(Name - 1);
    sp.SetReDraw(false);
    sp.SetMaxRows(300);
    for (int r = 1; r <= 300; ++r) {
        sp.SetText(Code, r, QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')));
        sp.SetText(Name, r, QStringLiteral("볼트 너트 와셔 세트"));
        sp.SetText(Rate, r, r == 250 ? "1" : "0.4");
        sp.SetText(Date, r, QStringLiteral("2026-12-31"));
        sp.SetText(Amount, r, r == 260 ? -987654321.0 : 300.0);
    }
    sp.SetText(Code, 280, QStringLiteral("00000001"));
    sp.SetReDraw(true);
    QApplication::processEvents();
    for (int c : {int(Code), int(Rate), int(Date), int(Amount)})
        for (int r = 1; r <= 300; ++r) {
            const QModelIndex at = sp.model()->index(r - 1, c - 1);
            const QString text = at.data(Qt::DisplayRole).toString();
            ASSERT_LE(sp.fontMetrics().horizontalAdvance(text) + 2, sp.visualRect(at).width())
                << "row " << r << " column " << c << " \"" << text.toStdString() << "\" shows cut";
        }
    EXPECT_EQ(sp.model()->index(249, Rate - 1).data(Qt::DisplayRole).toString(), QStringLiteral("100.00%"));
    EXPECT_EQ(sp.columnWidth(Name - 1), nameWas) << "a name is no figure: it keeps its width";
    // An edit that makes a longer text widens the column too.
    const int rateWas = sp.columnWidth(Rate - 1), amountWas = sp.columnWidth(Amount - 1);
    sp.SetText(Rate, 3, "12.5");
    sp.SetText(Amount, 3, 98765432101.0);
    QApplication::processEvents();
    EXPECT_GT(sp.columnWidth(Rate - 1), rateWas) << "\"1,250.00%\" fits";
    EXPECT_FALSE(CellTextCut(&sp, Amount, 3)) << "\"98,765,432,101\" fits";
    EXPECT_GT(sp.columnWidth(Amount - 1), amountWas);
}

#include "ui/grid/FrozenColumns.h"
#include <QTableView>

namespace {
// The grid resized while a lead cell is being edited: the frozen columns keep
// showing or keep hidden as they were when the editor opened, so that the
// editor stays where the cell showed, with the focus and what is typed; the
// change comes once the edit ends. Hidden under it, the editor would lose
// the focus and the cursor would move on; shown over it, it would be covered.
TEST(fpSpreadWidget, AFrozenCellBeingEditedKeepsItsEditorInSightAsTheGridIsResized)
{
    const struct {
        const char* when;
        int before, after;  // widths of the grid: the frozen columns show at 500 only
    } cases[] = {{"narrowed", 500, 150}, {"widened", 150, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        fpSpread sp;
        sp.SetMaxCols(6);
        sp.SetMaxRows(3);
        for (int col = 1; col <= 6; ++col)
            sp.SetColWidth(col, 10);
        sp.SetEditModePermanent(true);
        sp.SetEditEnterAction(fpSpread::EnterRight);
        sp.resize(c.before, 300);
        FrozenColumns::Freeze(&sp, 2);
        sp.show();
        QApplication::setActiveWindow(&sp);
        sp.setFocus();
        QApplication::processEvents();
        const QTableView* frozen = FrozenColumns::View(&sp);
        ASSERT_NE(frozen, nullptr);
        const bool shown = c.before == 500;
        ASSERT_EQ(frozen->isVisible(), shown) << "the frozen columns fit beside the others";
        sp.SetActiveCell(2, 1);
        QApplication::processEvents();
        auto* ed = qobject_cast<QLineEdit*>(sp.indexWidget(sp.model()->index(0, 1)));
        ASSERT_NE(ed, nullptr);
        QTest::keyClicks(ed, "ab");
        sp.resize(c.after, 300);
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        EXPECT_EQ(frozen->isVisible(), shown) << "as when the editor opened";
        ASSERT_TRUE(sp.EditMode());
        EXPECT_EQ(sp.ActiveCol(), 2);
        EXPECT_EQ(sp.indexWidget(sp.model()->index(0, 1)), ed);
        EXPECT_TRUE(ed->isVisible());
        EXPECT_TRUE(ed->hasFocus());
        const QPoint in = ed->mapTo(&sp, QPoint(2, 2));
        EXPECT_EQ(sp.childAt(in), ed) << "nothing covers it at " << in.x() << "," << in.y() << " of " << sp.width();
        QTest::keyClicks(ed, "c");
        QTest::keyClick(ed, Qt::Key_Return);
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        EXPECT_EQ(sp.GetText(2, 1), "abc");
        EXPECT_EQ(sp.ActiveCol(), 3);
        EXPECT_EQ(frozen->isVisible(), !shown) << "the change once the edit ended";
    }
}
}
