/*
 * Drives the grid's popup menu and shortcut keys without a user. Handlers replace the popup, which
 * then returns a scripted number, and the input box, which hands out queued answers.
 * ShowSpreadMenu acts on these, and the tests read the result from the grid, the ini file and the
 * recorded message boxes. Key tests call SpreadKeyDown directly or send real key events through
 * the widget. Handlers and box records are shared state, so the fixture removes its handlers after
 * each test.
 */
#include "support/TestEnv.h"
#include "ui/grid/modInputBox.h"
#include "core/util/AppEnv.h"
#include "core/util/modINI.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modWinApi.h"
#include <QFileInfo>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <deque>

using namespace modSpread60;

namespace {
// sendEvent delivers straight to the widget and returns once it is handled, so neither focus nor
// an event loop is needed.
void Press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &e);
}

// A window with a list grid, the menu choice and the input-box answers scripted.
struct MenuFixture : ::testing::Test {
    TaskForm* frm = nullptr;
    fpSpread* sp = nullptr;
    long choice = 0;
    QList<modWinApi::PopupItem> shown;
    std::deque<QString> answers;
    QStringList prompts;

    void SetUp() override
    {
        frm = new TaskForm("FrmMenuProbe");
        sp = new fpSpread(frm);
        sp->setObjectName("spList");
        sp->SetMaxCols(3);
        sp->SetMaxRows(10);
        modWinApi::SetPopupHandler([this](const QList<modWinApi::PopupItem>& items) {
            shown = items;
            return choice;
        });
        modInputBox::SetHandler([this](const modInputBox::InputRequest& r) {
            prompts << r.prompt;
            // An exhausted queue returns a null string, which stands for Cancel. This also ends
            // the menu's loop of asking again after a refused value.
            if (answers.empty()) return QString();
            QString a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    void TearDown() override
    {
        // Both handlers capture this, so they are removed before the fixture goes away. Deleting
        // the window also deletes the grid, its child.
        modWinApi::SetPopupHandler({});
        modInputBox::SetHandler({});
        delete frm;
    }
    // Clears the answers and prompts of the previous run, so prompts.size() tells how often this
    // run asked. Message boxes are not cleared here.
    void Run(long code, std::initializer_list<const char*> typed, bool reportCols = false,
             bool shortcuts = false, bool subTotals = false)
    {
        choice = code;
        answers.clear();
        prompts.clear();
        for (const char* t : typed) answers.push_back(QString::fromUtf8(t));
        ShowSpreadMenu(frm, sp, reportCols, QString(), shortcuts, subTotals);
    }
    QString Stored(const QString& key)
    {
        return modINI::GetIniString(modFormIni::FormIniPath("FrmMenuProbe"), "spList_General", key, "<none>");
    }
    // Separators are listed as -1, so the order and the grouping can be compared in one list.
    QList<int> Numbers()
    {
        QList<int> out;
        for (const auto& i : shown) out << (i.separator ? -1 : i.number);
        return out;
    }
};

TEST_F(MenuFixture, EntriesFollowTheOptionsOfTheWindow)
{
    Run(0, {}, true, true, true);
    EXPECT_EQ(Numbers(), (QList<int>{8, 9, -1, 1, 2, -1, 3, -1, 4, -1, 5, -1, 6, 7, -1, 0}));
    EXPECT_EQ(shown[4].caption, "【글자크기】       변경");

    // Without row headers, report columns and subtotals the entries 9, 4, 5, 6 and 7 drop out
    // together with separators that would stand side by side.
    sp->SetRowHeadersShow(false);
    Run(0, {}, false, true, false);
    EXPECT_EQ(Numbers(), (QList<int>{8, -1, 1, 2, -1, 3, -1, 0}));
}

TEST_F(MenuFixture, RowHeightAsksAgainOutOfRangeAndStoresTheTypedText)
{
    sp->SetRowHeight(-1, 12);
    // 7 and 301 are out of range and asked again; 12 is accepted, which makes three prompts, but
    // it equals the present height.
    Run(1, {"7", "301", "12"});
    EXPECT_EQ(prompts.size(), 3);
    EXPECT_EQ(Stored("RowHeight"), "<none>");  // the current height: nothing stored

    Run(1, {"25"});
    EXPECT_DOUBLE_EQ(sp->RowHeight(1), 25);
    EXPECT_DOUBLE_EQ(sp->RowHeight(0), 27);
    EXPECT_EQ(Stored("RowHeight"), "25");

    // Zero passes the range check and is stored as typed, yet the rows keep their height of 25.
    // Cancel, by contrast, leaves even the stored text alone.
    Run(1, {"0"});
    EXPECT_DOUBLE_EQ(sp->RowHeight(1), 25);
    EXPECT_EQ(Stored("RowHeight"), "0");

    Run(1, {});  // cancel
    EXPECT_EQ(Stored("RowHeight"), "0");
}

TEST_F(MenuFixture, FontSizeRangeAndStoredZero)
{
    // Column and row -1 address the whole grid, so the size 10 is the starting point for each
    // cell.
    sp->SetCol(-1); sp->SetRow(-1); sp->SetFontSize(10);
    // 61 is refused and 0 accepted after one more prompt. As with the row height, zero is stored
    // but not applied to the cells.
    Run(2, {"61", "0"});
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_EQ(Stored("FontSize"), "0");
    EXPECT_DOUBLE_EQ(sp->CellFontSize(1, 1), 10);
    Run(2, {"14"});
    EXPECT_DOUBLE_EQ(sp->CellFontSize(2, 5), 14);
    EXPECT_EQ(Stored("FontSize"), "14");
}

TEST_F(MenuFixture, ResetDeletesTheLayoutFileOnYesOnly)
{
    const QString path = modFormIni::FormIniPath("FrmMenuProbe");
    modFormIni::SaveSpreadIni_Gn(frm, sp, "RowHeight", "20");
    ASSERT_TRUE(QFileInfo::exists(path));
    // 7 is the message box result for No and 6 for Yes. The No run shows one box, the Yes run the
    // question and the closing message, which makes three.
    TestEnv::QueueAnswers({7});
    Run(3, {});
    EXPECT_TRUE(QFileInfo::exists(path));
    TestEnv::QueueAnswers({6});
    Run(3, {});
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(TestEnv::Boxes().size(), 3);
    EXPECT_TRUE(TestEnv::Boxes()[2].prompt.startsWith("초기화를 완료하였습니다."));
}

TEST_F(MenuFixture, SeparatorRowsRecolourAndValidate)
{
    const long green = SeparatorRowColor;
    // Reading a row's colour moves the grid's current column and row, so code after it must set
    // them again.
    auto greenRows = [&] {
        QList<int> out;
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            sp->SetCol(-1); sp->SetRow(r);
            if (sp->BackColor() == green) out << r;
        }
        return out;
    };
    sp->SetCol(-1); sp->SetRow(5); sp->SetBackColor(green);  // a row that happened to be green
    // Every third of ten rows gives 3, 6 and 9. Old separators are recognised by their colour
    // alone, so row 5 loses its green too, and the next run with 4 clears 3, 6 and 9.
    Run(8, {"3"});
    EXPECT_EQ(greenRows(), (QList<int>{3, 6, 9}));
    Run(8, {"4"});
    EXPECT_EQ(greenRows(), (QList<int>{4, 8}));
    EXPECT_EQ(prompts.last().isEmpty(), false);

    TestEnv::Clear();
    // Text gets the box about numbers, 1 and 10001 the one about the range, so three boxes in all.
    // 2.6 is rounded to 3 and accepted.
    Run(8, {"abc", "1", "10001", "2.6"});
    ASSERT_EQ(TestEnv::Boxes().size(), 3);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "입력값이 숫자가 아닙니다. 다시 입력해 주십시요.");
    EXPECT_EQ(TestEnv::Boxes()[1].prompt, "입력값이 범위를 벗어났습니다. 다시 입력해 주십시요.");
    EXPECT_EQ(greenRows(), (QList<int>{3, 6, 9}));
}

TEST_F(MenuFixture, SubtotalViewsToggleAndReturn)
{
    // Total rows are known by the tag in their header cell, column 0. Entry 6 hides the subtotal
    // in row 3 but not the grand total in row 10; entry 7 hides the rows with neither tag.
    // Choosing the same entry again shows them all.
    sp->SetCellTag(0, 3, TagSubTotal);
    sp->SetCellTag(0, 10, TagGrandTotal);
    auto hidden = [&] {
        QList<int> out;
        for (int r = 1; r <= sp->MaxRows(); ++r) if (sp->IsRowHidden(r)) out << r;
        return out;
    };
    Run(6, {}, false, false, true);
    EXPECT_EQ(hidden(), (QList<int>{3}));
    Run(6, {}, false, false, true);
    EXPECT_TRUE(hidden().isEmpty());

    Run(7, {}, false, false, true);
    EXPECT_EQ(hidden(), (QList<int>{1, 2, 4, 5, 6, 7, 8, 9}));
    Run(7, {}, false, false, true);
    EXPECT_TRUE(hidden().isEmpty());
}

TEST_F(MenuFixture, RowNumberWidth)
{
    sp->SetColWidth(0, 4);
    // 0 and 10 are out of range and "x" is no number, so only the fourth answer is taken.
    Run(9, {"0", "10", "x", "6"});
    EXPECT_EQ(prompts.size(), 4);
    EXPECT_DOUBLE_EQ(sp->ColWidth(0), 6);
}

// Key codes are those of the letters: 69 is E, 87 is W and 72 is H. In the shift argument 1 is
// Shift and 2 is Ctrl, and the shortcut needs exactly 2, so 2 | 1 does nothing.
TEST(GridKeys, CtrlKeysHideAndShowRows)
{
    fpSpread sp;
    sp.SetMaxCols(2);
    sp.SetMaxRows(3);
    sp.SetActiveCell(1, 2);
    SpreadKeyDown(&sp, 69, 2 | 1);  // Ctrl+Shift: nothing
    EXPECT_FALSE(sp.IsRowHidden(2));
    SpreadKeyDown(&sp, 69, 2);
    EXPECT_TRUE(sp.IsRowHidden(2));

    for (int r = 1; r <= 3; ++r) { sp.SetRow(r); sp.SetRowHidden(true); }
    sp.SetActiveCell(1, 1);
    // With row 1 active, Ctrl+W shows the hidden row right below it and no more: row 2 returns
    // while row 3 stays hidden.
    SpreadKeyDown(&sp, 87, 2);
    EXPECT_FALSE(sp.IsRowHidden(2));
    EXPECT_TRUE(sp.IsRowHidden(3));

    fpSpread none;
    none.SetMaxRows(0);
    SpreadKeyDown(&none, 69, 2);  // no active row: nothing to hide

    SpreadKeyDown(&sp, 72, 2);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].title, "시트내 단축키 목록");
}

// The handler sees the key before the grid moves, so "key 40" comes before "leave". The grid
// passes on 40 for the down arrow, not Qt's own number. Ctrl+E then hides row 2, where the arrow
// had gone, without a further LeaveCell.
TEST(GridKeys, KeysReachTheGridAndItsHandlerInOrder)
{
    fpSpread sp;
    sp.SetMaxCols(3);
    sp.SetMaxRows(3);
    sp.show();
    QStringList seen;
    QObject::connect(&sp, &fpSpread::KeyDown, [&](int* key, int shift) {
        seen << QString("key %1/%2").arg(*key).arg(shift);
        if (*key == 69 && shift == 2) SpreadKeyDown(&sp, *key, shift);
    });
    QObject::connect(&sp, &fpSpread::LeaveCell, [&](int c, int r, int nc, int nr, bool*) {
        seen << QString("leave %1,%2>%3,%4").arg(c).arg(r).arg(nc).arg(nr);
    });
    Press(&sp, Qt::Key_Down);
    Press(&sp, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(seen, (QStringList{"key 40/0", "leave 1,1>1,2", "key 69/2"}));
    EXPECT_TRUE(sp.IsRowHidden(2));
}

TEST(GridKeys, ReallyEditPutsThePreviousValueBackOnNo)
{
    fpSpread sp;
    sp.SetMaxCols(2);
    sp.SetMaxRows(2);
    sp.SetText(2, 1, "250");
    // Read beforehand, because after the question the cell must have the same colours as before
    // it.
    const long back = sp.CellBackColor(2, 1), fore = sp.CellForeColor(2, 1);
    TestEnv::QueueAnswers({7});
    // The cell already holds the new 250 and the old value is passed in. On No the old 100 is
    // written back; on Yes, below, the 250 stays.
    EXPECT_FALSE(ReallyEdit(&sp, QString("100"), 2, 1, true, QString()));
    EXPECT_EQ(sp.GetText(2, 1), "100");
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "정말 수정하시겠습니까?\n이전 데이터: 100");
    EXPECT_EQ(sp.CellBackColor(2, 1), back);
    EXPECT_EQ(sp.CellForeColor(2, 1), fore);

    sp.SetText(2, 1, "250");
    TestEnv::QueueAnswers({6});
    EXPECT_TRUE(ReallyEdit(&sp, QString("100"), 2, 1, false, "바꿀까요?"));
    EXPECT_EQ(sp.GetText(2, 1), "250");
    EXPECT_TRUE(TestEnv::Boxes().last().style & 256);  // No is the default button
}

TEST(PopupMenu, ItemsParseSeparatorsGreyMarksAndChecks)
{
    // Five strings give four items: "X" is no entry of its own but greys the one after it, and
    // only that one, as the last item is enabled. The two leading digits become the number, and
    // "[v]" turns into the check mark and leaves the caption.
    auto items = modWinApi::ParsePopupItems({"X", "03폼 및 그리드 설정【초기화】", "-", "05[v]목록", "00닫기"});
    ASSERT_EQ(items.size(), 4);
    EXPECT_FALSE(items[0].enabled);
    EXPECT_EQ(items[0].number, 3);
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].number, 5);
    EXPECT_EQ(items[2].caption, "목록");
    EXPECT_TRUE(items[2].checked);
    EXPECT_TRUE(items[3].enabled);
}
}
