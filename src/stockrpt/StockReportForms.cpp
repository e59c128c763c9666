/*
 * Links the name of each stock window to a function that makes a new instance, so a window can be
 * opened by its name.
 */
#include "stockrpt/StockReportForms.h"
#include "stockrpt/FrmRPT_invnIO.h"
#include "stockrpt/FrmRPT_InvnFast.h"
#include "stockrpt/FrmRPT_todayInvn.h"
#include "stockrpt/FrmRPT_invn.h"
#include "ui/grid/TaskForm.h"

namespace StockReportForms {
void Register()
{
    // No window is built here; each lambda creates one only when it is called.
    FormRegistry::Register(QStringLiteral("FrmRPT_invnIO"), [] { return new FrmRPT_invnIO; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_InvnFast"), [] { return new FrmRPT_InvnFast; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_todayInvn"), [] { return new FrmRPT_todayInvn; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_invn"), [] { return new FrmRPT_invn; }, FormRegistry::Role::Window);
}
}
