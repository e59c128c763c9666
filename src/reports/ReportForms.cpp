/*
 * Registers the two ledger windows with the form registry: one under its typed start key, one with
 * a factory.
 */
#include "reports/ReportForms.h"
#include "reports/FrmRPT_ledger.h"
#include "reports/FrmRPT_ledgerDel.h"

namespace ReportForms {
void Register()
{
    FormRegistry::RegisterWithInit<FrmRPT_ledger>(kRptLedger);
    FormRegistry::Register(QStringLiteral("FrmRPT_ledgerDel"), [] { return new FrmRPT_ledgerDel; }, FormRegistry::Role::Window);
}
}
