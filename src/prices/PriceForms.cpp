/*
 * Ties the name of each price window to a factory that builds a new one on request, and leaves the
 * name editor and the two pickers to PricePickerForms. Nothing is constructed here, so a window
 * costs nothing until FormRegistry is asked for it.
 */
#include "prices/PriceForms.h"
#include "prices/CustRateForms.h"
#include "prices/FrmMltyPrice.h"
#include "prices/FrmProd_admin2.h"
#include "prices/FrmProd_admin3.h"
#include "prices/PriceDialogs.h"
#include "prices/PricePickerForms.h"

namespace PriceForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmMltyPrice"), [] { return new FrmMltyPrice; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmProd_admin3"), [] { return new FrmProd_admin3; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmPClsDC"), [] { return new FrmPClsDC; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmQltyDC"), [] { return new FrmQltyDC; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmProd_admin2"), [] { return new FrmProd_admin2; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmProd_save_price2"), [] { return new FrmProd_save_price2; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmProd_OCopy"), [] { return new FrmProd_OCopy; }, R::Window);
    // Without this call the price chain has no picker factories.
    PricePickerForms::Register();
}
}
