#include "pos/PosForms.h"
#include "pos/FrmSlip_posCardCCL.h"
#include "pos/FrmVan_SignPad.h"
#include "pos/FrmVan_StrtOpening.h"

namespace PosForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmSlip_posCardCCL"), [] { return new FrmSlip_posCardCCL; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmVan_SignPad"), [] { return new FrmVan_SignPad; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmVan_StrtOpening"), [] { return new FrmVan_StrtOpening; }, R::Window);
}
}
