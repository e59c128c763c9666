#pragma once
// Completing orders into vouchers ("완납"): every open line of an order
// becomes one purchase or sales line, stored and posted by the voucher
// store, and is marked delivered with it. One order is one transaction: the
// open lines are read under their locks, so a second workstation completing
// the same order waits and then finds nothing left to write, and a failure
// half-way leaves the order as it was.
//
//   OrderCompletion::Options o;              // sales, no automatic purchase
//   OrderCompletion::Outcome r = OrderCompletion::Complete(ordno, o, "2026-12-17");
//   if (r.written) ...
//
// Messages (closed month, numbering overflow, lines without product data
// for the site) are shown here; the caller only counts and queries again.
// A job of another workstation that refuses an order (told) refuses the
// orders after it too: a run stops there, its one box said.
#include <QString>
#include <QStringList>

namespace OrderCompletion {
struct Options {
    int busiMode = 1;        // 0 purchase lines (buy), 1 sales lines (sale)
    bool autoBuy = false;    // sales: buy each product from its own supplier too
    bool receipt = false;    // each sales line gets its receipt (shop orders)
    int receiptKind = 1;     // fund kind of those receipts
    bool report = true;      // show the messages
};

struct Outcome {
    int written = 0;          // order lines completed
    int noProduct = 0;        // open lines left open: no product data at the site
    bool closedMonth = false; // nothing written: the date lies in a closed month
    bool overflow = false;    // nothing written: no line code could be made
    bool failed = false;      // nothing written: a statement failed
    bool told = false;        // and it was a job of another workstation (a closing, a purge), told in its words
    QStringList codes;        // the voucher lines written, in line order
    QStringList missing;      // names of the lines left open for want of product data
};

// The open lines of one order, completed on the date "YYYY-MM-DD". The
// header moves to "배송" (3) with that delivery date when it was below it
// and no line had to stay open.
Outcome Complete(long ordno, const Options& o, const QString& date);

// The message for lines that could not be completed; empty when none.
QString MissingText(const QStringList& names);
}
