#pragma once
// Average cost inside a posting transaction (members of modMain_SQL; the
// rest of the cost and stock lookups are declared in modMain_SQL.h).
#include <QString>

class SqlTransaction;

namespace modMain_SQL {
// The moving average cost of the product at site nOCode as of sDate (empty:
// the database server's date), with the shelf life of the purchase that
// completes the stock. ok false when a statement failed.
double CalcAveCostAt(SqlTransaction* tx, const QString& sPCode, int nOCode, const QString& sDate,
                     QString& sShelfLife, bool& ok);
// Recomputes and stores it in the product's site row inside tx; false when
// a statement failed.
bool UpdateAveCostIn(SqlTransaction& tx, const QString& sPCode, int nOCode, const QString& sDate);
}
