/*
 * Puts one factory for each estimate window into the form registry, so that a window can be
 * fetched by its name, and then adds the sample prints, which fetch the entry window that way.
 */
#include "estimates/EstimateForms.h"
#include "estimates/EstimatePrint.h"
#include "estimates/FrmEsti_sel.h"
#include "estimates/FrmSlip_esti.h"
#include "estimates/FrmSlip_esti_prnopt.h"

namespace EstimateForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmSlip_esti"), [] { return new FrmSlip_esti; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmEsti_sel"), [] { return new FrmEsti_sel; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_esti_prnopt"), [] { return new FrmSlip_esti_prnopt; }, R::Window);
    EstimatePrint::RegisterSamples();
}
}
