#pragma once
// The opening stock of products (their lots of month 000000) saved from
// anywhere: the opening-stock grid, a product import, the product editor
// (the buy price of unpriced lots). After the change,
// inside its transaction:
//
//   SqlTransaction tx;
//   ...UPDATE invn_base ... yyyymm = '000000' ..., UPDATE invn_real ...
//   if (!OpeningStock::Saved(tx, OpeningStock::Quantity, {pcode}, site)) ...nothing is kept...
//
// - The opening is where the first month base a closing builds starts, so
//   a change of it meets a running closing as a back-dated save does
//   (JobGuard::MeetClosing): refused with the closing's text while one
//   runs, and a closing that starts after it waits for its commit. A
//   quantity is refused too once a month is closed; a price goes on then,
//   as no base is built from the opening any more.
// - Until a purchase moves it, the opening price is the product's average
//   cost at the site: its sales carry that cost and its stock is valued at
//   it (the rule of modMain_SQL::CalcAveCostAt, read for many products at
//   once).
#include <QStringList>

class SqlTransaction;

namespace OpeningStock {
enum Change { Quantity, Price };
// Whether opening quantities stay as they are: a month is closed (its
// base holds them), and the box that says so.
bool QuantityLocked();
QString QuantityLockedText();
// False when nothing may be kept (the transaction is failed then; a
// closing's refusal carries cMySQL::ErrJobRunning and its text).
bool Saved(SqlTransaction& tx, Change change, const QStringList& pcodes, int site);
// The opening lots of pcode without a price (at every site) take price, the
// buy price an editor or an import gives, and the sites of those lots the
// average cost that follows, as Saved gives it for a price. False when
// nothing may be kept, as Saved.
bool PriceUnpriced(SqlTransaction& tx, const QString& pcode, double price);
}
