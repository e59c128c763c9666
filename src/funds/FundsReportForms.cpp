/*
 * Binds the name of each funds report window to a factory, so that the registry can create a
 * window from its name. Registering constructs no window: a factory allocates a new one at each
 * call and hands out the bare pointer. The name is the lookup key and must stay unchanged.
 */
#include "funds/FundsReportForms.h"
#include "funds/FrmRPT_billnote.h"
#include "funds/FrmRPT_cashbook.h"
#include "funds/FrmRPT_dailysum.h"
#include "funds/FrmRPT_fund_dtl1.h"
#include "funds/FrmRPT_fund_dtl2.h"
#include "funds/FrmRPT_fund_sum.h"
#include "ui/grid/TaskForm.h"

namespace FundsReportForms {
void Register()
{
    using FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmRPT_fund_sum"), [] { return new FrmRPT_fund_sum; }, Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_fund_dtl1"), [] { return new FrmRPT_fund_dtl1; }, Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_fund_dtl2"), [] { return new FrmRPT_fund_dtl2; }, Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_cashbook"), [] { return new FrmRPT_cashbook; }, Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_dailysum"), [] { return new FrmRPT_dailysum; }, Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_billnote"), [] { return new FrmRPT_billnote; }, Role::Window);
}
}
