#pragma once
// The computations behind the stock status window: stock of a period per
// product and warehouse as first-in first-out price layers (CreateReport),
// or as quantities only (CreateReport2), written into the window's own
// copy of invnlist. The quantities are the stock brought forward and moved
// as StockBalance counts them: the layers are built on its base month from
// the lines it sums, the quantities alone are its sums.
//
// Layers: one opening layer per month-base row, one receipt layer per
// receiving line (purchase, receiving side of a transfer, positive
// adjustment, finished product of set making). A negative receipt (a return)
// is netted against the newest earlier layer, of its own unit cost first.
// Issues, summed per product, warehouse, side of the period start and kind,
// are taken from the oldest layer first; what is left beyond the stock goes
// to the last layer, which then turns negative. Quantities and unit costs
// are carried in fixed point with four decimals while the layers are walked.
#include <QString>

namespace StockRpt {
class WorkTables;
}

namespace StockStatus {
// What the window's controls choose.
struct Selection {
    QString from, to;          // period "YYYY-MM-DD"
    int site = 0;              // 0 all sites
    int store = 0;             // 0 all warehouses
    QString productCode;       // a chosen product: the name and class are ignored
    QString productName;       // typed text, matched as a LIKE pattern as typed
    QString classPath;         // class fullpath prefix, empty for all classes
    bool withHidden = false;   // products marked hidden too
    int gaItem = -1;           // with provisional sales: 0 "가대", 1 "가출"; -1 the feature is off
};

// The provisional-sales choice of the login state: gaItem only when the
// feature is on.
int GaCondition(int comboIndex);
// The provisional kind of purchases and sales that moves no stock in the
// view: their deliveries (2) with "가출", else the provisional lines (1),
// which the feature switched off leaves out too.
int LeftOut(const Selection& s);

// Rebuild the window's layers; false after the failure was reported (the
// rows written so far stay). The progress window is left open after success
// for the caller to close.
bool CreateReport(StockRpt::WorkTables& tables, const Selection& sel);
bool CreateReport2(StockRpt::WorkTables& tables, const Selection& sel);

// Fixed point of four decimals, as the layer walk carries quantities.
long long ToFixed(double v);
double FromFixed(long long f);
}
