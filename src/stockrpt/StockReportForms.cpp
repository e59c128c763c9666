#include "stockrpt/StockReportForms.h"
#include "ui/grid/TaskForm.h"

namespace StockReportForms {
void Register()
{
}
}
