/*
 * Sets the voucher window's two callbacks before registering the window classes, so a window
 * opened through the registry finds them in place; null callbacks are passed on as they are.
 */
#include "vouchers/VoucherForms.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/WindowStarts.h"
#include "vouchers/FrmSlip_buyadd.h"
#include "vouchers/FrmSlip_sale.h"
#include "vouchers/FrmSlip_sale_copy.h"

namespace VoucherForms {
void Register(TextService alarmBuyPrice, TextService displayerPanel)
{
    FrmSlip_sale::SetHooks({alarmBuyPrice, displayerPanel});
    FormRegistry::RegisterWithInit<FrmSlip_sale>(kSlipSale);
    FormRegistry::Register(QStringLiteral("FrmSlip_sale_copy"), [] { return new FrmSlip_sale_copy; });
    FormRegistry::Register(QStringLiteral("FrmSlip_buyadd"), [] { return new FrmSlip_buyadd; });
}
}
