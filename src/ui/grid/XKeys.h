#pragma once
// The X server's key events as the key buffer reads them before the toolkit
// does: which window a key event is for, and the key it gives.
#include <QString>

namespace XKeys {
struct Key {
    bool press = true;
    int key = 0;   // Qt::Key
    int mods = 0;  // Qt::KeyboardModifiers
    quint32 scan = 0, sym = 0, state = 0;
    QString text;
    quint64 time = 0;
};
// Opens the connection that reads the keyboard's map; false without one.
bool Open();
// Whether the event (an xcb event) is a key pressed or let go, and for
// which window. An event that changes the keyboard's map is noted: the map
// is read again for the next key.
bool IsKey(const void* event, quint32* window);
// The key of a key event, with the text and modifiers the keyboard's map
// gives it in the state the event tells.
Key Translate(const void* event);
// The keyboard taken for the program, whichever window has the focus (none
// of its own between two windows): its keys reach the program, on the root
// window where no window of its own has the focus. False where the server
// refuses it (another program holds the keyboard).
bool Grab();
void Ungrab();
}
