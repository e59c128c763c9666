#pragma once
// TypeAhead: keys typed ahead of the program wait for the control that takes
// the focus next, and reach it one at a time, in the order typed.
//
// A clerk with a fast hand, a scanner or a busy machine sends keys before
// the window is done with the last one: while a window it opened waits for
// the window manager to activate it, while a box or a search is opening or
// closing, while a key's own work (a cell move put off, a search, a
// recomputation) goes on. Such keys are kept here and handed to whatever
// holds the focus once that is over, never to a control the clerk has left.
// Keys the window system sends to a window a modal one blocks (which the
// toolkit would drop) or to a window already gone are kept the same way.
// A key that finds no control at all is never dropped in silence.
//
// The program's own rule, for every window: a key is handled once the key
// before it is done, that is once its handler has returned and the event
// loop has run what it set off for the next turns. A modal window opened
// meanwhile takes the keys typed for it as soon as it is active.
//
// Only keys from the window system are kept; keys that code hands a widget
// directly go to that widget as before.
#include <QObject>
#include <functional>

class QWidget;

namespace TypeAhead {
// Installs the key buffer (again in front of the application's other
// filters, so that it sees every key first).
void Install();

// A window about to be shown modally: from now until it is active, keys
// wait for it, those already read from the window system included.
void Opening(QWidget* window);
// A window shown as a window of its own and asked to be activated: keys
// typed until the window manager has done so wait for it.
void Activating(QWidget* window);
// A modal window played without being shown (tests' modal handler): keys
// typed meanwhile belong to it.
class Played {
public:
    explicit Played(QWidget* window);
    ~Played();
    Played(const Played&) = delete;
    Played& operator=(const Played&) = delete;

private:
    unsigned long long m_id = 0;
};

// The program's own work under way that no key set off (the main window
// loading and opening the windows it starts with): keys typed meanwhile
// wait until it is done, and then reach whatever takes the keys, a menu's
// key doing what it does there.
class Holding {
public:
    Holding();
    ~Holding();
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;

private:
    unsigned long long m_id = 0;
};

// The program going on from that window to a next one it has still to make
// (the login's notice closed, the main window not made yet): no window of
// the program has the keyboard between them, and the window system would
// give what the clerk types meanwhile to another program or to none. Keys
// typed from the moment that window is hidden until a window of the program
// is active again are taken and wait for it.
void KeepAfter(QWidget* window);

// Runs fn once the events of the moment are handled (a move put off until
// the grid's event is over); keys typed meanwhile wait until it has run.
void Later(QObject* context, std::function<void()> fn);

// No key kept and nothing held for the window that takes the keys now.
bool Idle();

// Tests: a loaded machine's slowness, set by KORVEX_SLOW_WINDOWS_MS: the
// milliseconds a window's own searches, boxes and cell moves pause (0, no
// pause, unless set).
int SlowPauseMs();
void SlowPause();
}
