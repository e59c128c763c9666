/*
 * Runs a date box: the masked edit holds the text, the up-down and calendar button change it, and
 * DateBoxPart ties them together by watching the edit through an event filter. A key goes first to
 * the host as KeyDown and KeyPress, and only what survives reaches MaskedDateEdit. Entering the
 * box runs entryRule; leaving it posts afterLeave, which checks the date and may pull the focus
 * back. The options are shared by pointer with the owner, so a changed option counts from the next
 * event.
 */
#include "ui/controls/DateBox.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/FrmCalendar.h"

#include "core/util/modMsgBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
bool isHyphenPos(int p) { return p == 4 || p == 7; }
}

void DateControl::Relay(DateBoxPart* part)
{
    // The arguments are references, so a host that changes KeyCode or KeyAscii in its handler
    // changes the value eventFilter goes on with. This needs direct connections.
    connect(part, &DateBoxPart::KeyDown, this, &DateControl::KeyDown);
    connect(part, &DateBoxPart::KeyPress, this, &DateControl::KeyPress);
    connect(part, &DateBoxPart::KeyUp, this, &DateControl::KeyUp);
    connect(part, &DateBoxPart::Change, this, &DateControl::Change);
    connect(part, &DateBoxPart::CalendarChange, this, &DateControl::CalendarChange);
}

namespace DateBoxText {
QString InvalidDatePrompt()
{
    return QStringLiteral("날짜의 입력형식이 잘못 되었거나,          \r\n존재하지 않는 날짜입니다.");
}
QString InvalidDateTitle() { return QStringLiteral("날짜입력 확인"); }
void ShowInvalidDate()
{
    modMsgBox::ShowBox(InvalidDatePrompt(), InvalidDateTitle(),
                       modMsgBox::StyleOkOnly | modMsgBox::StyleInformation);
}
}

MaskedDateEdit::MaskedDateEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(10);
    QLineEdit::setText(CtlCommon::EmptyMask);
    setInputMethodHints(Qt::ImhDigitsOnly);
    // With the input method off, characters arrive as plain key presses, which keyPressEvent can
    // filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

// Checks only the shape, not the calendar: "2024-13-45" and the half-typed "2024-0_-__" are kept,
// while "2024-1-5" empties the box.
void MaskedDateEdit::SetMaskText(const QString& s)
{
    QString t = s;
    bool ok = t.size() == 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-');
    for (int i = 0; ok && i < 10; ++i)
        if (!isHyphenPos(i) && !(t.at(i).isDigit() || t.at(i) == QLatin1Char('_')))
            ok = false;
    setText(ok ? t : CtlCommon::EmptyMask);
}

// Overtypes one position, so the length stays ten. With the cursor at 3 in "202_-__-__", typing 4
// fills position 3 and leaves the cursor at 5, past the hyphen. At the end of the box the digit is
// dropped.
void MaskedDateEdit::TypeDigit(QChar d)
{
    QString t = text();
    int p = cursorPosition();
    // A selection is blanked to "_" rather than removed, since removal would shift the hyphens;
    // typing then starts at its left end.
    if (hasSelectedText()) {
        int a = selectionStart(), b = a + int(selectedText().size());
        for (int i = a; i < b && i < 10; ++i)
            if (!isHyphenPos(i))
                t[i] = QLatin1Char('_');
        p = a;
    }
    while (p < 10 && isHyphenPos(p))
        ++p;
    if (p >= 10)
        return;
    t[p] = d;
    ++p;
    while (p < 10 && isHyphenPos(p))
        ++p;
    // setText puts the cursor at the end and drops the selection, so the cursor must be set
    // afterwards.
    setText(t);
    setCursorPosition(p);
}

void MaskedDateEdit::keyPressEvent(QKeyEvent* e)
{
    const QString txt = e->text();
    // isDigit also accepts digits of other scripts, hence the extra test for ASCII.
    if (!txt.isEmpty() && txt.at(0).isDigit() && txt.at(0).unicode() < 128 &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        TypeDigit(txt.at(0));
        return;
    }
    QString t = text();
    int p = cursorPosition();
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        if (hasSelectedText()) {
            int a = selectionStart(), b = a + int(selectedText().size());
            for (int i = a; i < b && i < 10; ++i)
                if (!isHyphenPos(i))
                    t[i] = QLatin1Char('_');
            setText(t);
            setCursorPosition(a);
            return;
        }
        if (e->key() == Qt::Key_Backspace) {
            // Backspace clears the nearest digit position to the left: from cursor 5 it skips the
            // hyphen at 4, blanks 3 and puts the cursor there.
            int q = p - 1;
            while (q >= 0 && isHyphenPos(q))
                --q;
            if (q < 0)
                return;
            t[q] = QLatin1Char('_');
            setText(t);
            setCursorPosition(q);
        } else {
            // Delete blanks the position at the cursor, or the one after a hyphen, and the cursor
            // stays where it was.
            int q = p;
            while (q < 10 && isHyphenPos(q))
                ++q;
            if (q >= 10)
                return;
            t[q] = QLatin1Char('_');
            setText(t);
            setCursorPosition(p);
        }
        return;
    }
    // These keys move the cursor or leave the box but change no text, so the base class may handle
    // them without harm to the mask.
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
    case Qt::Key_Escape: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_F1: case Qt::Key_F2:
    case Qt::Key_F3: case Qt::Key_F4: case Qt::Key_F5: case Qt::Key_F6: case Qt::Key_F7:
    case Qt::Key_F8: case Qt::Key_F9: case Qt::Key_F10:
        QLineEdit::keyPressEvent(e);
        return;
    default:
        break;
    }
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        // Pasted text is typed digit by digit from the cursor, its separators ignored:
        // "2024/05/17" pasted at position 0 gives "2024-05-17".
        for (QChar c : QApplication::clipboard()->text())
            if (c.isDigit() && c.unicode() < 128)
                TypeDigit(c);
        return;
    }
    // Anything else is no digit: the box takes nothing.
}

UpDownButtons::UpDownButtons(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        // Without focus of their own the arrows leave it in the date box, so a click does not
        // start the check on leaving.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    connect(m_up, &QToolButton::clicked, this, &UpDownButtons::UpClick);
    connect(m_down, &QToolButton::clicked, this, &UpDownButtons::DownClick);
}

void UpDownButtons::resizeEvent(QResizeEvent*)
{
    // With an odd height the lower button gets the spare pixel: 23 splits into 11 and 12.
    int h = height() / 2;
    m_up->setGeometry(0, 0, width(), h);
    m_down->setGeometry(0, h, width(), height() - h);
}

// The box and buttons become children of owner, which also has to place them. The part keeps opts
// as a pointer, so the options must live as long as the part.
DateBoxPart::DateBoxPart(QWidget* owner, const DateBoxOptions* opts, bool refuse,
                         bool withUpDown, const QString& ctlName)
    : QObject(owner), m_owner(owner), m_opts(opts), m_refuse(refuse), m_ctl(ctlName),
      m_box(new MaskedDateEdit(owner)), m_cal(new QToolButton(owner))
{
    m_backColor = CtlCommon::SysColor(5);
    m_box->setObjectName(QStringLiteral("meDate"));
    m_cal->setObjectName(QStringLiteral("cmdCaln"));
    m_cal->setFocusPolicy(Qt::NoFocus);
    m_cal->setText(QStringLiteral("▦"));
    m_cal->setToolTip(QStringLiteral("달력"));
    if (withUpDown) {
        m_ud = new UpDownButtons(owner);
        m_ud->setObjectName(QStringLiteral("udMvDay"));
        connect(m_ud, &UpDownButtons::UpClick, this, [this] { MoveDay(1); });
        connect(m_ud, &UpDownButtons::DownClick, this, [this] { MoveDay(-1); });
    }
    m_box->installEventFilter(this);
    connect(m_box, &QLineEdit::textChanged, this, &DateBoxPart::Change);
    connect(m_cal, &QToolButton::clicked, this, [this] {
        // The validation step of the framed boxes refuses the click on an invalid date.
        if (m_refuse && m_box->hasFocus() && !Check()) {
            // m_skipEntry keeps a FocusIn from running entryRule, which could overwrite the
            // refused text with today's date.
            m_skipEntry = true;
            m_box->setFocus();
            m_skipEntry = false;
            return;
        }
        OpenCalendar();
    });
}

QString DateBoxPart::Text() const
{
    const QString t = m_box->text();
    return t == CtlCommon::EmptyMask ? QString() : t;
}

void DateBoxPart::SetText(const QString& s)
{
    QDate d;
    m_box->SetMaskText(CtlCommon::ParseDate(s, &d) ? CtlCommon::FmtDate(d) : CtlCommon::EmptyMask);
}

bool DateBoxPart::IsEmpty() const { return m_box->text() == CtlCommon::EmptyMask; }
bool DateBoxPart::IsValid() const { return CtlCommon::ParseDate(m_box->text()); }

void DateBoxPart::ToDay() { SetText(CtlCommon::FmtDate(CtlCommon::Today())); }

// Moves a valid date by step days. An empty box becomes today whatever the step, and a partly
// typed or impossible date is left alone.
void DateBoxPart::MoveDay(int step)
{
    QDate d;
    if (CtlCommon::ParseDate(m_box->text(), &d))
        SetText(CtlCommon::FmtDate(d.addDays(step)));
    else if (IsEmpty())
        ToDay();
}

bool DateBoxPart::Check()
{
    if (IsEmpty() && m_opts->AllowEmpty)
        return true;
    if (IsValid())
        return true;
    DateBoxText::ShowInvalidDate();
    return false;
}

// Cancelling hands back the date the box held. If the box held no valid date, the answer is empty:
// the box is cleared, and entryRule then fills in today unless AllowEmpty is set.
void DateBoxPart::OpenCalendar()
{
    const QString before = Text();
    FrmCalendar dlg(m_owner);
    dlg.SetText(m_box->text());
    QPoint at = m_box->mapToGlobal(QPoint(0, 0));
    dlg.move(at.x(), at.y() + m_cal->height());
    CtlCommon::ShowModal(&dlg);
    const QString ans = dlg.Text();
    SetText(ans);
    entryRule();
    m_box->setFocus();
    // Compares the dialog's answer with the text from before it opened, so picking the same day
    // again raises no event.
    if (ans != before)
        emit CalendarChange();
}

void DateBoxPart::SetEnabled(bool on)
{
    m_box->setEnabled(on);
    m_cal->setEnabled(on);
    if (m_ud)
        m_ud->setEnabled(on);
}

void DateBoxPart::SetBackColor(long c)
{
    m_backColor = c;
    paint(c);
}

// Changes only the colour on screen. entryRule uses it for the focus colour, so BackColor() does
// not report that colour.
void DateBoxPart::paint(long c)
{
    QPalette pal = m_box->palette();
    pal.setColor(QPalette::Base, CtlCommon::ToQColor(c));
    m_box->setPalette(pal);
}

// On entry an invalid text, including a partly typed one, is replaced by today's date unless
// AllowEmpty is set.
void DateBoxPart::entryRule()
{
    if (m_opts->FocusEffect)
        paint(m_opts->FocusEffectParam);
    if (!IsValid() && !m_opts->AllowEmpty)
        ToDay();
}

// Runs from the event loop after the focus has moved, so hasFocus() tells where it settled.
void DateBoxPart::afterLeave()
{
    m_checkPending = false;
    if (m_box->hasFocus())
        return;  // the focus came back before the check ran
    if (m_opts->FocusEffect) {
        m_backColor = CtlCommon::ColWhite;
        paint(CtlCommon::ColWhite);
    }
    if (!Check()) {
        // In refuse mode the returning focus must not trigger entryRule, so the wrong text stays
        // for correction. Otherwise the FocusIn caused by setFocus applies it.
        m_skipEntry = m_refuse;
        m_box->setFocus();
        // If the box could not take the focus, for instance in an inactive window, no FocusIn
        // came, so the rule is applied here.
        if (!m_box->hasFocus() && !m_refuse)
            entryRule();
        m_skipEntry = false;
    }
    emit Checked();
}

// Returning true swallows the event; false passes it on to the edit.
bool DateBoxPart::eventFilter(QObject* o, QEvent* ev)
{
    if (o != m_box)
        return QObject::eventFilter(o, ev);
    switch (ev->type()) {
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(ev);
        // Tab and Shift+Tab go straight to Qt's focus handling and raise no key events for the
        // host.
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            return false;
        short code = CtlCommon::VbKeyCode(e);
        short shift = CtlCommon::VbShift(e);
        const short before = code;
        emit KeyDown(code, shift);
        // Down (40) goes to the next control and Up (38) to the previous one. Clearing the code
        // makes the test below swallow the arrow.
        if (m_opts->AutoTab && (code == 40 || code == 38)) {
            CtlCommon::SendTab(code == 38);
            code = 0;
        }
        int ascii = CtlCommon::VbKeyAscii(e);
        // A key that types nothing ends here, swallowed if its code was set to 0. A key with a
        // character goes on to KeyPress even then.
        if (ascii == 0)
            return code == 0 && before != 0;
        short k = short(ascii);
        emit KeyPress(k);
        if (k == 13 && m_opts->AutoTab) {
            CtlCommon::SendTab(false);
            return true;
        }
        if (k == 0)
            return true;
        // The host replaced the character. The original event still carries the old one, so a new
        // digit is typed directly, any other character is dropped, and the event is swallowed.
        if (k != ascii) {
            if (k >= '0' && k <= '9')
                m_box->TypeDigit(QChar(k));
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(ev);
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            return false;
        short code = CtlCommon::VbKeyCode(e);
        short shift = CtlCommon::VbShift(e);
        emit KeyUp(code, shift);
        return false;
    }
    case QEvent::FocusIn: {
        auto r = static_cast<QFocusEvent*>(ev)->reason();
        // Switching windows or closing a popup menu is no real entry, so the text is left as it
        // was.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !m_skipEntry)
            entryRule();
        return false;
    }
    case QEvent::FocusOut: {
        auto r = static_cast<QFocusEvent*>(ev)->reason();
        // The flag lets only one check wait at a time, so leaving twice before it runs does not
        // show the message twice.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !m_checkPending) {
            m_checkPending = true;
            QTimer::singleShot(0, this, [this] { afterLeave(); });
        }
        return false;
    }
    default:
        return false;
    }
}
