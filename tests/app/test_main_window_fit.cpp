// The main window at first start and later, and its toolbar on a 1024-pixel
// wide window.
#include "ShellFixture.h"
#include "app/AppWindows.h"
#include "app/FrmTool_TMenu.h"
#include "core/util/WorkstationSettings.h"
#include "ui/grid/TaskForm.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include "core/db/modMySQL_Func.h"

using namespace shelltest;

namespace {
// By default Load opens neither a start window nor the personal menu, and the empty registry
// offers no other window, so the main window stands alone. Tests that need more overwrite these
// settings and drop the fake registry.
class MainFitTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Set(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("시작화면"), QStringLiteral("0"));
        Set(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("MyMenuStartUp"), QStringLiteral("0"));
        modMain::CurUserCode = QStringLiteral("00");
        ShellForms::SetRegistry(std::make_unique<FakeRegistry>(QStringList{}, &log));
    }
    // The fake registry holds its address, so it is a member and not a local of SetUp.
    QStringList log;
};
}

TEST_F(MainFitTest, OpensMaximisedFirstAndThenAsItWasLeft)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    {
        // The block closes and destroys the first window before the second one loads, as between
        // two real starts.
        frmMain w;
        w.Load();
        EXPECT_TRUE(w.isMaximized());
        // The window has to leave the maximised state first, or the size set next would not be the
        // one it is left in.
        w.showNormal();
        w.setGeometry(40, 50, 900, 640);
        QApplication::processEvents();
        // Without this, closing could stop at a question that nobody answers.
        w.SetCloseWithoutAsking(true);
        w.close();
    }
    frmMain again;
    again.Load();
    EXPECT_FALSE(again.isMaximized());
    EXPECT_EQ(again.size(), QSize(900, 640));
}

TEST_F(MainFitTest, ToolbarAndSiteNameFitA1024PixelWindow)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    modMain::CurSiteName = QStringLiteral("노르할Soft(본사)");
    frmMain w;
    w.Load();
    w.showNormal();
    w.resize(1024, 768);
    QApplication::processEvents();
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_NE(bar, nullptr);
    // Qt's toolbar creates this button itself for items that do not fit. It may be absent or
    // merely hidden; both mean that everything fits.
    const QToolButton* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(!more || !more->isVisible()) << "buttons behind the overflow arrow";
    QLabel* panel = w.pnlUserName();
    ASSERT_TRUE(panel->isVisible());
    // QRect::right() is the last column inside, x + width - 1: a button at 900 that is 40 wide
    // ends at 939, and the panel may begin at 940.
    EXPECT_GT(panel->x(), w.ToolButton(QStringLiteral("exit"))->geometry().right());
    EXPECT_LE(panel->geometry().right(), bar->width());
}

TEST(MyMenuTree, AccessKeysAreNotShown)
{
    // Blanks are kept here, unlike in frmMain::MenuKey, and "&File" loses its mark. "(&U)" goes
    // with its brackets while "(직원)" stays, and the doubled "&&" stands for one real ampersand.
    const struct { const char* menu; const char* shown; } cases[] = {
        {"사용자(직원) 관리(&U)", "사용자(직원) 관리"},
        {"종료(&X)", "종료"},
        {"창   고(차량) 관리(&H)", "창   고(차량) 관리"},
        {"입금 현황(&1)", "입금 현황"},
        {"A&&B", "A&B"},
        {"&File", "File"},
        {"상품 관리", "상품 관리"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrmTool_TMenu::DisplayText(QString::fromUtf8(c.menu)), QString::fromUtf8(c.shown)) << c.menu;
}

TEST_F(MainFitTest, MyMenuTopBarShowsEveryCaptionWhole)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    frmMain w;
    w.Load();
    auto* t = new FrmTool_TMenu;
    t->SetMenuBar(w.menuBar());
    t->Load();
    t->Show();
    // Layouts settle while events are handled; widths read before this could be stale.
    QApplication::processEvents();
    for (QWidget* c : {static_cast<QWidget*>(t->chkStartShow), static_cast<QWidget*>(t->btnClose)}) {
        // A widget narrower than its size hint would cut its caption.
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
        // The right edge is mapped into the form's coordinates, so the check holds even if the
        // control sits inside a nested container.
        EXPECT_LE(c->mapTo(t, QPoint(c->width(), 0)).x(), t->width()) << c->objectName().toStdString();
    }
    // The form was given the main window's menu bar, so it is taken down while that window still
    // exists.
    t->Unload();
}

// The voucher opened at the start stays in front of the personal menu that
// opens after it at the work area's left edge: nothing covers the field that
// has the focus, and that voucher is the active window.
TEST_F(MainFitTest, StartVoucherStaysInFrontOfThePersonalMenu)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    Set(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("MyMenuStartUp"), QStringLiteral("1"));
    ASSERT_TRUE(WorkstationSettings::Save(WorkstationSettings::StartForm, QStringLiteral("1")));
    AppWindows::Install();
    // Drops the fake registry set by SetUp, so that the windows just installed are the ones
    // opened.
    ShellForms::SetRegistry(nullptr);
    // A modal window would hold up Load until someone closes it; hiding it at once lets the start
    // run through.
    FormRegistry::SetModalHandler([](TaskForm* t) { t->Hide(); });
    frmMain w;
    w.Load();
    w.showNormal();
    w.setGeometry(0, 0, 1024, 768);
    QApplication::processEvents();
    QMdiArea* mdi = w.MdiArea();
    ASSERT_NE(mdi, nullptr);
    // Stacking order runs from the bottom to the top, so the last element is the window in front.
    const QList<QMdiSubWindow*> stack = mdi->subWindowList(QMdiArea::StackingOrder);
    QStringList names;
    // A subwindow without a widget adds an empty name, which keeps names[i] in step with stack[i].
    for (QMdiSubWindow* s : stack)
        names << (s->widget() ? s->widget()->objectName() : QString());
    ASSERT_GE(stack.size(), 2) << names.join(u',').toStdString();
    QMdiSubWindow* active = mdi->activeSubWindow();
    ASSERT_NE(active, nullptr);
    bool menuOpen = false;
    for (QMdiSubWindow* s : stack)
        menuOpen = menuOpen || qobject_cast<FrmTool_TMenu*>(s->widget());
    EXPECT_TRUE(menuOpen) << "the personal menu did not open: " << names.join(u',').toStdString();
    EXPECT_FALSE(qobject_cast<FrmTool_TMenu*>(active->widget())) << "the personal menu is in front";
    EXPECT_EQ(stack.last(), active) << names.join(u',').toStdString();
    QWidget* focus = QApplication::focusWidget();
    // The platform may give no widget the focus; then the stacking checks above have to do.
    if (focus && active->isAncestorOf(focus)) {
        // Subwindow geometry is relative to the viewport, so the field is mapped there before the
        // two are compared.
        const QRect field(focus->mapTo(mdi->viewport(), QPoint(0, 0)), focus->size());
        for (int i = stack.indexOf(active) + 1; i < stack.size(); ++i)
            EXPECT_FALSE(stack[i]->geometry().intersects(field)) << names[i].toStdString() << " covers the focus";
    }
    // Handler and open windows belong to the static registry and would otherwise reach the next
    // test.
    FormRegistry::SetModalHandler({});
    FormRegistry::UnloadAll();
    w.SetCloseWithoutAsking(true);
}

// On a fresh firm the head office still bears its default name: the site
// editor opens first and alone, modal, in the middle of the work area, with
// nothing over its focused field; the start voucher and the personal menu
// open only once it is closed.
TEST_F(MainFitTest, FirstStartOpensTheSiteEditorAloneInTheMiddleOfTheWorkArea)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    // The editor opens because of this default name, so the test stops here if the firm has
    // another one.
    ASSERT_EQ(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT compname FROM office WHERE code = 1")),
              QStringLiteral("노르할Soft(본사)"));
    Set(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("MyMenuStartUp"), QStringLiteral("1"));
    ASSERT_TRUE(WorkstationSettings::Save(WorkstationSettings::StartForm, QStringLiteral("2")));
    AppWindows::Install();
    ShellForms::SetRegistry(nullptr);
    ASSERT_TRUE(ShellForms::Available(QStringLiteral("FrmOffice_save")));
    FormRegistry::SetModalHandler({});  // the editor shows modally as at a real start
    frmMain w;
    QString seen, name;
    QRect editor, work, mainArea;
    // No window count can be -1, so a 0 later on proves that the probe really looked.
    int others = -1;
    bool focusInside = false, covered = false;
    // Load does not return while the modal editor is up. The timer fires inside the editor's event
    // loop, which is where the state can be measured.
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* f = qobject_cast<TaskForm*>(QApplication::activeModalWidget());
        if (!f || !f->isVisible())
            return;
        // qWait handles events, so a timer still running would enter this handler again.
        probe.stop();
        QTest::qWait(300);  // the main window settles
        name = f->Name();
        editor = f->geometry();
        QMdiArea* mdi = w.MdiArea();
        // The editor is a top-level window with screen coordinates, so the work area is converted
        // to the same system.
        work = QRect(mdi->mapToGlobal(QPoint(0, 0)), mdi->size());
        mainArea = w.geometry();
        others = int(mdi->subWindowList().size());
        QWidget* focus = f->focusWidget();
        focusInside = focus && f->isAncestorOf(focus);
        if (focus) {
            const QRect field(focus->mapToGlobal(QPoint(0, 0)), focus->size());
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t != f && t != &w && t->isVisible() && !t->isMinimized() && t->geometry().intersects(field))
                    covered = true;
        }
        // Closing the editor is what lets Load go on to the voucher and the menu.
        f->Unload();
    });
    probe.start();
    w.Load();
    // Needed when no editor appeared and the probe never stopped itself.
    probe.stop();
    ASSERT_EQ(name, QStringLiteral("FrmOffice_save")) << "no site editor opened at the first start";
    EXPECT_EQ(others, 0) << "windows of the work area opened while the site editor was up";
    EXPECT_TRUE(mainArea.contains(editor)) << "the editor lies beyond the main window";
    EXPECT_GE(editor.top(), work.top()) << "the editor covers the menu or the toolbar";
    const QPoint off = editor.center() - work.center();
    auto text = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    // Two pixels are allowed: in a work area from 0 to 1023 the middle is 511, so an editor 600
    // wide may start at 214 (middle 513), but not at 215 (middle 514).
    EXPECT_LE(std::abs(off.x()), 2) << "the editor at " << text(editor) << " is off the middle of the work area "
                                    << text(work) << " in the main window " << text(mainArea);
    EXPECT_LE(std::abs(off.y()), 2) << "the editor is off the work area's middle by " << off.y();
    EXPECT_TRUE(focusInside) << "the editor has no focused field";
    EXPECT_FALSE(covered) << "another window covers the editor's focused field";
    // Then the start voucher, in front of the personal menu.
    QApplication::processEvents();
    QMdiSubWindow* active = w.MdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    EXPECT_FALSE(qobject_cast<FrmTool_TMenu*>(active->widget()));
    FormRegistry::UnloadAll();
    w.SetCloseWithoutAsking(true);
}
