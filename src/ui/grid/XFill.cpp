/*
 * An event filter on the application catches a widget's show event and gives a top-level X11
 * window its palette's window colour as background pixel. Install puts the filter in once, on xcb
 * with a QApplication; other calls do nothing.
 */
#include "ui/grid/XFill.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {
class Filler : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Sent before the window is mapped: the X server fills it from then on.
        if (e->type() == QEvent::Show && o->isWidgetType())
            fill(static_cast<QWidget*>(o));
        return false;
    }

private:
    static void fill(QWidget* w)
    {
        // Child widgets, see-through windows and widgets without a native window are passed over.
        if (!w->isWindow() || w->testAttribute(Qt::WA_TranslucentBackground) || !w->windowHandle())
            return;
        auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x ? x->connection() : nullptr;
        if (!c)
            return;
        const QColor colour = w->palette().color(QPalette::Window);
        // The program's windows take the screen's true-colour visual.
        const quint32 pixel = w->windowHandle()->format().hasAlpha() ? colour.rgba() : (colour.rgb() & 0xffffff);
        xcb_change_window_attributes(c, xcb_window_t(w->winId()), XCB_CW_BACK_PIXEL, &pixel);
    }
};
}

namespace XFill {
void Install()
{
    static Filler* filler = nullptr;
    // A refused call leaves filler null, so a later call can still install it.
    if (filler || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    filler = new Filler;
    filler->setParent(qApp);
    qApp->installEventFilter(filler);
}
}
