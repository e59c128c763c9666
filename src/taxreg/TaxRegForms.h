#pragma once
// The tax registers, the summary table and the tax-invoice hub windows, and
// the print samples of the official summary forms.
namespace TaxRegForms {
void Register();
}
