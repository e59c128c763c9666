/*
 * Ties three form names to factories under the Window role; each factory call makes a new form
 * without a parent, and lookups must use exactly these names.
 */
#include "import/ImportForms.h"
#include "import/FrmTool_EditPrice.h"
#include "import/FrmTool_ImpData.h"
#include "import/FrmTool_SpecialPrice.h"

namespace ImportForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmTool_ImpData"), [] { return new FrmTool_ImpData; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmTool_EditPrice"), [] { return new FrmTool_EditPrice; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmTool_SpecialPrice"), [] { return new FrmTool_SpecialPrice; }, R::Window);
}
}
