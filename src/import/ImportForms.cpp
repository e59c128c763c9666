#include "import/ImportForms.h"
#include "import/FrmTool_ImpData.h"

namespace ImportForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmTool_ImpData"), [] { return new FrmTool_ImpData; }, R::Window);
}
}
