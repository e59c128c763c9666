#include "ui/grid/VbKeys.h"

namespace VbKeys {

int FromQt(int k)
{
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return Return;
    case Qt::Key_Shift: return Shift;
    case Qt::Key_Control: return Control;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return PageUp;
    case Qt::Key_PageDown: return PageDown;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    default: return 0;
    }
}

int ToQt(int v)
{
    if ((v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9'))
        return v;
    if (v >= F1 && v < F1 + 24)
        return Qt::Key_F1 + (v - F1);
    switch (v) {
    case Back: return Qt::Key_Backspace;
    case Tab: return Qt::Key_Tab;
    case Return: return Qt::Key_Return;
    case Shift: return Qt::Key_Shift;
    case Control: return Qt::Key_Control;
    case Escape: return Qt::Key_Escape;
    case Space: return Qt::Key_Space;
    case PageUp: return Qt::Key_PageUp;
    case PageDown: return Qt::Key_PageDown;
    case End: return Qt::Key_End;
    case Home: return Qt::Key_Home;
    case Left: return Qt::Key_Left;
    case Up: return Qt::Key_Up;
    case Right: return Qt::Key_Right;
    case Down: return Qt::Key_Down;
    case Insert: return Qt::Key_Insert;
    case Delete: return Qt::Key_Delete;
    default: return 0;
    }
}

int ShiftState(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier) s |= ShiftMask;
    if (m & Qt::ControlModifier) s |= CtrlMask;
    if (m & Qt::AltModifier) s |= AltMask;
    return s;
}

Qt::KeyboardModifiers ToModifiers(int shift)
{
    Qt::KeyboardModifiers m;
    if (shift & ShiftMask) m |= Qt::ShiftModifier;
    if (shift & CtrlMask) m |= Qt::ControlModifier;
    if (shift & AltMask) m |= Qt::AltModifier;
    return m;
}
}
