#pragma once
// Printing of the shown estimate (kind 0) or its delivery note (kind 1):
// on the system's own A4 layout, previewed first, or through the report
// templates "견적서.rpt", "납품서.rpt" and their variants.
#include <QString>

class FrmSlip_esti;
class RptReport;

namespace EstimatePrint {
// The print buttons: the road the print options choose.
void Print(FrmSlip_esti* f, int kind);
// The own layout; without preview straight to the printer. False when
// nothing was printed.
bool PrintOwn(FrmSlip_esti* f, int kind, bool preview = true);
// The report road: fills the report control and runs it.
bool PrintReport(FrmSlip_esti* f, int kind, RptReport& report);
// The formula texts the report road passes, by index (empty: not set).
QString Formula(FrmSlip_esti* f, int kind, int index);
void RegisterSamples();
}
