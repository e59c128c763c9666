#pragma once
// The courier papers as print samples: the issue print of the courier sheet
// with its picking rows, and the courier total sheet.
namespace WaybillSamples {
void Register();
}
