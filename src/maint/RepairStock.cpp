// Per-site and per-warehouse product rows, current stock, duplicate opening
// rows and the makings of sold sets.
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "maint/FrmTool_Repair.h"
#include "maint/RepairCommon.h"
#include <QHash>
#include <map>
#include <tuple>

using namespace RepairCommon;

namespace {
// The eight movement sources of a stock row: product, site and warehouse
// columns, the signed quantity and the source's own condition.
struct Source {
    const char* from;
    const char* p;
    const char* o;
    const char* s;
    const char* q;
    const char* where;
};
const Source kSources[] = {
    {"invn_base", "pcode", "ocode", "scode", "SUM(qnt)", "yyyymm = '000000' AND qnt <> 0 AND pcode <> '000000'"},
    {"buy", "pcode", "ocode", "scode", "SUM(qnt)", "gatype <> 1 AND qnt <> 0 AND pcode <> '000000'"},
    {"invn_move", "pcode", "ocode_i", "scode_i", "SUM(qnt)", "qnt <> 0 AND pcode <> '000000'"},
    {"invn_move", "pcode", "ocode_o", "scode_o", "-SUM(qnt)", "qnt <> 0 AND pcode <> '000000'"},
    {"invn_edit", "pcode", "ocode", "scode", "SUM(qnt)", "qnt <> 0 AND pcode <> '000000'"},
    {"makelist_m", "pcode", "ocode", "scode", "SUM(qnt)", "maketype <> 1 AND qnt <> 0 AND pcode <> '000000'"},
    {"sale", "pcode", "ocode", "scode", "-SUM(qnt)", "gatype <> 1 AND qnt <> 0 AND pcode <> '000000'"},
    {"makelist_d d INNER JOIN makelist_m m ON m.code = d.code", "d.pcode", "m.ocode", "m.scode", "-SUM(d.qnt)",
     "m.maketype <> 2 AND d.qnt <> 0 AND d.pcode <> '000000'"},
};

// The union of the sources' totals per product, site and warehouse; with
// `one` only those of the key bound three times per source.
QString movementsSql(bool one)
{
    QStringList parts;
    for (const Source& src : kSources) {
        QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6")
                          .arg(QLatin1String(src.p), QLatin1String(src.o), QLatin1String(src.s), QLatin1String(src.q),
                               QLatin1String(src.from), QLatin1String(src.where));
        if (one)
            sql += QStringLiteral(" AND %1 = ? AND %2 = ? AND %3 = ?")
                       .arg(QLatin1String(src.p), QLatin1String(src.o), QLatin1String(src.s));
        sql += QStringLiteral(" GROUP BY %1, %2, %3").arg(QLatin1String(src.p), QLatin1String(src.o), QLatin1String(src.s));
        parts << sql;
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

QString stockKey(const QString& p, const QString& o, const QString& s)
{
    return p + QChar(0x1f) + o + QChar(0x1f) + s;
}
}

bool FrmTool_Repair::rprPDOffceShare()
{
    try {
        stepOverall();
        // Every product other than the free line has a row at every site; a
        // missing one copies the prices of the product's row of the lowest
        // site, or zeros when it has none at all.
        const QString missing = QStringLiteral(
            "FROM product_m p CROSS JOIN office o "
            "WHERE p.code <> '000000' AND NOT EXISTS (SELECT 1 FROM product_d d WHERE d.pcode = p.code AND d.ocode = o.code)");
        const SqlResult n = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) ") + missing);
        if (ReadFailed(n, "rprPDOffceShare"))
            return false;
        const long long count = n.Value().toLongLong();
        if (count == 0) {
            WriteLog(QStringLiteral("[○정상] 모든 사업장의 상품정보가 정상입니다."));
            return true;
        }
        startCurrent(count);
        const SqlResult w = modMySQL_Func::Execute(
            QStringLiteral("INSERT IGNORE INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt) "
                           "SELECT p.code, o.code, COALESCE(t.buyprice, 0), COALESCE(t.saleprice, 0), COALESCE(t.safeqnt, 0) "
                           "FROM product_m p CROSS JOIN office o "
                           "LEFT JOIN product_d t ON t.pcode = p.code AND t.ocode = "
                           "(SELECT MIN(f.ocode) FROM product_d f WHERE f.pcode = p.code) "
                           "WHERE p.code <> '000000' AND NOT EXISTS "
                           "(SELECT 1 FROM product_d d WHERE d.pcode = p.code AND d.ocode = o.code)"));
        if (w.Failed() || w.Unknown())
            w.Report(QStringLiteral("rprPDOffceShare"), ErrObjKind::Form, QStringLiteral("FrmTool_Repair"));
        stepCurrent(count);
        if (w.Affected() > 0)
            WriteLog(QStringLiteral("[☆복구] %1건의 사업장 상품공유 복구가 완료되었습니다.").arg(w.Affected()));
    } catch (const VbError& e) {
        ShowError(e, "rprPDOffceShare");
        return false;
    }
    return true;
}

bool FrmTool_Repair::rprPDHouseShare()
{
    try {
        stepOverall();
        // Quick test per product: how many (product, site, warehouse) have no
        // opening row and how many no stock row.
        const QString lack = QStringLiteral(
            "(SELECT COUNT(*) FROM product_m p CROSS JOIN office o CROSS JOIN storehouse s WHERE p.code <> '000000' "
            "AND NOT EXISTS (SELECT 1 FROM %1 x WHERE x.pcode = p.code AND x.ocode = o.code AND x.scode = s.code))");
        const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT ") + lack.arg(QStringLiteral("invn_base")) +
                                                 QStringLiteral(", ") + lack.arg(QStringLiteral("invn_real")) +
                                                 QStringLiteral(", (SELECT COUNT(*) FROM product_m WHERE code <> '000000')"));
        if (ReadFailed(q, "rprPDHouseShare"))
            return true;
        if (q.Row(0).Num(0) == 0 && q.Row(0).Num(1) == 0) {
            WriteLog(QStringLiteral("[○정상] 모든 창고의 상품정보가 정상입니다."));
            return true;
        }
        const SqlResult pairs = modMySQL_Func::Query(QStringLiteral(
            "SELECT o.code, s.code FROM office o CROSS JOIN storehouse s ORDER BY o.code, s.code"));
        if (ReadFailed(pairs, "rprPDHouseShare"))
            return true;
        // The bar counts products: every pair adds P in each of the two passes.
        const long long products = (long long)q.Row(0).Num(2);
        startCurrent(std::max(1LL, (long long)pairs.RowCount() * 2 * products));
        long long added = 0;
        const QString stamp = NowStamp();
        for (int phase = 0; phase < 2; ++phase) {
            for (const SqlRow& pr : pairs.Rows()) {
                const int o = pr.Int(0), s = pr.Int(1);
                const SqlResult w =
                    phase == 0
                        ? modMySQL_Func::Execute(
                              QStringLiteral("INSERT INTO invn_base (pcode, ocode, scode, yyyymm, indate, price, qnt) "
                                             "SELECT p.code, ?, ?, '000000', '0000-00-00', COALESCE(d.buyprice, 0), 0 "
                                             "FROM product_m p LEFT JOIN product_d d ON d.pcode = p.code AND d.ocode = ? "
                                             "WHERE p.code <> '000000' AND NOT EXISTS (SELECT 1 FROM invn_base b "
                                             "WHERE b.pcode = p.code AND b.ocode = ? AND b.scode = ?) ORDER BY p.code"),
                              {o, s, o, o, s})
                        : modMySQL_Func::Execute(
                              QStringLiteral("INSERT IGNORE INTO invn_real (pcode, ocode, scode, qnt, lastmodify) "
                                             "SELECT p.code, ?, ?, 0, ? FROM product_m p WHERE p.code <> '000000' "
                                             "AND NOT EXISTS (SELECT 1 FROM invn_real r WHERE r.pcode = p.code "
                                             "AND r.ocode = ? AND r.scode = ?) ORDER BY p.code"),
                              {o, s, stamp, o, s});
                if (w.Failed() || w.Unknown())
                    w.Report(QStringLiteral("rprPDHouseShare"), ErrObjKind::Form, QStringLiteral("FrmTool_Repair"));
                else
                    added += w.Affected();
                stepCurrent(products);
            }
        }
        if (added > 0)
            WriteLog(QStringLiteral("[☆복구] %1건의 창고 상품공유 복구가 완료되었습니다.").arg(added));
    } catch (const VbError& e) {
        ShowError(e, "rprPDHouseShare");
    }
    return true;
}

bool FrmTool_Repair::rprCJego()
{
    try {
        stepOverall();
        // The stock rows and the movements from one snapshot.
        SqlResult rows, moves;
        {
            SqlTransaction snap;
            snap.SetReport(false);  // the check reports a failed read itself
            rows = snap.Query(QStringLiteral("SELECT pcode, ocode, scode, qnt FROM invn_real ORDER BY pcode, ocode, scode"));
            if (rows.Ok() && !rows.Empty())
                moves = snap.Query(movementsSql(false));
            snap.Rollback();
        }
        if (ReadFailed(rows, "rprCJego") || rows.Empty())
            return true;
        startCurrent(rows.RowCount());
        if (ReadFailed(moves, "rprCJego"))
            return true;
        const FreshReads fresh;
        QHash<QString, Fix> total;
        total.reserve(moves.RowCount());
        for (const SqlRow& m : moves.Rows())
            total[stockKey(m.Text(0), m.Text(1), m.Text(2))] += ToFix(m.Num(3));
        int repaired = 0, failed = 0;
        for (const SqlRow& r : rows.Rows()) {
            const QString p = r.Text(0);
            const int o = r.Int(1), s = r.Int(2);
            if (total.value(stockKey(p, r.Text(1), r.Text(2))) != ToFix(r.Num(3))) {
                // Recomputed under the row's lock: a movement posted meanwhile
                // is either counted here or added after this commit.
                Fix stored = 0, fresh = 0;
                bool wrote = false;
                const SqlResult t = SqlTransaction::Run([&](SqlTransaction& tx) {
                    wrote = false;
                    // Locked by the very statement the postings use, so that both
                    // take the row's index entries in the same order.
                    if (!tx.Execute(QStringLiteral("UPDATE invn_real SET qnt = qnt WHERE pcode = ? AND ocode = ? AND scode = ?"),
                                    {p, o, s})
                             .Ok())
                        return false;
                    const SqlResult cur = tx.Query(
                        QStringLiteral("SELECT qnt FROM invn_real WHERE pcode = ? AND ocode = ? AND scode = ?"), {p, o, s});
                    if (!cur.Ok() || cur.Empty())
                        return false;
                    SqlValues v;
                    for (size_t i = 0; i < std::size(kSources); ++i) {
                        v.emplace_back(p);
                        v.emplace_back(o);
                        v.emplace_back(s);
                    }
                    const SqlResult m = tx.Query(movementsSql(true), v);
                    if (!m.Ok())
                        return false;
                    fresh = 0;
                    for (const SqlRow& x : m.Rows())
                        fresh += ToFix(x.Num(3));
                    stored = ToFix(cur.Row(0).Num(0));
                    if (fresh == stored)
                        return true;
                    const SqlResult u = tx.Execute(
                        QStringLiteral("UPDATE invn_real SET qnt = ?, lastmodify = ? WHERE pcode = ? AND ocode = ? AND scode = ?"),
                        {double(fresh) / 10000.0, NowStamp(), p, o, s});
                    if (!u.Ok() || u.NoChange())
                        return false;
                    wrote = true;
                    return true;
                });
                if (!t.Ok()) {
                    ++failed;
                    WriteLog(QStringLiteral("[※오류] 재고량 복구중 오류발생"));
                } else if (wrote) {
                    ++repaired;
                    WriteLog(QStringLiteral("[☆복구] 재고량 복구: 상품코드=") + p + QStringLiteral(", 사업장코드=") +
                             r.Text(1) + QStringLiteral(",창고코드=") + r.Text(2) + QStringLiteral("  ") +
                             FixText(stored) + QStringLiteral(" -> ") + FixText(fresh));
                }
            }
            stepCurrent();
        }
        if (repaired == 0 && failed == 0)
            WriteLog(QStringLiteral("[○정상] 모든 상품의 현재고가 정상입니다."));
    } catch (const VbError& e) {
        ShowError(e, "rprCJego");
    }
    return true;
}

bool FrmTool_Repair::rprDupProduct()
{
    try {
        const FreshReads fresh;
        stepOverall();
        // Opening rows only: the stock rows are keyed by product, site and
        // warehouse and cannot be doubled. The quantities of the rows
        // removed go to the row kept, so the opening stock stays the same.
        const SqlResult groups = modMySQL_Func::Query(QStringLiteral(
            "SELECT ocode, scode, pcode FROM invn_base WHERE yyyymm = '000000' "
            "GROUP BY ocode, scode, pcode HAVING COUNT(*) > 1 ORDER BY ocode, scode, pcode"));
        long long deleted = 0;
        if (!ReadFailed(groups, "rprDupProduct") && !groups.Empty()) {
            startCurrent(groups.RowCount());
            for (const SqlRow& g : groups.Rows()) {
                const int o = g.Int(0), s = g.Int(1);
                const QString p = g.Text(2);
                long long gone = 0;
                const SqlResult t = SqlTransaction::Run([&](SqlTransaction& tx) {
                    gone = 0;
                    const SqlResult rows = tx.Query(QStringLiteral(
                        "SELECT code, qnt FROM invn_base WHERE yyyymm = '000000' AND ocode = ? AND scode = ? AND pcode = ? "
                        "ORDER BY code FOR UPDATE"), {o, s, p});
                    if (!rows.Ok())
                        return false;
                    if (rows.RowCount() < 2)
                        return true;
                    Fix moved = 0;
                    for (int i = 1; i < rows.RowCount(); ++i) {
                        const SqlResult d = tx.Execute(QStringLiteral("DELETE FROM invn_base WHERE code = ?"),
                                                       {rows.Row(i).Long(0)});
                        if (!d.Ok())
                            return false;
                        if (!d.NoChange()) {
                            ++gone;
                            moved += ToFix(rows.Row(i).Num(1));
                        }
                    }
                    return moved == 0 || tx.Execute(QStringLiteral("UPDATE invn_base SET qnt = qnt + ? WHERE code = ?"),
                                                    {double(moved) / 10000.0, rows.Row(0).Long(0)})
                                             .Ok();
                });
                if (t.Ok())
                    deleted += gone;
                stepCurrent();
            }
        }
        if (deleted > 0)
            WriteLog(QStringLiteral("[☆복구] %1건의 창고 상품공유 복구가 완료되었습니다.").arg(deleted));
        else
            WriteLog(QStringLiteral("[○정상] 중복된 재고자료가 없이 정상입니다."));
    } catch (const VbError& e) {
        ShowError(e, "rprDupProduct");
    }
    return true;
}

bool FrmTool_Repair::rprSet()
{
    try {
        const FreshReads fresh;
        // Sold sets (the lines that move stock: not provisional) against the
        // automatic makings, per day, site, warehouse and set; each making
        // is recorded at the site of its sales.
        using Key = std::tuple<QString, QString, int, int>;  // date, set, warehouse, site
        std::map<Key, std::pair<Fix, Fix>> sums;
        const SqlResult sold = modMySQL_Func::Query(QStringLiteral(
            "SELECT s.dealdate, s.pcode, s.scode, s.ocode, SUM(s.qnt) FROM sale s INNER JOIN product_m p ON p.code = s.pcode "
            "WHERE p.bmanage = 2 AND s.gatype <> 1 GROUP BY s.dealdate, s.pcode, s.scode, s.ocode"));
        if (ReadFailed(sold, "rprSet"))
            return false;
        const SqlResult made = modMySQL_Func::Query(QStringLiteral(
            "SELECT dealdate, pcode, scode, ocode, SUM(qnt) FROM makelist_m WHERE maketype = 3 "
            "GROUP BY dealdate, pcode, scode, ocode"));
        if (ReadFailed(made, "rprSet"))
            return false;
        if (sold.Empty() && made.Empty())
            WriteLog(QStringLiteral("[○정상] 세트로 처리한 매출자료가 없습니다."));
        for (const SqlRow& r : sold.Rows())
            sums[Key{r.Text(0), r.Text(1), r.Int(2), r.Int(3)}].first += ToFix(r.Num(4));
        for (const SqlRow& r : made.Rows())
            sums[Key{r.Text(0), r.Text(1), r.Int(2), r.Int(3)}].second += ToFix(r.Num(4));
        if (!sums.empty())
            startCurrent(qsizetype(sums.size()));
        int repaired = 0;
        bool failed = false;
        for (const auto& [key, q] : sums) {
            stepCurrent();
            if (q.first == q.second)
                continue;
            const auto& [date, pcode, scode, ocode] = key;
            const SqlResult t = SqlTransaction::Run([&](SqlTransaction& tx) {
                // The day's run under its lock, then both sums again.
                if (!tx.Query(QStringLiteral("SELECT code FROM makelist_m WHERE dealdate = ? AND ocode = ? AND scode = ? "
                                             "AND pcode = ? AND maketype = 3 FOR UPDATE"),
                              {date, ocode, scode, pcode})
                         .Ok())
                    return false;
                const SqlResult now = tx.Query(
                    QStringLiteral("SELECT (SELECT COALESCE(SUM(qnt), 0) FROM sale WHERE dealdate = ? AND ocode = ? "
                                   "AND scode = ? AND pcode = ? AND gatype <> 1), (SELECT COALESCE(SUM(qnt), 0) FROM "
                                   "makelist_m WHERE dealdate = ? AND ocode = ? AND scode = ? AND pcode = ? AND maketype = 3)"),
                    {date, ocode, scode, pcode, date, ocode, scode, pcode});
                if (!now.Ok() || now.Empty())
                    return false;
                const Fix diff = ToFix(now.Row(0).Num(0)) - ToFix(now.Row(0).Num(1));
                if (diff == 0)
                    return true;
                modMain_SQL_Trans::SlipPosting post;
                post.AddSetMaking(date, pcode, double(diff) / 10000.0, ocode, scode);
                return post.Post(tx);
            });
            if (!t.Ok()) {
                failed = true;
                break;
            }
            ++repaired;
        }
        if (failed)
            return false;
        if (repaired > 0)
            WriteLog(QStringLiteral("[☆복구] %1건의 세트 오류 복구가 완료되었습니다.").arg(repaired));
        else
            WriteLog(QStringLiteral("[○정상] 모든세트자료 정상"));
    } catch (const VbError& e) {
        ShowError(e, "rprSet");
        return false;
    }
    return true;
}
