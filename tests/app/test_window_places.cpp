// Where windows open under a real window manager: the test starts a virtual
// display and a window manager of its own, runs itself again on them, and
// there opens the front desk, the backup window, the class manager, the site
// editor and a few work-area windows beside a main window with a menu and a
// toolbar.
#include "OnDisplay.h"
#include "ShellFixture.h"
#include "app/AppWindows.h"
#include "core/util/WorkstationSettings.h"
#include "ui/grid/modFormIni.h"
#include "core/util/modINI.h"
#include "ui/grid/fpSpread.h"
#include <QFileInfo>
#include <QHeaderView>
#include "app/FrmTool_TMenu.h"
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QApplication>
#include <QScreen>
#include <iostream>
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include "ui/controls/HCCombo.h"
#include "ui/grid/TaskForm.h"
#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {
using namespace ondisplay;

class WindowPlaces : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!qEnvironmentVariableIsSet(kChild))
            return;
        main = std::make_unique<QMainWindow>();
        main->setObjectName(QStringLiteral("frmMain"));
        main->menuBar()->addMenu(QStringLiteral("파일(&F)"));
        main->addToolBar(QStringLiteral("도구"))->addAction(QStringLiteral("매출전표"));
        mdi = new QMdiArea(main.get());
        main->setCentralWidget(mdi);
        main->setGeometry(120, 100, 1100, 820);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        QTest::qWait(300);
        FormRegistry::SetMdiArea(mdi);
        FormRegistry::SetMainWindow(main.get());
        AppWindows::Install();
        modMain::CurUserCode = QStringLiteral("00");
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        FormRegistry::SetMdiArea(nullptr);
        FormRegistry::SetMainWindow(nullptr);
        main.reset();
        FirmTest::TearDown();
    }
    // The frame of a modal window while it shows, once the window manager
    // has framed it; the window is closed afterwards.
    QRect ModalFrame(const QString& name, QRect* client)
    {
        QPointer<TaskForm> f = FormRegistry::Get(name);
        if (!f)
            return {};
        QRect frame;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f.data())) << name.toStdString() << " never showed";
            QTest::qWait(400);
            frame = f->frameGeometry();
            *client = f->geometry();
            f->Unload();
        });
        f->ShowModal(main.get());
        return frame;
    }
    // The main window's work area on the screen.
    QRect WorkArea() const { return QRect(mdi->viewport()->mapToGlobal(QPoint(0, 0)), mdi->viewport()->size()); }
    std::unique_ptr<QMainWindow> main;
    QMdiArea* mdi = nullptr;
};

// Top-level windows lie on the main window and below its menu and toolbar;
// one the window does not place itself is centred on the main window.
void CheckTopLevel(const std::string& name, const QRect& frame, const QRect& client, const QMainWindow* main,
                   const QRect& work, bool centred)
{
    ASSERT_TRUE(frame.isValid()) << name << " did not open";
    EXPECT_TRUE(main->frameGeometry().contains(frame))
        << name << " opens at " << Rect(frame) << ", off the main window " << Rect(main->frameGeometry());
    EXPECT_GE(frame.top(), work.top() - 2)
        << name << " opens at " << Rect(frame) << ", over the menu and toolbar above " << work.top();
    if (centred) {
        const QPoint off = client.center() - main->geometry().center();
        EXPECT_LE(std::abs(off.x()), 2) << name << " at " << Rect(frame) << " is off the main window's middle";
        EXPECT_LE(std::abs(off.y()), 2) << name << " at " << Rect(frame) << " is off the main window's middle";
    } else {
        EXPECT_LE(std::abs(client.center().x() - work.center().x()), 2)
            << name << " at " << Rect(frame) << " is off the middle of the work area " << Rect(work);
    }
}
}

TEST_F(WindowPlaces, UnderAWindowManagerWindowsOpenOnTheMainWindow)
{
    REQUIRE_FIRM();
    if (!qEnvironmentVariableIsSet(kChild)) {
        RunOnDisplay("WindowPlaces.UnderAWindowManagerWindowsOpenOnTheMainWindow", QSize(1600, 1200));
        return;
    }

    const QRect work = WorkArea();
    // the front desk: its own window, at the top of the work area, centred in its width
    QPointer<TaskForm> desk = FormRegistry::Get(QStringLiteral("FrmRPT_ledger2"));
    ASSERT_TRUE(desk);
    desk->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(desk->Frame()));
    QTest::qWait(400);
    CheckTopLevel("FrmRPT_ledger2", desk->Frame()->frameGeometry(), desk->Frame()->geometry(), main.get(), work,
                  false);
    desk->Unload();
    QTest::qWait(100);

    for (const char* name : {"FrmTool_backup", "FrmProd_class", "FrmEmailLogin"}) {
        QRect client;
        const QRect frame = ModalFrame(QString::fromLatin1(name), &client);
        CheckTopLevel(name, frame, client, main.get(), work, true);
    }

    // the site editor of a new firm, as the main window opens it: in the
    // middle of the work area
    {
        QPointer<TaskForm> office = FormRegistry::Get(QStringLiteral("FrmOffice_save"));
        ASSERT_TRUE(office);
        office->CentreOn(mdi);
        QRect client;
        const QRect frame = ModalFrame(QStringLiteral("FrmOffice_save"), &client);
        CheckTopLevel("FrmOffice_save", frame, client, main.get(), work, false);
        const QRect area(mdi->mapToGlobal(QPoint(0, 0)), mdi->size());
        EXPECT_LE(std::abs(client.center().y() - area.center().y()), 2)
            << "FrmOffice_save at " << Rect(frame) << " is off the middle of the work area " << Rect(area);
    }

    // Work-area windows: the two lists at the area's top left, where they are
    // designed to open, and a window placing nothing in the middle of the
    // area even with others open.
    QPointer<TaskForm> zip = FormRegistry::Get(QStringLiteral("fBSpecialZip"));
    QPointer<TaskForm> board = FormRegistry::Get(QStringLiteral("frmBoard"));
    QPointer<TaskForm> cost = FormRegistry::Get(QStringLiteral("FrmTool_CalcCost"));
    ASSERT_TRUE(zip && board && cost);
    for (TaskForm* f : {zip.data(), board.data(), cost.data()}) {
        f->Show();
        QTest::qWait(200);
    }
    for (TaskForm* f : {zip.data(), board.data()})
        EXPECT_EQ(f->Frame()->geometry().topLeft(), QPoint(0, 0))
            << f->Name().toStdString() << " opens at " << Rect(f->Frame()->geometry()) << ", not at the work area's top left";
    const QRect at = cost->Frame()->geometry();
    const QPoint off = at.center() - mdi->viewport()->rect().center();
    EXPECT_TRUE(std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2)
        << "FrmTool_CalcCost opens at " << Rect(at) << ", off the middle of the work area "
        << Rect(mdi->viewport()->rect());
    for (TaskForm* f : {zip.data(), board.data(), cost.data()})
        f->Unload();
    QTest::qWait(100);

    // The after-service window opens with the focus on its site list, in
    // front of the others and in an active main window: the list stays closed.
    for (int i = 0; i < 6; ++i) {
        QPointer<TaskForm> as = FormRegistry::Get(QStringLiteral("FrmSlip_as"));
        ASSERT_TRUE(as);
        as->Show();
        QTest::qWait(300);
        auto* site = as->findChild<HCCombo*>(QStringLiteral("hcmbBPlace"));
        ASSERT_NE(site, nullptr);
        EXPECT_FALSE(site->cmbMain()->view()->isVisible()) << "the site list dropped by itself, opening " << i + 1;
        as->Unload();
        QTest::qWait(100);
    }
}

namespace {
// The real main window as the program starts it, on a display under a
// window manager.
class StartUnderAWindowManager : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        modMain::CurUserCode = QStringLiteral("00");
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        ShellTest::TearDown();
    }
    // Starts the main window with the sales voucher as the start screen and
    // the personal menu, and waits until the window manager has settled it.
    frmMain* Start()
    {
        Set(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("MyMenuStartUp"), QStringLiteral("1"));
        EXPECT_TRUE(WorkstationSettings::Save(WorkstationSettings::StartForm, QStringLiteral("2")));
        AppWindows::Install();
        ShellForms::SetRegistry(nullptr);
        // not a new firm: no site editor first
        modMySQL_Func::ExecSql(QStringLiteral("UPDATE office SET compname = '벼루상사' WHERE code = 1"));
        FormRegistry::SetModalHandler([](TaskForm* t) { t->Unload(); });
        auto* w = new frmMain;
        w->Load();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(1500);
        return w;
    }
    void Stop(frmMain* w)
    {
        FormRegistry::UnloadAll();
        w->SetCloseWithoutAsking(true);
        w->close();
        delete w;
        QTest::qWait(200);
    }
};
}

// The sales voucher remembered from a narrowed window (15,360 twips, as
// one that opened before the main window was maximised wrote it) opens
// at the start as wide as its grids need on a 1,600-px screen, and what
// it writes back on closing is that width.
TEST_F(StartUnderAWindowManager, TheStartVoucherOpensAsWideAsItsGridsNeed)
{
    REQUIRE_TEST_DB(db);
    if (!qEnvironmentVariableIsSet(kChild)) {
        RunOnDisplay("StartUnderAWindowManager.TheStartVoucherOpensAsWideAsItsGridsNeed", QSize(1600, 1000));
        return;
    }
    Connect(db);
    const QString ini = modFormIni::FormIniPath(QStringLiteral("FrmSlip_sale"));
    QDir().mkpath(QFileInfo(ini).path());
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[FormPosition]\r\nWindowState=0\r\nLeft=0\r\nTop=0\r\nWidth=15360\r\nHeight=9195\r\n");
    }
    frmMain* w = Start();
    QPointer<TaskForm> voucher = FormRegistry::Find(QStringLiteral("FrmSlip_sale"));
    ASSERT_TRUE(voucher);
    const QRect work = w->MdiArea()->viewport()->rect();
    const QRect at = voucher->Frame()->geometry();
    EXPECT_TRUE(work.contains(at)) << "the voucher at " << Rect(at) << " lies beyond the work area " << Rect(work);
    for (const fpSpread* sp : voucher->findChildren<fpSpread*>()) {
        if (!sp->isVisible())
            continue;
        const int lack = sp->horizontalHeader()->length() - sp->viewport()->width();
        EXPECT_TRUE(lack <= 0 || at.width() >= work.width())
            << sp->objectName().toStdString() << " hides " << lack << " px of columns while the voucher is "
            << at.width() << " px wide in a work area of " << work.width();
    }
    const double width = voucher->Width();
    Stop(w);
    const double saved = modINI::GetIniString(ini, QStringLiteral("FormPosition"), QStringLiteral("Width"), {}).toDouble();
    EXPECT_NEAR(saved, width, 15) << "the voucher wrote back another width than it had";
    EXPECT_GT(saved, 15360) << "the narrowed width was written back";
}

// The windows that place nothing open inside the work area (their frame
// included), centred on the main window, at 1,600 x 1,000 and 1,024 x 768.
class WindowsInsideTheWorkArea : public StartUnderAWindowManager, public ::testing::WithParamInterface<QSize> {
};

TEST_P(WindowsInsideTheWorkArea, CentredOnTheMainWindow)
{
    REQUIRE_TEST_DB(db);
    const QSize screen = GetParam();
    if (!qEnvironmentVariableIsSet(kChild)) {
        RunOnDisplay(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                         std::string(".") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                     screen);
        return;
    }
    ASSERT_EQ(QApplication::primaryScreen()->size(), screen);
    Connect(db);
    frmMain* w = Start();
    FormRegistry::SetModalHandler({});  // the windows below show modally as for a user
    const QRect work(w->MdiArea()->viewport()->mapToGlobal(QPoint(0, 0)), w->MdiArea()->viewport()->size());
    // the settings, the statement's and the bill's previews, the graph's conditions
    for (const char* name : {"frmOptions", "FrmPrintPreview", "FrmRptPreview", "FrmRPT_graphA"}) {
        QPointer<TaskForm> f = FormRegistry::Make(QString::fromLatin1(name));
        ASSERT_TRUE(f) << name;
        QRect frame, client;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f.data())) << name << " never showed";
            QTest::qWait(700);
            frame = f->frameGeometry();
            client = f->geometry();
            f->Unload();
        });
        if (QString::fromLatin1(name) == QLatin1String("FrmRPT_graphA")) {
            // opened by the menu as a window of its own
            f->Show();
            QTest::qWait(100);
        } else {
            f->ShowModal(w);
        }
        QTest::qWait(200);
        ASSERT_TRUE(frame.isValid()) << name;
        EXPECT_TRUE(work.contains(frame)) << name << " opens at " << Rect(frame) << ", beyond the work area "
                                          << Rect(work) << " of a " << screen.width() << " x " << screen.height()
                                          << " screen";
        const QPoint off = client.center() - w->geometry().center();
        EXPECT_LE(std::abs(off.x()), 2) << name << " at " << Rect(frame) << " is off the main window's middle";
        // where the work area is too low for it, it fills the area's height
        if (frame.top() > work.top() + 1 && frame.bottom() < work.bottom() - 1) {
            EXPECT_LE(std::abs(off.y()), 2) << name << " at " << Rect(frame) << " is off the main window's middle";
        }
    }
    Stop(w);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowsInsideTheWorkArea, ::testing::Values(QSize(1600, 1000), QSize(1024, 768)),
                         [](const ::testing::TestParamInfo<QSize>& i) {
                             return "At" + std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

// The user reopens the start voucher, works in its customer field, opens
// the customers from the menu and closes them: the voucher comes back in
// front with the focus in that field, not the personal menu over it.
TEST_F(StartUnderAWindowManager, ClosingAWindowGivesTheFocusBackToTheVoucher)
{
    REQUIRE_TEST_DB(db);
    if (!qEnvironmentVariableIsSet(kChild)) {
        RunOnDisplay("StartUnderAWindowManager.ClosingAWindowGivesTheFocusBackToTheVoucher", QSize(1600, 1000));
        return;
    }
    Connect(db);
    frmMain* w = Start();
    ASSERT_TRUE(FormRegistry::Find(QStringLiteral("FrmTool_TMenu"))) << "the personal menu did not open";
    ASSERT_TRUE(FormRegistry::Find(QStringLiteral("FrmSlip_sale"))) << "the start voucher did not open";
    FormRegistry::Find(QStringLiteral("FrmSlip_sale"))->Unload();
    QTest::qWait(300);
    w->RunCommand(QStringLiteral("mnuSlip2"));
    QTest::qWait(800);
    QPointer<TaskForm> voucher = FormRegistry::Find(QStringLiteral("FrmSlip_sale"));
    ASSERT_TRUE(voucher);
    QLineEdit* name = voucher->findChild<QWidget*>(QStringLiteral("fbCust"))->findChild<QLineEdit*>();
    ASSERT_NE(name, nullptr);
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::qWait(300);
        ASSERT_EQ(QApplication::focusWidget(), name) << "the click did not put the focus in the customer field";
        w->RunCommand(QStringLiteral("mnuBuyer"));
        QTest::qWait(800);
        QPointer<TaskForm> customers = FormRegistry::Find(QStringLiteral("FrmCust_admin"));
        ASSERT_TRUE(customers) << "the customers did not open";
        customers->Unload();
        QTest::qWait(800);
        QMdiSubWindow* active = w->MdiArea()->activeSubWindow();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->widget(), voucher.data())
            << active->widget()->objectName().toStdString() << " came to the front, round " << round + 1;
        EXPECT_EQ(w->MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), voucher->Frame());
        EXPECT_EQ(QApplication::focusWidget(), name) << "the focus is not back in the customer field";
    }
    Stop(w);
}
