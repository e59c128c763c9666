#include "stockrpt/StockReportForms.h"
#include "stockrpt/FrmRPT_invn.h"
#include "ui/grid/TaskForm.h"

namespace StockReportForms {
void Register()
{
    FormRegistry::Register(QStringLiteral("FrmRPT_invn"), [] { return new FrmRPT_invn; }, FormRegistry::Role::Window);
}
}
