#include "ui/grid/frmCommSprEdit.h"
#include "ui/grid/fpSpread.h"

frmCommSprEdit::frmCommSprEdit() : CommSprEditBase(QStringLiteral("frmCommSprEdit"), false) {}

void frmCommSprEdit::SetFormMode(const QString& sTitle, const QString& sTblName, const QString& sFld_Code,
                                 const QString& sFld_Name, const QString& sFilter)
{
    SetCaption(sTitle);
    m_sTblName = sTblName;
    m_sFldCode = sFld_Code;
    m_sFldName = sFld_Name;
    m_sFilter = sFilter;
    // The list's one column is headed by what it names, in the clerk's
    // words: the title without its "관리" ("재질관리" lists 재질).
    QString heading = sTitle.trimmed();
    if (heading.endsWith(QStringLiteral("관리")))
        heading = heading.chopped(2).trimmed();
    spList->SetText(1, 0, heading.isEmpty() ? QStringLiteral("명칭") : heading);
}
