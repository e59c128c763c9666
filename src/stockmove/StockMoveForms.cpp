/*
 * Registers the three stock windows in the form registry under their class names, each in the
 * Window role and with a factory that builds a new instance per call.
 */
#include "stockmove/StockMoveForms.h"
#include "stockmove/FrmSlip_invn.h"
#include "stockmove/FrmSlip_invnmove.h"
#include "stockmove/FrmSlip_samp.h"
#include "ui/grid/TaskForm.h"

namespace StockMoveForms {
void Register()
{
    FormRegistry::Register(QStringLiteral("FrmSlip_invn"), [] { return new FrmSlip_invn; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_samp"), [] { return new FrmSlip_samp; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_invnmove"), [] { return new FrmSlip_invnmove; }, FormRegistry::Role::Window);
}
}
