#pragma once
// Set making (members of modMain_SQL_Trans): with set mode 1 every sale of a
// set product counts as making that many sets from their components on the
// day of the sale. The run lives in makelist_m with one makelist_d row per
// component, and each component's stock falls by what the run consumes.
// One run per date, site, warehouse, set and kind.
#include <QString>
#include <map>

class SqlTransaction;

namespace modMain_SQL_Trans {
// Records the sale (fQnt > 0) or take-back (fQnt < 0) of a set product from
// warehouse nSCode of the logged-in site. Nothing for a quantity of 0, the
// free-line product or a product that is no set. sLineCode is not used.
void AutoMakingSetProd(const QString& sDealDate, const QString& sPCode, double fQnt, int nSCode,
                       const QString& sLineCode);
// Adds fQnt to the day's run of the set (creating it, or deleting it when
// its quantity comes back to 0) and moves the components' stock, in one
// transaction. Returns 0.
int SaveMakeList(const QString& sDealDate, const QString& sPCode, double fQnt, int nSCode, int nMakeType,
                 const QString& sBigo);
// Writes the component rows of new run nCode from the set's composition and
// moves their stock; returns the unit component cost.
double InsertMakeListDetail(const QString& sPCode, double fQnt, long nCode, int nSCode, int nMakeType);

// The run's change inside the caller's transaction, at site nOCode. The run
// is read under its lock, so two workstations never lose each other's
// change nor make two runs of one day; the components' stock changes are
// added to `stock` (component -> change) for the caller to post. False when
// a statement failed.
bool SaveMakeListIn(SqlTransaction& tx, const QString& sDealDate, const QString& sPCode, double fQnt, int nOCode,
                    int nSCode, int nMakeType, const QString& sBigo, std::map<QString, double>& stock);
}
