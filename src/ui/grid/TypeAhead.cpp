#include "ui/grid/TypeAhead.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <vector>

#include "core/db/StatementWait.h"
#include "ui/grid/XKeys.h"

namespace {
// How long a window shown is waited for to become active, and a key for a
// control to take it, before the key goes to the control that is there.
constexpr int kActivateMs = 1500;
constexpr int kLostMs = 1500;
// Turns of the event loop a key's handler may put its work off by (the
// item delegate closes an editor on Enter a turn later, the window's own
// activation handler runs a turn after the activation, and what those post).
constexpr int kTurns = 3;
// How long the keys between two windows are taken for the program at most:
// a next window that takes longer to come finds them waiting, and those
// typed later go where the window system sends them.
constexpr int kKeepMs = 10000;

struct Key {
    QEvent::Type type = QEvent::KeyPress;
    int key = 0;
    Qt::KeyboardModifiers mods;
    quint32 scan = 0, vkey = 0, nmods = 0;
    QString text;
    bool autorep = false;
    quint16 count = 1;
    quint64 time = 0;
};

Key keyOf(const QKeyEvent* e)
{
    return {e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(), e->nativeModifiers(),
            e->text(), e->isAutoRepeat(), quint16(e->count()), e->timestamp()};
}

// The window system stamps its keys with its time; keys made by code carry none.
bool fromWindowSystem(const QKeyEvent* e) { return e->timestamp() != 0; }

bool within(const QWidget* window, const QWidget* w)
{
    return w && window && (w == window || window->isAncestorOf(w));
}

struct Level {
    QPointer<QWidget> window;  // null: the program's own level
    quint64 id = 0;
    int busy = 0;   // keys whose handler runs
    int turns = 0;  // turns still to run for keys handled and work put off
    bool opening = false;
    bool played = false;
    bool shown = false;  // its window has been seen on the screen
    QDeadlineTimer until;  // an opening window is waited for until then
};

class Buffer : public QObject, public QAbstractNativeEventFilter {
public:
    static Buffer& the()
    {
        static auto* b = new Buffer;
        return *b;
    }

    void install()
    {
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        if (!m_native && QGuiApplication::platformName() == QLatin1String("xcb") && XKeys::Open()) {
            qApp->installNativeEventFilter(this);
            m_native = true;
        }
    }

    quint64 push(QWidget* window, bool opening, bool played)
    {
        Level l;
        l.window = window;
        l.id = ++m_ids;
        l.opening = opening;
        l.played = played;
        if (opening) {
            l.until = QDeadlineTimer(kActivateMs);
            wakeAt(l.until);
        }
        m_levels.push_back(l);
        return l.id;
    }

    void pop(quint64 id)
    {
        auto it = std::find_if(m_levels.begin() + 1, m_levels.end(), [id](const Level& l) { return l.id == id; });
        if (it == m_levels.end())
            return;
        m_levels.erase(it);
        // What showed the window goes on once control is back: the keys
        // typed meanwhile wait for that, and for a window to take them.
        holdTurns(m_levels.back());
        drainLater();
    }

    bool hasLevel(const QWidget* w) const
    {
        return std::any_of(m_levels.begin() + 1, m_levels.end(), [w](const Level& l) { return l.window == w; });
    }

    void opening(QWidget* window)
    {
        if (!window || hasLevel(window))
            return;
        // Opened by a key's handler: the keys typed after that key may be
        // read from the window system already, bound for the window under
        // this one, which drops them once this one stands over it. They
        // are taken now instead (and kept for this one).
        const bool byKey = m_levels.back().busy > 0;
        push(window, true, false);
        if (m_native && byKey)
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    }

    void activating(QWidget* window)
    {
        if (!window || window->isActiveWindow())
            return;
        std::erase_if(m_activating, [](const QPointer<QWidget>& w) { return !w; });
        m_activating.push_back(window);
        m_activatingUntil = QDeadlineTimer(kActivateMs);
        wakeAt(m_activatingUntil);
    }

    quint64 hold()
    {
        ++m_levels.back().busy;
        return m_levels.back().id;
    }

    void release(quint64 id)
    {
        if (Level* l = level(id)) {
            --l->busy;
            holdTurns(*l);
        }
        drainLater();
    }

    void later(QObject* context, std::function<void()> fn)
    {
        const quint64 id = m_levels.back().id;
        ++m_levels.back().turns;
        runLater(id, QPointer<QObject>(context), std::move(fn));
    }

    void runLater(quint64 id, QPointer<QObject> ctx, std::function<void()> fn)
    {
        QMetaObject::invokeMethod(
            this,
            [this, id, ctx, fn = std::move(fn)]() mutable {
                // The key's handler is not done while a statement of it
                // waits for the server (the events run meanwhile): its work
                // put off comes after it, as ever.
                if (StatementWait::Waiting())
                    return runLater(id, ctx, std::move(fn));
                if (ctx)
                    fn();
                if (Level* l = level(id))
                    --l->turns;
                drain();
            },
            Qt::QueuedConnection);
    }

    void keepAfter(QWidget* window)
    {
        if (m_native)
            m_keepAfter = window;
    }

    bool idle()
    {
        prune();
        return m_keys.empty() && !holds(m_levels.back());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            if (o->isWidgetType())
                shown(static_cast<QWidget*>(o));
            break;
        case QEvent::Hide:
            if (o->isWidgetType()) {
                if (m_keepAfter && o == m_keepAfter.data())
                    keep();
                hidden(static_cast<QWidget*>(o));
            }
            break;
        case QEvent::WindowActivate:
            if (o->isWidgetType())
                activated(static_cast<QWidget*>(o));
            break;
        case QEvent::ShortcutOverride:
            if (o->isWidgetType() && fromWindowSystem(static_cast<QKeyEvent*>(e)) && !passing(e) &&
                waits(static_cast<QWidget*>(o))) {
                // Kept with its key: no shortcut now, out of turn.
                e->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (o->isWidgetType())
                return key(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e));
            break;
        default:
            break;
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        quint32 window = 0;
        if (type != "xcb_generic_event_t" || !XKeys::IsKey(message, &window))
            return false;
        QWindow* w = windowOf(window);
        if (w && !blocked(w))
            return false;
        // The toolkit would drop it (its window blocked by a modal one, or
        // gone): kept for the control that takes the keys next.
        const XKeys::Key x = XKeys::Translate(message);
        m_keys.push_back({x.press ? QEvent::KeyPress : QEvent::KeyRelease, x.key, Qt::KeyboardModifiers(x.mods), x.scan,
                          x.sym, x.state, x.text, false, 1, x.time});
        drainLater();
        return true;
    }

private:
    Buffer()
    {
        m_levels.push_back(Level{});
        m_levels.back().id = ++m_ids;
        m_wake.setSingleShot(true);
        connect(&m_wake, &QTimer::timeout, this, [this] { drain(); });
        m_keepBound.setSingleShot(true);
        connect(&m_keepBound, &QTimer::timeout, this, [this] { endKeeping(); });
    }

    // The window kept after is gone: until a window of the program is
    // active, the keyboard is the program's and its keys wait.
    void keep()
    {
        m_keepAfter = nullptr;
        if (m_keeping || !XKeys::Grab())
            return;
        m_keeping = true;
        m_keepBound.start(kKeepMs);
    }

    void endKeeping()
    {
        if (!m_keeping)
            return;
        m_keeping = false;
        m_keepBound.stop();
        XKeys::Ungrab();
        holdTurns(m_levels.front());
        drainLater();
    }

    Level* level(quint64 id)
    {
        for (Level& l : m_levels)
            if (l.id == id)
                return &l;
        return nullptr;
    }

    // Levels whose window has gone: deleted, or hidden once shown (a
    // played one is never shown; an opening one may not be yet).
    void prune()
    {
        for (size_t i = m_levels.size() - 1; i >= 1; --i) {
            Level& l = m_levels[i];
            if (l.window && l.window->isVisible())
                l.shown = true;
            const bool gone = !l.window || (!l.played && !l.window->isVisible() && (l.shown || l.until.hasExpired()));
            if (gone)
                m_levels.erase(m_levels.begin() + long(i));
        }
        std::erase_if(m_activating, [](const QPointer<QWidget>& w) { return !w || !w->isVisible() || w->isActiveWindow(); });
    }

    bool holds(const Level& l) const
    {
        if (l.busy > 0 || l.turns > 0)
            return true;
        if (l.opening && !l.until.hasExpired())
            return true;
        if (&l == &m_levels.front() && !m_activating.empty() && !m_activatingUntil.hasExpired())
            return true;
        if (&l == &m_levels.front() && m_keeping)
            return true;
        return false;
    }

    void holdTurns(Level& l, int turns = kTurns)
    {
        ++l.turns;
        postTurn(l.id, turns);
    }

    void postTurn(quint64 id, int left)
    {
        QMetaObject::invokeMethod(
            this,
            [this, id, left] {
                if (left > 1)
                    return postTurn(id, left - 1);
                if (Level* l = level(id))
                    --l->turns;
                drain();
            },
            Qt::QueuedConnection);
    }

    void wakeAt(const QDeadlineTimer& at)
    {
        const int ms = int(std::max<qint64>(1, at.remainingTime() + 1));
        if (!m_wake.isActive() || m_wake.remainingTime() > ms)
            m_wake.start(ms);
    }

    void drainLater()
    {
        if (m_drainPosted)
            return;
        m_drainPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_drainPosted = false;
                drain();
            },
            Qt::QueuedConnection);
    }

    bool passing(const QEvent* e) const { return std::find(m_passing.begin(), m_passing.end(), e) != m_passing.end(); }

    // A key from the window system for that widget must wait: keys wait
    // already, the window that takes the keys now is not done, or the
    // widget is not where the keys go now.
    bool waits(const QWidget* w)
    {
        if (QApplication::activePopupWidget())
            return !m_keys.empty();
        prune();
        const Level& top = m_levels.back();
        if (!m_keys.empty() || holds(top))
            return true;
        if (!w->window()->isVisible())
            return true;
        return top.window && !within(top.window, w);
    }

    static quint32 keyCode(quint32 scan, int key) { return scan ? scan : quint32(key) | 0x80000000u; }

    bool key(QWidget* w, QKeyEvent* e)
    {
        if (!fromWindowSystem(e) || passing(e))
            return false;
        if (e->type() == QEvent::KeyRelease && m_keys.empty()) {
            // A key let go belongs to the control its press went to.
            const auto down = m_down.find(keyCode(e->nativeScanCode(), e->key()));
            if (down == m_down.end())
                return false;
            const QPointer<QWidget> to = down.value();
            m_down.erase(down);
            if (to && to->isVisible())
                deliver(to, e);
            e->accept();
            return true;
        }
        if (QApplication::activePopupWidget() && m_keys.empty())
            return false;  // a list or a menu open takes its keys itself
        if (waits(w)) {
            m_keys.push_back(keyOf(e));
            e->accept();
            drainLater();
            return true;
        }
        deliver(w, e);
        // Handed over whole: the toolkit would offer a key the control left
        // unaccepted to its parents, and this filter would keep it again.
        e->accept();
        return true;
    }

    // Hands the key to the control; the next key waits until its handler
    // has returned and the turns after it have run.
    void deliver(QWidget* to, QKeyEvent* e)
    {
        Level& top = m_levels.back();
        const quint64 id = top.id;
        ++top.busy;
        if (e->type() == QEvent::KeyPress)
            m_down.insert(keyCode(e->nativeScanCode(), e->key()), to);
        m_passing.push_back(e);
        qApp->notify(to, e);
        m_passing.erase(std::find(m_passing.begin(), m_passing.end(), e));
        if (Level* l = level(id)) {
            --l->busy;
            holdTurns(*l);
        }
    }

    void shown(QWidget* w)
    {
        if (!w->isWindow() || !w->isModal() || w->windowType() == Qt::Popup || hasLevel(w))
            return;
        push(w, !w->isActiveWindow(), false);
    }

    void hidden(QWidget* w)
    {
        if (!w->isWindow())
            return;
        for (const Level& l : m_levels)
            if (l.window == w && !l.played)
                return pop(l.id);
    }

    void activated(QWidget* w)
    {
        if (!w->isWindow())
            return;
        endKeeping();
        m_seen.removeAll(w);
        m_seen.prepend(w);
        while (m_seen.size() > 8)
            m_seen.removeLast();
        for (Level& l : m_levels)
            if (l.window == w && l.opening) {
                l.opening = false;
                // The window's own steps after its activation first.
                holdTurns(l);
            }
        if (std::any_of(m_activating.begin(), m_activating.end(), [w](const QPointer<QWidget>& a) { return a == w; })) {
            std::erase_if(m_activating, [w](const QPointer<QWidget>& a) { return a == w; });
            holdTurns(m_levels.front());
        }
        drainLater();
    }

    // The control that takes the keys now, or null while none does.
    QWidget* target(const Level& top) const
    {
        if (QWidget* p = QApplication::activePopupWidget())
            return p->focusWidget() ? p->focusWidget() : p;
        QWidget* f = QApplication::focusWidget();
        if (top.window) {
            if (f && within(top.window, f))
                return f;
            if (top.played)
                return top.window->focusWidget() ? top.window->focusWidget() : top.window.data();
            return nullptr;
        }
        if (f && f->isVisible() && f->window()->isActiveWindow())
            return f;
        QWidget* a = QApplication::activeWindow();
        return a && a->isVisible() ? a : nullptr;
    }

    // Where a key goes that no control took for a while: the control that
    // the window that should take it gives the keys to.
    QWidget* fallback(const Level& top) const
    {
        auto focusOf = [](QWidget* w) -> QWidget* {
            return w->focusWidget() && w->focusWidget()->isVisible() ? w->focusWidget() : w;
        };
        if (top.window)
            return top.window->isVisible() || top.played ? focusOf(top.window) : nullptr;
        for (const QPointer<QWidget>& w : m_seen)
            if (w && w->isVisible() && !hasLevel(w))
                return focusOf(w);
        return nullptr;
    }

    void drain()
    {
        while (!m_keys.empty()) {
            prune();
            const Level& top = m_levels.back();
            if (holds(top)) {
                if (top.opening)
                    wakeAt(top.until);
                else if (&top == &m_levels.front() && !m_activating.empty())
                    wakeAt(m_activatingUntil);
                return;
            }
            const Key k = m_keys.front();
            if (k.type == QEvent::KeyRelease) {
                // Its press went somewhere already (or nowhere): no control to wait for.
                m_keys.pop_front();
                replay(nullptr, k);
                continue;
            }
            QWidget* to = target(top);
            if (to) {
                m_lost = QDeadlineTimer(QDeadlineTimer::Forever);
            } else if (!m_lost.isForever() && m_lost.hasExpired()) {
                // Waited for once: the keys typed on go the same way.
                to = fallback(top);
            } else {
                if (m_lost.isForever())
                    m_lost = QDeadlineTimer(kLostMs);
                wakeAt(m_lost);
                return;
            }
            m_keys.pop_front();
            if (!to) {
                QApplication::beep();
                qWarning("A key typed found no window to take it: %s", qPrintable(k.text));
                continue;
            }
            replay(to, k);
        }
        m_lost = QDeadlineTimer(QDeadlineTimer::Forever);
    }

    void replay(QWidget* to, const Key& k)
    {
        if (k.type == QEvent::KeyRelease) {
            // To the control its press went to; none when that went nowhere
            // (a shortcut) or has gone.
            const QPointer<QWidget> down = m_down.take(keyCode(k.scan, k.key));
            if (!down || !down->isVisible())
                return;
            to = down;
        }
        QPointer<QWidget> guard(to);
        if (k.type == QEvent::KeyPress) {
            QKeyEvent over(QEvent::ShortcutOverride, k.key, k.mods, k.scan, k.vkey, k.nmods, k.text, k.autorep, k.count);
            over.setTimestamp(k.time);
            over.ignore();
            m_passing.push_back(&over);
            QCoreApplication::sendEvent(to, &over);
            m_passing.pop_back();
            if (!guard)
                return;
            if (!over.isAccepted() && shortcut(to, k))
                return;
        }
        QKeyEvent e(k.type, k.key, k.mods, k.scan, k.vkey, k.nmods, k.text, k.autorep, k.count);
        e.setTimestamp(k.time);
        deliver(to, &e);
    }

    // A key kept that is a shortcut of the window that takes the keys (a
    // menu's, a button's) does what it does there.
    bool shortcut(QWidget* to, const Key& k)
    {
        if (k.key == 0 || k.key == Qt::Key_unknown)
            return false;
        const QKeySequence seq(QKeyCombination(k.mods & ~Qt::KeypadModifier, Qt::Key(k.key)));
        QWidget* win = to->window();
        for (QAction* a : win->findChildren<QAction*>()) {
            if (!a->isEnabled() || !a->shortcuts().contains(seq))
                continue;
            const Qt::ShortcutContext c = a->shortcutContext();
            if (c == Qt::WidgetShortcut || c == Qt::WidgetWithChildrenShortcut) {
                const QList<QObject*> on = a->associatedObjects();
                const bool here = std::any_of(on.begin(), on.end(), [&](QObject* o) {
                    auto* w = qobject_cast<QWidget*>(o);
                    return w && (w == to || (c == Qt::WidgetWithChildrenShortcut && w->isAncestorOf(to)));
                });
                if (!here)
                    continue;
            }
            a->trigger();
            return true;
        }
        for (QShortcut* s : win->findChildren<QShortcut*>())
            if (s->isEnabled() && s->keys().contains(seq)) {
                emit s->activated();
                return true;
            }
        return false;
    }

    QWindow* windowOf(quint32 id) const
    {
        for (QWindow* w : QGuiApplication::allWindows())
            if (w->handle() && quint32(w->winId()) == id)
                return w;
        return nullptr;
    }

    static bool blocked(QWindow* w)
    {
        QWindow* modal = QGuiApplication::modalWindow();
        if (!modal || w == modal || w->type() == Qt::Popup || w->type() == Qt::ToolTip)
            return false;
        for (QWindow* p = w; p; p = p->parent(QWindow::IncludeTransients))
            if (p == modal)
                return false;
        if (modal->modality() == Qt::WindowModal) {
            for (QWindow* p = modal->parent(QWindow::IncludeTransients); p; p = p->parent(QWindow::IncludeTransients))
                if (p == w)
                    return true;
            return false;
        }
        return true;
    }

    std::vector<Level> m_levels;
    std::deque<Key> m_keys;
    std::vector<const QEvent*> m_passing;
    // Keys held down: the control each press went to, which takes its release.
    QHash<quint32, QPointer<QWidget>> m_down;
    std::vector<QPointer<QWidget>> m_activating;
    QDeadlineTimer m_activatingUntil;
    QDeadlineTimer m_lost{QDeadlineTimer::Forever};
    QList<QPointer<QWidget>> m_seen;  // windows activated, the latest first
    QTimer m_wake;
    // The window after which keys are kept, until it is hidden; then kept
    // (the keyboard taken) until a window is active or the bound is past.
    QPointer<QWidget> m_keepAfter;
    QTimer m_keepBound;
    bool m_keeping = false;
    quint64 m_ids = 0;
    bool m_drainPosted = false, m_native = false;
};
}

namespace TypeAhead {
void Install()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        Buffer::the().install();
}

void Opening(QWidget* window)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        Buffer::the().opening(window);
}

void KeepAfter(QWidget* window)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        Buffer::the().keepAfter(window);
}

void Activating(QWidget* window)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        Buffer::the().activating(window);
}

Played::Played(QWidget* window)
{
    m_id = qobject_cast<QApplication*>(QCoreApplication::instance()) ? Buffer::the().push(window, false, true) : 0;
}

Played::~Played()
{
    if (m_id)
        Buffer::the().pop(m_id);
}

Holding::Holding()
{
    m_id = qobject_cast<QApplication*>(QCoreApplication::instance()) ? Buffer::the().hold() : 0;
}

Holding::~Holding()
{
    if (m_id)
        Buffer::the().release(m_id);
}

void Later(QObject* context, std::function<void()> fn)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        Buffer::the().later(context, std::move(fn));
    else
        QTimer::singleShot(0, context, std::move(fn));
}

bool Idle()
{
    return !qobject_cast<QApplication*>(QCoreApplication::instance()) || Buffer::the().idle();
}

int SlowPauseMs()
{
    static const int ms = qEnvironmentVariableIntValue("KORVEX_SLOW_WINDOWS_MS");
    return ms;
}

void SlowPause()
{
    if (const int ms = SlowPauseMs(); ms > 0)
        QThread::msleep(ulong(ms));
}
}
