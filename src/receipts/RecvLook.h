#pragma once
// The pieces every window of receipts shares: raised field captions, sunken
// number panels, the button row and the calculator button.
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace RecvLook {
QLabel* FieldLabel(const QString& text, QWidget* parent);
// A right-aligned panel that shows a number ("0 " at first).
QLabel* NumberPanel(QWidget* parent, const QString& name);
// A button at the end of the row, not taken by Enter.
QPushButton* AddButton(QWidget* owner, QHBoxLayout* bar, const QString& text, const char* name);
// "계산기": the desktop's calculator, or the warning that there is none.
void Calculator();
}
