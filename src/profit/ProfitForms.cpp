/*
 * Makes the six report and graph windows known to FormRegistry by name.
 */
#include "profit/ProfitForms.h"
#include "profit/FrmNrGraph.h"
#include "profit/FrmRPT_graph.h"
#include "profit/FrmRPT_profit.h"
#include "profit/FrmRPT_sum.h"
#include "ui/grid/TaskForm.h"

namespace ProfitForms {
void Register()
{
    using FormRegistry::Role;
    // Each entry passes a function that creates the window, so nothing is built at this point.
    // Other code reaches a window by this text alone, as FormFocus does, so renaming one means
    // changing its callers too.
    FormRegistry::Register(QStringLiteral("FrmRPT_profit"), [] { return new FrmRPT_profit; }, Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_sum_prod"), [] { return new FrmRPT_sum_prod; }, Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_sum_month"), [] { return new FrmRPT_sum_month; }, Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_graphA"), [] { return new FrmRPT_graphA; }, Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_graphB"), [] { return new FrmRPT_graphB; }, Role::Window);
    FormRegistry::Register(QStringLiteral("FrmNrGraph"), [] { return new FrmNrGraph; }, Role::Window);
}
}
