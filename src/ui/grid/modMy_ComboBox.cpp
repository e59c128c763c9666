/*
 * Fills combo boxes from code tables and selects their entries by code or by text; table entries
 * carry their code as item data, and the fixed ones carry 0.
 */
#include "ui/grid/modMy_ComboBox.h"
#include "core/db/Recordset.h"
#include "core/db/modMySQL_Func.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modComboBox.h"
#include <QComboBox>
#include <cmath>

namespace modMy_ComboBox {

void SetCmbItemData(QComboBox* cmb, long code)
{
    // Cleared first, so the earlier choice is gone before the search starts.
    cmb->setCurrentIndex(-1);
    modBasic::FindCmbItemData(cmb, code, true);
}

void FillTableCombo(QComboBox* cmb, const QString& table, const QString& nameCol, bool addAll,
                    const QString& condition, const QString& order, const QString& fixedItems, bool tallList)
{
    cmb->clear();
    QString sql = QStringLiteral("SELECT ") + nameCol + QStringLiteral(", code FROM ") + table;
    if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
    // The code breaks ties between equal names: order "name" gives "ORDER BY name, code".
    sql += QStringLiteral(" ORDER BY ") + (order.isEmpty() ? QStringLiteral("code") : order + QStringLiteral(", code"));
    if (addAll) modBasic::AddItem(cmb, QStringLiteral("전체"), 0);
    if (!fixedItems.isEmpty())
        for (const QString& item : fixedItems.split(QLatin1Char(';'))) modBasic::AddItem(cmb, item, 0);
    RecordsetPtr rs;
    // On a result of 0 or less the items added above stay in the list, with none selected.
    if (modMySQL_Func::OpenRecordset(rs, sql) <= 0 || !rs) {
        cmb->setCurrentIndex(-1);
        return;
    }
    while (!rs->Eof()) {
        modBasic::AddItem(cmb, rs->Fields(0), long(rs->Fields(1).toLongLong()));
        rs->MoveNext();
    }
    cmb->setCurrentIndex(-1);
    modAdoDB::CloseAdoObject(rs);
    if (tallList && cmb->count() > 20)
        modComboBox::CmbSetSize(cmb, long(std::lround(Twips::Width(cmb))), 6000);
}

void SetCmbText(QComboBox* cmb, const QString& text)
{
    if (cmb->isEditable()) {
        int i = cmb->findText(text);
        if (i >= 0) cmb->setCurrentIndex(i);
        else cmb->setEditText(text);
        return;
    }
    // findText gives -1 for an unknown text, which clears the selection; an editable box takes the
    // text itself instead.
    int i = cmb->findText(text);
    cmb->setCurrentIndex(i);
}
}
