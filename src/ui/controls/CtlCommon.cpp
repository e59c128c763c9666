/*
 * Helpers shared by the input controls: they turn Qt key events and VB-style colour numbers into
 * each other's terms, read and write dates, and reach the text of different widgets through one
 * call. The day, the beep count and the modal handler are kept once for the whole process without
 * locking, so they belong to the GUI thread.
 */
#include "ui/controls/CtlCommon.h"
#include "core/util/Clock.h"

#include "ui/controls/HCText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>

namespace {
QDate s_today;
int s_beeps = 0;
CtlCommon::ModalHandler s_modal;
}

namespace CtlCommon {
// A default QDate is invalid, so the clock counts until SetToday gives a day; SetToday(QDate())
// goes back to the clock.
QDate Today() { return s_today.isValid() ? s_today : Clock::Today(); }
void SetToday(const QDate& d) { s_today = d; }

// With the top bit set, the low byte picks a palette role: 0x80000005 gives Base. Otherwise red is
// the lowest byte, so 0x0000FF is red and 0xFF0000 blue.
QColor ToQColor(long c)
{
    if (c & 0x80000000L) {
        QPalette pal = QApplication::palette();
        switch (int(c & 0xFF)) {
        case 5: return pal.color(QPalette::Base);
        case 8: return pal.color(QPalette::Text);
        case 15: return pal.color(QPalette::Button);
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Widgets differ in which of the three roles they paint with, so all are set; a plain QWidget
// paints none unless auto-fill is on.
void SetBackground(QWidget* w, long c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ToQColor(c));
    pal.setColor(QPalette::Window, ToQColor(c));
    pal.setColor(QPalette::Button, ToQColor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void Beep()
{
    ++s_beeps;
    QApplication::beep();
}
int BeepCount() { return s_beeps; }

void SendTab(bool backwards)
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return;
    // postEvent takes ownership, so the event must be on the heap and is not deleted here. It is
    // handled after the current handler has returned.
    auto* ev = new QKeyEvent(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                             backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::postEvent(w, ev);
}

// Takes "2024-3-5", "2024/03/05" or "20240305". A date not in the calendar, such as 2024-02-30,
// fails; on failure out keeps its value, and it may be null.
bool ParseDate(const QString& text, QDate* out)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})\\s*$"));
    static const QRegularExpression re8(QStringLiteral("^\\s*(\\d{4})(\\d{2})(\\d{2})\\s*$"));
    QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        m = re8.match(text);
    if (!m.hasMatch())
        return false;
    QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    if (out)
        *out = d;
    return true;
}

// An invalid date gives an empty string.
QString FmtDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

void SetModalHandler(ModalHandler h) { s_modal = std::move(h); }
// A handler replaces exec() entirely, and what it returns stands as the dialog's result.
int ShowModal(QDialog* dlg)
{
    if (s_modal)
        return s_modal(dlg);
    return dlg->exec();
}

// The virtual key code, 0 when there is none here. The keypad has its own range: 5 gives 53 in the
// top row and 101 on the pad.
short VbKeyCode(const QKeyEvent* e)
{
    int k = e->key();
    bool pad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return short(pad ? 96 + (k - Qt::Key_0) : 48 + (k - Qt::Key_0));
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return short(65 + (k - Qt::Key_A));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return short(112 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Off the keypad, the asterisk is Shift+8 and so carries the code of the 8 key.
    case Qt::Key_Asterisk: return pad ? 106 : 56;
    case Qt::Key_Plus: return pad ? 107 : 187;
    case Qt::Key_Minus: return pad ? 109 : 189;
    case Qt::Key_Period: return pad ? 110 : 190;
    case Qt::Key_Slash: return pad ? 111 : 191;
    case Qt::Key_Comma: return 188;
    default: return 0;
    }
}

// The bits add up: Shift with Ctrl gives 3.
short VbShift(const QKeyEvent* e)
{
    short s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= 1;
    if (e->modifiers() & Qt::ControlModifier) s |= 2;
    if (e->modifiers() & Qt::AltModifier) s |= 4;
    return s;
}

// The character code a key press stands for, 0 when it types none. Only the first UTF-16 unit of
// the text counts.
int VbKeyAscii(const QKeyEvent* e)
{
    int k = e->key();
    if (k == Qt::Key_Backspace) return 8;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return 13;
    if (k == Qt::Key_Escape) return 27;
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return 0;
    // Must come before the next test, which drops Ctrl combinations: Ctrl+C gives 3.
    if ((e->modifiers() & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return 1 + (k - Qt::Key_A);
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    QString t = e->text();
    if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127)
        return 0;
    return t.at(0).unicode();
}

bool GetHanEngMode(QWidget* w)
{
    return w && w->property("korvexHanMode").toBool();
}

// The property is what GetHanEngMode reads back; the hint is only a request to the input method.
void SetHanMode(bool korean, QWidget* w)
{
    if (!w)
        return;
    w->setProperty("korvexHanMode", korean);
    Qt::InputMethodHints h = w->inputMethodHints();
    h.setFlag(Qt::ImhPreferLatin, !korean);
    w->setInputMethodHints(h);
}

// w must not be null. Mode 3 turns the input method off; 8 and 10 also record the Latin or Korean
// state, which other modes leave as it was.
void ApplyImeMode(QWidget* w, int mode)
{
    Qt::InputMethodHints h = w->inputMethodHints();
    h &= ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhSensitiveData);
    w->setAttribute(Qt::WA_InputMethodEnabled, mode != 3);
    if (mode == 3)
        h |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    else if (mode == 8)
        h |= Qt::ImhPreferLatin;
    w->setInputMethodHints(h);
    if (mode == 8 || mode == 10)
        w->setProperty("korvexHanMode", mode == 10);
}

bool KeepImeModeWanted() { return true; }


// Other widgets answer through their "text" property; null or a widget without one gives an empty
// string.
QString TargetText(const QWidget* w)
{
    if (auto* t = qobject_cast<const HCText*>(w))
        return t->Text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    return w ? w->property("text").toString() : QString();
}

// Tries the types in the order of TargetText, so that both reach the same text; null is ignored.
void SetTargetText(QWidget* w, const QString& text)
{
    if (auto* t = qobject_cast<HCText*>(w))
        t->SetText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(text);
    else if (w)
        w->setProperty("text", text);
}

QPushButton* BarButton(QWidget* owner, QHBoxLayout* bar, const QString& text)
{
    auto* b = new QPushButton(text, owner);
    // In a dialog, push buttons are auto-default, and Enter in an input field could press this
    // one.
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}
}
