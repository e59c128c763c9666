#pragma once
// The short two-way account statement of one customer in the front-desk
// ledger: the balance carried forward to the period's start, every sale,
// purchase, receipt and payment of the period by date with one running
// balance (sales and payments raise it, purchases and receipts lower it),
// the customer's subtotal and the total row. The balance follows the
// shared balance rule (core/db/BalanceRule.h); the carry-forward starts from
// the customer's own latest month base, 0 when it has none.
//
//   FrontDesk::StatementOptions o;
//   o.custCode = "C0000001"; o.from = "2026-01-01"; o.to = "2026-01-31";
//   FrontDesk::StatementResult r = FrontDesk::BuildStatement(&grid, o, "FrmRPT_ledger2");
#include <QString>
#include <QStringList>

class fpSpread;

namespace FrontDesk {
// Columns of the statement grid (26).
enum StmtCol {
    stCCode = 1, stName, stDate, stKind, stCharge, stSetCode, stCode2, stPName, stPNorm, stQnt, stPrice, stDC, stValue,
    stTime, stMoney, stBaln, stTrade, stCourier, stWaybill, stMarket, stPackage, stFreight, stProof, stMessage, stMemo,
    stMemo2, kStmtCols = stMemo2
};

struct StatementOptions {
    QString custCode;         // required: nothing is built without it
    QString person;           // only when the customer's person in charge is this user
    bool term = true;         // off: the whole history, carried forward from the opening base
    QString from, to;         // "YYYY-MM-DD"
    QString classPath;        // only lines of this product class and its sub-classes
    bool addVat = true;       // line value total (on) or total - tax (off)
    bool showOffset = false;  // list offsets (fund kind 7); hidden ones still count
    bool hideIdle = false;    // nothing shown without a movement in the period
    int orderBy = 1;          // 0 by code, else by short name then code
    QStringList saleCodes;    // the sales of a waybill: only these lines are listed
};

struct StatementResult {
    bool ok = true;      // false: a statement failed (reported)
    bool built = false;  // false: no customer, nothing was done
    int rows = 0;
    double carry = 0, baln = 0;
    double buy = 0, pay = 0, payDc = 0, sale = 0, recv = 0, recvDc = 0;
};

void DesignStatement(fpSpread* sp);
StatementResult BuildStatement(fpSpread* sp, const StatementOptions& o, const QString& formName);
}
