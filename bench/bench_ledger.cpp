// The customer ledger of a busy customer over one year and over the whole
// history of a large firm (gen_firm), beside one hand-written SQL aggregate
// of the same figures (carry-forward, the period's totals, the closing
// balance) and one query of the same lines with a running balance, in the
// same run; the figures of all three are compared.
//   bench_ledger --socket PATH [--database NAME] [--customer C0000001] [--runs 3]
//                [--lines N ...]   (without --database: a firm of that size is made first)
#include "BenchArgs.h"
#include "core/util/VbVal.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "reports/LedgerBuild.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <mysql.h>

namespace {
struct Figures {
    double prev = 0, baln = 0, total = 0, money = 0;
};

QByteArray q(const QString& s) { return '\'' + s.toLatin1() + '\''; }

// One statement: the month base, the movements from its first day to the
// day before the period, and the period's sums by the same balance rule.
Figures aggregate(MYSQL* c, const QString& cust, const QString& from, const QString& to)
{
    const QByteArray cc = q(cust), f = q(from), t = q(to), m = q(from.left(4) + from.mid(5, 2));
    const QByteArray sql =
        "SELECT k.baln_sale,"
        " (SELECT SUM(total) FROM sale WHERE ccode = " + cc + " AND gatype <> 2 AND dealdate >= k.d0 AND dealdate < " + f + "),"
        " (SELECT SUM(amount + dc + usepoint) FROM receive WHERE ccode = " + cc + " AND dealdate >= k.d0 AND dealdate < " + f + "),"
        " (SELECT SUM(total) FROM sale WHERE ccode = " + cc + " AND gatype <> 2 AND dealdate BETWEEN " + f + " AND " + t + "),"
        " (SELECT SUM(amount + usepoint) FROM receive WHERE ccode = " + cc + " AND dealdate BETWEEN " + f + " AND " + t + "),"
        " (SELECT SUM(dc) FROM receive WHERE ccode = " + cc + " AND dealdate BETWEEN " + f + " AND " + t + ")"
        " FROM (SELECT baln_sale, CONCAT(LEFT(yyyymm, 4), '-', RIGHT(yyyymm, 2), '-01') AS d0 FROM cust_base"
        "  WHERE ccode = " + cc + " AND yyyymm <= " + m + " ORDER BY yyyymm DESC LIMIT 1) AS k";
    Figures r;
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(c));
        return r;
    }
    MYSQL_RES* res = mysql_store_result(c);
    if (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr) {
        auto v = [&](int i) { return row[i] ? std::atof(row[i]) : 0.0; };
        r.prev = v(0) + v(1) - v(2);
        r.total = v(3) - v(5);
        r.money = v(4);
        r.baln = r.prev + v(3) - v(4) - v(5);
    }
    if (res)
        mysql_free_result(res);
    return r;
}

// The lines of the ledger in one query, as a good SQL hand would write it:
// the carry-forward, then every sale and receipt of the period with the
// columns the ledger shows and a running balance (a window sum), all rows
// fetched and read.
struct Lines {
    long long rows = 0;
    double baln = 0;
};

Lines runningLines(MYSQL* c, const QString& cust, const QString& from, const QString& to)
{
    const QByteArray cc = q(cust), f = q(from), t = q(to), m = q(from.left(4) + from.mid(5, 2));
    const QByteArray sql =
        "WITH k AS (SELECT baln_sale, CONCAT(LEFT(yyyymm, 4), '-', RIGHT(yyyymm, 2), '-01') AS d0 FROM cust_base"
        "  WHERE ccode = " + cc + " AND yyyymm <= " + m + " ORDER BY yyyymm DESC LIMIT 1),"
        " p AS (SELECT k.baln_sale"
        "  + COALESCE((SELECT SUM(IF(gatype = 2, 0, total)) FROM sale WHERE ccode = " + cc + " AND dealdate >= k.d0 AND dealdate < " + f + "), 0)"
        "  - COALESCE((SELECT SUM(amount + dc + usepoint) FROM receive WHERE ccode = " + cc + " AND dealdate >= k.d0 AND dealdate < " + f + "), 0) AS prev FROM k),"
        " x AS (SELECT s.dealdate, 0 AS kind, s.code, s.gatype, s.pcode, pm.code2, pm.bcode, s.pname, s.pnorm, s.price,"
        "   pm.packqnt, pm.unit, s.qnt, s.weight, s.amount, s.tax, s.dc, s.total, 0 AS money, s.prnbigo AS note,"
        "   s.tradetype, d.name AS dename, s.invoiceno, mk.name AS maname, s.packageno, s.receipttype, s.proof, s.message,"
        "   IF(s.gatype = 2, 0, s.total) AS delta"
        "  FROM sale s LEFT JOIN product_m pm ON pm.code = s.pcode LEFT JOIN t_deliver d ON d.code = s.c_deliver"
        "  LEFT JOIN t_market mk ON mk.code = s.c_market"
        "  WHERE s.ccode = " + cc + " AND s.dealdate BETWEEN " + f + " AND " + t +
        "  UNION ALL SELECT r.dealdate, 1, r.code, 0, '', '', '', r.type, r.submemo, 0, 0, '', 0, 0, 0, 0, r.dc, -r.dc,"
        "   r.amount + r.usepoint, r.bigo, '', '', '', '', '', '', r.proof, '', -(r.amount + r.dc + r.usepoint)"
        "  FROM receive r WHERE r.ccode = " + cc + " AND r.dealdate BETWEEN " + f + " AND " + t + ")"
        " SELECT x.*, p.prev + SUM(x.delta) OVER (ORDER BY x.dealdate, x.kind, x.code ROWS UNBOUNDED PRECEDING) AS baln"
        " FROM x CROSS JOIN p ORDER BY x.dealdate, x.kind, x.code";
    Lines r;
    FirmDb::ReadRows(c, sql, &r.rows, &r.baln);
    return r;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_ledger --socket PATH [--database NAME] [--customer C0000001] [--runs 3]\n                    [--lines N ...]   (without --database: a firm of that size is made first)\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_ledger");
    const QString cust = BenchArg("--customer", QStringLiteral("C0000001"));
    if (const int rc = bench.Open("[--database NAME] [--customer CODE] [--runs N] [--lines N]", QStringLiteral("kvb_ledger"),
                                  FirmDb::ShapeArgs()))
        return rc;
    // The periods: the last year of the data and the whole history.
    if (!bench.SaleDays())
        return 1;
    MYSQL* c = bench.c;
    const QString& last = bench.last;
    const FirmBench::Period periods[] = {{"1 year", bench.yearFrom}, {"5 years", bench.first}};
    fpSpread sp;
    sp.SetMaxCols(Ledger::kColCount);
    int status = 0;
    for (const auto& p : periods) {
        Ledger::Options o = Ledger::FromLogin();
        o.busiMode = 1;
        o.custCode = cust;
        o.from = p.from;
        o.to = last;
        std::vector<double> ledger, sql, lines;
        Ledger::Result r;
        Figures f;
        Lines l;
        TimeTurns(bench.runs, {{[&] { r = Ledger::Build(&sp, o); }, &ledger},
                               {[&] { f = aggregate(c, cust, p.from, last); }, &sql},
                               {[&] { l = runningLines(c, cust, p.from, last); }, &lines}});
        std::printf("%s %s..%s: %d grid rows, %lld lines\n", p.name, p.from.toLatin1().constData(),
                    last.toLatin1().constData(), r.rows, l.rows);
        ReportTimes("  ledger (queries, merge, grid)", ledger);
        ReportTimes("  hand-written SQL aggregate", sql);
        ReportTimes("  SQL lines with a running sum", lines);
        std::printf("  ledger / aggregate %.2fx, ledger / running lines %.2fx\n", Ratio(ledger, sql), Ratio(ledger, lines));
        const bool eq = SameRounded(r.prev, f.prev) && SameRounded(r.baln, f.baln) && SameRounded(r.sums[6], f.total) &&
                        SameRounded(r.sums[7], f.money) && SameRounded(l.baln, f.baln);
        const bool ok = Agree(r.ok, eq, std::min<long long>(r.rows, l.rows));
        const char* v = Verdict(r.ok, eq, std::min<long long>(r.rows, l.rows));
        std::printf("  figures %s: carry-forward %.0f / %.0f, closing %.0f / %.0f / %.0f, total %.0f / %.0f, money %.0f / %.0f\n",
                    v, r.prev, f.prev, r.baln, f.baln, l.baln, r.sums[6], f.total, r.sums[7], f.money);
        BenchRow("customer ledger", p.name, r.rows, Median(ledger), Median(lines), v);
        if (!ok)
            status = 1;
    }
    return status;
}
