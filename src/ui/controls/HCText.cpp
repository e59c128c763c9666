/*
 * Wraps a line edit and controls what can be typed into it, how its text is formatted and how its
 * frame is drawn. Key presses reach the event filter first, which runs the KeyDown step and then
 * the KeyPress step; the line edit acts on a key only if neither step takes it. Text changes come
 * back through onInnerChange, which regroups numbers while m_guard keeps that rewrite from
 * starting another round. Leaving the box trims and formats the text by m_acceptType, and m_typed
 * decides whether the byte limit may cut it. Layout and painting share m_curEdgeWidth and
 * m_surfaceColor, which the focus handlers change.
 */
#include "ui/controls/HCText.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/NumText.h"

#include "core/util/VbVal.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbError.h"
#include "core/util/modMsgBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {
const QString kCtl = QStringLiteral("HCText");

// Longest beginning of s that fits in n code page 949 bytes; a double-byte
// character that would cross the limit is dropped whole.
QString cutBytes(const QString& s, int n)
{
    // With n = 5 and three Hangul syllables of 2 bytes each, the sum goes 2, 4, and the third
    // would make 6, so two syllables come back.
    QString out;
    int bytes = 0;
    for (qsizetype i = 0; i < s.size();) {
        // A surrogate pair is taken as one unit, so the cut never leaves half a character behind.
        qsizetype len = s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
        QString ch = s.mid(i, len);
        int b = int(Cp949::ByteLen(ch));
        if (bytes + b > n)
            break;
        bytes += b;
        out += ch;
        i += len;
    }
    return out;
}

// Strips trailing spaces only; leading spaces and other white space stay.
QString rtrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

bool allDigits(const QString& s)
{
    // An empty text is not a number here, so a mask made only of dashes is left alone by
    // lostFocus. The range test below takes ASCII digits only, unlike QChar::isDigit.
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
}

HCText::HCText(QWidget* parent) : QWidget(parent), m_box(new QLineEdit(this))
{
    m_foreColor = CtlCommon::SysColor(8);
    m_box->setFrame(true);
    m_box->installEventFilter(this);
    // Focus given to the wrapper lands on the line edit, so the focus events arrive at the object
    // the event filter watches.
    setFocusProxy(m_box);
    setFocusPolicy(Qt::StrongFocus);
    CtlCommon::SetBackground(m_box, m_backColor);
    connect(m_box, &QLineEdit::textChanged, this, [this] { onInnerChange(); });
    // QLineEdit emits textEdited for user edits but not for setText, which is what separates typed
    // text from text set by the program.
    connect(m_box, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    m_keepMode = CtlCommon::KeepImeModeWanted();
    m_firstFocus = m_keepMode;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(100, 22);
}

QSize HCText::sizeHint() const { return QSize(100, m_box->sizeHint().height()); }

QSize HCText::minimumSizeHint() const { return QSize(30, m_box->minimumSizeHint().height()); }

QString HCText::pattern() const
{
    return m_decPlace == 0 ? QStringLiteral("#,##0")
                           : QStringLiteral("#,##0.") + QString(m_decPlace, QLatin1Char('0'));
}

QString HCText::formatNumber(const QString& s) const
{
    return NumText::Format(s, m_decPlace, true);
}

// setText emits textChanged before it returns, so raising the flag around this one call is enough
// to keep onInnerChange out.
void HCText::writeGuarded(const QString& s)
{
    m_guard = true;
    m_box->setText(s);
    m_guard = false;
}

// Runs on user edits and program writes alike. The guard makes a regrouped number count as one
// change: Change is emitted once, after the final text is in place.
void HCText::onInnerChange()
{
    if (m_guard)
        return;
    if (m_acceptType == 1 && m_showSeparate) {
        const QString cur = m_box->text();
        int c = m_box->cursorPosition();
        int e = 0;
        qsizetype p = cur.indexOf(QLatin1Char('.'));
        // e counts the digits beyond the allowed decimals. With two places, "12.345" has its point
        // at 2, so e = 6 - 3 - 2 = 1 and "12.34" is what gets formatted: the surplus digit is cut,
        // not rounded.
        if (m_decPlace > 0 && p >= 0)
            e = int(cur.size() - (p + 1) - m_decPlace);
        QString nt;
        if (e > 0)
            nt = formatNumber(cur.left(cur.size() - e));
        else if (cur == QLatin1String("-"))
            nt = cur;
        else if (cur == QLatin1String("-0"))
            nt = QStringLiteral("-") + formatNumber(QStringLiteral("0"));
        else
            nt = formatNumber(cur);
        // Collects the sign at the front: all minus signs in the formatted text are replaced by a
        // single leading one.
        if (nt.contains(QLatin1Char('-'))) {
            nt.remove(QLatin1Char('-'));
            nt.prepend(QLatin1Char('-'));
        }
        if (nt != cur) {
            // Keeps the caret by the digit just typed. When "1234" becomes "1,234" the caret moves
            // from 4 to 5. If the text had no point and decimals are in use, the growth may come
            // from added decimals behind the caret, so it stays.
            if (nt.size() > cur.size()) {
                if (!(!cur.contains(QLatin1Char('.')) && m_decPlace > 0))
                    c = c + 1;
            } else if (nt.size() < cur.size()) {
                // Deleting a digit from "1,234" leaves "1,23", which becomes "123", and the caret
                // steps back over the lost separator. With surplus decimals cut off the end, the
                // caret stays where it was.
                if (e <= 0)
                    c = qMax(0, c - 1);
            }
            writeGuarded(nt);
            m_box->setCursorPosition(c);
        }
    }
    // Program writes set this flag too; gotFocus clears it, so during a visit it tells whether the
    // text has changed since the box was entered.
    m_bChanged = true;
    emit Change();
}

QString HCText::Text() const
{
    QString t = m_box->text();
    if (m_acceptType == 1 && m_showSeparate)
        return NumText::Format(t, m_decPlace, false);
    return t;
}

void HCText::SetText(const QString& s)
{
    // Clearing the flag exempts this text from the byte limit until the user edits it.
    m_typed = false;
    m_box->setText(s);
    if (m_acceptType == 1 && m_showSeparate)
        m_box->setText(NumText::Format(m_box->text(), m_decPlace, true));
}

// Replaces the background as well as the state: a colour set earlier through SetBackColor is
// overwritten and must be set again after this call.
void HCText::SetEnabled(bool on)
{
    m_box->setEnabled(on);
    SetBackColor(on ? CtlCommon::ColWhite : CtlCommon::ColDisabled);
}

void HCText::SetForeColor(long c)
{
    m_foreColor = c;
    QPalette pal = m_box->palette();
    pal.setColor(QPalette::Text, CtlCommon::ToQColor(c));
    m_box->setPalette(pal);
}

void HCText::SetBackColor(long c)
{
    m_backColor = c;
    paintInner(c);
}

// Colours the line edit without touching m_backColor, so the temporary focus colour is not
// reported by BackColor().
void HCText::paintInner(long c)
{
    QPalette pal = m_box->palette();
    pal.setColor(QPalette::Base, CtlCommon::ToQColor(c));
    m_box->setPalette(pal);
}

void HCText::SetAcceptType(int v)
{
    m_acceptType = v;
    // Only free text and letters go through the input method.
    bool ime = !(v == 1 || v == 3 || v == 4 || v == 5) && m_imeMode != 3;
    // Mode 3 switches the input method off even for the kinds that would otherwise use it.
    m_box->setAttribute(Qt::WA_InputMethodEnabled, ime);
    if (v == 1 || v == 3 || v == 4 || v == 5)
        m_box->setInputMethodHints(m_box->inputMethodHints() | Qt::ImhDigitsOnly);
}

void HCText::SetShowSeparate(bool on)
{
    // The flag must change before the text is rewritten, because setText runs onInnerChange, which
    // reads it. Otherwise switching separators off would put them straight back.
    m_showSeparate = on;
    if (m_acceptType == 1 && NumText::IsNumber(m_box->text()))
        m_box->setText(NumText::Format(m_box->text(), 0, on));
}

void HCText::SetMaxLength(int n) { m_maxLength = qMax(0, n); }

void HCText::SetbChanged(bool)
{
    throw VbError(383, QStringLiteral("HCText"),
                  QStringLiteral("'bChanged' property is read-only"));
}

void HCText::SetIMEMode(int mode)
{
    m_imeMode = mode;
    CtlCommon::ApplyImeMode(m_box, mode);
    // The input method attribute depends on both the kind and the mode, so the kind is applied
    // again whenever the mode changes.
    SetAcceptType(m_acceptType);
}

void HCText::SetDecPlace(short n)
{
    if (n < 0) {
        modMsgBox::MsgInfo(QStringLiteral("음수는 설정할 수 없습니다."));
        n = 0;
    }
    // The text in the box is not rewritten here; the new number of places takes effect at the next
    // text change or the next read through Text().
    m_decPlace = n;
}

void HCText::SetPasswordChar(const QString& c)
{
    // Only the first character is kept, and it only decides whether the text is hidden; the mask
    // drawn is the line edit's own.
    m_passwordChar = c.left(1);
    m_box->setEchoMode(m_passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void HCText::SetAppearance(short v)
{
    m_appearance = v;
    m_box->setFrame(!EdgeLinesVisible() && (m_borderStyle != 0));
    layoutBox();
}

void HCText::SetBorderStyle(short v)
{
    m_borderStyle = v;
    m_box->setFrame(v != 0);
    layoutBox();
}

void HCText::SetTopMagin(long twips)
{
    m_topMagin = twips;
    layoutBox();
}

void HCText::SetEdgeWidth(short w)
{
    m_edgeWidth = w;
    // Repeats the focus rule of gotFocus, so a width set while the box is focused still shows one
    // pixel wider.
    m_curEdgeWidth = (m_focused && m_edgeFocus) ? w + 1 : w;
    layoutBox();
}

void HCText::SetEdgeColor(double c)
{
    m_edgeColor = c;
    update();
}

QColor HCText::CurrentEdgeColor() const
{
    return CtlCommon::ToQColor(long(m_focused && m_edgeFocus ? m_edgeFocusColor : m_edgeColor));
}

// Places the line edit inside the edge lines. The sums are in twips because m_topMagin is, and Px
// converts them at the end. It must run after any change to the size, the margin, the edge width
// or the two style values.
void HCText::layoutBox()
{
    const long W = long(width()) * CtlCommon::TwipsPerPixel;
    const long H = long(height()) * CtlCommon::TwipsPerPixel;
    int w = EdgeLinesVisible() ? m_curEdgeWidth : 0;
    long left = 15L * w;
    // The same inset is used above and below. With H = 330, a margin of 60 and a one-pixel edge, t
    // = 15 + 60 = 75 and the box is 330 - 150 = 180 high. If twice the margin exceeds the height,
    // the box takes the full height.
    long t = (H >= 2 * m_topMagin) ? 15L * w + m_topMagin : 0;
    if (t > 0)
        m_surfaceColor = CtlCommon::ColWhite;
    m_box->setGeometry(CtlCommon::Px(left), CtlCommon::Px(t), CtlCommon::Px(W - 2 * left),
                       CtlCommon::Px(H - 2 * t));
    update();
}

void HCText::resizeEvent(QResizeEvent*) { layoutBox(); }

void HCText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), CtlCommon::ToQColor(m_surfaceColor));
    if (!EdgeLinesVisible())
        return;
    int w = m_curEdgeWidth;
    // a and b place the middle of the pen so that the whole line stays inside the widget. For w =
    // 1 the lines lie at 0 and H - 1; for w = 3 they lie at 1 and H - 2, covering three pixels
    // each.
    int a = 0, b = 1;
    if (w != 1) {
        a = 1;
        b = w - 1;
    }
    QPen pen(CurrentEdgeColor());
    pen.setWidth(w);
    p.setPen(pen);
    int W = width(), H = height();
    p.drawLine(0, a, W, a);
    p.drawLine(0, H - b, W, H - b);
    p.drawLine(a, 0, a, H);
    p.drawLine(W - b, 0, W - b, H);
}

void HCText::gotFocus()
{
    m_focused = true;
    m_bChanged = false;
    if (m_focusEffect) {
        paintInner(m_focusEffectParam);
        m_surfaceColor = m_focusEffectParam;
    }
    if (m_edgeFocus) {
        m_curEdgeWidth = m_edgeWidth + 1;
        layoutBox();
    }
    // Selecting everything lets the first key typed replace the old text.
    m_box->setSelection(0, int(m_box->text().size()));
    if (m_keepMode) {
        // The first visit only records the input mode; later visits bring the recorded mode back
        // if it has changed elsewhere in the meantime.
        if (m_firstFocus) {
            m_savedMode = CtlCommon::GetHanEngMode(m_box);
            m_firstFocus = false;
        } else if (CtlCommon::GetHanEngMode(m_box) != m_savedMode) {
            CtlCommon::SetHanMode(m_savedMode, m_box);
        }
    }
    update();
}

// Finishes the entry: trim, format by kind, then apply the byte limit. The texts are written with
// setText, so m_typed keeps its value and the limit still knows whether the user typed.
void HCText::lostFocus()
{
    m_focused = false;
    if (m_focusEffect) {
        m_backColor = CtlCommon::ColWhite;
        paintInner(CtlCommon::ColWhite);
        m_surfaceColor = CtlCommon::ColWhite;
    }
    if (m_edgeFocus) {
        m_curEdgeWidth = m_edgeWidth;
        layoutBox();
    }
    QString t = rtrim(m_box->text());
    m_box->setText(t);
    if (m_acceptType == 1) {
        // A text that reads as zero becomes "0". With separators on, this write passes through
        // onInnerChange, which formats it. Number boxes leave here and never reach the length
        // message below.
        if (VbVal(t) == 0)
            m_box->setText(QStringLiteral("0"));
        update();
        return;
    }
    if (!t.isEmpty()) {
        if (m_acceptType == 3)
            m_box->setText(FormatTelNo(t));
        else if (m_acceptType == 4)
            m_box->setText(FormatTime(t));
        else if (m_acceptType == 5) {
            QString d = t;
            d.remove(QLatin1Char('-'));
            if (allDigits(d)) {
                // Leading zeros go first so that surplus ones do not lengthen the result, then the
                // number is padded to ten. "12345" becomes "0000012345" and is shown as
                // "000-001-2345". More than ten significant digits are kept, and the first group
                // grows.
                while (d.size() > 1 && d.startsWith(QLatin1Char('0')))
                    d.remove(0, 1);
                d = d.rightJustified(10, QLatin1Char('0'));
                m_box->setText(d.left(d.size() - 7) + QLatin1Char('-') + d.mid(d.size() - 7, 3) +
                               QLatin1Char('-') + d.right(4));
            }
        }
    }
    // Read again because formatting may have added dashes or a colon, and these count towards the
    // limit.
    t = m_box->text();
    if (m_typed && m_maxLength > 0 && !t.isEmpty() && Cp949::ByteLen(t) > m_maxLength) {
        modMsgBox::MsgInfo(
            QStringLiteral("최대 입력 길이를 초과하였습니다. 입력된 자료는 길이에 맞게 자동으로 짤립니다.\n\n"
                           "현재 입력된 길이는 %1 이며, 최대입력 길이는 %2 입니다.\n"
                           "(한글은 한 글자당 길이가 2입니다.)")
                .arg(Cp949::ByteLen(t))
                .arg(m_maxLength),
            QStringLiteral("입력길이 초과"));
        cutToBytes();
    }
    update();
}

void HCText::cutToBytes()
{
    QString t = m_box->text();
    if (m_maxLength > 0 && !t.isEmpty() && Cp949::ByteLen(t) > m_maxLength) {
        m_box->setText(cutBytes(t, m_maxLength));
        // Reached only when something was cut, so the caret is left alone while the text fits.
        m_box->setCursorPosition(int(m_box->text().size()));
    }
}

QString HCText::FormatTelNo(const QString& s)
{
    // Up to five characters come back exactly as typed, letters included. Longer texts are reduced
    // to their digits first.
    if (s.size() <= 5)
        return s;
    QString d;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    if (d.size() < 5)
        return d;
    // n is the length of the area part. A number starting with 0 gets a three-digit area only from
    // nine digits up; a shorter one is split just before its last four, so "01234567" gives
    // "0123-4567".
    int n = 0;
    if (d.startsWith(QLatin1String("02")))
        n = 2;
    else if (d.startsWith(QLatin1String("0505")) || d.startsWith(QLatin1String("0303")))
        n = 4;
    else if (d.startsWith(QLatin1Char('0')) && d.size() >= 9)
        n = 3;
    if (n == 0)
        return d.left(d.size() - 4) + QLatin1Char('-') + d.right(4);
    // What lies between the area part and the last four digits. "01012345678" leaves 11 - 3 - 4 =
    // 4; "0505123" leaves 7 - 4 - 4 = -1 and takes the error path.
    qsizetype mid = d.size() - n - 4;
    if (mid < 0) {
        // Fewer digits than area part and number: report and keep the digits.
        ErrorReport::Show(5, QStringLiteral("Invalid procedure call or argument"),
                          QStringLiteral("FormatTelNo"), ErrObjKind::UserControl, kCtl);
        return d;
    }
    return d.left(n) + QLatin1Char('-') + d.mid(n, mid) + QLatin1Char('-') + d.right(4);
}

QString HCText::FormatTime(const QString& sTime)
{
    QString r;
    // The length decides the reading: "9" becomes "09:00", "1425" becomes "14:25", and in five
    // characters any third character is replaced by a colon. Other lengths give an empty text
    // without a message.
    switch (sTime.size()) {
    case 1:
    case 2:
        r = (allDigits(sTime) ? sTime.rightJustified(2, QLatin1Char('0')) : sTime) +
            QStringLiteral(":00");
        break;
    case 4:
        r = sTime.left(2) + QLatin1Char(':') + sTime.right(2);
        break;
    case 5:
        r = sTime.at(2) == QLatin1Char(':') ? sTime
                                            : sTime.left(2) + QLatin1Char(':') + sTime.right(2);
        break;
    default:
        return {};
    }
    QString hh = r.left(2), mm = r.mid(3, 2);
    // Checks the assembled text, since the steps above only place the colon. "1:30" has four
    // characters and becomes "1::30", whose hour part "1:" is not numeric, so it is refused.
    bool ok = r.size() == 5 && r.at(2) == QLatin1Char(':') && allDigits(hh) && allDigits(mm) &&
              hh.toInt() <= 23 && mm.toInt() <= 59;
    if (ok)
        return r;
    modMsgBox::MsgInfo(QStringLiteral("[%1]는 시간형식이 아닙니다.(00:00~23:59)\n"
                                      "시:분 방식으로 입력하세요.\n"
                                      "예) 14:25 또는 1425\n"
                                      "     01:05 또는 0105")
                           .arg(r));
    return {};
}

// Returns true when the key is used up. Arrow keys and the decimal key still go on to the KeyDown
// signal, while a refused Delete returns before the host hears of it.
bool HCText::handleKeyDown(QKeyEvent* e)
{
    short code = CtlCommon::VbKeyCode(e);
    short shift = CtlCommon::VbShift(e);
    const QString t = m_box->text();
    int c = m_box->cursorPosition();
    if (code == 40 && m_autoTab)
        CtlCommon::SendTab(false);
    else if (code == 38 && m_autoTab)
        CtlCommon::SendTab(true);
    else if (code == 46 && m_acceptType == 1 && m_decPlace > 0 && c < t.size() &&
             t.at(c) == QLatin1Char('.'))
        return true;  // the decimal point cannot be deleted
    else if ((code == 190 || code == 110) && m_decPlace > 0) {
        // The decimal key moves the caret just behind the existing point. In a number box the
        // character itself is then turned away by handleKeyPress, so no second point appears.
        qsizetype p = t.indexOf(QLatin1Char('.'));
        m_box->setCursorPosition(p >= 0 ? int(p + 1) : 0);
    }
    // Remembered to tell a key the host has set to 0 from one that had no code to begin with.
    short before = code;
    emit KeyDown(code, shift);
    // A key cancelled by the host reaches the box only as a character.
    return code == 0 && before != 0 && CtlCommon::VbKeyAscii(e) == 0;
}

bool HCText::handleKeyPress(QKeyEvent* e, int ascii)
{
    // Handlers change k, while ascii keeps the original; comparing the two later shows whether the
    // line edit can still handle the key itself.
    short k = short(ascii);
    emit KeyPress(k);
    // Read after the signal, because a handler may have changed the text or moved the caret.
    const QString t = m_box->text();
    int c = m_box->cursorPosition();
    const bool digitsKind = m_acceptType == 1 || m_acceptType == 3 || m_acceptType == 4 ||
                            m_acceptType == 5;
    if (k == 0) {
        if (digitsKind || m_acceptType == 2)
            CtlCommon::Beep();
        return true;
    }
    // Backspace, Enter and, in number boxes, the minus sign skip the character checks and the case
    // conversion.
    bool control = k == 8 || k == 13 || (k == 45 && m_acceptType == 1);
    if (k == 8 && m_acceptType == 1 && m_decPlace > 0 && c >= 1 && !m_box->hasSelectedText() &&
        t.at(c - 1) == QLatin1Char('.'))
        return true;  // silently: the decimal point stays
    if (!control) {
        if (digitsKind && !(k >= '0' && k <= '9')) {
            CtlCommon::Beep();
            return true;
        }
        if (m_acceptType == 2 && !((k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z'))) {
            CtlCommon::Beep();
            return true;
        }
        if (!digitsKind) {
            // Upper and lower case ASCII letters lie 32 apart: 'a' is 97 and 'A' is 65. Other
            // characters pass unchanged.
            if (m_convertCase == 1 && k >= 'a' && k <= 'z')
                k = short(k - 32);
            else if (m_convertCase == 2 && k >= 'A' && k <= 'Z')
                k = short(k + 32);
        }
    }
    if (k == 13) {
        // Enter is consumed even when AutoTab is off, so the line edit never sees it.
        if (m_autoTab)
            CtlCommon::SendTab(false);
        return true;
    }
    if (k == 8) {
        // A real Backspace is left to the line edit; one that a handler made out of another key
        // has to be carried out here.
        if (ascii == 8)
            return false;
        m_box->backspace();
        return true;
    }
    if (k < 32)
        return false;  // clipboard and other control keys of the free-text kinds
    // Counts characters, without the selection that the key will replace: at a limit of 10, a text
    // of 10 with 3 selected counts as 7 and accepts the key. The limit in bytes is enforced by
    // cutToBytes.
    if (m_maxLength > 0 && t.size() - m_box->selectedText().size() >= m_maxLength)
        return true;
    if (k == ascii && e->text().size() == 1)
        return false;
    // Reached when a handler or the case conversion changed the character: the new one is inserted
    // here and the original key is dropped.
    m_box->insert(QString(QChar(ushort(k))));
    return true;
}

void HCText::handleKeyUp(QKeyEvent* e)
{
    short code = CtlCommon::VbKeyCode(e);
    short shift = CtlCommon::VbShift(e);
    emit KeyUp(code, shift);
    // The cut waits for the key release, when the character is already in the text and its bytes
    // can be counted.
    if (m_typed)
        cutToBytes();
}

bool HCText::eventFilter(QObject* o, QEvent* ev)
{
    if (o != m_box)
        return QWidget::eventFilter(o, ev);
    switch (ev->type()) {
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(ev);
        // Tab keys bypass the checks and the key signals, leaving focus movement to Qt.
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            return false;
        if (handleKeyDown(e))
            return true;
        int ascii = CtlCommon::VbKeyAscii(e);
        if (ascii != 0)
            return handleKeyPress(e, ascii);
        return false;
    }
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(ev);
        // Auto-repeat sends a release for each repeat; skipping those makes KeyUp fire once, when
        // the key is really let go.
        if (!e->isAutoRepeat() && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab)
            handleKeyUp(e);
        return false;
    }
    case QEvent::InputMethod:
        if (m_keepMode)
            m_savedMode = true;
        CtlCommon::SetHanMode(true, m_box);
        return false;
    case QEvent::FocusIn: {
        auto r = static_cast<QFocusEvent*>(ev)->reason();
        // Coming back from another window or a popup is not a new entry: the selection and the
        // bChanged flag stay as they were.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            gotFocus();
        // The click that brings the focus to a number box must not undo the
        // selection, or what is typed is added to the old figure.
        m_selectOnRelease = r == Qt::MouseFocusReason && m_acceptType == 1;
        return false;
    }
    case QEvent::FocusOut: {
        auto r = static_cast<QFocusEvent*>(ev)->reason();
        // The same two reasons are left out as on entry, so switching windows does not format a
        // half-typed text or bring up a message.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            lostFocus();
        return false;
    }
    case QEvent::MouseButtonRelease:
        // A selection made by dragging is respected; only a plain click selects the whole figure.
        // The flag is cleared below, so later clicks place the caret normally.
        if (m_selectOnRelease && !m_box->hasSelectedText())
            m_box->selectAll();
        m_selectOnRelease = false;
        emit Click();
        return false;
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        return false;
    default:
        return false;
    }
}

void HCText::ReadProperties(const QVariantMap& bag)
{
    auto get = [&](const char* key, const QVariant& def) { return bag.value(QLatin1String(key), def); };
    m_box->setEnabled(get("Enabled", true).toBool());
    SetForeColor(get("ForeColor", qlonglong(CtlCommon::SysColor(8))).toLongLong());
    m_box->setText(get("Text", QString()).toString());
    m_convertCase = get("ConvertCase", 0).toInt();
    SetAcceptType(get("AcceptType", 0).toInt());
    // Assigned directly instead of through SetShowSeparate, so the text is formatted only once, in
    // the number branch below.
    m_showSeparate = get("ShowSeparate", false).toBool();
    SetMaxLength(get("MaxLength", 0).toInt());
    m_box->setAlignment(m_acceptType == 1 ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
    if (m_acceptType == 1) {
        if (m_box->text().isEmpty())
            m_box->setText(QStringLiteral("0"));
        else if (NumText::IsNumber(m_box->text()))
            m_box->setText(NumText::Format(m_box->text(), 0, m_showSeparate));
    }
    SetLocked(get("Locked", false).toBool());
    SetBackColor(get("BackColor", qlonglong(CtlCommon::ColWhite)).toLongLong());
    // Must follow the text writes above, because each of them can set the flag through
    // onInnerChange.
    m_bChanged = get("bChanged", false).toBool();
    SetIMEMode(get("IMEMode", 0).toInt());
    short dp = short(get("DecPlace", 0).toInt());
    // Negative places become 0 without the message SetDecPlace would show.
    m_decPlace = dp < 0 ? 0 : dp;
    SetPasswordChar(get("PasswordChar", QString()).toString());
    m_autoTab = get("AutoTab", true).toBool();
    m_appearance = short(get("Appearance", 1).toInt());
    if (bag.contains(QStringLiteral("Font")))
        m_box->setFont(bag.value(QStringLiteral("Font")).value<QFont>());
    m_focusEffect = get("FocusEffect", false).toBool();
    m_focusEffectParam = get("FocusEffectParam", qlonglong(CtlCommon::ColFocusDefault)).toLongLong();
    m_borderStyle = short(get("BorderStyle", 1).toInt());
    m_topMagin = get("TopMagin", 0).toLongLong();
    m_edgeWidth = short(get("EdgeWidth", 1).toInt());
    m_edgeColor = get("EdgeColor", 16777215.0).toDouble();
    m_edgeFocus = get("EdgeFocus", false).toBool();
    m_edgeFocusColor = get("EdgeFocusColor", 16777215.0).toDouble();
    m_curEdgeWidth = m_edgeWidth;
    m_box->setFrame(m_borderStyle != 0);
    layoutBox();
}

QVariantMap HCText::WriteProperties() const
{
    QVariantMap m;
    // The defaults here must match those in ReadProperties: a value left out on saving comes back
    // as the default used there.
    auto put = [&](const char* key, const QVariant& v, const QVariant& def) {
        if (v != def)
            m.insert(QLatin1String(key), v);
    };
    put("Enabled", m_box->isEnabled(), true);
    put("ForeColor", qlonglong(m_foreColor), qlonglong(CtlCommon::SysColor(8)));
    put("Text", m_box->text(), QString());
    put("ConvertCase", m_convertCase, 0);
    put("AcceptType", m_acceptType, 0);
    put("ShowSeparate", m_showSeparate, false);
    put("MaxLength", m_maxLength, 0);
    put("Locked", m_box->isReadOnly(), false);
    put("BackColor", qlonglong(m_backColor), qlonglong(CtlCommon::ColWhite));
    put("bChanged", m_bChanged, false);
    put("IMEMode", m_imeMode, 0);
    put("DecPlace", int(m_decPlace), 0);
    put("PasswordChar", m_passwordChar, QString());
    put("AutoTab", m_autoTab, true);
    put("Appearance", int(m_appearance), 1);
    put("FocusEffect", m_focusEffect, false);
    put("FocusEffectParam", qlonglong(m_focusEffectParam), qlonglong(CtlCommon::ColFocusDefault));
    put("BorderStyle", int(m_borderStyle), 1);
    put("TopMagin", qlonglong(m_topMagin), qlonglong(0));
    put("EdgeWidth", int(m_edgeWidth), 1);
    put("EdgeColor", m_edgeColor, 16777215.0);
    put("EdgeFocus", m_edgeFocus, false);
    put("EdgeFocusColor", m_edgeFocusColor, 16777215.0);
    return m;
}
