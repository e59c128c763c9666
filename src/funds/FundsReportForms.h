#pragma once
// The windows of the funds reports, registered with the window registry.
namespace FundsReportForms {
void Register();
}
