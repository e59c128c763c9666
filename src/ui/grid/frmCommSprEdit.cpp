#include "ui/grid/frmCommSprEdit.h"

frmCommSprEdit::frmCommSprEdit() : CommSprEditBase(QStringLiteral("frmCommSprEdit"), false) {}

void frmCommSprEdit::SetFormMode(const QString& sTitle, const QString& sTblName, const QString& sFld_Code,
                                 const QString& sFld_Name, const QString& sFilter)
{
    SetCaption(sTitle);
    m_sTblName = sTblName;
    m_sFldCode = sFld_Code;
    m_sFldName = sFld_Name;
    m_sFilter = sFilter;
}
