#pragma once
// The stock of the products over a period: the stock brought forward to its
// first day, what came in and what went out in it. One computation, asked
// by every window, list and count that shows stock brought forward or a
// book stock (수불 현황, 일별 재고현황, 재고실사, the stock list before a
// date).
//
// The stock at the start of a day is the month base (invn_base of the
// latest base month not after that day's month; "000000" is the opening
// stock) plus the movements from the first day of that month to the day
// before. Receipts are purchases (a return is a negative one), transfers
// in, adjustments up and the products set making made; issues are sales,
// transfers out, adjustments down and the components set making used. A
// transfer counts on each side where it lands: in the stock of the product
// as a whole its two sides cancel. Purchases and sales of one provisional
// kind (gatype) move no stock: the provisional lines (1) unless a window
// asks for the view that counts them and leaves their deliveries (2) out.
//
// What a purge carried stands in the month bases: it is brought forward
// into every period, so a period that begins before the cut-off opens with
// the stock at the cut-off and ends where it ended before the purge.
//
//   StockBalance::Scope s;
//   s.from = "2026-10-01"; s.to = "2026-10-31"; s.site = 1;
//   for (const StockBalance::Row& r : StockBalance::Of(s)) use(r.pcode, r.bf, r.End());
#include "core/db/SqlValue.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace StockBalance {
// What a row stands for: a product, a product in a warehouse (whatever
// site), or a product in a warehouse of a site.
enum Grain { ByProduct, ByHouse, BySiteHouse };

struct Scope {
    // The period "YYYY-MM-DD". from empty: no period, the opening stock
    // ("000000") brought forward and every dated movement up to `to` in it.
    // to empty: the stock brought forward alone.
    QString from, to;
    int site = 0;   // 0: every site
    int house = 0;  // 0: every warehouse
    // One product, taken on its code alone when it is the free line;
    // without one every product but the free line, narrowed by:
    QString pcode;
    QString pname;      // a typed name, matched with LIKE as typed
    QString classPath;  // the class and every class below it
    bool withHidden = false;  // products marked hidden too
    // The kind of provisional purchases and sales that moves no stock: 1
    // the provisional lines, 2 their deliveries.
    int leftOut = 1;
    Grain grain = ByProduct;
    // Row::based and Row::moved told (each row of the base and the lines
    // tested); else both false.
    bool marks = false;
    // The progress window's titles of the two phases (the month base, the
    // movements); none: no progress shown.
    QStringList progress;
};

struct Row {
    QString pcode;
    int site = 0, house = 0;  // as the grain keeps them, else 0
    double bf = 0;            // brought forward to the first day
    double in = 0, out = 0;   // received and issued in the period
    bool based = false;       // the month base holds a quantity of it (Scope::marks)
    bool moved = false;       // a line moved a quantity of it up to the end (Scope::marks)
    double End() const { return bf + in - out; }
};

// The base month of a period beginning on `from`: the latest month base not
// after its month, empty when there is none. Raises VbError.
QString BaseMonth(const QString& from);

// The rows of every product (place) with a base row (one of 0 too) or a
// movement up to the end, in no order. Raises VbError when a statement
// fails.
std::vector<Row> Of(const Scope& s);

// A stock figure as a window compares it: a remainder of the binary
// sums counts as none.
bool IsZero(double q);
}
