#pragma once
// The order report windows, registered with the window registry.
namespace OrderReportForms {
void Register();
}
