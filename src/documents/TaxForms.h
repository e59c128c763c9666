#pragma once
// Registers the tax invoice windows (the issue window with its start from
// the sales voucher, the print options) and the printed invoice's sample.
// The shell calls it at start-up.
namespace TaxForms {
void Register();
}
