/*
 * Registers the statement and billing windows with FormRegistry, which can then create them by
 * name, and adds the print samples; Register has to run before a caller such as
 * FrmPrn_sale::OpenFresh asks for one.
 */
#include "documents/DocumentForms.h"

#include "documents/FrmPrn_bill.h"
#include "documents/FrmPrn_sale.h"
#include "documents/FrmPrn_saleWhoUse.h"
#include "documents/FrmPrn_saleopt.h"
#include "documents/StatementSamples.h"
#include "ui/grid/WindowStarts.h"

namespace DocumentForms {
void Register()
{
    FormRegistry::RegisterWithInit<FrmPrn_sale>(kPrnSale);
    FormRegistry::Register(QStringLiteral("FrmPrn_saleopt"), [] { return new FrmPrn_saleopt; });
    FormRegistry::Register(QStringLiteral("FrmPrn_saleWhoUse"), [] { return new FrmPrn_saleWhoUse; });
    FormRegistry::Register(QStringLiteral("FrmPrn_bill"), [] { return new FrmPrn_bill; });
    StatementSamples::Register();
}
}
