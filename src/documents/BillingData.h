#pragma once
// The lines of the billing statements (청구서) of a period: per customer the
// balance brought forward, the period's sales (per line or per day) and
// receipts, and the balance after each line, written into the work table
// billlist of the report work database, from which the billing window and
// its report templates read.
//
//   BillingQuery q;  q.from = "2026-03-01";  q.to = "2026-03-31";
//   if (BillingData::CreateReport(q)) ...   // billlist and tmp_customer ready, every sel 0
#include <QString>

struct BillingQuery {
    QString from, to;   // "YYYY-MM-DD", both included
    QString custCode;   // empty: every visible customer of the current site
    bool daily = false;       // one row per customer and day
    bool issuedOnly = false;  // only sales lines that carry a statement number
};

namespace BillingData {
// Builds billlist anew. False when any step failed (after its error
// report): a statement with missing lines must not print as complete.
bool CreateReport(const BillingQuery& q);
}
