#pragma once
// The one statement of how voucher lines and money lines move a customer's
// balance and the stock. Posting uses it for single lines; ledgers, previous
// balances, month bases and the repair tool use its SQL fragments so that
// every figure of the system follows the same rule.
//
// Side 0 is the purchase side (lines in `buy`, money in `payment`, balance
// column `baln_buy`), side 1 the sale side (`sale`, `receive`, `baln_sale`).
// - A voucher line raises its side's balance by `total` unless its `gatype`
//   is 2 (a delivery against an earlier provisional sale).
// - A receipt or payment lowers it by `amount` + `dc` + `usepoint`.
// - A voucher line moves stock by `qnt` (purchases in, sales out) unless its
//   `gatype` is 1 (a provisional sale) or it is a free line ("000000").
#include <QString>

namespace BalanceRule {
inline const QString FreeLineCode = QStringLiteral("000000");
// What a list shows for the free line, which has no product row of its own to name it.
inline const QString FreeLineName = QStringLiteral("미등록 상품");

// Table and column names of a side (0 purchase, any other value sale).
QString LineTable(int nKind);          // "buy" / "sale"
QString MoneyTable(int nKind);         // "payment" / "receive"
QString CurrentBalanceColumn(int nKind);  // customer.curn_baln_buy / curn_baln_sale
QString BaseBalanceColumn(int nKind);  // cust_base.baln_buy / baln_sale

// SQL expression of what one voucher line adds to its side's balance:
// "IF(a.gatype = 2, 0, a.total)". `alias` is the table alias or name that
// qualifies the columns ("" for none).
QString LineBalanceSql(const QString& alias = {});
// SQL expression of what one receipt or payment takes off the balance:
// "(a.amount + a.dc + a.usepoint)".
QString MoneyBalanceSql(const QString& alias = {});
// SQL expression of the stock change of one voucher line of side nKind
// (positive for purchases, negative for sales, 0 for provisional sales and
// free lines): "IF(a.gatype = 1 OR a.pcode = '000000', 0, a.qnt)" with the
// sign of the side.
QString LineStockSql(int nKind, const QString& alias = {});
// Conditions that pick the lines counted by the rules above, for sums that
// filter rather than weigh: "a.gatype <> 2" and
// "a.gatype <> 1 AND a.pcode <> '000000'".
QString LineBalanceWhere(const QString& alias = {});
QString LineStockWhere(const QString& alias = {});

// The same rules for one line held in memory.
double LineBalance(double total, int gatype);
double MoneyBalance(double amount, double dc, double usepoint);
double LineStock(int nKind, const QString& pcode, double qnt, int gatype);
}
