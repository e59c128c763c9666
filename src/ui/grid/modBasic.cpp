/*
 * Gives windows stateless helpers for focus movement, form look-up, combo boxes and fixed code
 * names. The combo functions build on each other: ItemData is the bounds-checked reader,
 * FindCmbItemData searches with it, and GetCmbItemDataText turns the hit into text. Misses come
 * back as -1, 0 or an empty string rather than as errors, so callers must know which one applies.
 */
#include "ui/grid/modBasic.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace modBasic {

void KeyToTab(int keyCode)
{
    bool back;
    if (keyCode == 13 || keyCode == 39) back = false;
    else if (keyCode == 37) back = true;
    else return;
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    // The key goes straight to the focused widget. sendEvent returns after it has been handled, so
    // the event can live on the stack.
    QKeyEvent e(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                back ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

bool IsCtlArray(const QWidget* ctl)
{
    if (!ctl) return false;
    if (auto* sp = qobject_cast<const fpSpread*>(ctl)) return sp->Index() >= 0;
    QVariant v = ctl->property("Index");
    // Other controls carry their array position in a property "Index"; a missing property means
    // the control is no array element.
    return v.isValid() && v.toInt() >= 0;
}

bool IsFormLoaded(const QString& formName)
{
    // The main window is compared separately, by object name and without regard to case.
    if (FormRegistry::Find(formName)) return true;
    QWidget* main = FormRegistry::MainWindow();
    return main && main->objectName().compare(formName, Qt::CaseInsensitive) == 0;
}

void SetUserPanelStyle(QWidget* panel)
{
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("background-color: rgb(155, 196, 250); color: white;"));
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(16);
    f.setBold(true);
    panel->setFont(f);
}

QString MakeNameNorm(const QString& name, const QVariant& standard)
{
    if (standard.isNull() || !standard.isValid() || standard.toString().isEmpty()) return name;
    // "Box" with standard "10kg" gives "Box(10kg)"; a null, invalid or empty standard leaves the
    // bare name.
    return name + QLatin1Char('(') + standard.toString() + QLatin1Char(')');
}

void CmbShowList(bool close)
{
    auto* c = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!c) return;
    if (close) c->hidePopup();
    else c->showPopup();
}

long ItemData(const QComboBox* cmb, int index)
{
    // 0 stands both for a bad index and for an item without data, so a real code of 0 cannot be
    // told from either.
    if (!cmb || index < 0 || index >= cmb->count()) return 0;
    return long(cmb->itemData(index).toLongLong());
}

void AddItem(QComboBox* cmb, const QString& text, long itemData)
{
    cmb->addItem(text, qlonglong(itemData));
}

int FindCmbText(QComboBox* cmb, const QString& text, bool select)
{
    // Cleared first, so a failed or empty search leaves nothing selected. FindCmbItemData differs:
    // on a miss it keeps the old selection.
    if (select) cmb->setCurrentIndex(-1);
    if (text.isEmpty()) return -1;
    for (int i = 0; i < cmb->count(); ++i) {
        // A case-sensitive prefix match where the first hit wins: searching "AB" in the items
        // "ABC", "AB" returns 0.
        if (cmb->itemText(i).startsWith(text)) {
            if (select) cmb->setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

int FindCmbItemData(QComboBox* cmb, long code, bool select)
{
    for (int i = 0; i < cmb->count(); ++i) {
        if (ItemData(cmb, i) == code) {
            if (select) cmb->setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

QString GetCmbItemDataText(QComboBox* cmb, long code, bool select)
{
    int i = FindCmbItemData(cmb, code, select);
    return i < 0 ? QString() : cmb->itemText(i);
}

long GetCmbItemData(const QComboBox* cmb, long defaultValue)
{
    int i = cmb->currentIndex();
    // The default covers an empty selection; a selected item without data yields 0, not the
    // default.
    return i < 0 ? defaultValue : ItemData(cmb, i);
}

long GetMarketTypeCode(const QString& text)
{
    if (text == QStringLiteral("마켓")) return 1;
    if (text == QStringLiteral("직거래")) return 2;
    if (text == QStringLiteral("자판기")) return 3;
    return 0;
}

QString GetMarketTypeName(long code)
{
    switch (code) {
    case 1: return QStringLiteral("마켓");
    case 2: return QStringLiteral("직거래");
    case 3: return QStringLiteral("자판기");
    default: return QString();
    }
}

long GetFreightCode(const QString& text)
{
    if (text == QStringLiteral("선불")) return 1;
    if (text == QStringLiteral("착불")) return 2;
    return 0;
}

QString GetFreightName(long code)
{
    switch (code) {
    case 1: return QStringLiteral("선불");
    case 2: return QStringLiteral("착불");
    default: return QString();
    }
}

QString GetPayKindName(long code)
{
    static const char16_t* names[] = {u"현금", u"어음", u"당좌", u"가계", u"카드", u"통장", u"상계", u"수기카드"};
    // Pay kinds count from 1, so code 1 reads names[0]. Order states below count from 0 and index
    // directly.
    if (code < 1 || code > 8) return QString();
    return QString::fromUtf16(names[code - 1]);
}

QString GetOrdStateName(long code)
{
    static const char16_t* names[] = {u"주문", u"완납", u"취소", u"보관", u"연기"};
    // An unknown state gives a visible error word, where the other name tables return an empty
    // string.
    if (code < 0 || code > 4) return QStringLiteral("오류");
    return QString::fromUtf16(names[code]);
}
}
