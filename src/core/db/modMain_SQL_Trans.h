#pragma once
// Posting into balances and stock, the opening rows of new customers and
// products, the month-base row writers, the user log and the stock alert.
// (Further members of modMain_SQL_Trans live in the files
// modMain_SQL_Trans_*.h of this folder.)
//
// Every change is relative (a column set to itself plus the change), so
// postings of several workstations commute. A stock change aimed at a
// product, site and warehouse that has no invn_real row yet creates that row,
// so no movement is lost (also for a code that no master holds).
// A change that takes several statements runs in one transaction: a failure
// leaves nothing of it behind.
#include <QString>

class QObject;

namespace modMain_SQL_Trans {
// ---- single postings ----
// Adds fAmount to the receivable (nKind not 0) or payable (nKind 0).
void UpdateCustBaln(const QString& sCCode, double fAmount, long nKind);
void UpdateCustPoint(const QString& sCCode, double fPoint);
// Adds fQnt to the stock of the product in warehouse nSCode of site nOCode
// (-1 the logged-in site), then runs the stock alert when it is on.
void UpdateInvnReal(const QString& sPCode, double fQnt, int nSCode, int nOCode, bool bToBoard);

// ---- a whole voucher or money line ----
// One line of `sale` (nKind 1) or `buy` (nKind 0) as the posting needs it.
struct SlipLine {
    QString ccode;
    QString pcode;
    double qnt = 0;
    double total = 0;  // amount + tax - dc
    int gatype = 0;
    int scode = 1;
    int ocode = -1;    // -1: the logged-in site
};
// Posts a saved line (nSign 1) or takes back a deleted one (nSign -1): the
// customer's balance and the stock by the balance rule, in one transaction;
// the stock alert follows once the transaction is committed. False when
// nothing was posted.
bool PostSlipLine(long nKind, const SlipLine& line, int nSign = 1, bool bToBoard = false);
// An edited line: the old line's effects out and the new line's in, in one
// transaction.
bool RepostSlipLine(long nKind, const SlipLine& oldLine, const SlipLine& newLine, bool bToBoard = false);
// A receipt (nKind 1) or payment (nKind 0) lowers the balance by
// amount + dc + usepoint; nSign -1 takes a deleted one back.
bool PostMoneyLine(long nKind, const QString& sCCode, double fAmount, double fDC, double fUsePoint,
                   int nSign = 1);

// ---- month bases and current-stock rows ----
// An empty sYYYYMM is the current month.
void InsertCustBase(const QString& sCCode, double fBalnBuy, double fBalnSale, const QString& sYYYYMM);
// The opening row of a new customer and a row for every base month made
// by closing, all with the given balances.
void CreateCustBase(const QString& sCCode, double fBalnBuy, double fBalnSale);
void InsertInvnBase(const QString& sPCode, int nOCode, int nSCode, const QString& sYYYYMM,
                    const QString& sInDate, double fPrice, double fQnt);
void InsertInvnReal(const QString& sPCode, int nOCode, int nSCode, double fQnt);
// The opening lots and current-stock rows of a new product for every site
// and warehouse; fOpenQnt lands in warehouse 1 of the logged-in site. pbar,
// when given, is a progress bar (its maximum, value and visible properties).
void CreateProdInvn(const QString& sPCode, double fPrice, QObject* pbar, double fOpenQnt);

// ---- user log ----
// One userlog line for the logged-in user; nothing for "00" or while the
// user-log feature is off.
void WriteUserLog(const QString& sBigo);

// ---- stock alert ----
// Warns when a stock-managed product has run out or fallen below its safe
// minimum; nSCode 0 or less counts every warehouse. bToBoard: notice board
// only, no box.
void AlertStock(const QString& sPCode, int nOCode, int nSCode, bool bToBoard);
}
