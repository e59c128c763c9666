/*
 * Drives an HCCombo through its public calls, its inner combo box and real key events, and checks
 * the selection, text and code that result. Most tests load the same five items with fill, which
 * leaves nothing selected, so each test picks its own starting item. The key and focus tests put
 * the control in a CtlWindow or an MDI area, because they need a second widget that can take the
 * focus. They call Pump after a focus change and before the check that depends on it.
 */
#include "ui/controls/HCCombo.h"
#include "CtlTestUtil.h"
#include "core/util/VbError.h"
#include "support/TestEnv.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// The codes are chosen for their conversion to item data: none at all, leading zeros, a letter, a
// number too large, and a second code that also means 1.
void fill(HCCombo& c)
{
    c.AddItem(QStringLiteral("전체"));
    c.AddItem(QStringLiteral("본사"), -1, "001");
    c.AddItem(QStringLiteral("지점"), -1, "A01");
    c.AddItem(QStringLiteral("창고"), -1, "3000000000");
    c.AddItem(QStringLiteral("둘째"), -1, "1");
}
}

TEST(HCCombo, CodesAndItemData)
{
    HCCombo c;
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(c.Text(), "");
    EXPECT_EQ(c.Text2(), "");
    // The index -2 means the current selection, so with nothing selected it is refused like any
    // other index without an item.
    EXPECT_THROW(c.ItemData(-2), VbError);
    fill(c);
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(c.NewIndex(), 4);
    struct Case { int index; const char* text2; long data; };
    // Item data is the code read as a number: "001" and "1" both give 1, "A01" gives 0, and
    // 3000000000 gives 0 because it exceeds the signed 32-bit maximum of 2147483647.
    const Case cases[] = {{0, "", 0}, {1, "001", 1}, {2, "A01", 0}, {3, "3000000000", 0}, {4, "1", 1}};
    for (const Case& k : cases) {
        c.SetListIndex(k.index);
        EXPECT_EQ(c.Text2(), k.text2) << k.index;
        EXPECT_EQ(c.ItemData(-2), k.data) << k.index;
    }
    EXPECT_EQ(c.FindItemData(1), 1);  // the first of two items with the same data
    EXPECT_THROW(c.ItemData(9), VbError);
    c.Clear();
    EXPECT_EQ(c.ListCount(), 0);
    EXPECT_EQ(c.Text(), "");
    EXPECT_EQ(c.Text2(), "");
}

TEST(HCCombo, FindCodeIsExact)
{
    HCCombo c;
    fill(c);
    int clicks = 0;
    // Connected before the first selection, so that selection is the one click counted until a
    // search really moves to another item.
    QObject::connect(&c, &HCCombo::Click, [&] { ++clicks; });
    c.SetListIndex(1);
    EXPECT_EQ(c.FindCODE("a01", true), -1);
    EXPECT_EQ(c.FindCODE("A01 ", true), -1);
    EXPECT_EQ(c.FindCODE("nothing", true), -1);
    EXPECT_EQ(c.ListIndex(), 1);
    EXPECT_EQ(c.Text2(), "001");
    // The second argument decides whether the item found is also selected; with false only its
    // index comes back and no Click is raised.
    EXPECT_EQ(c.FindCODE("A01", false), 2);
    EXPECT_EQ(c.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(c.FindCODE("A01", true), 2);
    EXPECT_EQ(c.ListIndex(), 2);
    EXPECT_EQ(c.Text(), QStringLiteral("지점"));
    EXPECT_EQ(clicks, 2);
    // A code written by hand gives way to the item's code at the next selection.
    c.SetText2("X");
    c.SetListIndex(2);
    EXPECT_EQ(c.Text2(), "A01");
    c.SetListIndex(-1);
    EXPECT_EQ(c.Text2(), "");
}

TEST(HCCombo, KeysMoveSelectionAndFocus)
{
    CtlWindow w;
    auto* c = w.add(new HCCombo);
    fill(*c);
    // With the automatic list off, the focus leaves the popup closed and the Down key acts on the
    // combo box itself.
    c->SetAutoShowItem(false);
    w.show();
    c->cmbMain()->setFocus();
    Pump();
    c->SetListIndex(0);
    // Counting starts after item 0 is selected, so the one click expected comes from the Down key.
    int clicks = 0;
    QObject::connect(c, &HCCombo::Click, [&] { ++clicks; });
    QTest::keyClick(c->cmbMain(), Qt::Key_Down);
    EXPECT_EQ(c->ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(c->cmbMain(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), w.after);
    EXPECT_EQ(c->Text2(), "001");

    // A host that cancels Enter keeps the focus.
    c->cmbMain()->setFocus();
    Pump();
    // KeyDown passes the key by reference; a handler that sets 13, the Enter key, to 0 stops the
    // move to the next field.
    QObject::connect(c, &HCCombo::KeyDown, [](short& k, short&) { if (k == 13) k = 0; });
    QTest::keyClick(c->cmbMain(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), c->cmbMain());
}

TEST(HCCombo, DropsDownOnFocusAndEnterTakesTheReachedItem)
{
    CtlWindow w;
    auto* c = w.add(new HCCombo);
    fill(*c);
    w.show();
    w.after->setFocus();
    Pump();
    ASSERT_FALSE(c->cmbMain()->view()->isVisible());
    c->cmbMain()->setFocus();
    Pump();
    ASSERT_TRUE(c->cmbMain()->view()->isVisible());
    // While the list is open the keys go to its view. Nothing is selected at first, so the first
    // Down reaches item 0 and the second item 1.
    QWidget* list = c->cmbMain()->view();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(c->ListIndex(), 1);
    QTest::keyClick(list, Qt::Key_Return);
    Pump();
    EXPECT_FALSE(c->cmbMain()->view()->isVisible());
    EXPECT_EQ(c->ListIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.after);
}

TEST(HCCombo, ListSize)
{
    HCCombo c;
    c.SetListSize(1900, 5000);
    // The size is given in twips, 15 to a pixel, and the fraction is dropped: 1900 / 15 = 126.67
    // gives 126, and 5000 / 15 = 333.33 gives 333.
    EXPECT_EQ(c.DroppedWidth(), 126);
    EXPECT_EQ(c.DroppedHeight(), 333);
    EXPECT_GE(c.cmbMain()->view()->minimumWidth(), 126);
}

// The list drops when the focus moves into it from another field of its
// window; a window opening with it as its first field, or coming to the
// front again, leaves it closed.
TEST(HCCombo, DropsWhenTheFocusMovesInNotWhenItsWindowOpens)
{
    QMdiArea area;
    area.resize(600, 400);
    auto* other = new QLineEdit;
    QMdiSubWindow* otherSub = area.addSubWindow(other);
    auto* form = new QWidget;
    auto* lay = new QVBoxLayout(form);
    auto* c = new HCCombo(form);
    fill(*c);
    auto* next = new QLineEdit(form);
    lay->addWidget(c);
    lay->addWidget(next);
    area.show();
    QApplication::setActiveWindow(&area);
    (void)QTest::qWaitForWindowActive(&area);
    // The other window must hold the focus first, so that opening the form is a change of window
    // and not a move between fields.
    otherSub->show();
    area.setActiveSubWindow(otherSub);
    Pump();
    ASSERT_EQ(QApplication::focusWidget(), other);
    auto dropped = [&] { return c->cmbMain()->view()->isVisible(); };
    QMdiSubWindow* sub = area.addSubWindow(form);
    sub->show();
    area.setActiveSubWindow(sub);
    Pump();
    ASSERT_EQ(QApplication::focusWidget(), c->cmbMain()) << "the window's first field has no focus";
    EXPECT_FALSE(dropped()) << "the list dropped as the window opened";
    // back to the front after the other window
    area.setActiveSubWindow(otherSub);
    Pump();
    area.setActiveSubWindow(sub);
    Pump();
    ASSERT_EQ(QApplication::focusWidget(), c->cmbMain());
    EXPECT_FALSE(dropped()) << "the list dropped as its window came to the front";
    // moved in from the next field: by Shift+Tab, and by the window's own code
    next->setFocus();
    Pump();
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    Pump();
    EXPECT_TRUE(dropped()) << "Shift+Tab into the list did not drop it";
    // Closed by hand so that the next check starts from a closed list and cannot pass on the popup
    // left by Shift+Tab.
    c->cmbMain()->hidePopup();
    next->setFocus();
    Pump();
    c->cmbMain()->setFocus();
    Pump();
    EXPECT_TRUE(dropped()) << "the focus given from the next field did not drop it";
    c->cmbMain()->hidePopup();
}
