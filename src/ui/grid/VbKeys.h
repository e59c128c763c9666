#pragma once
// Key codes and shift states as the window handlers receive them: key codes
// of the platform keyboard (13 Enter, 37-40 arrows, 65-90 letters, 112 F1 ...)
// and the shift state 1 Shift + 2 Ctrl + 4 Alt.
#include <Qt>

namespace VbKeys {
enum : int {
    Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Escape = 27, Space = 32,
    PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39,
    Down = 40, Insert = 45, Delete = 46, F1 = 112,
};
enum : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

// Qt::Key to the key code; 0 for keys without one.
int FromQt(int qtKey);
// Key code to Qt::Key.
int ToQt(int vbKey);
int ShiftState(Qt::KeyboardModifiers m);
Qt::KeyboardModifiers ToModifiers(int shift);
}
