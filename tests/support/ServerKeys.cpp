/*
 * Turns text or key words into strokes and has the X server play them through its test extension,
 * so they reach the program as ordinary key events. Characters without a key are mapped first, on
 * the calling thread; the strokes then go out over a display connection, either from a separate
 * thread (Send, Typist) or from the caller's own (SendAtOnce). In Send the two threads share a few
 * atomics: a timer on the test's thread records when the program was last busy, and the key thread
 * reads that to pace itself. Without an X display the senders return without sending anything.
 */
#include "support/ServerKeys.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/TypeAhead.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <pthread.h>
#include <sched.h>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// The toolkit names its events as these macros do.
#undef KeyPress
#undef KeyRelease

namespace serverkeys {
namespace {
bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The keys' thread runs on every processor, whatever the test's own
// thread was tied to: a keyboard does not wait for a busy program.
void onEveryProcessor()
{
    cpu_set_t all;
    CPU_ZERO(&all);
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < n && i < CPU_SETSIZE; ++i)
        CPU_SET(int(i), &all);
    // A new thread inherits its creator's processor set, so it is widened here. The result is not
    // checked: if the call fails, the keys still go out under the inherited set.
    pthread_setaffinity_np(pthread_self(), sizeof all, &all);
}

// A code of 0 means that no key was found; strike() reports that as a test failure.
struct Code {
    KeyCode code = 0;
    bool shift = false;
};

Code codeOf(Display* d, const QString& name)
{
    KeySym sym = NoSymbol;
    if (name.size() == 1 && name[0].unicode() >= 0x20 && name[0].unicode() < 0x7f)
        sym = KeySym(name[0].unicode());  // Latin-1 keysyms are their characters
    else
        sym = XStringToKeysym(name.toLatin1().constData());
    if (sym == NoSymbol)
        return {};
    Code c;
    c.code = XKeysymToKeycode(d, sym);
    if (!c.code)
        return {};
    // Shift is needed only when the symbol sits on the key's second level and not on its first:
    // "A" shares the key of "a", whose first level is "a", so shift becomes true; for "a" it stays
    // false.
    c.shift = XkbKeycodeToKeysym(d, c.code, 0, 0) != sym && XkbKeycodeToKeysym(d, c.code, 0, 1) == sym;
    return c;
}

void press(Display* d, KeyCode code, bool down)
{
    // The last argument is a delay in milliseconds; CurrentTime is 0, so the server acts without
    // one.
    XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
}

// One stroke pressed and let go, its modifiers around it.
void strike(Display* d, const Stroke& s)
{
    const Code c = codeOf(d, s.name);
    if (!c.code) {
        ADD_FAILURE() << "no key for " << s.name.toStdString();
        return;
    }
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L), ctrl = XKeysymToKeycode(d, XK_Control_L),
                  alt = XKeysymToKeycode(d, XK_Alt_L);
    const bool withShift = s.shift || c.shift;
    // Modifiers go down before the key and come up after it in reverse order, so none stays held
    // for the next stroke.
    if (s.ctrl) press(d, ctrl, true);
    if (s.alt) press(d, alt, true);
    if (withShift) press(d, shift, true);
    press(d, c.code, true);
    press(d, c.code, false);
    if (withShift) press(d, shift, false);
    if (s.alt) press(d, alt, false);
    if (s.ctrl) press(d, ctrl, false);
    XFlush(d);
}


// Keys of their own for the characters the keyboard has none for (Korean):
// spare key codes mapped to them before any is pressed, so that a key
// still on its way never meets a map changed meanwhile.
void mapCharacters(Display* d, const std::vector<Stroke>& strokes)
{
    // Call this on the test's own thread before the key thread starts: the wait at the end runs
    // that thread's event loop, which lets the program take in the changed map.
    int low = 0, high = 0;
    XDisplayKeycodes(d, &low, &high);
    int per = 0;
    KeySym* map = XGetKeyboardMapping(d, KeyCode(low), high - low + 1, &per);
    if (!map)
        return;
    std::vector<KeyCode> spare;
    for (int k = low; k <= high; ++k) {
        // A key code is spare only if its symbols are empty on every level; the map holds `per`
        // symbols for each code, counted from `low`.
        bool empty = true;
        for (int i = 0; i < per; ++i)
            empty = empty && map[(k - low) * per + i] == NoSymbol;
        if (empty)
            spare.push_back(KeyCode(k));
    }
    XFree(map);
    bool changed = false;
    for (const Stroke& s : strokes) {
        // One-character names are plain ASCII and are passed over. So are symbols that already
        // have a key, such as "Return". When the spare codes run out, the character stays unmapped
        // and strike() reports it.
        const KeySym sym = s.name.size() > 1 ? XStringToKeysym(s.name.toLatin1().constData()) : NoSymbol;
        if (sym == NoSymbol || XKeysymToKeycode(d, sym) || spare.empty())
            continue;
        // The same symbol on both levels lets codeOf() find it on the first, so it is struck
        // without Shift.
        KeySym both[2] = {sym, sym};
        XChangeKeyboardMapping(d, spare.back(), 2, both, 1);
        spare.pop_back();
        XSync(d, False);
        changed = true;
    }
    if (changed) {
        // The program reads the new map before the first key comes.
        QEventLoop wait;
        QTimer::singleShot(300, &wait, &QEventLoop::quit);
        wait.exec();
    }
}
}

bool Available()
{
    if (!onX())
        return false;
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool ok = XTestQueryExtension(d, &event, &error, &major, &minor);
    XCloseDisplay(d);
    return ok;
}

std::vector<Stroke> Strokes(const QString& text)
{
    std::vector<Stroke> out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            out.push_back({QString(c)});
        else
            out.push_back({QStringLiteral("U%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))});
    }
    return out;
}

std::vector<Stroke> Entries(const std::vector<QString>& texts)
{
    std::vector<Stroke> out;
    for (const QString& t : texts) {
        for (const Stroke& s : Strokes(t))
            out.push_back(s);
        out.push_back({QStringLiteral("Return")});
    }
    return out;
}

std::vector<Stroke> Keys(const QString& words)
{
    static const QHash<QString, QString> named = {
        {QStringLiteral("Enter"), QStringLiteral("Return")}, {QStringLiteral("Esc"), QStringLiteral("Escape")},
        {QStringLiteral("Tab"), QStringLiteral("Tab")},      {QStringLiteral("BackTab"), QStringLiteral("ISO_Left_Tab")},
        {QStringLiteral("Up"), QStringLiteral("Up")},        {QStringLiteral("Down"), QStringLiteral("Down")},
        {QStringLiteral("Left"), QStringLiteral("Left")},    {QStringLiteral("Right"), QStringLiteral("Right")},
        {QStringLiteral("Space"), QStringLiteral("space")},  {QStringLiteral("Del"), QStringLiteral("Delete")},
    };
    std::vector<Stroke> out;
    for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString w = word;
        int times = 1;
        // "Enter×4" splits at the sign into the word "Enter" and the count 4. A word that begins
        // with the sign is not split but typed as it stands.
        if (const qsizetype x = w.indexOf(QChar(0x00d7)); x > 0) {
            times = w.mid(x + 1).toInt();
            w = w.left(x);
        }
        std::vector<Stroke> one;
        if (named.contains(w)) {
            // F must be followed by a positive number: "F5" is a key, while "Fax" falls through
            // and is typed as three characters.
            one.push_back({named.value(w)});
        } else if (w.size() >= 2 && w[0] == QLatin1Char('F') && w.mid(1).toInt() > 0) {
            one.push_back({w});
        } else if (w.startsWith(QLatin1String("Paste:"))) {
            // The clipboard is set while the list is being built, not when Ctrl+V is struck, so
            // with two pastes in one line both would insert the second text.
            QGuiApplication::clipboard()->setText(w.mid(6));
            one.push_back({QStringLiteral("v"), false, true, false});
        } else if (w.startsWith(QLatin1String("Alt+")) || w.startsWith(QLatin1String("Ctrl+"))) {
            const QString k = w.section(QLatin1Char('+'), 1);
            // The letter is lowered so that codeOf() adds no Shift: "Alt+X" strikes x with Alt
            // alone. Named keys work too, as in "Alt+Up".
            one.push_back({named.value(k, k.toLower()), false, w.startsWith(QLatin1String("Ctrl+")),
                           w.startsWith(QLatin1String("Alt+"))});
        } else {
            one = Strokes(w);
        }
        for (int i = 0; i < times; ++i)
            out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

namespace {
qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }
}

struct Typist::State {
    std::thread keys;
    std::atomic<bool> done{false};
};

Typist::Typist(const std::vector<Stroke>& strokes, int afterMs, int gapMs) : m_state(new State)
{
    if (!onX()) {
        // No thread is started here, so Done() is true at once and Wait() finds nothing to join.
        m_state->done = true;
        return;
    }
    if (Display* d = XOpenDisplay(nullptr)) {
        mapCharacters(d, strokes);
        XCloseDisplay(d);
    }
    State* st = m_state;
    // The strokes are copied into the thread because the constructor returns while it still runs
    // and the caller's vector may be gone by then.
    st->keys = std::thread([st, strokes, afterMs, gapMs] {
        onEveryProcessor();
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        if (Display* d = XOpenDisplay(nullptr)) {
            for (const Stroke& s : strokes) {
                strike(d, s);
                XSync(d, False);
                std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
            }
            XCloseDisplay(d);
        }
        st->done = true;
    });
}

Typist::~Typist()
{
    // The thread writes to the state until its end, so it must be joined before the state is
    // deleted.
    Wait();
    delete m_state;
}

void Typist::Wait()
{
    if (m_state->keys.joinable())
        m_state->keys.join();
}

bool Typist::Done() const { return m_state->done; }

void SendAtOnce(const std::vector<Stroke>& strokes)
{
    if (!onX())
        return;
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    mapCharacters(d, strokes);
    for (const Stroke& s : strokes)
        strike(d, s);
    // Waits until the server has processed every request, so the strokes are all with it before
    // the pause below.
    XSync(d, False);
    XCloseDisplay(d);
    // The program's own connection reads them meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

Sent Send(const std::vector<Stroke>& strokes, bool ahead, int gapMs)
{
    Sent out;
    if (!onX())
        return out;
    // The program's business, as the keys' thread reads it: the last time
    // it was not done with its keys.
    std::atomic<qint64> busyAt{nowMs()};
    std::atomic<bool> sent{false};
    std::atomic<int> ticks{0};
    if (Display* d = XOpenDisplay(nullptr)) {
        mapCharacters(d, strokes);
        XCloseDisplay(d);
    }
    const int slow = TypeAhead::SlowPauseMs();
    // Both limits grow with the slow-machine pause: a pause of 50 ms gives 150 ms of ease before
    // each key and 400 ms of quiet at the end.
    const int atEase = 100 + slow, quiet = 300 + 2 * slow;
    // Capturing by reference works only because the thread is joined before this function returns.
    std::thread keys([&] {
        onEveryProcessor();
        if (Display* d = XOpenDisplay(nullptr)) {
            for (const Stroke& s : strokes) {
                if (!ahead) {
                    // The program has had the last key a while, then looked
                    // at itself again and found itself done for a while.
                    std::this_thread::sleep_for(std::chrono::milliseconds(atEase));
                    // A tick after this point proves that the timer ran again. While the program
                    // blocks its event loop the ticks stand still, and an old busyAt alone would
                    // look like rest. After 20 seconds the key is struck anyway.
                    const int seen = ticks;
                    for (const qint64 from = nowMs(); (ticks <= seen || nowMs() - busyAt < atEase) && nowMs() - from < 20000;)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                strike(d, s);
                XSync(d, False);
                std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
            }
            XCloseDisplay(d);
        }
        // Set even when the display could not be opened, so that the loop below can still end.
        sent = true;
    });
    QEventLoop loop;
    QTimer poll;
    const qint64 start = nowMs();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Not done: keys held, a window still to be activated, no control
        // holding the keys.
        QWidget* modal = QApplication::activeModalWidget();
        if (!TypeAhead::Idle() || (modal && !modal->isActiveWindow()) || !QApplication::focusWidget())
            busyAt = nowMs();
        // Raised after busyAt is written, so the key thread, on seeing a new tick, also sees that
        // tick's finding.
        ++ticks;
        const bool late = nowMs() - start > 90000;
        // Past 90 seconds the quiet is no longer waited for, and the loop is wound up even if
        // strokes remain.
        if (!late && (!sent || nowMs() - busyAt < quiet))
            return;
        // A modal window the keys left open runs its own loop over this
        // one: closed, or the test would wait in it for good.
        if (QWidget* m = QApplication::activeModalWidget()) {
            out.leftOpen = m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->objectName();
            if (auto* t = qobject_cast<TaskForm*>(m))
                t->Unload();
            else
                m->close();
            // Closing a window may bring up another, so the quiet period starts over. If several
            // are closed, leftOpen names the last one.
            busyAt = nowMs();
            return;
        }
        loop.quit();
    });
    poll.start(5);
    loop.exec();
    keys.join();
    return out;
}
}
