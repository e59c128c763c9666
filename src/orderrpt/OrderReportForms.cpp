#include "orderrpt/OrderReportForms.h"
#include "orderrpt/FrmRPT_ord_baln.h"
#include "orderrpt/FrmRPT_ord_date.h"
#include "orderrpt/FrmRPT_ord_prod.h"
#include "orderrpt/FrmRPT_ord_shop.h"
#include "orderrpt/FrmRPT_ordBuy.h"
#include "orderrpt/FrmRPT_ordlist.h"
#include "orderrpt/OrderSheet.h"
#include "ui/grid/WindowInit.h"

namespace OrderReportForms {
void Register()
{
    FormRegistry::RegisterWithInit<FrmRPT_ordlist>(FormRegistry::InitKey<ModeStart>{"FrmRPT_ordlist"});
    FormRegistry::RegisterWithInit<FrmRPT_ord_date>(FormRegistry::InitKey<OrdReportStart>{"FrmRPT_ord_date"});
    FormRegistry::RegisterWithInit<FrmRPT_ord_prod>(FormRegistry::InitKey<OrdReportStart>{"FrmRPT_ord_prod"});
    FormRegistry::Register(QStringLiteral("FrmRPT_ord_shop"), [] { return new FrmRPT_ord_shop; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_ordBuy"), [] { return new FrmRPT_ordBuy; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_ord_baln"), [] { return new FrmRPT_ord_baln; }, FormRegistry::Role::Window);
    OrderSheet::RegisterSamples();
}
}
