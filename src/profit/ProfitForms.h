#pragma once
// The windows of the profit, totals and trade-analysis reports.
namespace ProfitForms {
void Register();
}
