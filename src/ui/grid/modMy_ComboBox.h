#pragma once
// Combo boxes filled from code tables of the database, selected by code.
#include <QString>

class QComboBox;

namespace modMy_ComboBox {
// The system's own code combo, or anything with ListIndex() and ItemData(i).
template <class Combo>
long GetHCmbItemData(const Combo& cmb, long defaultValue)
{
    const int i = cmb.ListIndex();
    return i < 0 ? defaultValue : long(cmb.ItemData(i));
}
void SetCmbItemData(QComboBox* cmb, long code);
// table, name column, condition and order are fixed SQL written by the
// calling window, never user input. fixedItems: ";"-separated items that
// come first, with item data 0.
void FillTableCombo(QComboBox* cmb, const QString& table, const QString& nameCol, bool addAll = false,
                    const QString& condition = {}, const QString& order = {}, const QString& fixedItems = {},
                    bool tallList = false);
void SetCmbText(QComboBox* cmb, const QString& text);
}
