/*
 * Passes the wheel events of one window to a callback through an event filter object. s_hook
 * points to that object and becomes null by itself when the window, its parent, destroys it, so
 * UnhookWheel can be called at any time.
 */
#include "ui/grid/modWheelMS.h"

#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace {
class WheelHook : public QObject {
public:
    QPointer<QWidget> window;
    modWheelMS::WheelTarget target;

    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // An empty callback is skipped here, since calling it would throw.
        if (e->type() == QEvent::Wheel && obj == window && target) {
            auto* we = static_cast<QWheelEvent*>(e);
            // The keys add up as bits: Shift with Ctrl gives 3.
            int shift = 0;
            const auto mods = we->modifiers();
            if (mods & Qt::ShiftModifier) shift |= 1;
            if (mods & Qt::ControlModifier) shift |= 2;
            if (mods & Qt::AltModifier) shift |= 4;
            const QPoint p = we->position().toPoint();
            target(shift, we->angleDelta().y(), p.x(), p.y());
        }
        return false;
    }
};

QPointer<WheelHook> s_hook;
}

namespace modWheelMS {
void HookWheel(QWidget* window, WheelTarget target)
{
    // The old hook goes before the null check, so hooking a null window simply unhooks.
    UnhookWheel();
    if (!window)
        return;
    // Owned by the window, so that a window destroyed while hooked takes its
    // hook along.
    auto* hook = new WheelHook;
    hook->setParent(window);
    hook->window = window;
    hook->target = std::move(target);
    window->installEventFilter(hook);
    s_hook = hook;
}

void UnhookWheel()
{
    if (!s_hook)
        return;
    if (s_hook->window)
        s_hook->window->removeEventFilter(s_hook);
    delete s_hook.data();
    s_hook = nullptr;
}

bool IsHooked(const QWidget* window)
{
    return s_hook && s_hook->window && s_hook->window == window;
}
}
