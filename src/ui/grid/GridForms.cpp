/*
 * Ties four dialog names to factories in FormRegistry; no form is built here, and a factory
 * allocates a new one with each call, so forms opened twice share no state.
 */
#include "ui/grid/GridForms.h"
#include "ui/grid/FrmFindInSpread.h"
#include "ui/grid/FrmSprRPTCol.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/frmCommSprEdit.h"
#include "ui/grid/frmCommSprEdit2.h"

namespace GridForms {
void Register()
{
    FormRegistry::Register(QStringLiteral("FrmFindInSpread"), [] { return new FrmFindInSpread; });
    FormRegistry::Register(QStringLiteral("FrmSprRPTCol"), [] { return new FrmSprRPTCol; });
    FormRegistry::Register(QStringLiteral("frmCommSprEdit"), [] { return new frmCommSprEdit; });
    FormRegistry::Register(QStringLiteral("frmCommSprEdit2"), [] { return new frmCommSprEdit2; });
}
}
