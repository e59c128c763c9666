#pragma once
// Keys the X server itself sends, as a keyboard or a scanner gives them:
// pressed on a thread of their own at a fixed pace, whatever the window is
// doing, while the test's event loop runs on. Only on an X display (the runs
// under a window manager); elsewhere Available() is false.
#include <QString>
#include <vector>

namespace serverkeys {
// One key as the keyboard gives it: its X name ("Return", "Escape", "Tab",
// "F5", "a", "0"), pressed with the modifiers named.
struct Stroke {
    QString name;
    bool shift = false, ctrl = false, alt = false;
};

// Whether keys can be sent: an X display with the test extension.
bool Available();

// The strokes of a text, character by character (Shift for a capital); a
// character the keyboard has no key for (Korean) gets a spare key of its
// own while the strokes are sent.
std::vector<Stroke> Strokes(const QString& text);
// Every stroke of each text, each text followed by Enter.
std::vector<Stroke> Entries(const std::vector<QString>& texts);
// The strokes a line of words names, the words apart by spaces: "Enter",
// "Esc", "Tab", "BackTab", "F1" … "F12", "Up", "Down", "Left", "Right",
// "Space" and "Alt+X" / "Ctrl+X" are keys, "Enter×4" four of them;
// "Paste:text" puts the text on the clipboard and presses Ctrl+V, as a
// clerk pastes a name (one text a line); any other word is typed as it
// stands.
std::vector<Stroke> Keys(const QString& words);

// What the strokes left: the modal window still open once the program was
// done with them (closed then, so that the test goes on), empty for none.
struct Sent {
    QString leftOpen;
};

// Sends the strokes from a thread of their own: ahead, gapMs apart without
// waiting for the program; else at a clerk's normal pace, each once the
// program is done with the one before. The test's event loop runs
// meanwhile (inside any modal window the keys open); returns once every
// stroke was sent and the program is done with them: no key held for a
// later control, nothing of the program's own put off, and quiet for a
// while (longer on a machine made slow).
Sent Send(const std::vector<Stroke>& strokes, bool ahead, int gapMs = 8);

// Sends the strokes at once while the program looks away (its event loop
// not run meanwhile), so that it reads them from the window system together
// before it handles the first: as keys typed ahead reach a busy program.
void SendAtOnce(const std::vector<Stroke>& strokes);

// Sends the strokes from a thread of their own, gapMs apart, starting
// afterMs from now, whatever the program is doing meanwhile (a window still
// loading); the test runs on. Wait() returns once every stroke was sent.
class Typist {
public:
    Typist(const std::vector<Stroke>& strokes, int afterMs, int gapMs = 8);
    ~Typist();
    void Wait();
    bool Done() const;

private:
    struct State;
    State* m_state;
};
}
