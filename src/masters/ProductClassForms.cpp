#include "masters/ProductClassForms.h"
#include "masters/FrmProd_class.h"
#include "masters/FrmProd_saveset.h"
#include "masters/FrmProd_util_pricepct.h"

namespace ProductClassForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmProd_class"), [] { return new FrmProd_class; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmProd_util_pricepct"), [] { return new FrmProd_util_pricepct; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmProd_saveset"), [] { return new FrmProd_saveset; }, R::Editor,
                           QStringLiteral("세트"));
}
}
