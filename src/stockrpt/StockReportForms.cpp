#include "stockrpt/StockReportForms.h"
#include "stockrpt/FrmRPT_invnIO.h"
#include "ui/grid/TaskForm.h"

namespace StockReportForms {
void Register()
{
    FormRegistry::Register(QStringLiteral("FrmRPT_invnIO"), [] { return new FrmRPT_invnIO; }, FormRegistry::Role::Window);
}
}
