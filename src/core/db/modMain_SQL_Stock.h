#pragma once
// Average cost inside a posting transaction (members of modMain_SQL; the
// rest of the cost and stock lookups are declared in modMain_SQL.h).
#include <QString>
#include <utility>
#include <vector>

class SqlTransaction;

namespace modMain_SQL {
// The moving average cost of the product at site nOCode as of sDate (empty:
// the database server's date), with the shelf life of the purchase that
// completes the stock. ok false when a statement failed.
double CalcAveCostAt(SqlTransaction* tx, const QString& sPCode, int nOCode, const QString& sDate,
                     QString& sShelfLife, bool& ok);
// Recomputes and stores it in the product's site row inside tx; false when
// a statement failed. The figure stands on rows the save holds: the site
// row locked (first in the save by LockAveCostFirst, else now), the
// purchases read after it and the stock under a shared lock, so that a save
// that waited for another's locks counts what that one stored.
bool UpdateAveCostIn(SqlTransaction& tx, const QString& sPCode, int nOCode, const QString& sDate);
// Inside a purchase save, before any other statement: locks the site rows
// of the products (code, site) whose average cost it will recompute. Two
// purchases of one product then take turns from their start, and the one
// that waited reads the other's lines plain (its snapshot follows the
// lock), without holding a line another save waits beside. Sent later it
// locks as UpdateAveCostIn would. False when the statement failed.
bool LockAveCostFirst(SqlTransaction& tx, std::vector<std::pair<QString, int>> products);
}
