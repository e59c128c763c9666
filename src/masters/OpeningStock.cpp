#include "masters/OpeningStock.h"
#include "core/db/CommonOptions.h"
#include "core/db/JobGuard.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"

#include <QSet>

namespace {
// An opening reaches every month a closing builds: a quantity is refused
// once a month is closed, a price (the bases no longer start from it) is
// then taken without a look.
bool meetClosing(SqlTransaction& tx, OpeningStock::Change change)
{
    return JobGuard::MeetClosingOfEveryMonth(tx, change == OpeningStock::Quantity ? JobGuard::WhenClosed::Refuse
                                                                                  : JobGuard::WhenClosed::Skip);
}

QString marks(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); }

// Products without a purchase at the site: their stock is their lots at the
// lots' price, what the lots do not hold at the buy price, and no stock at
// all is the buy price.
bool lotCosts(SqlTransaction& tx, const QStringList& pcodes, int site)
{
    SqlValues v{site};
    v.insert(v.end(), pcodes.begin(), pcodes.end());
    v.push_back(site);
    v.insert(v.end(), pcodes.begin(), pcodes.end());
    v.push_back(site);
    v.insert(v.end(), pcodes.begin(), pcodes.end());
    const QString in = marks(pcodes.size());
    return !tx.Execute(QStringLiteral("UPDATE product_d AS d"
                                      " LEFT JOIN (SELECT pcode, SUM(qnt) AS q FROM invn_real WHERE ocode = ? AND pcode IN (") +
                           in +
                           QStringLiteral(") GROUP BY pcode) AS s ON s.pcode = d.pcode"
                                          " LEFT JOIN (SELECT pcode, SUM(qnt) AS q, SUM(qnt * price) AS a FROM invn_base"
                                          " WHERE ocode = ? AND pcode IN (") +
                           in +
                           QStringLiteral(") GROUP BY pcode) AS l ON l.pcode = d.pcode"
                                          " SET d.avecost = CASE WHEN IFNULL(s.q, 0) <= 0 OR IFNULL(l.q, 0) <= 0 THEN d.buyprice"
                                          " WHEN l.q >= s.q THEN l.a / l.q ELSE (l.a + (s.q - l.q) * d.buyprice) / s.q END,"
                                          " d.shelflife = '' WHERE d.ocode = ? AND d.pcode IN (") +
                           in + QLatin1Char(')'),
                       v)
                .Failed();
}

// The average cost of the products at the site from their openings, the
// closing met already.
bool costs(SqlTransaction& tx, const QStringList& pcodes, int site)
{
    const QString today = Clock::ServerToday().toString(QStringLiteral("yyyy-MM-dd"));
    constexpr qsizetype kChunk = 500;
    for (qsizetype from = 0; from < pcodes.size(); from += kChunk) {
        const QStringList part = pcodes.mid(from, kChunk);
        SqlValues v{site, today};
        v.insert(v.end(), part.begin(), part.end());
        const SqlResult bought = tx.Query(QStringLiteral("SELECT DISTINCT pcode FROM buy WHERE ocode = ? AND dealdate <= ? AND qnt > 0"
                                                         " AND pcode IN (") +
                                              marks(part.size()) + QLatin1Char(')'),
                                          v);
        if (!bought.Ok())
            return false;
        QSet<QString> withBuys;
        for (const SqlRow& r : bought.Rows())
            withBuys.insert(r.Text(0));
        QStringList lots;
        for (const QString& p : part)
            if (!withBuys.contains(p))
                lots << p;
        if (!lots.isEmpty() && !lotCosts(tx, lots, site))
            return false;
        for (const QString& p : withBuys)
            if (!modMain_SQL::UpdateAveCostIn(tx, p, site, QString()))
                return false;
    }
    return !tx.Failed();
}
}

namespace OpeningStock {
bool QuantityLocked()
{
    const QString last = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT MAX(yyyymm) FROM invn_base"), {});
    return !last.isEmpty() && last != QLatin1String("000000");
}

QString QuantityLockedText()
{
    return QStringLiteral("한달이라도 마감된 경우 기초재고의 수량은 수정할 수 없습니다.\r\n"
                          "기초수량을 수정할려면, 모든 마감을 해제하세요.");
}

bool Saved(SqlTransaction& tx, Change change, const QStringList& pcodes, int site)
{
    if (tx.Failed())
        return false;
    if (pcodes.isEmpty())
        return true;
    return meetClosing(tx, change) && costs(tx, pcodes, site);
}

bool PriceUnpriced(SqlTransaction& tx, const QString& pcode, double price)
{
    if (tx.Failed())
        return false;
    if (price == 0)
        return true;
    const SqlResult up =
        tx.Execute(QStringLiteral("UPDATE invn_base SET price = ? WHERE pcode = ? AND indate = '0000-00-00' AND price = 0"), {price, pcode});
    if (!up.Ok())
        return false;
    if (up.Affected() == 0)
        return true;
    // The sites of the lots at that price now: those that took it, and any
    // that held it already (their cost comes out as it stands).
    const SqlResult sites = tx.Query(
        QStringLiteral("SELECT DISTINCT ocode FROM invn_base WHERE pcode = ? AND indate = '0000-00-00' AND price = ? ORDER BY ocode"),
        {pcode, price});
    if (!sites.Ok() || !meetClosing(tx, Price))
        return false;
    for (const SqlRow& r : sites.Rows())
        if (!costs(tx, {pcode}, r.Int(0)))
            return false;
    return !tx.Failed();
}
}
