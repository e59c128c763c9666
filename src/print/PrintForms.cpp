/*
 * Hands FormRegistry one factory lambda per print window, keyed by class name; the lambdas make
 * the windows, a new one at each call. Register then has PrintSamples enter its form frames, so
 * one call sets up both tables.
 */
#include "print/PrintForms.h"

#include "print/FrmPrintPreview.h"
#include "print/FrmPrn_CRPTmargin.h"
#include "print/FrmPrn_margin.h"
#include "print/FrmPrn_selPRT.h"
#include "print/FrmRptPreview.h"
#include "print/PrintSamples.h"

namespace PrintForms {
void Register()
{
    FormRegistry::Register(QStringLiteral("FrmPrintPreview"), [] { return new FrmPrintPreview; });
    FormRegistry::Register(QStringLiteral("FrmPrn_selPRT"), [] { return new FrmPrn_selPRT; });
    FormRegistry::Register(QStringLiteral("FrmPrn_margin"), [] { return new FrmPrn_margin; });
    FormRegistry::Register(QStringLiteral("FrmPrn_CRPTmargin"), [] { return new FrmPrn_CRPTmargin; });
    FormRegistry::Register(QStringLiteral("FrmRptPreview"), [] { return new FrmRptPreview; });
    PrintSamples::RegisterFrames();
}
}
