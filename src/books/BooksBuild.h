#pragma once
// The purchase-and-sales books: per customer the purchase side (purchases
// add, payments take away) and the sales side (sales add, receipts take
// away), carried forward to the period's start by GetCustPrev and moved on
// by the period's lines with the same balance rule (core/db/BalanceRule.h),
// so that a period's closing balance is the next period's carry-forward.
// Three grids: the combined ledger (every line, one signed running
// balance), the totals per customer, and the totals per customer by day or
// month. Each Build* empties its grid (designing it when it has other
// columns) and fills it; a window only passes its choices.
//
//   Books::Options o;  o.from = "2026-01-01"; o.to = "2026-01-31";
//   Books::Result r = Books::BuildSum(&grid, o, "FrmRPT_salebuy_sum");
#include "core/db/LedgerEngine.h"
#include <QString>
#include <QStringList>

class fpSpread;

namespace Books {
// Columns of the combined ledger (16).
enum LedgerCol {
    lCCode = 1, lName, lDate, lKind, lPName, lPNorm, lQnt, lPrice, lDC, lValue, lMoney, lBaln, lMemo, lCeo, lTel,
    lAddr, kLedgerCols = lAddr
};
// Columns of the totals per customer (11).
enum SumCol {
    sCode = 1, sName, sBuyPrev, sBuy, sPay, sBuyBaln, sSalePrev, sSale, sRecv, sSaleBaln, sOffset, kSumCols = sOffset
};
// Columns of the totals by day or month (10).
enum DtlCol { dCode = 1, dName, dDay, dBuy, dPay, dBuyBaln, dSale, dRecv, dSaleBaln, dOffset, kDtlCols = dOffset };

struct Options {
    bool term = true;          // limited to from..to (the ledger may list all history)
    QString from, to;          // "YYYY-MM-DD"
    QString custCode;          // one customer: site, both-ways and group filters do not apply
    QStringList custCodes;     // a multiple selection (when custCode is empty)
    QString person;            // person in charge
    int chargeKind = 0;        // 0 the customer's person, 1 the person on each line (totals per customer)
    QString classPath;         // ledger: lines of a product class (the path's prefix)
    int group = 0;             // ledger: customer group (0 all)
    bool bothOnly = false;     // customers who buy and sell (kind 2) only
    bool addVat = true;        // line values with tax
    bool showOffset = false;   // ledger: list offsets (fund kind 7)
    bool hideIdle = false;     // ledger: customers without movement left out
    bool zeroView = false;     // totals: keep customers whose offset balance is 0
    bool byMonth = false;      // day-or-month totals: by month
    int orderBy = 1;           // 0 by code, otherwise by short name
};

struct Result {
    bool ok = true;     // false: a statement failed (reported); the grid is empty
    int customers = 0;  // customers listed
    int rows = 0;       // grid rows, total and subtotal rows included
    double prev = 0;    // carried-forward offset (sales side less purchase side) of the listed customers
    double baln = 0;    // closing offset of the listed customers
    double buy = 0, pay = 0, sale = 0, recv = 0;  // the period's sums
};

// The column headers, widths and cell types of each grid.
void DesignLedger(fpSpread* sp);
void DesignSum(fpSpread* sp);
void DesignDtl(fpSpread* sp);

Result BuildLedger(fpSpread* sp, const Options& o, const QString& formName);
// The summaries of the ledger's subtotal and total rows wrap within their
// span where the columns leave them too little room, each row as tall as
// its lines, so that no figure is cut; again after the widths change.
void FitLedgerSummaries(fpSpread* sp);
Result BuildSum(fpSpread* sp, const Options& o, const QString& formName);
Result BuildDtl(fpSpread* sp, const Options& o, const QString& formName);

// The running figures of one customer's block of the two-way books (the
// shared ledger walk's).
using Running = LedgerEngine::Running;

// The summary text of a ledger subtotal or total row.
QString SummaryText(double prev, double buy, double pay, double payDc, double sale, double recv, double recvDc);
QString SummaryText(double prev, const Running& r);
// The kind text of a payment or receipt row ("할인", "포인트", "현금+포인트", ...).
QString MoneyKindText(int type, double amount, double dc, double usepoint);
}
