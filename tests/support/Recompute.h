#pragma once
// Balances and stock recomputed from the stored rows, written out here in plain
// SQL and on purpose not with the program's own balance rule: a check against
// the rule's own fragments would pass with a wrong rule.
//
// What the rows move:
// - a sale (purchase) line raises the customer's sales (purchase) balance by
//   its total, except a delivery against an earlier provisional sale (gatype 2);
// - a receipt (payment) lowers it by amount + discount + points used;
// - a purchase line brings its quantity into stock and a sale line takes it
//   out, except a provisional sale (gatype 1) and the free line "000000";
// - a set-making run takes its components out of stock;
// - a stock adjustment adds its quantity, a transfer moves its quantity from
//   its source site and warehouse to its target.
//
//   db.Scalar(Recompute::BalanceDiffersSql("IF(c.code = 'C0000001', 1000, 0)", "0"))  // "0" when all agree
#include <QString>

namespace Recompute {
// SELECT ccode, sale, buy: what the stored lines and money rows move of each
// customer's balances (customers without rows have no row).
QString BalanceMovesSql();
// What they move of one customer's sales (side 1) or purchase (side 0) balance.
QString CustomerMoveSql(int side, const QString& ccode);
// SELECT COUNT(*) of the customers whose stored current balances are not
// their opening balances plus the moves; the openings are SQL over the
// customer row c (e.g. "0", or "IF(c.code = 'C0000001', 1000, 0)").
QString BalanceDiffersSql(const QString& openingSale, const QString& openingBuy);

// SELECT pcode, ocode, scode, qnt: the stock the stored lines, set-making
// runs, adjustments and transfers give each product, site and warehouse.
QString StockMovesSql();
// What they give one product at one site and warehouse.
QString ProductStockSql(const QString& pcode, int ocode, int scode);
// SELECT COUNT(*) of the stock rows (invn_real) that differ from it;
// holdsNone is SQL over the product row p of products that keep no stock of
// their own (e.g. "p.bmanage = 2" for sets, or "0").
QString StockDiffersSql(const QString& holdsNone);
}
