#pragma once
// Printing and export of the order window: a purchase order prints as an
// order sheet (FrmPrn_OrdBookopt), a sales order prints its grid under a
// header block of the customer or the delivery place.
#include <QString>

class FrmSlip_ord;

namespace OrderPrint {
void Print(FrmSlip_ord* f);
void Export(FrmSlip_ord* f);
// The header block of a sales order; printForm uses the grid print's
// codes ("/n", "/f4/fb0"), else CR LF.
QString HeaderBlock(FrmSlip_ord* f, bool printForm);
// The order sheets of scripts/print-sample.
void RegisterSamples();
}
