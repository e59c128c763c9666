#pragma once
// Small services of every window: Enter/arrow keys as Tab, control arrays,
// open windows by name, the user panel look, product names with their
// standard (규격), and the combo-box look-ups by text and by item data
// (the item data of a combo item is its Qt::UserRole value, 0 when unset).
#include <QString>
#include <QVariant>

class QComboBox;
class QWidget;

namespace modBasic {
// Enter (13) and Right (39) move to the next field, Left (37) back.
void KeyToTab(int keyCode);
// True for an element of a control array (a control with an Index >= 0).
bool IsCtlArray(const QWidget* ctl);
bool IsFormLoaded(const QString& formName);
void SetUserPanelStyle(QWidget* panel);
QString MakeNameNorm(const QString& name, const QVariant& standard);

// Combo boxes.
void CmbShowList(bool close = false);
long ItemData(const QComboBox* cmb, int index);
void AddItem(QComboBox* cmb, const QString& text, long itemData = 0);
int FindCmbText(QComboBox* cmb, const QString& text, bool select);
int FindCmbItemData(QComboBox* cmb, long code, bool select);
QString GetCmbItemDataText(QComboBox* cmb, long code, bool select);
long GetCmbItemData(const QComboBox* cmb, long defaultValue);

// Fixed code tables.
long GetMarketTypeCode(const QString& text);
QString GetMarketTypeName(long code);
long GetFreightCode(const QString& text);
QString GetFreightName(long code);
QString GetPayKindName(long code);
QString GetOrdStateName(long code);
}
