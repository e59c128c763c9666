#pragma once
// Average cost inside a posting transaction (members of modMain_SQL; the
// rest of the cost and stock lookups are declared in modMain_SQL.h).
#include <QString>
#include <map>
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
// row locked (first in the save by LockSiteRows, else now), the
// purchases read after it and the stock under a shared lock, so that a save
// that waited for another's locks counts what that one stored.
bool UpdateAveCostIn(SqlTransaction& tx, const QString& sPCode, int nOCode, const QString& sDate);
// A product's site row as a save read it under its lock.
struct SiteRow {
    bool found = false;  // the product has a row at that site
    double aveCost = 0, buyPrice = 0, salePrice = 0;
};
// The site rows a save holds, by (product, site).
class HeldSiteRows {
public:
    // The row as locked; a product without one (or not asked for) reads 0.
    SiteRow Of(const QString& sPCode, int nOCode) const;
    bool Asked(const QString& sPCode, int nOCode) const { return m_rows.count({sPCode, nOCode}) > 0; }
    // The cost of a sale of fQnt: the average cost times the quantity.
    double SaleCost(const QString& sPCode, int nOCode, double fQnt) const { return Of(sPCode, nOCode).aveCost * fQnt; }
    void Put(const QString& sPCode, int nOCode, const SiteRow& r) { m_rows[{sPCode, nOCode}] = r; }
    const std::map<std::pair<QString, int>, SiteRow>& Rows() const { return m_rows; }

private:
    std::map<std::pair<QString, int>, SiteRow> m_rows;
};
// Every figure a save stores from a product's site row (a sale's cost at
// the average cost, a purchase's recomputed average, a transfer's or an
// issue's price) is read here, from the rows locked (FOR UPDATE, in the
// primary key's order: product, then site) by the save's own transaction: a save that comes while another
// one holds a row (a purchase moving the average, a price change) waits
// for it and reads what it committed, never a snapshot from before.
// Sent before any other statement it names the rows (cMySQL::LockedFirst):
// the snapshot then follows the locks, and a purchase's average reads the
// purchases plain. The free-line code and empty codes are passed over.
// held (optional) gets what was read, every product asked for included.
// False when the statement failed.
bool LockSiteRows(SqlTransaction& tx, std::vector<std::pair<QString, int>> products, HeldSiteRows* held = nullptr);
}
