#pragma once
// Small services shared by the system's own input controls: the date of
// "today" (replaceable in tests), colours given as 24-bit numbers, the beep,
// focus movement by a posted Tab keystroke, the modal show of the dialogs
// (scriptable in tests), twips, dates in the system's text form and the
// Korean/English input-mode memory.
#include <QColor>
#include <QDate>
#include <QString>
#include <functional>

class QWidget;
class QDialog;
class QKeyEvent;
class QHBoxLayout;
class QPushButton;

namespace CtlCommon {
// Today's date; tests fix it with SetToday (an invalid date restores the clock).
QDate Today();
void SetToday(const QDate& d);

// Colours: red + 256 * green + 65536 * blue, or 0x80000000 | index for a
// system colour (5 window background, 8 window text, 15 button face).
constexpr long ColWhite = 16777215;
constexpr long ColDisabled = 14737632;        // RGB(224, 224, 224)
constexpr long ColFocusDefault = 12640511;    // RGB(255, 224, 192)
constexpr long SysColor(int index) { return long(0x80000000UL | unsigned(index)); }
QColor ToQColor(long vbColor);
constexpr long Rgb(int r, int g, int b) { return r + 256L * g + 65536L * b; }
void SetBackground(QWidget* w, long vbColor);

// The platform beep; the counter lets tests hear it.
void Beep();
int BeepCount();

// Moves the focus as the Tab (or Shift+Tab) keystroke does; the keystroke is
// posted to the focused widget and handled when the event loop runs.
void SendTab(bool backwards = false);

// Twips (1/1440 inch) and pixels, 15 twips to the pixel.
constexpr int TwipsPerPixel = 15;
constexpr int Px(long twips) { return int(twips / TwipsPerPixel); }

// Dates in the system's form "YYYY-MM-DD". ParseDate accepts that form with
// one-digit months and days, "/" or "." as separators and eight digits.
bool ParseDate(const QString& text, QDate* out = nullptr);
QString FmtDate(const QDate& d);
// The empty date box.
inline const QString EmptyMask = QStringLiteral("____-__-__");

// Shows a dialog modally. Tests install a handler that acts on the dialog
// instead of waiting for a user; it returns the dialog's result.
using ModalHandler = std::function<int(QDialog*)>;
void SetModalHandler(ModalHandler h);
int ShowModal(QDialog* dlg);

// VB key codes and the shift mask of a Qt key event (0 when the key has none).
short VbKeyCode(const QKeyEvent* e);
short VbShift(const QKeyEvent* e);
// The character code a key press types (8 Backspace, 13 Enter, 27 Esc,
// Ctrl+letter control codes), or 0 for a key that types nothing.
int VbKeyAscii(const QKeyEvent* e);

// Korean/English input mode of a box. There is no platform call for the
// conversion mode here, so the mode is kept on the widget and the box's
// input hints follow it.
bool GetHanEngMode(QWidget* w);
void SetHanMode(bool korean, QWidget* w);
// IMEMode values of the hosts: 0 no control, 3 input method off,
// 8 alphanumeric, 10 Korean.
void ApplyImeMode(QWidget* w, int imeMode);
// Whether the boxes keep their own input mode (Windows version code 80 and
// more, or not determined); this platform has no such code, so it is on.
bool KeepImeModeWanted();

// The text of a target control of the small helper windows: an HCText, a
// line edit, a combo box (its edit text) or a plain text box.
QString TargetText(const QWidget* w);
void SetTargetText(QWidget* w, const QString& text);

// A button added to a bar of buttons; never the dialog's default, so Enter
// stays with the box or grid that has the focus.
QPushButton* BarButton(QWidget* owner, QHBoxLayout* bar, const QString& text);
}
