#pragma once
// The stock report windows: stock status, receipts-and-issues ledger,
// current stock and stock of the day's issues.
namespace StockReportForms {
void Register();
}
