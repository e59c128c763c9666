#pragma once
// The list of the transaction statement window: which lines are listed, in
// which order, and what each of its 32 columns holds. The numbering, the
// print job and the layouts read the rows back by these column numbers.
#include <QString>

class fpSpread;

namespace StmtCol {
enum : int {
    Tick = 1, Group = 2, DealNo = 3, Date = 4, PClass = 5, PName = 6, PNorm = 7, Box = 8, Piece = 9,
    Qty = 10, Weight = 11, Price = 12, Amount = 13, Tax = 14, DC = 15, Total = 16, Bigo = 17, Misu = 18,
    Code = 19, PCode = 20, BCode = 21, Unit = 22, PackQnt = 23, CCode = 24, Part = 25, GaType = 26,
    SaleType = 27, EndRate = 28, WhatCode = 29, Code2 = 30, ProdBigo = 31, Time = 32, Count = 32
};
}

// What a refresh lists: the window's controls and presets at that moment.
struct StatementQuery {
    QString from, to;      // "YYYY-MM-DD"
    QString custCode;      // empty: every customer
    bool reissue = false;  // issued statements of the period instead of unissued lines
    bool remarkByHand = false;
    int groupOrder = 0;    // reissue only: 0 customer name, 1 statement number
    int lineOrder = 0;     // 0 line code, 1 product name
    bool sample = false;
    QString prnSaleNo;     // one statement's lines
    int ocodeO = 0, scodeO = 0, ocodeI = 0, scodeI = 0;
};

namespace StatementList {
inline const QString NotIssued = QStringLiteral("미발행");

// Headers, widths, number cells, merging and hidden columns of the list.
void DesignGrid(fpSpread* sp);
// Rebuilds the list; returns the table of its lines ("sale" or "invn_move").
// visible: a refresh that finds nothing shows the floating notice.
QString Refresh(fpSpread* sp, const StatementQuery& q, bool visible);
// Appends the receipt rows of customers who paid in the period without
// buying in it (unissued sales list only).
void AppendReceipts(fpSpread* sp, const StatementQuery& q);
// Appends the receivable-only rows ("미수-") of customers who owe money and
// bought nothing in the period (the custom form kind 2, in either mode).
void AppendReceivables(fpSpread* sp, const StatementQuery& q);
// The customer's last receipt day as the statements tell it: its latest
// receive row of any kind, or the later day a purge kept of the receipts it
// deleted (moneylast; a purge before offsets were kept apart kept the
// last other receipt's); empty when neither. cust is an SQL expression or "?"
// (bound once, then the before date when given, twice over).
QString LastReceiptDaySql(const QString& cust, bool before);
// Whole boxes and loose pieces of a quantity at pieces per box.
void SplitBoxes(double qty, double perBox, double& boxes, double& pieces);
// Column 19 trimmed: not empty on line and receipt rows.
QString RowCode(const fpSpread* sp, int row);
bool Ticked(const fpSpread* sp, int row);
// The last row holding data.
int LastRow(const fpSpread* sp);
}
