// The clerk's keys in the windows the menu opens. A window chosen from its
// entry takes them in its first control (the voucher's and the estimate's
// customer box, a list's search word, a report's period); brought forward
// again (its entry chosen again, the window list, restored from minimised,
// a click on its frame) in the control that held them last; and what is
// typed then shows there. Run as it is and under a window manager.
#include "MenuWindowFixture.h"
#include "app/AppWindows.h"
#include "app/MainMenuDefs.h"
#include "app/ShellExtras.h"
#include "app/frmMain.h"
#include "core/util/LoginState.h"
#include "salesrpt/ReportFrame.h"
#include "support/FirmFixture.h"
#include "support/GridTyping.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/MasterForms.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string_view>

namespace {
QString S(const char* p) { return p ? QString::fromUtf8(p) : QString(); }

QWidget* Leaf(QWidget* w)
{
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

std::string Describe(const QWidget* w)
{
    if (!w)
        return "nothing";
    std::string s = w->metaObject()->className();
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) {
            s += " " + p->objectName().toStdString();
            break;
        }
    return s;
}

// What a box shows.
QString Shown(QWidget* w)
{
    if (auto* t = qobject_cast<QLineEdit*>(w))
        return t->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    return {};
}

// The roads by which a window already open comes to the front again.
enum class Road { MenuAgain, WindowList, FromMinimised, ClickOnFrame };
const struct {
    Road road;
    const char* name;
} kRoads[] = {{Road::MenuAgain, "its menu entry again"},
              {Road::WindowList, "the window list"},
              {Road::FromMinimised, "restored from minimised"},
              {Road::ClickOnFrame, "a click on its title bar"}};

QWidget* CustomerBox(TaskForm* f) { return f->findChild<ucFindBox*>(QStringLiteral("fbCust"))->txtName(); }

const struct Kind {
    const char* kind;
    const char* entry;
    const char* window;
    // Its first control.
    std::function<QWidget*(TaskForm*)> first;
    // Its entry chosen again starts a new voucher (or the window anew).
    bool entryStartsAnew;
    // What the clerk types there first.
    const char* typed = "12";
} kKinds[] = {
    {"sales voucher", "mnuSlip2", "FrmSlip_sale", CustomerBox, true},
    {"receipt voucher", "mnuDeposite", "FrmSlip_recv", CustomerBox, true},
    {"estimate", "mnuEstimate", "FrmSlip_esti", CustomerBox, false},
    {"list", "mnuBuyer", "FrmCust_admin", [](TaskForm* f) -> QWidget* { return qobject_cast<MasterListForm*>(f)->htName(); },
     false},
    {"report", "mnuSaleRPT_dtl", "FrmRPT_sale_date",
     [](TaskForm* f) { return Leaf(qobject_cast<ReportFrame*>(f)->hmDate()); }, true, "20250105"},
};

class WindowFocus : public MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        if (!db.Ok())
            return;
        StartMain(QSize(1600, 1000), [](TaskForm* f) { f->Hide(); });
    }
    // Brings the window open in the back to the front again by that road.
    TaskForm* BringBack(TaskForm* f, TaskForm* other, Road road, const char* entry, const char* window)
    {
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(f->Frame());
        switch (road) {
        case Road::MenuAgain:
            return Choose(entry, window);
        case Road::WindowList: {
            if (!sub)
                return Choose(entry, window);
            QMenu* list = main->findChild<QMenu*>(QStringLiteral("mnu_window"));
            EXPECT_NE(list, nullptr);
            if (!list)
                return nullptr;
            emit list->aboutToShow();
            QAction* pick = nullptr;
            for (QAction* a : list->actions())
                if (a->property("childWindow").toBool() && a->text().endsWith(f->Caption()))
                    pick = a;
            EXPECT_NE(pick, nullptr) << "the window list names " << f->Caption().toStdString();
            if (pick)
                pick->trigger();
            emit list->aboutToHide();
            Settle();
            return f;
        }
        case Road::FromMinimised:
        case Road::ClickOnFrame: {
            if (!sub)
                return Choose(entry, window);
            if (road == Road::FromMinimised) {
                // minimised while the clerk works in the other one
                sub->showMinimized();
                Settle();
                main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(other->Frame()));
                Settle();
            }
            // a click on its title bar, then (minimised) its restore button
            QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 3, 6));
            if (road == Road::FromMinimised)
                sub->showNormal();
            Settle();
            return f;
        }
        }
        return nullptr;
    }
};

// Another box of the window a clerk clicks into before turning away: its
// last text box (no part of a list, a number box or a grid's cell) that a
// click gives the keys to.
QLineEdit* ClickAnotherBox(TaskForm* f, QWidget* first)
{
    QList<QLineEdit*> boxes;
    for (QLineEdit* t : f->findChildren<QLineEdit*>()) {
        if (t == first || !t->isVisible() || !t->isEnabled() || t->isReadOnly() || !(t->focusPolicy() & Qt::ClickFocus))
            continue;
        bool part = false;
        for (QWidget* p = t->parentWidget(); p && p != f; p = p->parentWidget())
            part = part || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
                   qobject_cast<QAbstractItemView*>(p);
        if (!part)
            boxes.prepend(t);
    }
    for (QLineEdit* t : boxes) {
        QTest::mouseClick(t, Qt::LeftButton);
        QApplication::processEvents();
        if (QApplication::focusWidget() == t)
            return t;
    }
    return nullptr;
}

// Text typed into whatever holds the focus shows in that box.
void ExpectTypedInto(QWidget* box, const QString& typed)
{
    ASSERT_EQ(QApplication::focusWidget(), box) << "holds the keys: " << Describe(QApplication::focusWidget());
    const QString before = Shown(box);
    TypeText(QApplication::focusWidget(), typed);
    QApplication::processEvents();
    EXPECT_NE(Shown(box), before) << Describe(box) << " shows what was typed";
    if (before.trimmed().isEmpty())
        EXPECT_TRUE(Shown(box).contains(typed)) << Describe(box) << " shows \"" << Shown(box).toStdString() << "\"";
}
}

TEST_F(WindowFocus, AWindowTakesTheKeysInItsFirstControlAndBackInFrontInTheLastOne)
{
    REQUIRE_FIRM();
    for (const Kind& k : kKinds) {
        for (const auto& r : kRoads) {
            SCOPED_TRACE(std::string(k.kind) + ", brought back by " + r.name);
            FormRegistry::UnloadAll();
            QApplication::processEvents();
            QPointer<TaskForm> f = Choose(k.entry, k.window);
            ASSERT_TRUE(f) << k.window << " did not open";
            QWidget* first = k.first(f);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(QApplication::focusWidget(), first)
                << "opened from the menu, the keys are in " << Describe(QApplication::focusWidget());
            ExpectTypedInto(first, S(k.typed));

            // The clerk clicks into another of its boxes and turns to another window.
            QLineEdit* other = ClickAnotherBox(f, first);
            ASSERT_NE(other, nullptr) << "the window has a second box";
            QPointer<TaskForm> second = Choose("mnuSHouse", "FrmSHouse_admin");
            ASSERT_TRUE(second);
            EXPECT_TRUE(second->isAncestorOf(QApplication::focusWidget()))
                << "the window opened next holds the keys, not " << Describe(QApplication::focusWidget());

            const bool anew = r.road == Road::MenuAgain && k.entryStartsAnew;
            QPointer<TaskForm> back = BringBack(f, second, r.road, k.entry, k.window);
            ASSERT_TRUE(back);
            if (anew) {
                // the entry opens the window anew, on its first control
                ExpectTypedInto(k.first(back), S(k.typed));
            } else {
                ASSERT_EQ(back, f);
                ExpectTypedInto(other, QStringLiteral("7"));
            }
        }
    }
}

// A box over the window (a message, a picker) closes: the keys are back where they were.
TEST_F(WindowFocus, TheKeysComeBackToTheirControlWhenABoxOverTheWindowCloses)
{
    REQUIRE_FIRM();
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.kind);
        FormRegistry::UnloadAll();
        QPointer<TaskForm> f = Choose(k.entry, k.window);
        ASSERT_TRUE(f);
        QLineEdit* other = ClickAnotherBox(f, k.first(f));
        ASSERT_NE(other, nullptr);
        // a window of its own in front of the main window, then closed
        QWidget over;
        over.setWindowTitle(QStringLiteral("알림"));
        over.resize(200, 100);
        over.show();
        QApplication::setActiveWindow(&over);
        (void)QTest::qWaitForWindowActive(&over);
        over.close();
        QApplication::setActiveWindow(main.get());
        (void)QTest::qWaitForWindowActive(main.get());
        Settle();
        ExpectTypedInto(other, QStringLiteral("8"));
    }
}

// Every window the menu opens holds the keys in a control of its own, and
// the window list brings it back with them in the control that had them.
TEST_F(WindowFocus, EveryWindowOfTheMenuHoldsTheKeysInAControl)
{
    REQUIRE_FIRM();
    int n = 0;
    const MenuDef* defs = MainMenuDefs::Menu(&n);
    QStringList seen, none;
    for (int i = 0; i < n; ++i) {
        const MenuDef& d = defs[i];
        if (d.kind != MenuKind::Item || !d.window || (d.cmd != MenuCmd::Open && d.cmd != MenuCmd::Reopen) ||
            seen.contains(S(d.window), Qt::CaseInsensitive) || !FormRegistry::IsRegistered(S(d.window)))
            continue;
        QAction* a = main->MenuAction(S(d.name));
        if (!a || !a->isVisible() || !a->isEnabled())
            continue;
        seen << S(d.window);
        SCOPED_TRACE(std::string(d.name) + " " + d.window);
        FormRegistry::UnloadAll();
        QApplication::processEvents();
        TestEnv::Clear();
        // the clerk chooses from the main window (a window of its own closed
        // before leaves no window active where nothing hands it back)
        QApplication::setActiveWindow(main.get());
        QPointer<TaskForm> f = Choose(d.name, d.window);
        if (!f)
            continue;  // a window that closed itself at once (a file it needs is missing here)
        QPointer<QWidget> had = QApplication::focusWidget();
        if (!had || had == f || !f->isAncestorOf(had) || had->focusPolicy() == Qt::NoFocus) {
            none << S(d.window) + " (" + QString::fromStdString(Describe(had)) + ")";
            continue;
        }
        // A grid's cell editor holding the keys closes as they go to the
        // other window: back in front, the grid holds them on the same cell
        // (the first key typed opens it) or an editor of that cell does.
        QPointer<fpSpread> grid;
        for (QWidget* p = had->parentWidget(); p && p != f && !grid; p = p->parentWidget())
            grid = qobject_cast<fpSpread*>(p);
        const int cellCol = grid ? grid->ActiveCol() : 0, cellRow = grid ? grid->ActiveRow() : 0;
        const std::string hadName = Describe(had);
        if (!qobject_cast<QMdiSubWindow*>(f->Frame()))
            continue;
        QPointer<TaskForm> second = Choose(std::string_view(d.window) == "FrmSHouse_admin" ? "mnuBuyer" : "mnuSHouse",
                                          std::string_view(d.window) == "FrmSHouse_admin" ? "FrmCust_admin" : "FrmSHouse_admin");
        if (!f || !second)
            continue;
        BringBack(f, second, Road::WindowList, d.name, d.window);
        if (!f)
            continue;
        QWidget* now = QApplication::focusWidget();
        const bool sameCell = grid && now && grid->ActiveCol() == cellCol && grid->ActiveRow() == cellRow &&
                              (now == grid || now == grid->indexWidget(grid->model()->index(cellRow - 1, cellCol - 1)));
        if (now != had && !sameCell)
            none << S(d.window) + " back in front (" + QString::fromStdString(Describe(now)) + " for " +
                        QString::fromStdString(hadName) + ")";
    }
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_TRUE(none.isEmpty()) << "windows whose keys are in no control of theirs:\n  "
                                << none.join(QStringLiteral("\n  ")).toStdString();
}

// The daily sheet, covered by another window and brought back, fits its
// grids again once for each width their views narrow to: a fit that brings
// a scroll bar back never starts another. Bounded: past 200 narrowings of
// its grids' views the sheet is hidden, which ends any such round, and the
// test fails at once instead of hanging.
TEST_F(WindowFocus, AWindowCoveredByAnotherFitsItsGridsAgainOnlyOnceAWidth)
{
    REQUIRE_FIRM();
    struct Narrowings : QObject {
        int count = 0;
        QPointer<TaskForm> form;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Resize) {
                auto* re = static_cast<QResizeEvent*>(e);
                if (re->size().width() < re->oldSize().width() && ++count > 200 && form && form->Frame()->isVisible())
                    form->Frame()->hide();
            }
            return false;
        }
    } narrowed;
    QPointer<TaskForm> f = Choose("mnuDay", "FrmRPT_dailysum");
    ASSERT_TRUE(f);
    narrowed.form = f;
    for (fpSpread* sp : f->findChildren<fpSpread*>())
        sp->viewport()->installEventFilter(&narrowed);
    QPointer<TaskForm> second = Choose("mnuSHouse", "FrmSHouse_admin");
    ASSERT_TRUE(second);
    QTest::qWait(300);
    if (f && f->Frame()->isVisible())
        BringBack(f, second, Road::WindowList, "mnuDay", "FrmRPT_dailysum");
    QTest::qWait(300);
    EXPECT_LE(narrowed.count, 200);
    if (f)
        for (fpSpread* sp : f->findChildren<fpSpread*>())
            sp->viewport()->removeEventFilter(&narrowed);
}

// The user list, activated with users listed (opened, or brought back after
// the search box held the keys), hands them to its list.
TEST_F(WindowFocus, TheUserListActivatedWithUsersHasTheKeysInItsList)
{
    REQUIRE_FIRM();
    QPointer<TaskForm> f = Choose("mnuCharge", "FrmLUser_admin");
    ASSERT_TRUE(f);
    auto* list = qobject_cast<MasterListForm*>(f.data());
    ASSERT_GT(list->spList()->MaxRows(), 0);
    EXPECT_EQ(QApplication::focusWidget(), list->spList()) << Describe(QApplication::focusWidget());
    QTest::mouseClick(list->htName(), Qt::LeftButton);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), list->htName());
    QPointer<TaskForm> second = Choose("mnuSHouse", "FrmSHouse_admin");
    ASSERT_TRUE(second);
    BringBack(f, second, Road::WindowList, "mnuCharge", "FrmLUser_admin");
    EXPECT_EQ(QApplication::focusWidget(), list->spList()) << Describe(QApplication::focusWidget());
}

// The pickers and editors the lookups and lists show over the window, each
// shown modally: the keys are in a box of theirs (a picker with rows hands
// them to its list).
TEST_F(WindowFocus, PickersAndEditorsShownOverTheWindowHoldTheKeysInABoxOfTheirs)
{
    REQUIRE_FIRM();
    QStringList checked, faults;
    for (const QString& name : FormRegistry::RegisteredNames()) {
        const FormRegistry::Role role = FormRegistry::RoleOf(name);
        if (role == FormRegistry::Role::Window)
            continue;
        SCOPED_TRACE(name.toStdString());
        FormRegistry::UnloadAll();
        TestEnv::Clear();
        QPointer<TaskForm> f = FormRegistry::Make(name);
        if (!f)
            continue;
        if (auto* ed = dynamic_cast<modMain_sel::EditorForm*>(f.data()); ed && role == FormRegistry::Role::Editor)
            ed->SetFormMode(1, main.get(), QString());
        QString found;
        bool seen = false;
        int ticks = 0;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!f || ++ticks > 200) {
                poll.stop();
                if (f)
                    f->Unload();
                return;
            }
            if (QApplication::activeModalWidget() != f || !f->isVisible() || !f->isActiveWindow() || ticks < 4)
                return;
            poll.stop();
            seen = true;
            QWidget* w = QApplication::focusWidget();
            const bool list = qobject_cast<QAbstractItemView*>(w) != nullptr;
            if (!w || w == f || !f->isAncestorOf(w) || w->focusPolicy() == Qt::NoFocus ||
                (!list && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractSpinBox*>(w)))
                found = QString::fromStdString(Describe(w));
            f->Unload();
        });
        FormRegistry::SetModalHandler({});
        poll.start();
        f->ShowModal(main.get());
        poll.stop();
        FormRegistry::SetModalHandler([](TaskForm* t) { t->Hide(); });
        if (f)
            f->Unload();
        QApplication::processEvents();
        if (!seen)
            continue;  // closed itself before it showed (a file or a right it needs)
        checked << name;
        if (!found.isEmpty())
            faults << name + " (" + found + ")";
    }
    EXPECT_FALSE(checked.isEmpty());
    EXPECT_TRUE(faults.isEmpty()) << "the keys in no box of theirs:\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

TEST_F(WindowFocus, OnADisplay)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const char* test : {"WindowFocus.AWindowTakesTheKeysInItsFirstControlAndBackInFrontInTheLastOne",
                             "WindowFocus.TheKeysComeBackToTheirControlWhenABoxOverTheWindowCloses",
                             "WindowFocus.EveryWindowOfTheMenuHoldsTheKeysInAControl",
                             "WindowFocus.TheUserListActivatedWithUsersHasTheKeysInItsList",
                             "WindowFocus.PickersAndEditorsShownOverTheWindowHoldTheKeysInABoxOfTheirs"})
        ondisplay::RunOnDisplay(test, QSize(1600, 1000));
}
