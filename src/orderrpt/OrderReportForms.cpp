#include "orderrpt/OrderReportForms.h"
#include "orderrpt/FrmRPT_ord_shop.h"
#include "orderrpt/FrmRPT_ordlist.h"
#include "orderrpt/OrderSheet.h"
#include "ui/grid/WindowInit.h"

namespace OrderReportForms {
void Register()
{
    FormRegistry::RegisterWithInit<FrmRPT_ordlist>(FormRegistry::InitKey<ModeStart>{"FrmRPT_ordlist"});
    FormRegistry::Register(QStringLiteral("FrmRPT_ord_shop"), [] { return new FrmRPT_ord_shop; }, FormRegistry::Role::Window);
    OrderSheet::RegisterSamples();
}
}
