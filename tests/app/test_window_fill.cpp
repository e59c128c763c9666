// A window the program opens shows nothing of the window closed before it
// until the program first paints it: the voucher closed, 세금계산서 발행
// opened from the menu and its first box opened in the same turn, the box
// mapped by the window manager and not yet painted by the program holds its
// own background colour over its whole area, not the voucher's pixels that
// the screen had there. On a virtual display under a window manager, the
// screen read from the X server.
#include "OnDisplay.h"
#include "StartedMain.h"
#include "app/AppWindows.h"
#include "app/ShellExtras.h"
#include "app/frmMain.h"
#include "app/modMain.h"
#include "core/util/modMsgBox.h"
#include "support/FirmFixture.h"
#include "ui/grid/ShellPrompts.h"
#include "ui/grid/TaskForm.h"
#include "vouchers/FrmSlip_sale.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <xcb/xcb.h>

namespace {
class WindowFill : public StartedMainTest {};

// The window's area on the screen once the X server shows it (mapped by the
// window manager), read before the program handles another event; empty when
// it is not shown within 5 s.
QImage OnScreenWhenMapped(QWidget* w)
{
    auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x ? x->connection() : nullptr;
    if (!c)
        return {};
    const auto id = xcb_window_t(w->winId());
    xcb_flush(c);
    for (QDeadlineTimer until(5000); !until.hasExpired(); QThread::msleep(5)) {
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        if (!viewable)
            continue;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
        xcb_translate_coordinates_reply_t* t =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
        QImage shown;
        if (g && t)
            shown = QGuiApplication::primaryScreen()->grabWindow(0, t->dst_x, t->dst_y, g->width, g->height).toImage();
        std::free(g);
        std::free(t);
        return shown.convertToFormat(QImage::Format_RGB32);
    }
    return {};
}
}

TEST_F(WindowFill, ABoxOpenedAsTheWindowBeforeItClosesShowsNothingOfThatWindow)
{
    if (!ondisplay::OnTheDisplay()) {
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768));
        return;
    }
    REQUIRE_FIRM();
    LogIn();
    MakeMain();
    auto* sale = qobject_cast<FrmSlip_sale*>(FormRegistry::Find(QStringLiteral("FrmSlip_sale")));
    ASSERT_TRUE(sale && sale->isVisible()) << "the voucher the main window starts with";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    QTest::qWait(500);
    // The boxes as the program shows them.
    ShellPrompts::Install();
    QImage shown;
    QColor background;
    QTimer::singleShot(0, [&] {
        sale->Unload();
        TaskForm* tax = FormRegistry::Get(QStringLiteral("FrmPrn_tax"));
        ASSERT_NE(tax, nullptr);
        tax->Show();
        // Run by the box's own loop, once it is shown.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr) << "the box shown";
            background = box->palette().color(QPalette::Window);
            shown = OnScreenWhenMapped(box);
            box->close();
        });
        modMsgBox::MsgInfo(QStringLiteral("거래처를 먼저 선택 하세요"));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isNull(); }, 10000)) << "the box mapped by the window manager";
    long other = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            other += QColor(shown.pixel(x, y)) != background;
    EXPECT_EQ(other, 0) << "of " << shown.width() * shown.height()
                        << " pixels of the box not yet painted, those not of its background";
    QApplication::processEvents();
}
