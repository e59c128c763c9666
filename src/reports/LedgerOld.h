#pragma once
// The customer ledger of the older method, kept for checking the current
// one: the rows of one customer are built in the work table salerecv of the
// report work database, the running balance is computed there, and the
// table is shown with label and subtotal rows. It follows the same balance
// rule as the current method.
#include "reports/LedgerBuild.h"

namespace LedgerOld {
// Fills salerecv for the customer of o.custCode. False after a failure
// (reported); prevSum and balnSum are the opening and closing balances.
bool CreateReport(const Ledger::Options& o, double& prevSum, double& balnSum);
// CreateReport, then the grid: rows, subtotals ("[일 계]", "[월 계]",
// "[공사계]") and the grand total "[합 계]". ok false when CreateReport or
// the work-table query failed (the grid stays empty).
Ledger::Result Display(fpSpread* sp, const Ledger::Options& o);
}
