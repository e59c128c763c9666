// The purchase-and-sales books on a firm of a million lines (gen_firm): the
// combined ledger of the busy customer over the whole history (five years),
// beside its four tables read by their customer index in date order and
// merged by the client with the carry-forward into a plain table model,
// and the totals of every customer over the last year, beside one
// hand-written SQL statement of the same figures; both baselines fetched with the bare client library in the
// same run; the closing balances are compared.
//   bench_books --socket PATH [--database NAME] [--customer C0000001] [--runs 3] [--lines N]
//   (without --database a firm of that size is made first)
#include "BenchArgs.h"
#include "books/BooksBuild.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/PlainModel.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <mysql.h>
#include <vector>

namespace {
QByteArray q(const QString& s) { return '\'' + s.toLatin1() + '\''; }

// Each customer's latest month base not after the period's month, and the
// day its movements count from.
QByteArray baseOf(const QByteArray& month, const QByteArray& custWhere)
{
    return "SELECT b.ccode, b.baln_buy, b.baln_sale, CONCAT(LEFT(b.yyyymm, 4), '-', RIGHT(b.yyyymm, 2), '-01') AS d0"
           " FROM cust_base b JOIN (SELECT ccode, MAX(yyyymm) AS bm FROM cust_base WHERE yyyymm <= " + month + custWhere +
           " GROUP BY ccode) k ON k.ccode = b.ccode AND k.bm = b.yyyymm";
}

// The combined ledger as a good engineer writes it: the carry-forward in
// one statement, the customer's texts, then the period's lines of each of
// the four tables read by its own customer index in date order, merged by
// the client (by date, then purchases, sales, payments, receipts, then
// code) into a plain table model with the columns the ledger shows and the
// running balance, with the carried-forward, subtotal and total rows.
double ledgerMerge(MYSQL* c, const QString& cust, const QString& from, const QString& to, long long* rows)
{
    const QByteArray cc = q(cust), f = q(from), t = q(to), m = q(from.left(4) + from.mid(5, 2));
    const QByteArray prevSql =
        "SELECT k.baln_sale - k.baln_buy"
        "  + COALESCE((SELECT SUM(total) FROM sale WHERE ccode = " + cc + " AND gatype <> 2 AND dealdate >= k.d0 AND dealdate < " + f + "), 0)"
        "  - COALESCE((SELECT SUM(amount + dc + usepoint) FROM receive WHERE ccode = " + cc + " AND dealdate >= k.d0 AND dealdate < " + f + "), 0)"
        "  - COALESCE((SELECT SUM(total) FROM buy WHERE ccode = " + cc + " AND gatype <> 2 AND dealdate >= k.d0 AND dealdate < " + f + "), 0)"
        "  + COALESCE((SELECT SUM(amount + dc + usepoint) FROM payment WHERE ccode = " + cc + " AND dealdate >= k.d0 AND dealdate < " + f + "), 0)"
        " FROM (" + baseOf(m, " AND ccode = " + cc) + ") AS k";
    *rows = 0;
    double baln = FirmDb::Scalar(c, prevSql).toDouble();
    // Each table's rows: dealdate, code, name, size, price, qnt, dc, value, note, delta.
    const QByteArray period = " WHERE ccode = " + cc + " AND dealdate BETWEEN " + f + " AND " + t + " ORDER BY dealdate, code";
    const QByteArray sqls[4] = {
        "SELECT dealdate, code, pname, pnorm, price, qnt, dc, total, prnbigo, IF(gatype = 2, 0, -total) FROM buy" + period,
        "SELECT dealdate, code, pname, pnorm, price, qnt, dc, total, prnbigo, IF(gatype = 2, 0, total) FROM sale" + period,
        "SELECT dealdate, code, type, '', 0, 0, dc, amount + usepoint, bigo, amount + dc + usepoint FROM payment" + period,
        "SELECT dealdate, code, type, '', 0, 0, dc, amount + usepoint, bigo, -(amount + dc + usepoint) FROM receive" + period,
    };
    // The customer's texts, shown on each of its rows.
    const QByteArray custSql = "SELECT code, compalias, ceoname, telno1, CONCAT(addr1, ' ', addr2) FROM customer WHERE code = " + cc;
    const std::vector<QString> texts = PlainFill::firstRow(c, custSql);
    if (texts.empty()) {
        *rows = -1;
        return 0;
    }
    using namespace Books;
    const int custCol[5] = {lCCode, lName, lCeo, lTel, lAddr};
    MYSQL_RES* res[4] = {nullptr, nullptr, nullptr, nullptr};
    MYSQL_ROW cur[4] = {nullptr, nullptr, nullptr, nullptr};
    bool ok = true;
    for (int k = 0; k < 4 && ok; ++k) {
        ok = FirmDb::Query(c, sqls[k]) && (res[k] = mysql_store_result(c)) != nullptr;
        if (ok)
            cur[k] = mysql_fetch_row(res[k]);
    }
    using PlainFill::Plain;
    Plain g(kLedgerCols);
    size_t n = 3;
    for (MYSQL_RES* r : res)
        n += r ? size_t(mysql_num_rows(r)) : 0;
    g.Reserve(n);
    auto newRow = [&](Plain::Kind k) {
        g.AddRow(k);
        for (int i = 0; i < 5; ++i)
            g.SetText(custCol[i], texts[size_t(i)]);
    };
    auto num = [&](int col, const char* v) {
        if (const double d = v ? std::strtod(v, nullptr) : 0)
            g.SetNum(col, d);
    };
    newRow(Plain::Data);
    g.SetText(lKind, QStringLiteral("이월"));
    g.SetText(lDate, QStringLiteral("[전기이월]"));
    g.SetNum(lBaln, baln);
    static const char* const kinds[4] = {"매입", "매출", "출금", "입금"};
    while (ok) {
        int next = -1;
        for (int k = 0; k < 4; ++k) {
            if (!cur[k])
                continue;
            if (next < 0) {
                next = k;
                continue;
            }
            // On one day the lower kind first; within a table, code order.
            if (std::strcmp(cur[k][0], cur[next][0]) < 0)
                next = k;
        }
        if (next < 0)
            break;
        MYSQL_ROW r = cur[next];
        const unsigned long* len = mysql_fetch_lengths(res[next]);
        baln += std::strtod(r[9], nullptr);
        newRow(Plain::Data);
        g.SetText(lDate, PlainFill::text(r, len, 0));
        g.SetText(lKind, QString::fromUtf8(kinds[next]));
        g.SetText(lPName, PlainFill::text(r, len, 2));
        if (next < 2) {
            g.SetText(lPNorm, PlainFill::text(r, len, 3));
            num(lPrice, r[4]);
            num(lQnt, r[5]);
            num(lValue, r[7]);
        } else {
            num(lMoney, r[7]);
        }
        num(lDC, r[6]);
        g.SetNum(lBaln, baln);
        g.SetText(lMemo, PlainFill::text(r, len, 8));
        cur[next] = mysql_fetch_row(res[next]);
    }
    for (MYSQL_RES* r : res)
        if (r)
            mysql_free_result(r);
    if (!ok) {
        *rows = -1;
        return 0;
    }
    if (g.Rows() > 1) {
        newRow(Plain::Sub);
        g.SetText(lName, QStringLiteral("[소 계]"));
        g.SetNum(lBaln, baln);
    }
    g.AddRow(Plain::Total);
    g.SetText(lName, QStringLiteral("[합 계]"));
    g.SetNum(lBaln, baln);
    *rows = g.Rows();
    return g.Num(g.Rows() - 1, lBaln);
}

// The totals of every customer of site 1: carry-forward and period sums of
// both sides per customer, the offset balance summed. In steps through
// temporary tables, so that the plan cannot turn per customer where it must
// not: each customer's latest month base (the month bases read once), then
// each customer's lines and money from the base's first day by the
// customer index, then the customers with both.
double totalsSql(MYSQL* c, const QString& from, const QString& to, long long* rows)
{
    const QByteArray f = q(from), t = q(to), m = q(from.left(4) + from.mid(5, 2));
    auto moves = [&](int kind, const char* table, const char* value, const char* lineCond) {
        return "SELECT s.ccode, " + QByteArray::number(kind) + " AS kind, SUM(IF(s.dealdate < " + f + ", " + value +
               ", 0)) AS prev, SUM(IF(s.dealdate >= " + f + ", " + value + ", 0)) AS now FROM books_base k STRAIGHT_JOIN " +
               table + " s ON s.ccode = k.ccode WHERE s.dealdate >= k.d0 AND s.dealdate <= " + t + lineCond + " GROUP BY s.ccode";
    };
    const QByteArray drop = "DROP TEMPORARY TABLE IF EXISTS books_base, books_moves";
    double last = 0;
    *rows = 0;
    if (FirmDb::Query(c, drop) &&
        FirmDb::Query(c, "CREATE TEMPORARY TABLE books_base (PRIMARY KEY (ccode)) SELECT ccode, MAX(yyyymm) AS bm,"
                         " CONCAT(LEFT(MAX(yyyymm), 4), '-', RIGHT(MAX(yyyymm), 2), '-01') AS d0 FROM cust_base WHERE yyyymm <= " +
                             m + " GROUP BY ccode") &&
        FirmDb::Query(c, "CREATE TEMPORARY TABLE books_moves (PRIMARY KEY (ccode, kind)) " + moves(0, "buy", "s.total", " AND s.gatype <> 2") +
                             " UNION ALL " + moves(1, "payment", "s.amount + s.dc + s.usepoint", "") + " UNION ALL " +
                             moves(2, "sale", "s.total", " AND s.gatype <> 2") + " UNION ALL " +
                             moves(3, "receive", "s.amount + s.dc + s.usepoint", "")))
        FirmDb::ReadRows(c,
                         "SELECT c.code, c.compalias, a.baln_buy + IFNULL(b.prev, 0) - IFNULL(p.prev, 0) AS buyprev, IFNULL(b.now, 0), IFNULL(p.now, 0),"
                         "  a.baln_sale + IFNULL(s.prev, 0) - IFNULL(r.prev, 0) AS saleprev, IFNULL(s.now, 0), IFNULL(r.now, 0),"
                         "  SUM((a.baln_sale + IFNULL(s.prev, 0) + IFNULL(s.now, 0) - IFNULL(r.prev, 0) - IFNULL(r.now, 0))"
                         "   - (a.baln_buy + IFNULL(b.prev, 0) + IFNULL(b.now, 0) - IFNULL(p.prev, 0) - IFNULL(p.now, 0))) OVER () AS total_offset"
                         " FROM customer c JOIN books_base k ON k.ccode = c.code JOIN cust_base a ON a.ccode = k.ccode AND a.yyyymm = k.bm"
                         " LEFT JOIN books_moves b ON b.ccode = c.code AND b.kind = 0 LEFT JOIN books_moves p ON p.ccode = c.code AND p.kind = 1"
                         " LEFT JOIN books_moves s ON s.ccode = c.code AND s.kind = 2 LEFT JOIN books_moves r ON r.ccode = c.code AND r.kind = 3"
                         " WHERE c.ocode = 1 ORDER BY c.compalias, c.code",
                         rows, &last);
    FirmDb::Query(c, drop);
    return last;
}

}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_books --socket PATH [--database NAME] [--customer C0000001] [--runs 3] [--lines N]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_books");
    const QString cust = BenchArg("--customer", QStringLiteral("C0000001"));
    if (const int rc = bench.Open("[--database NAME] [--customer CODE] [--runs N] [--lines N]", QStringLiteral("kvb_books"),
                                  FirmDb::ShapeArgs()))
        return rc;
    if (!bench.ReportWork() || !bench.SaleDays())
        return 1;
    MYSQL* c = bench.c;
    const QString &firstDay = bench.first, &last = bench.last, &yearFrom = bench.yearFrom;
    int status = 0;
    fpSpread sp;

    {
        Books::Options o;
        o.from = firstDay;
        o.to = last;
        o.custCode = cust;
        o.showOffset = true;
        std::vector<double> book, sql;
        Books::Result r;
        long long rows = 0;
        double sqlBaln = 0;
        TimeTurns(bench.runs, {{[&] { r = Books::BuildLedger(&sp, o, QStringLiteral("FrmRPT_ledgerAll")); }, &book},
                               {[&] { sqlBaln = ledgerMerge(c, cust, firstDay, last, &rows); }, &sql}});
        std::printf("combined ledger of %s, %s..%s: %d grid rows, %lld model rows\n", cust.toLatin1().constData(),
                    firstDay.toLatin1().constData(), last.toLatin1().constData(), r.rows, rows);
        ReportTimes("  books (7 statements, merge, grid)", book);
        ReportTimes("  four index reads merged into a plain model", sql);
        const bool eq = SameRounded(r.baln, sqlBaln) && r.rows == rows;
        const char* v = Verdict(r.ok, eq, std::min<long long>(r.rows, rows));
        std::printf("  ratio %.2f   closing %.0f / %.0f %s\n", Ratio(book, sql), r.baln, sqlBaln, v);
        BenchRow("purchase-and-sales ledger", "5 years", r.rows, Median(book), Median(sql), v);
        if (!Agree(r.ok, eq, std::min<long long>(r.rows, rows)))
            status = 1;
    }
    {
        Books::Options o;
        o.from = yearFrom;
        o.to = last;
        o.zeroView = true;
        std::vector<double> book, sql;
        Books::Result r;
        long long rows = 0;
        double sqlOffset = 0;
        TimeTurns(bench.runs, {{[&] { r = Books::BuildSum(&sp, o, QStringLiteral("FrmRPT_salebuy_sum")); }, &book},
                               {[&] { sqlOffset = totalsSql(c, yearFrom, last, &rows); }, &sql}});
        std::printf("totals of every customer, %s..%s: %d customers, %lld SQL rows\n", yearFrom.toLatin1().constData(),
                    last.toLatin1().constData(), r.customers, rows);
        ReportTimes("  books (carry-forward, one union, grid)", book);
        ReportTimes("  hand-written SQL", sql);
        const char* v = Verdict(r.ok, SameRounded(r.baln, sqlOffset), std::min<long long>(r.customers, rows));
        std::printf("  ratio %.2f   offset %.0f / %.0f %s\n", Ratio(book, sql), r.baln, sqlOffset, v);
        BenchRow("purchase-and-sales totals", "1 year", r.customers, Median(book), Median(sql), v);
        if (!Agree(r.ok, SameRounded(r.baln, sqlOffset), std::min<long long>(r.customers, rows)))
            status = 1;
    }
    return status;
}
