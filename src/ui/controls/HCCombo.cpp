/*
 * Wraps a QComboBox and keeps a code for each item in m_codes, at the same position as the item. A
 * change of the selected index copies the matching code into m_text2 and then emits Click, so a
 * handler reads the new code. One event filter on the combo and on its list view turns keys into
 * the control's own signals and focus moves, and handles colouring and dropping the list on focus.
 * An application-wide record of the last focused widget tells a move between fields from a window
 * being activated.
 */
#include "ui/controls/HCCombo.h"
#include "ui/controls/CtlCommon.h"

#include "core/db/modDBMS_comn.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbError.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>

namespace {
// The widget that had the focus before the present one: at a focus-in the
// application has not yet told of the change.
QPointer<QWidget>& lastFocus()
{
    // The QPointer turns null when the widget is destroyed, so a closed field is not mistaken for
    // the previous focus.
    static QPointer<QWidget> now;
    return now;
}

void trackFocus()
{
    static bool on = false;
    // One connection serves all combos. Without an application object the flag stays false, so a
    // later combo tries again.
    if (on || !qApp)
        return;
    on = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { lastFocus() = now; });
}

// The window a control lives in: its work-area frame or its top-level window.
QWidget* windowOf(QWidget* w)
{
    // A work-area frame is a child widget, not a window; testing isWindow() alone would walk on to
    // the main window and treat all frames inside it as one.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p))
            return p;
    return nullptr;
}

// The focus came from another field of the same window (Tab, Enter, a
// click, the window's own code), not with the window opening or coming
// to the front.
bool cameFromTheSameWindow(QWidget* to)
{
    QWidget* from = lastFocus();
    QWidget* win = windowOf(to);
    // A null "from" means that no widget had the focus before, as after a return from another
    // application. Focus held by the window itself does not count as a field either.
    if (!from || from == to || !win || from == win || !win->isAncestorOf(from))
        return false;
    // The content widget of a work-area frame stands for the window as well, not for a field in
    // it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(win); sub && from == sub->widget())
        return false;
    return true;
}
}

HCCombo::HCCombo(QWidget* parent) : QWidget(parent), m_cmb(new QComboBox(this))
{
    m_backColor = CtlCommon::SysColor(5);
    m_cmb->setEditable(false);
    m_view = m_cmb->view();
    m_cmb->installEventFilter(this);
    // While the list is down the keys go to the view, so the combo's own filter would not see
    // them.
    m_view->installEventFilter(this);
    setFocusProxy(m_cmb);
    setFocusPolicy(Qt::StrongFocus);
    trackFocus();
    connect(m_cmb, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_text2 = i >= 0 ? m_codes.value(i) : QString();
        emit Click();
    });
    resize(120, m_cmb->sizeHint().height());
}

void HCCombo::AddItem(const QString& Item, int Index, const QString& Item2)
{
    // An index below 0 or beyond the end appends; an index equal to the count does the same.
    int at = (Index < 0 || Index > m_cmb->count()) ? m_cmb->count() : Index;
    const QSignalBlocker block(m_cmb);  // adding to an empty list must not select it
    int before = m_cmb->currentIndex();
    m_cmb->insertItem(at, Item);
    // Keeps the same item selected after the insertion: with item 2 selected, inserting at 1 moves
    // the index to 3, inserting at 4 leaves it at 2. The signals are blocked, so no Click results.
    m_cmb->setCurrentIndex(before < 0 ? -1 : (at <= before ? before + 1 : before));
    static const QRegularExpression num(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
    long data = 0;
    // Only a whole number becomes item data: " 007 " gives 7, while "A1", an empty code or
    // 3000000000 gives 0. The code text itself is stored unchanged.
    if (num.match(Item2).hasMatch()) {
        bool ok = false;
        qlonglong v = Item2.trimmed().toLongLong(&ok);
        if (ok && v >= -2147483647LL && v <= 2147483647LL)
            data = long(v);
    }
    m_cmb->setItemData(at, qlonglong(data));
    // Must use the same position as insertItem, or every later item would be paired with the wrong
    // code.
    m_codes.insert(at, Item2);
    m_newIndex = at;
}

void HCCombo::Clear()
{
    // If an item was selected, this moves the index to -1 and emits Click while m_codes is still
    // filled; Text2 is already empty by then.
    m_cmb->clear();
    m_codes.clear();
    m_text2.clear();
    m_newIndex = -1;
}

void HCCombo::SetListIndex(int i)
{
    if (i < -1 || i >= m_cmb->count())
        throw VbError(380, QStringLiteral("HCCombo"), QStringLiteral("Invalid property value"));
    // The combo sends no currentIndexChanged for an unchanged index, so this branch repeats what
    // the constructor's handler does.
    if (i == m_cmb->currentIndex()) {
        // Selecting the same item again still brings its code back.
        m_text2 = i >= 0 ? m_codes.value(i) : QString();
        emit Click();
        return;
    }
    m_cmb->setCurrentIndex(i);
}

void HCCombo::SetText(const QString& s)
{
    // Takes the first item with exactly this text; an unknown text leaves the selection alone and
    // raises nothing.
    int i = m_cmb->findText(s, Qt::MatchExactly);
    if (i >= 0)
        SetListIndex(i);
}

void HCCombo::SetList2(int i, const QString& s)
{
    // An index outside the list is ignored. Text2 is not refreshed here, even for the selected
    // item; selecting it again does that.
    if (i >= 0 && i < m_codes.size())
        m_codes[i] = s;
}

long HCCombo::ItemData(int i) const
{
    if (i == -2)
        i = m_cmb->currentIndex();
    if (i < 0 || i >= m_cmb->count())
        throw VbError(381, QStringLiteral("HCCombo"), QStringLiteral("Invalid property array index"));
    return long(m_cmb->itemData(i).toLongLong());
}

void HCCombo::SetItemData(int i, long v)
{
    if (i < 0 || i >= m_cmb->count())
        throw VbError(381, QStringLiteral("HCCombo"), QStringLiteral("Invalid property array index"));
    m_cmb->setItemData(i, qlonglong(v));
}

int HCCombo::FindItemData(long nItem) const
{
    // Items without a numeric code hold 0, so a search for 0 stops at the first of them.
    for (int i = 0; i < m_cmb->count(); ++i)
        if (long(m_cmb->itemData(i).toLongLong()) == nItem)
            return i;
    return -1;
}

int HCCombo::FindCODE(const QString& code, bool bMoveListidx)
{
    // The first of equal codes wins, and -1 means none. Moving goes through SetListIndex, so Click
    // is emitted even if the item was already selected.
    int i = int(m_codes.indexOf(code));
    if (i >= 0 && bMoveListidx)
        SetListIndex(i);
    return i;
}

void HCCombo::SetListSize(long TwipWidth, long TwipHeight)
{
    try {
        int w = int(TwipWidth / CtlCommon::TwipsPerPixel);
        int h = int(TwipHeight / CtlCommon::TwipsPerPixel);
        // The error is caught below and reported there; the caller gets no exception and the
        // former sizes stay.
        if (w < 0 || h < 0)
            throw VbError(380, QStringLiteral("HCCombo"), QStringLiteral("Invalid property value"));
        m_droppedWidth = w;
        m_droppedHeight = h;
        QAbstractItemView* v = m_cmb->view();
        v->setMinimumWidth(w);
        int row = qMax(1, v->sizeHintForRow(0) > 0 ? v->sizeHintForRow(0)
                                                   : m_cmb->fontMetrics().height() + 2);
        // The requested height includes the closed combo, so that is taken off first: 133 with a
        // combo of 23 and rows of 20 leaves 110, hence 5 rows. At least one row stays visible.
        m_cmb->setMaxVisibleItems(qMax(1, (h - m_cmb->height()) / row));
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("SetListSize"), ErrObjKind::UserControl,
                          QStringLiteral("HCCombo"));
    }
}

void HCCombo::SetBackColor(long c)
{
    m_backColor = c;
    paintList(c);
}

// Leaves m_backColor alone, so painting the focus colour on entry does not change what BackColor()
// returns.
void HCCombo::paintList(long c)
{
    QPalette pal = m_cmb->palette();
    pal.setColor(QPalette::Base, CtlCommon::ToQColor(c));
    pal.setColor(QPalette::Button, CtlCommon::ToQColor(c));
    m_cmb->setPalette(pal);
}

void HCCombo::resizeEvent(QResizeEvent*)
{
    m_cmb->setGeometry(0, 0, width(), m_cmb->sizeHint().height());
    // The height follows the combo whatever the caller asks for. The nested resize ends the loop,
    // as the heights then agree.
    if (height() != m_cmb->height())
        resize(width(), m_cmb->height());
}

bool HCCombo::keyDown(QKeyEvent* e)
{
    short code = CtlCommon::VbKeyCode(e);
    short shift = CtlCommon::VbShift(e);
    // Handlers receive the code by reference: setting it to 0 swallows the key, and another value
    // is what the AutoTab tests below see.
    emit KeyDown(code, shift);
    if (code == 0)
        return true;
    if (m_autoTab) {
        if (code == 13 || code == 39) {
            // Closes the list before the focus moves. Enter and Right go forward, Left goes back.
            m_cmb->hidePopup();
            CtlCommon::SendTab(false);
            return true;
        }
        if (code == 37) {
            m_cmb->hidePopup();
            CtlCommon::SendTab(true);
            return true;
        }
    }
    int ascii = CtlCommon::VbKeyAscii(e);
    // Enter sends no KeyPress. A handler cancels the key by setting the character to 0.
    if (ascii != 0 && ascii != 13) {
        short k = short(ascii);
        emit KeyPress(k);
        if (k == 0)
            return true;
    }
    return false;
}

bool HCCombo::eventFilter(QObject* o, QEvent* ev)
{
    const bool inView = o == m_view;
    if (o != m_cmb && !inView)
        return QWidget::eventFilter(o, ev);
    switch (ev->type()) {
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(ev);
        // Tab keeps Qt's own focus movement and is left out of the KeyDown signal.
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            return false;
        if (keyDown(e))
            return true;
        if (inView && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
            // The arrows move the selection itself while the list is down.
            int i = m_cmb->currentIndex() + (e->key() == Qt::Key_Down ? 1 : -1);
            // Each step emits Click through the index change; at either end of the list the key is
            // swallowed without a move.
            if (i >= 0 && i < m_cmb->count()) {
                m_cmb->setCurrentIndex(i);
                m_cmb->view()->setCurrentIndex(m_cmb->model()->index(i, 0));
            }
            return true;
        }
        // Reached with AutoTab off; otherwise keyDown has already taken Enter.
        if (inView && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            m_cmb->hidePopup();
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        if (inView)
            return false;
        auto* e = static_cast<QKeyEvent*>(ev);
        short code = CtlCommon::VbKeyCode(e);
        short shift = CtlCommon::VbShift(e);
        emit KeyUp(code, shift);
        return false;
    }
    case QEvent::FocusIn: {
        if (inView)
            return false;
        auto r = static_cast<QFocusEvent*>(ev)->reason();
        // The window regaining activation, or a popup closing, is no entry into the field, so
        // neither colour nor list reacts. FocusOut applies the same test.
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            return false;
        if (m_focusEffect)
            paintList(m_focusEffectParam);
        // The list drops when the focus moves in from another field, not
        // when a window opening or coming to the front hands it the focus:
        // it was left open by itself over the window.
        if (m_autoShowItem && cameFromTheSameWindow(m_cmb))
            m_cmb->showPopup();
        return false;
    }
    case QEvent::FocusOut: {
        if (inView)
            return false;
        auto r = static_cast<QFocusEvent*>(ev)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            return false;
        if (m_focusEffect) {
            m_backColor = CtlCommon::ColWhite;
            paintList(CtlCommon::ColWhite);
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        return false;
    default:
        return false;
    }
}

namespace modDBMS_comn {
void FillFindModeCombo(HCCombo* cmb, short nIndex)
{
    cmb->Clear();
    for (const QString& item : FindModeItems())
        cmb->AddItem(item);
    // An index outside the items becomes -1, no selection, since SetListIndex would raise error
    // 380 for it.
    cmb->SetListIndex(nIndex >= 0 && nIndex < cmb->ListCount() ? nIndex : -1);
    cmb->SetListSize(2500, 2000);
}

void FillFindModeCombo(QComboBox* cmb, short nIndex)
{
    cmb->clear();
    cmb->addItems(FindModeItems());
    cmb->setCurrentIndex(nIndex >= 0 && nIndex < cmb->count() ? nIndex : -1);
    // The dropped-down list: 2500 twips wide, 2000 twips high.
    cmb->view()->setMinimumWidth(2500 / 15);
    // 2000 / 15 is 133 pixels; a font height of 16 gives rows of 20 and so 6 visible items.
    cmb->setMaxVisibleItems(qMax(1, (2000 / 15) / qMax(1, cmb->fontMetrics().height() + 4)));
}
}
