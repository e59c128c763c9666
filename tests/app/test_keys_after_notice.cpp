// The clerk's first keys after the login's notice (안내 메시지) closes: the
// main window is made, loads, opens the sales voucher it starts with, and a
// menu key typed at once to 2.5 s after the notice closed (Ctrl+R, 입금전표),
// before the main window exists, while it loads or once it has, opens its
// window, whose customer box takes the keys typed after it; the voucher's box
// takes none. Keys from
// the X server 150 ms apart and 8 ms apart (typed ahead), on a virtual
// display under a window manager, on a machine under load.
#include "OnDisplay.h"
#include "StartedMain.h"
#include "app/AppWindows.h"
#include "app/ShellExtras.h"
#include "app/ShellDialogs.h"
#include "app/ShellForms.h"
#include "app/frmMain.h"
#include "app/modMain.h"
#include "core/util/LoginState.h"
#include "receipts/FrmSlip_recv.h"
#include "support/FirmFixture.h"
#include "support/ServerKeys.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/TypeAhead.h"
#include "vouchers/FrmSlip_sale.h"
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
class KeysAfterNotice : public StartedMainTest {
protected:
    // The main window as the start makes it once the notice is gone, while
    // the clerk's "Ctrl+R 한빛 Enter" comes; then what the keys did: 입금전표
    // opened on the customer typed, nothing in the voucher's customer box.
    // Every window is gone afterwards.
    void MainWindowTakesTheKeys(serverkeys::Typist& clerk, const char* after)
    {
        MakeMain();
        auto* sale = qobject_cast<FrmSlip_sale*>(FormRegistry::Find(QStringLiteral("FrmSlip_sale")));
        EXPECT_TRUE(sale && sale->isVisible()) << "the voucher the main window starts with";
        EXPECT_TRUE(QTest::qWaitFor([&clerk] { return clerk.Done(); }, 20000));
        QTest::qWait(300);
        EXPECT_TRUE(QTest::qWaitFor(&TypeAhead::Idle, 5000));
        QTest::qWait(ondisplay::kLoaded.slowMs * 4 + 300);
        auto* recv = qobject_cast<FrmSlip_recv*>(FormRegistry::Find(QStringLiteral("FrmSlip_recv")));
        EXPECT_TRUE(recv && recv->isVisible()) << "입금전표 opened by its key, typed after " << after;
        if (recv) {
            EXPECT_EQ(recv->fbCust()->CODE(), QStringLiteral("C0000001")) << "the customer typed after the key";
        }
        if (sale) {
            EXPECT_EQ(sale->fbCust()->txtName()->text(), QString()) << "nothing typed into the voucher's customer box";
        }
        FormRegistry::UnloadAll();
        delete main.data();
        QApplication::processEvents();
    }
};
}

TEST_F(KeysAfterNotice, AMenuKeyTypedAfterTheNoticeClosedOpensItsWindow)
{
    if (!ondisplay::OnTheDisplay()) {
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768), &ondisplay::kLoaded);
        return;
    }
    REQUIRE_FIRM();
    ASSERT_TRUE(serverkeys::Available());
    LogIn();
    for (const bool ahead : {false, true})
    for (const int after : {0, 50, 200, 400, 1000, 2500}) {
        SCOPED_TRACE((ahead ? "typed ahead, " : "at a normal pace, ") + std::to_string(after) + " ms after");
        // The notice as the start shows it, closed by the clerk's click once
        // it shows.
        bool clicked = false;
        QTimer::singleShot(0, [&clicked] {
            QPointer<QWidget> notice = FormRegistry::Find(QStringLiteral("frmIntroMsg"));
            if (notice && QTest::qWaitForWindowActive(notice))
                if (auto* b = notice->findChild<QPushButton*>(QStringLiteral("btnClose"))) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    clicked = true;
                }
        });
        modMain::Hooks().ShowIntroMsg();
        ASSERT_TRUE(clicked) << "the notice shown and closed by its button";
        // The main window as the start makes it; the clerk's keys from the
        // moment the notice closed, whether it exists by then or not.
        serverkeys::Typist clerk(serverkeys::Keys(QStringLiteral("Ctrl+R 한빛 Enter")), after, ahead ? 8 : 150);
        MainWindowTakesTheKeys(clerk, "the click");
    }
}

// The notice holds the keys once it shows: Enter or Esc closes it, as its
// button does, typed at a clerk's pace or ahead, and the keys typed after
// them reach the main window the start makes next (Ctrl+R opens 입금전표,
// whose customer box takes the name). Neither key ticks "더이상 보지않기":
// the notice shows again at the next login.
TEST_F(KeysAfterNotice, EnterOrEscClosesTheNoticeAndTheKeysAfterItReachTheMainWindow)
{
    if (!ondisplay::OnTheDisplay()) {
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768), &ondisplay::kLoaded);
        return;
    }
    REQUIRE_FIRM();
    ASSERT_TRUE(serverkeys::Available());
    LogIn();
    for (const char* closing : {"Enter", "Esc"})
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(std::string(closing) + (ahead ? ", typed ahead" : ", at a normal pace"));
        std::unique_ptr<serverkeys::Typist> clerk;
        bool shown = false, closedByMouse = false;
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> notice = FormRegistry::Find(QStringLiteral("frmIntroMsg"));
            if (!notice || !QTest::qWaitForWindowActive(notice))
                return;
            shown = true;
            clerk = std::make_unique<serverkeys::Typist>(
                serverkeys::Keys(QString::fromLatin1(closing) + QStringLiteral(" Ctrl+R 한빛 Enter")), 0, ahead ? 8 : 150);
            // A notice the keys leave open is closed here, so that the run goes on to fail.
            QTimer::singleShot(8000, [notice, &closedByMouse] {
                if (notice && notice->isVisible())
                    if (auto* b = notice->findChild<QPushButton*>(QStringLiteral("btnClose"))) {
                        closedByMouse = true;
                        b->click();
                    }
            });
        });
        modMain::Hooks().ShowIntroMsg();
        ASSERT_TRUE(shown) << "the notice shown and active";
        EXPECT_FALSE(closedByMouse) << "closed by " << closing;
        EXPECT_TRUE(frmIntroMsg::ShouldShow()) << "the notice shows again at the next login";
        ASSERT_TRUE(clerk);
        MainWindowTakesTheKeys(*clerk, closing);
    }
}
