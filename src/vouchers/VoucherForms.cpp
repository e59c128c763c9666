#include "vouchers/VoucherForms.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/WindowStarts.h"
#include "vouchers/FrmSlip_sale.h"

namespace VoucherForms {
void Register(TextService alarmBuyPrice, TextService displayerPanel)
{
    FrmSlip_sale::SetHooks({alarmBuyPrice, displayerPanel});
    FormRegistry::RegisterWithInit<FrmSlip_sale>(kSlipSale);
}
}
