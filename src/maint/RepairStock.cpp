// Per-site and per-warehouse product rows, current stock, duplicate opening
// rows and the makings of sold sets.
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "maint/FrmTool_Repair.h"
#include "maint/RepairCommon.h"
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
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
// The sign sits in `q`, so adding up the totals of every source gives the stock on hand. invn_move
// appears twice because one move touches two places: moving 5 from warehouse 1 to warehouse 2
// gives +5 under ocode_i/scode_i and -5 under ocode_o/scode_o. Each `where` is a plain chain of
// ANDs, which lets movementsSql append the key after it; a condition with OR would need its own
// parentheses.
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
    // Both forms come from the same table, so the full comparison and the recount of a single
    // stock row in rprCJego cannot drift apart when a source changes.
    QStringList parts;
    for (const Source& src : kSources) {
        QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6")
                          .arg(QLatin1String(src.p), QLatin1String(src.o), QLatin1String(src.s), QLatin1String(src.q),
                               QLatin1String(src.from), QLatin1String(src.where));
        // The marks stand in the order product, site, warehouse for each source; a caller has to
        // bind the three values once per entry of kSources, 24 values for the eight entries.
        if (one)
            sql += QStringLiteral(" AND %1 = ? AND %2 = ? AND %3 = ?")
                       .arg(QLatin1String(src.p), QLatin1String(src.o), QLatin1String(src.s));
        sql += QStringLiteral(" GROUP BY %1, %2, %3").arg(QLatin1String(src.p), QLatin1String(src.o), QLatin1String(src.s));
        parts << sql;
    }
    // UNION ALL is needed: a plain UNION would merge two sources that happen to give the same key
    // and the same total, and one of the two movements would be lost.
    return parts.join(QStringLiteral(" UNION ALL "));
}

// The separator keeps the parts apart: without it, site 1 with warehouse 23 and site 12 with
// warehouse 3 would give the same key for a product.
QString stockKey(const QString& p, const QString& o, const QString& s)
{
    return p + QChar(0x1f) + o + QChar(0x1f) + s;
}
}

namespace {
// Rows at a time in one statement of the checks that add rows: their bound
// values stay well within what a statement takes.
constexpr int kRowsAStatement = 500;

// Runs `head` + one "(...)" of `cols` marks per row for each slice of the
// rows, values(row, v) binding a row's; the rows the statements added, or
// -1 after a failure was reported.
long long insertRows(const QString& head, int cols, int rows, const std::function<void(int, SqlValues&)>& values, const char* proc)
{
    // For three columns this builds "(?,?,?)". `cols` must equal the number of values the callback
    // appends per row, or marks and values no longer match.
    QString one = QStringLiteral("(?");
    for (int k = 1; k < cols; ++k)
        one += QStringLiteral(",?");
    one += QLatin1Char(')');
    long long added = 0;
    // 1200 rows run as 0-499, 500-999 and 1000-1199. With no rows the loop is not entered and the
    // result is 0.
    for (int from = 0; from < rows; from += kRowsAStatement) {
        const int to = std::min(rows, from + kRowsAStatement);
        QString sql = head;
        SqlValues v;
        // Marks and values grow in the same pass, so the order of the bound values follows the
        // order of the row groups in the text.
        for (int i = from; i < to; ++i) {
            sql += i == from ? one : QLatin1Char(',') + one;
            values(i, v);
        }
        const SqlResult w = modMySQL_Func::Execute(sql, v);
        // The first slice that fails, or whose outcome is unknown, ends the run. Nothing here
        // takes back what earlier slices added, and their count is not returned.
        if (w.Failed() || w.Unknown()) {
            w.Report(QString::fromLatin1(proc), ErrObjKind::Form, QStringLiteral("FrmTool_Repair"));
            return -1;
        }
        // Counts what the server really added: a row that INSERT IGNORE skips is not in the
        // figure, so the sum can be lower than `rows`.
        added += w.Affected();
    }
    return added;
}

// The product_d rows of the products (codes in field `field` of the rows,
// in their order, each once), read a slice at a time in site order; false
// after a failure was reported.
bool siteRowsOf(const SqlResult& rows, int field, const QString& cols, const std::function<void(const SqlRow&)>& each,
                const char* proc)
{
    // Comparing with the last code drops repeats that stand side by side; removeDuplicates then
    // takes out those further apart, which occur when the rows are sorted by site first. A, A, B,
    // A becomes A, B, A and then A, B.
    QStringList codes;
    for (const SqlRow& r : rows.Rows())
        if (codes.isEmpty() || codes.back() != r.Text(field))
            codes << r.Text(field);
    codes.removeDuplicates();
    // As each code is in the list once, all rows of a product fall into one slice, and the ORDER
    // BY inside the slice is enough to hand them over from the lowest site up.
    for (qsizetype from = 0; from < codes.size(); from += kRowsAStatement) {
        const qsizetype to = std::min(codes.size(), from + kRowsAStatement);
        QString marks;
        SqlValues v;
        for (qsizetype i = from; i < to; ++i) {
            marks += i == from ? QStringLiteral("?") : QStringLiteral(",?");
            v.emplace_back(codes[i]);
        }
        const SqlResult d = modMySQL_Func::Query(QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM product_d WHERE pcode IN (") +
                                                     marks + QStringLiteral(") ORDER BY pcode, ocode"),
                                                 v);
        if (ReadFailed(d, proc))
            return false;
        // `each` runs while the slices are being read, so after a false result it may already have
        // been given the rows of earlier slices.
        for (const SqlRow& r : d.Rows())
            each(r);
    }
    return true;
}
}

// Finds the missing product and site pairs, collects the prices to copy through siteRowsOf, then
// adds the rows through insertRows. A failed read or a VbError gives false; finding nothing to do
// gives true.
bool FrmTool_Repair::rprPDOffceShare()
{
    try {
        stepOverall();
        // Every product other than the free line has a row at every site; a
        // missing one copies the prices of the product's row of the lowest
        // site, or zeros when it has none at all. The missing rows are found
        // once, and added with the prices read for their products alone.
        const SqlResult missing = modMySQL_Func::Query(QStringLiteral(
            "SELECT p.code AS pcode, o.code AS ocode FROM product_m p CROSS JOIN office o "
            "WHERE p.code <> '000000' AND NOT EXISTS (SELECT 1 FROM product_d d WHERE d.pcode = p.code AND d.ocode = o.code) "
            "ORDER BY p.code, o.code"));
        if (ReadFailed(missing, "rprPDOffceShare"))
            return false;
        const long long count = missing.RowCount();
        if (count == 0) {
            WriteLog(QStringLiteral("[○정상] 모든 사업장의 상품정보가 정상입니다."));
            return true;
        }
        startCurrent(count);
        // Keyed by product, holding buyprice, saleprice and safeqnt in the order of the INSERT's
        // last three columns.
        QHash<QString, std::array<QString, 3>> lowest;
        if (!siteRowsOf(missing, 0, QStringLiteral("pcode, buyprice, saleprice, safeqnt"),
                        [&](const SqlRow& r) {
                            // The rows of a product arrive from the lowest site up, so the first
                            // one seen is the one to copy and later ones must not replace it. With
                            // rows at sites 2 and 5, a missing site 7 gets the prices of site 2.
                            if (!lowest.contains(r.Text(0)))
                                lowest.insert(r.Text(0), {r.Text(1), r.Text(2), r.Text(3)});
                        },
                        "rprPDOffceShare"))
            return false;
        // Kept as text like the prices read, which are bound as they came and never pass through a
        // double.
        const std::array<QString, 3> zeros{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
        // IGNORE makes the server skip a row that would break a unique key instead of failing the
        // whole statement, which matters if another workstation adds the same row after the search
        // above.
        const long long added = insertRows(
            QStringLiteral("INSERT IGNORE INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt) VALUES "), 5, int(count),
            [&](int i, SqlValues& v) {
                const SqlRow r = missing.Row(size_t(i));
                const auto it = lowest.constFind(r.Text(0));
                const std::array<QString, 3>& price = it == lowest.constEnd() ? zeros : *it;
                // The order of these values has to follow the column list of the INSERT: product,
                // site, then the three prices.
                v.emplace_back(r.Text(0));
                v.emplace_back(r.Int(1));
                for (const QString& x : price)
                    v.emplace_back(x);
            },
            "rprPDOffceShare");
        stepCurrent(count);
        // -1 after a reported failure and 0 when every row was skipped both leave the log without
        // a repair line.
        if (added > 0)
            WriteLog(QStringLiteral("[☆복구] %1건의 사업장 상품공유 복구가 완료되었습니다.").arg(added));
    } catch (const VbError& e) {
        ShowError(e, "rprPDOffceShare");
        return false;
    }
    return true;
}

// Works on the full product of products, sites and warehouses, in two passes over one result:
// opening rows into invn_base, then stock rows into invn_real. It returns true on every path;
// failures show only in the reports.
bool FrmTool_Repair::rprPDHouseShare()
{
    try {
        stepOverall();
        // The (product, site, warehouse) without an opening row and those
        // without a stock row, found by one statement, in the order the rows
        // are added: opening rows first, pair by pair, products by code.
        const QString lack = QStringLiteral(
            "SELECT %1 AS kind, p.code AS pcode, o.code AS ocode, s.code AS scode FROM product_m p CROSS JOIN office o CROSS JOIN storehouse s "
            "WHERE p.code <> '000000' AND NOT EXISTS (SELECT 1 FROM %2 x WHERE x.pcode = p.code AND x.ocode = o.code "
            "AND x.scode = s.code)");
        // The sort is by kind, site, warehouse, product. Having kind first is what the code below
        // relies on: all missing opening rows form the front of the result and all missing stock
        // rows the rest.
        const SqlResult missing = modMySQL_Func::Query(lack.arg(QStringLiteral("0"), QStringLiteral("invn_base")) +
                                                       QStringLiteral(" UNION ALL ") +
                                                       lack.arg(QStringLiteral("1"), QStringLiteral("invn_real")) +
                                                       QStringLiteral(" ORDER BY 1, 3, 4, 2"));
        if (ReadFailed(missing, "rprPDHouseShare"))
            return true;
        if (missing.Empty()) {
            WriteLog(QStringLiteral("[○정상] 모든 창고의 상품정보가 정상입니다."));
            return true;
        }
        const SqlResult sizes = modMySQL_Func::Query(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM office) * (SELECT COUNT(*) FROM storehouse) AS pairs, "
            "(SELECT COUNT(*) FROM product_m WHERE code <> '000000') AS products"));
        if (ReadFailed(sizes, "rprPDHouseShare"))
            return true;
        // The bar counts products: every pair adds P in each of the two passes.
        const long long bar = std::max(1LL, (long long)sizes.Row(0).Num(0) * 2 * (long long)sizes.Row(0).Num(1));
        startCurrent(bar);
        // Finds where the second kind begins: kinds 0, 0, 0, 1, 1 give 3, so rows 0-2 are opening
        // rows and rows 3-4 stock rows.
        int openings = 0;
        while (openings < missing.RowCount() && missing.Row(size_t(openings)).Int(0) == 0)
            ++openings;
        // Opening rows carry the product's purchase price at their site.
        QHash<QString, QString> price;
        // The prices are needed for opening rows alone, so the read is left out when only stock
        // rows are missing.
        if (openings > 0 &&
            !siteRowsOf(missing, 1, QStringLiteral("pcode, ocode, buyprice"),
                        [&](const SqlRow& r) { price.insert(r.Text(0) + QChar(0x1f) + r.Text(1), r.Text(2)); }, "rprPDHouseShare"))
            return true;
        // Taken once, so that all stock rows added in this run carry the same lastmodify.
        const QString stamp = NowStamp();
        long long added = 0;
        const long long base = insertRows(
            QStringLiteral("INSERT INTO invn_base (pcode, ocode, scode, yyyymm, indate, price, qnt) VALUES "), 7, openings,
            [&](int i, SqlValues& v) {
                const SqlRow r = missing.Row(size_t(i));
                v.emplace_back(r.Text(1));
                v.emplace_back(r.Int(2));
                v.emplace_back(r.Int(3));
                // This month value is the mark by which movementsSql and rprDupProduct recognise
                // an opening row.
                v.emplace_back(QStringLiteral("000000"));
                v.emplace_back(QStringLiteral("0000-00-00"));
                // The key is built just as when the map was filled: product, separator, site. A
                // product without a row at that site gets price 0.
                v.emplace_back(price.value(r.Text(1) + QChar(0x1f) + r.Text(2), QStringLiteral("0")));
                // An opening quantity of 0 leaves the stock figure as it is; movementsSql skips
                // such rows altogether.
                v.emplace_back(0);
            },
            "rprPDHouseShare");
        // A failed first pass counts as 0 here, and the second pass still runs. Adding the bare -1
        // would make the logged number one too low.
        added += std::max(0LL, base);
        const long long real = insertRows(
            QStringLiteral("INSERT IGNORE INTO invn_real (pcode, ocode, scode, qnt, lastmodify) VALUES "), 5,
            missing.RowCount() - openings,
            [&](int i, SqlValues& v) {
                // The callback counts from 0 within its own pass, so the opening rows at the front
                // have to be skipped: with 3 of them, row 0 of this pass is row 3 of the result.
                const SqlRow r = missing.Row(size_t(openings + i));
                v.emplace_back(r.Text(1));
                v.emplace_back(r.Int(2));
                v.emplace_back(r.Int(3));
                // The new stock row starts at 0 even if movements exist for the key. rprCJego
                // walks the rows of invn_real alone, so only once this row is there can it compare
                // the key and bring in the real figure.
                v.emplace_back(0);
                v.emplace_back(stamp);
            },
            "rprPDHouseShare");
        added += std::max(0LL, real);
        stepCurrent(bar);
        if (added > 0)
            WriteLog(QStringLiteral("[☆복구] %1건의 창고 상품공유 복구가 완료되었습니다.").arg(added));
    } catch (const VbError& e) {
        ShowError(e, "rprPDHouseShare");
    }
    return true;
}

// Works in two stages: a cheap comparison of all stock rows with the summed movements, then for
// each row that differs a recount in its own short transaction. The first stage only picks
// candidates; the figure written comes from the second.
bool FrmTool_Repair::rprCJego()
{
    try {
        stepOverall();
        // The stock rows and the movements from one snapshot.
        SqlResult rows, moves;
        {
            SqlTransaction snap;
            snap.SetReport(false);  // the check reports a failed read itself
            // With no stock rows there is nothing to compare, so the costly sum over all movements
            // is not asked for.
            rows = snap.Query(QStringLiteral("SELECT pcode, ocode, scode, qnt FROM invn_real ORDER BY pcode, ocode, scode"));
            if (rows.Ok() && !rows.Empty())
                moves = snap.Query(movementsSql(false));
            // The transaction only read, so it is ended without a commit; it must be over before
            // the repairs below open theirs.
            snap.Rollback();
        }
        if (ReadFailed(rows, "rprCJego") || rows.Empty())
            return true;
        startCurrent(rows.RowCount());
        if (ReadFailed(moves, "rprCJego"))
            return true;
        // Must come after the snapshot block. Were it in force there, the stock rows and the
        // movements would each be read at their own moment, and a posting between the two would
        // look like a difference.
        const FreshReads fresh;
        // A key can come back once from each source, so the totals are added up as whole
        // ten-thousandths. Opening 10, purchase 5 and sale 3 give 100000 + 50000 - 30000 = 120000,
        // which matches a stored 12.
        QHash<QString, Fix> total;
        total.reserve(moves.RowCount());
        for (const SqlRow& m : moves.Rows())
            total[stockKey(m.Text(0), m.Text(1), m.Text(2))] += ToFix(m.Num(3));
        int repaired = 0, failed = 0;
        for (const SqlRow& r : rows.Rows()) {
            const QString p = r.Text(0);
            const int o = r.Int(1), s = r.Int(2);
            // A key without movements yields 0 from value(), so a stock row of 0 passes and any
            // other quantity is taken up for repair. Both sides build the key from the text of the
            // columns; the integers serve for binding only.
            if (total.value(stockKey(p, r.Text(1), r.Text(2))) != ToFix(r.Num(3))) {
                // Recomputed under the row's lock: a movement posted meanwhile
                // is either counted here or added after this commit.
                Fix stored = 0, fresh = 0;
                // Tells a real correction from a row that turned out right under the lock. It is
                // cleared at the start of the body, so a repeated run does not inherit the result
                // of an earlier one.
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
                    // A stock row removed since the snapshot ends here too, and is counted as
                    // failed below.
                    if (!cur.Ok() || cur.Empty())
                        return false;
                    // The same key once per source, in the order in which movementsSql(true)
                    // places its marks.
                    SqlValues v;
                    for (size_t i = 0; i < std::size(kSources); ++i) {
                        v.emplace_back(p);
                        v.emplace_back(o);
                        v.emplace_back(s);
                    }
                    const SqlResult m = tx.Query(movementsSql(true), v);
                    if (!m.Ok())
                        return false;
                    // Sources without a movement return no row. When none returns one, the sum
                    // stays 0 and the stock row is set to 0.
                    fresh = 0;
                    for (const SqlRow& x : m.Rows())
                        fresh += ToFix(x.Num(3));
                    stored = ToFix(cur.Row(0).Num(0));
                    // The difference was gone by the time the lock was held, for example through a
                    // posting finished in between. That is success with nothing written, so no
                    // repair is logged.
                    if (fresh == stored)
                        return true;
                    // The sum goes back from ten-thousandths to units: 95000 is written as 9.5.
                    const SqlResult u = tx.Execute(
                        QStringLiteral("UPDATE invn_real SET qnt = ?, lastmodify = ? WHERE pcode = ? AND ocode = ? AND scode = ?"),
                        {double(fresh) / 10000.0, NowStamp(), p, o, s});
                    // The two figures differ at this point, so an update that changes nothing did
                    // not do its work and counts as a failure.
                    if (!u.Ok() || u.NoChange())
                        return false;
                    wrote = true;
                    return true;
                });
                // A failed row is logged and the loop goes on; each row has its own transaction,
                // so the repairs before and after it stand.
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
        // The all-clear needs both counts at 0: a row that could not be repaired must not end in a
        // message that all is well.
        if (repaired == 0 && failed == 0)
            WriteLog(QStringLiteral("[○정상] 모든 상품의 현재고가 정상입니다."));
    } catch (const VbError& e) {
        ShowError(e, "rprCJego");
    }
    return true;
}

// Looks for groups of opening rows with the same site, warehouse and product, then merges each
// group in a transaction of its own. Only the quantity is merged; the row kept retains its other
// columns.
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
                    // Cleared on entry, as the body may be run again and would otherwise count its
                    // deletions twice.
                    gone = 0;
                    // The group is read again with its rows locked, so no other session can alter
                    // the quantities between adding them up and deleting the rows. Sorting by code
                    // makes row 0, the one with the lowest code, the row that is kept.
                    const SqlResult rows = tx.Query(QStringLiteral(
                        "SELECT code, qnt FROM invn_base WHERE yyyymm = '000000' AND ocode = ? AND scode = ? AND pcode = ? "
                        "ORDER BY code FOR UPDATE"), {o, s, p});
                    if (!rows.Ok())
                        return false;
                    // Another session may have cleared the doubles since the search; then there is
                    // nothing left to merge.
                    if (rows.RowCount() < 2)
                        return true;
                    Fix moved = 0;
                    for (int i = 1; i < rows.RowCount(); ++i) {
                        const SqlResult d = tx.Execute(QStringLiteral("DELETE FROM invn_base WHERE code = ?"),
                                                       {rows.Row(i).Long(0)});
                        if (!d.Ok())
                            return false;
                        // The quantity is carried over only for a row this statement really
                        // deleted; otherwise the kept row would gain stock that nobody gave up.
                        if (!d.NoChange()) {
                            ++gone;
                            moved += ToFix(rows.Row(i).Num(1));
                        }
                    }
                    // Quantities 10, 3 and -1 move 3 - 1 = 2, and the kept row ends at 12. When
                    // the removed quantities cancel out, as 3 and -3 do, the update is left out
                    // and the deletions stand alone.
                    return moved == 0 || tx.Execute(QStringLiteral("UPDATE invn_base SET qnt = qnt + ? WHERE code = ?"),
                                                    {double(moved) / 10000.0, rows.Row(0).Long(0)})
                                             .Ok();
                });
                // `gone` is also set when the transaction fails after some deletions, so it is
                // added only after success.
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

// Compares two sums per key in memory first, then settles each key that differs in its own
// transaction by posting the missing or surplus quantity. Unlike the row by row checks above, it
// stops at the first failure and returns false.
bool FrmTool_Repair::rprSet()
{
    try {
        const FreshReads fresh;
        // Sold sets (the lines that move stock: not provisional) against the
        // automatic makings, per day, site, warehouse and set; each making
        // is recorded at the site of its sales.
        using Key = std::tuple<QString, QString, int, int>;  // date, set, warehouse, site
        // In each pair `first` is the quantity sold and `second` the quantity made. The map is
        // ordered, so the keys are worked through by date, then set, warehouse and site.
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
        // A key found on one side only gets 0 on the other. Makings whose sale no longer exists
        // therefore show up as a difference as well, not just sales without a making.
        for (const SqlRow& r : made.Rows())
            sums[Key{r.Text(0), r.Text(1), r.Int(2), r.Int(3)}].second += ToFix(r.Num(4));
        if (!sums.empty())
            startCurrent(qsizetype(sums.size()));
        int repaired = 0;
        bool failed = false;
        for (const auto& [key, q] : sums) {
            stepCurrent();
            // Comparing whole ten-thousandths makes equality exact; with doubles, sums of
            // fractions could differ in the last bits and start needless repairs.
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
                // The key is bound twice, once for each sub-select. COALESCE turns the NULL that
                // SUM gives for no rows into 0, so the subtraction below also holds when one side
                // is empty.
                const SqlResult now = tx.Query(
                    QStringLiteral("SELECT (SELECT COALESCE(SUM(qnt), 0) FROM sale WHERE dealdate = ? AND ocode = ? "
                                   "AND scode = ? AND pcode = ? AND gatype <> 1), (SELECT COALESCE(SUM(qnt), 0) FROM "
                                   "makelist_m WHERE dealdate = ? AND ocode = ? AND scode = ? AND pcode = ? AND maketype = 3)"),
                    {date, ocode, scode, pcode, date, ocode, scode, pcode});
                if (!now.Ok() || now.Empty())
                    return false;
                // Sold less made: 5 sold and 3 made post +2, while 2 sold and 5 made post -3 and
                // take the surplus back.
                const Fix diff = ToFix(now.Row(0).Num(0)) - ToFix(now.Row(0).Num(1));
                if (diff == 0)
                    return true;
                // The making is posted inside this transaction, and the result of Post decides
                // whether the transaction succeeds, so the sums read above and the correction
                // belong together.
                modMain_SQL_Trans::SlipPosting post;
                post.AddSetMaking(date, pcode, double(diff) / 10000.0, ocode, scode);
                return post.Post(tx);
            });
            // Keys settled before the failure keep their repair, as each was a transaction of its
            // own. The summary lines below are then not written.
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
