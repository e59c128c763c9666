/*
 * Joins a name edit, a code label and an optional "+" button into one lookup field; m_findType
 * picks the search behind it. Keys typed in the name edit pass through eventFilter, which offers
 * them to the host by signal and starts ProcFind on Enter, while FindName goes from a known code
 * to its name. A non-empty code label marks a found record, and the textChanged handler empties
 * it, so code that fills both sets the name first and the code last.
 */
#include "ui/controls/ucFindBox.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/FrmMultiSelect.h"
#include "ui/controls/modMain_sel.h"

#include "core/util/VbVal.h"
#include "core/db/modMain_SQL.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/modMsgBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace {
long fieldNum(const QStringList& f, int i) { return long(VbVal(f.value(i))); }
}

ucFindBox::ucFindBox(QWidget* parent)
    : QWidget(parent), m_code(new QLabel(this)), m_name(new QLineEdit(this)),
      m_multi(new QPushButton(QStringLiteral("+"), this))
{
    m_backColor = CtlCommon::SysColor(5);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_code->setObjectName(QStringLiteral("pnlCCode"));
    m_code->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_code->setAlignment(Qt::AlignCenter);
    m_code->installEventFilter(this);
    m_name->setObjectName(QStringLiteral("txtName"));
    m_name->installEventFilter(this);
    m_multi->setObjectName(QStringLiteral("btnMultiSel"));
    m_multi->setFocusPolicy(Qt::NoFocus);
    m_multi->setVisible(false);
    connect(m_multi, &QPushButton::clicked, this, &ucFindBox::MultiSelect);
    // setText fires textChanged as well as typing does, but only when the text really differs.
    // isVisibleTo(this) asks whether the edit is hidden inside the box, so a box whose window is
    // not shown yet still reacts.
    connect(m_name, &QLineEdit::textChanged, this, [this] {
        if (m_name->isVisibleTo(this)) {
            m_code->clear();
            raiseAfterFind(false);
        }
    });
    setFocusProxy(m_name);
    setFocusPolicy(Qt::StrongFocus);
    m_keepMode = CtlCommon::KeepImeModeWanted();
    // The first FocusIn reads the input mode instead of restoring it, because m_savedMode has no
    // real value before that.
    m_firstFocus = m_keepMode;
    resize(200, 22);
}

void ucFindBox::raiseAfterFind(bool v)
{
    bool s = v;
    emit AfterFind(s);
}

void ucFindBox::SetEnabled(bool on)
{
    m_name->setEnabled(on);
    SetBackColor(on ? CtlCommon::ColWhite : CtlCommon::ColDisabled);
}

void ucFindBox::SetIMEMode(short m)
{
    m_imeMode = m;
    CtlCommon::ApplyImeMode(m_name, m);
}

void ucFindBox::SetCodeShow(bool on)
{
    m_codeShow = on;
    if (m_name->isVisibleTo(this)) {
        m_code->setVisible(on);
        layoutParts();
    }
}

void ucFindBox::SetBackColor(long c)
{
    m_backColor = c;
    QPalette pal = m_name->palette();
    pal.setColor(QPalette::Base, CtlCommon::ToQColor(c));
    m_name->setPalette(pal);
}

void ucFindBox::SetUseMultiSelect(bool on)
{
    m_useMulti = on;
    m_multi->setVisible(on);
    layoutParts();
}

void ucFindBox::layoutParts()
{
    const int W = width(), H = height();
    // The code shows whole (a customer's is up to 8 characters), the name takes the rest.
    const QString code = m_code->text().isEmpty() ? QStringLiteral("C0000000") : m_code->text();
    // The code gets at least 40 pixels or a quarter of the box, but not more than half, and the
    // half wins: a box 200 wide gives it 50 to 100, a box 60 wide gives it 30. An empty label is
    // measured by the sample text above.
    const int codeW = qMin(W / 2, qMax(qMax(40, W / 4), m_code->fontMetrics().horizontalAdvance(code) + 2 * m_code->frameWidth() + 6));
    const int gap = CtlCommon::Px(50);
    if (m_codeShow) {
        m_code->setGeometry(0, 0, codeW, H);
        m_name->setGeometry(codeW + gap, 0, W - codeW - gap, H);
    } else {
        m_name->setGeometry(0, 0, W, H);
    }
    const int bw = H - 4;
    m_multi->setGeometry(W - bw - CtlCommon::Px(30), 2, bw, H - 4);
}

void ucFindBox::resizeEvent(QResizeEvent*) { layoutParts(); }

QSize ucFindBox::sizeHint() const { return QSize(160, m_name->sizeHint().height()); }

QSize ucFindBox::minimumSizeHint() const { return QSize(60, m_name->minimumSizeHint().height()); }

QString ucFindBox::KindWord() const
{
    switch (m_findType) {
    case 0: return QStringLiteral("거래처");
    case 1: return QStringLiteral("상품");
    case 2: return QStringLiteral("담당자");
    case 5: return QStringLiteral("운행차량");
    case 6: return QStringLiteral("현장");
    default: return {};
    }
}

void ucFindBox::ProcFind()
{
    if (!m_code->text().isEmpty()) {
        if (m_autoTab)
            CtlCommon::SendTab(false);
        return;
    }
    const QString word = m_name->text();
    QString code, name;
    // Each search returns the name and fills code by reference; the empty code, not the name,
    // tells that nothing was picked.
    switch (m_findType) {
    case 0: name = modMain_sel::SelCust(word, code, m_filterVal, nullptr, 2, m_bAddNew); break;
    case 1: name = modMain_sel::SelProd(word, code, nullptr, 2, m_bAddNew, false, m_filterVal); break;
    case 2: name = modMain_sel::SelLUser(word, code, nullptr, 2, m_bAddNew); break;
    case 5: name = modMain_sel::SelDCar(word, code, nullptr, 2, false, QString()); break;
    case 6: name = modMain_sel::SelConst(word, code, nullptr, 2, m_bAddNew, m_filterVal); break;
    default:
        modMsgBox::ShowBox(QStringLiteral("fixme"), QString(), modMsgBox::StyleOkOnly);
        break;
    }
    if (code.isEmpty()) {
        raiseAfterFind(false);
        if (m_name->isVisible())
            m_name->setFocus();
        return;
    }
    // If the found name differs from the typed word, this line clears the code and raises
    // AfterFind(false) through textChanged. Finding "bolt M8" from "bol" therefore gives the host
    // False, then True, and the code must be written after the name or it would be lost.
    m_name->setText(name);
    // A name longer than the box reads from its start, not its end.
    m_name->setCursorPosition(0);
    m_code->setText(code);
    layoutParts();
    raiseAfterFind(true);
    // A host that moved the focus on itself (to its line grid) is not
    // tabbed on from there.
    if (m_autoTab && m_name->hasFocus())
        CtlCommon::SendTab(false);
}

void ucFindBox::FindName(const QString& CCode, const QString& sParam)
{
    // Fills the box from a known code. No True is raised here, though a changed name can raise
    // False through textChanged. sParam matters to kind 0 alone, and there only by being empty or
    // not.
    if (!CCode.isEmpty()) {
        QString name;
        bool known = true;
        try {
            switch (m_findType) {
            case 0: name = modMain_SQL::GetCustName(CCode, sParam.isEmpty()); break;
            case 1: name = modMain_SQL::GetName_Prod(CCode, true); break;
            case 2: name = modMain_SQL::GetLUserName(CCode); break;
            case 5: name = modMain_SQL::GetDCarNo(CCode); break;
            case 6: name = modMain_SQL::GetConstName(CCode); break;
            default: known = false; break;
            }
        } catch (const VbError&) {
            // A failed lookup leaves the name blank, yet the code is still written below, so the
            // host reads back what it set.
            name.clear();
        }
        if (known) {
            m_name->setText(name);
            m_name->setCursorPosition(0);
        } else
            modMsgBox::ShowBox(QStringLiteral("fixme"), QString(), modMsgBox::StyleOkOnly);
    } else {
        m_name->clear();
    }
    m_code->setText(CCode);
    layoutParts();
}

QString ucFindBox::GetSQL() const
{
    // The codes are already quoted: one gives " = 'a'", two give " IN ('a','b')", and the caller
    // puts the column in front. Without a selection the result is empty, so the caller has to
    // leave out the whole condition.
    if (m_selCount == 1)
        return QStringLiteral(" = ") + m_selCodes;
    if (m_selCount >= 2)
        return QStringLiteral(" IN (") + m_selCodes + QStringLiteral(")");
    return {};
}

QStringList ucFindBox::SelectedCodes() const
{
    // The selection keeps its codes quoted and escaped for a statement:
    // 'a','b' with '' for a quote and \\ for a backslash.
    QStringList out;
    if (m_selCount <= 0)
        return out;
    // Walks the text with one flag for inside or outside quotes; commas outside are skipped. From
    // 'a','it''s' the first closing quote stores a, the doubled quote adds a single ' and reading
    // goes on, and the last quote stores it's.
    QString cur;
    bool in = false;
    for (qsizetype i = 0; i < m_selCodes.size(); ++i) {
        const QChar ch = m_selCodes.at(i);
        if (!in) {
            if (ch == QLatin1Char('\''))
                in = true;
            continue;
        }
        // Tested before the quote, so that a quote after a backslash is taken as text and does not
        // end the code.
        if (ch == QLatin1Char('\\') && i + 1 < m_selCodes.size()) {
            cur += m_selCodes.at(++i);
        } else if (ch == QLatin1Char('\'')) {
            if (i + 1 < m_selCodes.size() && m_selCodes.at(i + 1) == QLatin1Char('\'')) {
                cur += ch;
                ++i;
            } else {
                out << cur;
                cur.clear();
                in = false;
            }
        } else {
            cur += ch;
        }
    }
    return out;
}

QString ucFindBox::MultiSelectQuery() const
{
    if (m_findType != 0)
        return {};
    QString q = QStringLiteral(
        "SELECT c.code AS 코드, g.name AS 그룹, compalias AS 약칭, compname AS 상호, c.bigo AS 비고"
        " FROM customer AS c, custgroup AS g WHERE c.gcode = g.code AND c.hidden = 0");
    long site = 0;
    // The filter is read as three numbers split by QChar(0): side, make and site. The default "0"
    // gives side 0 and adds (c.part = 2 OR c.part = 0), while an empty filter adds no part
    // condition at all.
    if (!m_filterVal.isEmpty()) {
        const QStringList f = m_filterVal.split(QChar(0));
        const long side = fieldNum(f, 0);
        if (side == 2)
            q += QStringLiteral(" AND c.part <= 2");
        else if (side > 2)
            q += QStringLiteral(" AND c.part = %1").arg(side);
        else
            q += QStringLiteral(" AND (c.part = 2 OR c.part = %1)").arg(side);
        const long make = fieldNum(f, 1);
        if (make > 0)
            q += QStringLiteral(" AND c.maketype = %1").arg(make);
        site = fieldNum(f, 2);
    }
    if (site == 0)
        site = modMain::CurSiteCode;
    q += QStringLiteral(" AND c.ocode = %1").arg(site);
    q += QStringLiteral(" ORDER BY g.name, c.gcode, c.compalias, c.code");
    return q;
}

void ucFindBox::MultiSelect()
{
    QPointer<FrmMultiSelect> dlg = new FrmMultiSelect(this);
    dlg->SetCaption(KindWord() + QLatin1Char(' ') + dlg->Caption());
    dlg->Refresh_Sheet(QString::number(m_findType), MultiSelectQuery(), m_selCodes, 4);
    dlg->ShowModal(window());
    // The dialog can be destroyed while its modal loop runs, and QPointer then turns null. The
    // answer is read before Unload for the same reason.
    if (!dlg)
        return;
    SetMultiSelection(dlg->m_sSelCodes, dlg->m_nSelCount, dlg->m_sSelName);
    dlg->Unload();
}

void ucFindBox::SetMultiSelection(const QString& codes, long count, const QString& name)
{
    // Stored before the name is touched: the text change below can raise AfterFind(false), and a
    // host that calls GetSQL from there has to see the new selection.
    m_selCodes = codes;
    m_selCount = count;
    QFont f = m_multi->font();
    if (count > 0) {
        m_name->setText(name);
        m_name->setCursorPosition(0);
        f.setBold(true);
        m_multi->setStyleSheet(QStringLiteral("background-color: rgb(0,192,0);"));
        SetBackColor(CtlCommon::Rgb(128, 255, 128));
    } else {
        m_name->clear();
        f.setBold(false);
        m_multi->setStyleSheet(QString());
        SetBackColor(CtlCommon::SysColor(5));
    }
    m_multi->setFont(f);
}

void ucFindBox::CopyCodeToClipboard()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    if (modMsgBox::MsgYesNo(QStringLiteral("코드 [") + code +
                                QStringLiteral("]을(를) 클립보드로 복사하시겠습니까?"),
                            QString(), true) == modMsgBox::AnsYes) {
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(code);
    }
}

bool ucFindBox::eventFilter(QObject* o, QEvent* ev)
{
    if (o == m_code && ev->type() == QEvent::MouseButtonRelease) {
        CopyCodeToClipboard();
        return true;
    }
    if (o != m_name)
        return QWidget::eventFilter(o, ev);
    switch (ev->type()) {
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(ev);
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            return false;
        short code = CtlCommon::VbKeyCode(e);
        short shift = CtlCommon::VbShift(e);
        const short before = code;
        // The host may rewrite the code. Zeroing 13 skips ProcFind, and the later test on before
        // still swallows that Enter; turning another key into 13 starts the search.
        emit KeyDown(code, shift);
        if (code == 38 && m_autoTab)
            CtlCommon::SendTab(true);
        else if (code == 40 && m_autoTab)
            CtlCommon::SendTab(false);
        else if (code == 13) {
            ProcFind();
            return true;
        }
        int ascii = CtlCommon::VbKeyAscii(e);
        // A key without a character is swallowed only if the host zeroed its code; keys with a
        // character are decided by KeyPress below.
        if (ascii == 0)
            return code == 0 && before != 0;
        if (before == 13)
            return true;  // Enter cancelled by the host
        short k = short(ascii);
        emit KeyPress(k);
        if (k == 0)
            return true;
        // A replaced character is inserted by hand and the original swallowed: if the host turns
        // 97 into 65, A goes in and a does not. A replacement below 32 other than 0 lets the
        // original key through.
        if (k != ascii && k >= 32) {
            m_name->insert(QString(QChar(ushort(k))));
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(ev);
        short code = CtlCommon::VbKeyCode(e);
        short shift = CtlCommon::VbShift(e);
        emit KeyUp(code, shift);
        return false;
    }
    case QEvent::InputMethod:
        if (m_keepMode)
            m_savedMode = true;
        CtlCommon::SetHanMode(true, m_name);
        return false;
    case QEvent::FocusIn: {
        auto r = static_cast<QFocusEvent*>(ev)->reason();
        // Coming back from another window or a popup is no new entry, so the selection and the
        // input mode stay as they were.
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            return false;
        m_name->setSelection(0, int(m_name->text().size()));
        if (m_keepMode) {
            if (m_firstFocus) {
                m_savedMode = CtlCommon::GetHanEngMode(m_name);
                m_firstFocus = false;
            } else if (CtlCommon::GetHanEngMode(m_name) != m_savedMode) {
                CtlCommon::SetHanMode(m_savedMode, m_name);
            }
        }
        return false;
    }
    case QEvent::FocusOut: {
        // The keys moved on (after a pick too): the name from its start.
        auto r = static_cast<QFocusEvent*>(ev)->reason();
        // A menu key or another window taking the focus for a while is no move.
        const QWidget* next = QApplication::focusWidget();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && next && next->window() == m_name->window())
            m_name->setCursorPosition(0);
        return false;
    }
    default:
        return false;
    }
}
