#pragma once
// The Text of a control, whatever kind it is: line edits, combo boxes,
// text edits, labels and buttons, or a control with a "Text" or "text"
// property (the system's own controls).
#include <QString>

class QWidget;

namespace ControlText {
QString Get(const QWidget* w);
// False when the control has no text to set.
bool Set(QWidget* w, const QString& text);
}
