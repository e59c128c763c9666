/*
 * Shows a code list that doubles as a picker. SetFormMode stores the caller and the table, then
 * loads; a one-row list, Enter, or a click under the edit lock leads to PickCode. That writes the
 * active row's code to the caller's property and closes the window.
 */
#include "ui/grid/frmCommSprEdit2.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>

frmCommSprEdit2::frmCommSprEdit2() : CommSprEditBase(QStringLiteral("frmCommSprEdit2"), true) {}

void frmCommSprEdit2::SetFormMode(QWidget* Frm, const QString& sTitle, const QString& sTblName,
                                  const QString& sFld_Code, const QString& sFld_Name, const QString& sFilter)
{
    // Set before the load, because a one-row list is picked during it and PickCode needs the
    // caller.
    m_frmCaller = Frm;
    SetCaption(sTitle);
    m_sTblName = sTblName;
    m_sFldCode = sFld_Code;
    m_sFldName = sFld_Name;
    m_sFilter = sFilter;
    Refresh_Sheet();
}

void frmCommSprEdit2::afterLoad()
{
    if (spList->MaxRows() == 1) PickCode();
}

void frmCommSprEdit2::PickCode()
{
    const int code = RowCode(spList->ActiveRow());
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("그룹이 선택되지 않았습니다."));
        return;
    }
    // The QPointer is null once the caller is destroyed; the window then closes without reporting
    // a code.
    if (m_frmCaller) m_frmCaller->setProperty("g_iGCode", code);
    Unload();
}

void frmCommSprEdit2::gridClick(int col, int row)
{
    if (chkEditLock->isChecked()) PickCode();
}

void frmCommSprEdit2::gridEnter() { PickCode(); }
