/*
 * Registers six windows by name, each with a function that makes a new one, so that other code can
 * ask FormRegistry for a window by its string. This has to run before the first such request. It
 * ends in WaybillSamples, whose print samples open fPPrn_Invoice through the same registry.
 */
#include "waybill/WaybillForms.h"
#include "waybill/WaybillSamples.h"
#include "waybill/FrmTool_BatchInvoiceno.h"
#include "waybill/fPInvoice_log.h"
#include "waybill/fPPrn_Invoice.h"
#include "waybill/fPPrn_Invoice_Search.h"
#include "waybill/fRExportLog.h"
#include "waybill/fRInvoice.h"

namespace WaybillForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("fPPrn_Invoice"), [] { return new fPPrn_Invoice; }, R::Window);
    FormRegistry::Register(QStringLiteral("fPPrn_Invoice_Search"), [] { return new fPPrn_Invoice_Search; }, R::Window);
    FormRegistry::Register(QStringLiteral("fRExportLog"), [] { return new fRExportLog; }, R::Window);
    FormRegistry::Register(QStringLiteral("fRInvoice"), [] { return new fRInvoice; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmTool_BatchInvoiceno"), [] { return new FrmTool_BatchInvoiceno; }, R::Window);
    FormRegistry::Register(QStringLiteral("fPInvoice_log"), [] { return new fPInvoice_log; }, R::Window);
    WaybillSamples::Register();
}
}
