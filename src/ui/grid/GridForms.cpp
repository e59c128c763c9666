#include "ui/grid/GridForms.h"
#include "ui/grid/FrmFindInSpread.h"
#include "ui/grid/FrmSprRPTCol.h"
#include "ui/grid/TaskForm.h"

namespace GridForms {
void Register()
{
    FormRegistry::Register(QStringLiteral("FrmFindInSpread"), [] { return new FrmFindInSpread; });
    FormRegistry::Register(QStringLiteral("FrmSprRPTCol"), [] { return new FrmSprRPTCol; });
}
}
