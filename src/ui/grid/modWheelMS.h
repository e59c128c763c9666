#pragma once
// Hands the mouse wheel of one window to a target (the print preview scrolls
// its page with it). Only one window is hooked at a time.
#include <functional>

class QWidget;

namespace modWheelMS {
// shift: 1 Shift, 2 Ctrl, 4 Alt; rotation in steps of 120, positive away
// from the user; x and y in the window's pixels.
using WheelTarget = std::function<void(int shift, int rotation, int x, int y)>;

// Every wheel event that reaches the window goes to the target first and
// then on to the window. A second hook replaces the first; the hook goes
// with the window.
void HookWheel(QWidget* window, WheelTarget target);
void UnhookWheel();
bool IsHooked(const QWidget* window);
}
