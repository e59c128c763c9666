/*
 * Enters the detail list and audit log windows in the form registry under their names. Each entry
 * holds a way to build the window, not a window. Register has to run before one of them is opened
 * by name or key.
 */
#include "detailrpt/DetailReportForms.h"
#include "detailrpt/FrmRPT_Cartage.h"
#include "detailrpt/FrmRPT_bodyio.h"
#include "detailrpt/FrmRPT_lastprice.h"
#include "detailrpt/FrmRPT_sale_editlog.h"
#include "detailrpt/FrmRPT_samp.h"
#include "detailrpt/FrmRPT_spec_price.h"
#include "detailrpt/FrmRPT_user_log.h"
#include "detailrpt/FrmRPT_saleVsOrd.h"
#include "detailrpt/FrmRPT_salezone.h"
#include "detailrpt/FrmRPT_sale_gasum.h"
#include "detailrpt/FrmRPT_sale_gadetail.h"

namespace DetailReportForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("FrmRPT_user_log"), [] { return new FrmRPT_user_log; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_sale_editlog"), [] { return new FrmRPT_sale_editlog; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_lastprice"), [] { return new FrmRPT_lastprice; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_bodyio"), [] { return new FrmRPT_bodyio; }, R::Window);
    // These windows take start data, so they are registered through the typed keys of the header.
    // The plain entries pass a name and a factory instead, and there the name is a bare string
    // that openers must match exactly.
    FormRegistry::RegisterWithInit<FrmRPT_samp>(kRptSamp);
    FormRegistry::RegisterWithInit<FrmRPT_Cartage>(kRptCartage);
    FormRegistry::RegisterWithInit<FrmRPT_spec_price>(kRptSpecPrice);
    FormRegistry::RegisterWithInit<FrmRPT_sale_gasum>(kRptGaSum);
    FormRegistry::RegisterWithInit<FrmRPT_sale_gadetail>(kRptGaDetail);
    FormRegistry::Register(QStringLiteral("FrmRPT_saleVsOrd"), [] { return new FrmRPT_saleVsOrd; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_salezone"), [] { return new FrmRPT_salezone; }, R::Window);
}
}
