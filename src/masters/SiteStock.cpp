#include "masters/SiteStock.h"
#include "core/db/SqlTransaction.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "ui/controls/MasterData.h"

#include <QStringList>

namespace {
bool exec(SqlTransaction& tx, const QString& sql, const MasterValues& v = {})
{
    return MasterData::Execute(tx, sql, v) != MasterData::Outcome::Failed;
}

// The shared clock's time of a change, as the stock rows store it.
QString stamp()
{
    QDateTime t = Clock::ServerNow();
    return (t.isValid() ? t : Clock::Now()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

const QString kOpening = QStringLiteral("'000000', ?, ?, p.code, 0, '0000-00-00', 0");

bool anyProduct()
{
    return MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE code <> '000000'")).toInt() > 0;
}

// Adds the rows of table outside warehouse 1 into their partners in
// warehouse 1: the partner has the same key columns; several partners take
// the sum once, in the oldest of them; no partner gives a new row.
bool fold(SqlTransaction& tx, const QString& table, const QStringList& keys, const QStringList& carried)
{
    if (!MasterData::TableExists(table))
        return true;
    QStringList sel = keys;
    for (const QString& c : carried)
        sel << QStringLiteral("MAX(") + c + QStringLiteral(") AS ") + c;
    const MasterRows groups = MasterData::Query(QStringLiteral("SELECT ") + sel.join(QStringLiteral(", ")) +
                                                QStringLiteral(", SUM(qnt) AS qnt FROM ") + table +
                                                QStringLiteral(" WHERE scode <> 1 GROUP BY ") +
                                                keys.join(QStringLiteral(", ")));
    if (groups.Failed()) {
        tx.Fail();
        return false;
    }
    QStringList match;
    for (const QString& k : keys)
        match << k + QStringLiteral(" = ?");
    const QString where = match.join(QStringLiteral(" AND "));
    for (int g = 0; g < groups.Count(); ++g) {
        MasterValues key;
        for (const QString& k : keys)
            key << groups.Value(g, k);
        const double qnt = groups.Value(g, QStringLiteral("qnt")).toDouble();
        const QString partner = MasterData::Value(QStringLiteral("SELECT MIN(code) FROM ") + table +
                                                      QStringLiteral(" WHERE scode = 1 AND ") + where,
                                                  key);
        if (!partner.isEmpty()) {
            if (!exec(tx, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET qnt = qnt + ? WHERE code = ?"),
                      {qnt, partner.toLongLong()}))
                return false;
            continue;
        }
        QStringList cols = keys + carried;
        cols << QStringLiteral("scode") << QStringLiteral("qnt");
        MasterValues v = key;
        for (const QString& c : carried)
            v << groups.Value(g, c);
        v << 1 << qnt;
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        if (!exec(tx, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
                          QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                  v))
            return false;
    }
    return exec(tx, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE scode <> 1"));
}
}

namespace SiteStock {
bool CreateSiteRows(SqlTransaction& tx, int c)
{
    if (!anyProduct())
        return true;
    return exec(tx,
                QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) SELECT '000000', ?, "
                               "s.code, p.code, 0, '0000-00-00', 0 FROM product_m p, storehouse s WHERE p.code <> "
                               "'000000' ORDER BY p.code, s.code"),
                {c}) &&
           exec(tx,
                QStringLiteral("INSERT INTO invn_real (pcode, ocode, scode, qnt, lastmodify) SELECT p.code, ?, s.code, 0, "
                               "? FROM product_m p, storehouse s WHERE p.code <> '000000' "
                               "ON DUPLICATE KEY UPDATE lastmodify = VALUES(lastmodify)"),
                {c, stamp()}) &&
           exec(tx,
                QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt, salecharge) SELECT "
                               "pcode, ?, buyprice, saleprice, safeqnt, IF(? = 8, salecharge, '') FROM product_d "
                               "WHERE ocode = 1 ORDER BY pcode"),
                {c, modMain::SpecialBizType}) &&
           exec(tx,
                QStringLiteral("UPDATE invn_base b JOIN product_d d ON d.pcode = b.pcode AND d.ocode = b.ocode "
                               "SET b.price = d.buyprice WHERE b.ocode = ? AND b.indate = '0000-00-00'"),
                {c});
}

bool CreateWarehouseRows(SqlTransaction& tx, int w)
{
    if (!anyProduct())
        return true;
    return exec(tx,
                QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) SELECT '000000', "
                               "o.code, ?, p.code, 0, '0000-00-00', 0 FROM product_m p, office o WHERE p.code <> "
                               "'000000' ORDER BY p.code, o.code"),
                {w}) &&
           exec(tx,
                QStringLiteral("INSERT INTO invn_real (pcode, ocode, scode, qnt, lastmodify) SELECT p.code, o.code, ?, 0, "
                               "? FROM product_m p, office o WHERE p.code <> '000000' "
                               "ON DUPLICATE KEY UPDATE lastmodify = VALUES(lastmodify)"),
                {w, stamp()}) &&
           exec(tx,
                QStringLiteral("UPDATE invn_base b JOIN product_d d ON d.pcode = b.pcode AND d.ocode = b.ocode "
                               "SET b.price = d.buyprice WHERE b.scode = ? AND b.indate = '0000-00-00'"),
                {w});
}

bool MergeWarehouses(SqlTransaction& tx)
{
    auto setOne = [&tx](const QString& table, const QString& col) {
        if (!MasterData::TableExists(table))
            return true;
        return exec(tx, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + col + QStringLiteral(" = 1 WHERE ") +
                            col + QStringLiteral(" <> 1"));
    };
    // invn_real holds one row per product, site and warehouse.
    const bool real = exec(tx, QStringLiteral("INSERT INTO invn_real (pcode, ocode, scode, qnt, lastmodify) "
                                              "SELECT pcode, ocode, 1, SUM(qnt), ? FROM invn_real WHERE scode <> 1 "
                                              "GROUP BY pcode, ocode ON DUPLICATE KEY UPDATE "
                                              "qnt = invn_real.qnt + VALUES(qnt), lastmodify = VALUES(lastmodify)"),
                                         {stamp()}) &&
                      exec(tx, QStringLiteral("DELETE FROM invn_real WHERE scode <> 1"));
    return setOne(QStringLiteral("office"), QStringLiteral("def_scode")) && real &&
           fold(tx, QStringLiteral("invn_base"),
                {QStringLiteral("pcode"), QStringLiteral("ocode"), QStringLiteral("yyyymm"), QStringLiteral("indate")},
                {QStringLiteral("price")}) &&
           setOne(QStringLiteral("invn_edit"), QStringLiteral("scode")) &&
           setOne(QStringLiteral("sale"), QStringLiteral("scode")) &&
           setOne(QStringLiteral("sale_log"), QStringLiteral("scode")) &&
           setOne(QStringLiteral("buy"), QStringLiteral("scode")) &&
           setOne(QStringLiteral("invn_move"), QStringLiteral("scode_o")) &&
           setOne(QStringLiteral("invn_move"), QStringLiteral("scode_i")) &&
           setOne(QStringLiteral("salehold"), QStringLiteral("scode")) &&
           setOne(QStringLiteral("makelist_m"), QStringLiteral("scode")) &&
           setOne(QStringLiteral("ocustlink"), QStringLiteral("scode")) &&
           fold(tx, QStringLiteral("invn_chk"),
                {QStringLiteral("pcode"), QStringLiteral("ocode"), QStringLiteral("dealdate")},
                {QStringLiteral("bigo")});
}
}
