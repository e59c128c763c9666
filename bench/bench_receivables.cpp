// The receivables of every customer with the month split and the delay days
// on the large firm (gen_firm), beside one hand-written SQL aggregate of the
// same balances with the same month split and last money dates in the same
// run; every customer's carry-forward and closing balance are compared with
// the aggregate's and with the ledger's, the split's buckets and the
// customers with delay days with the baseline's.
//   bench_receivables --socket PATH [--database NAME] [--runs 3] [--months 12]
//                     [--lines N ...]   (without --database: a firm of that size is made first)
#include "BenchArgs.h"
#include "core/db/AdoConnection.h"
#include "core/db/modReport.h"
#include "core/util/Clock.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "receivables/Receivables.h"
#include "reports/LedgerBuild.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <cstdio>
#include <tuple>
#include <mysql.h>

namespace {
struct Figures {
    double prev = 0, baln = 0;
};

QByteArray q(const QString& s) { return '\'' + s.toLatin1() + '\''; }

// One statement, as a good SQL hand would write it: each customer's latest
// month base, its lines and money from that month's first day split at the
// period start, all rows fetched.
QHash<QString, Figures> aggregate(MYSQL* c, const QString& from, const QString& to)
{
    const QByteArray f = q(from), t = q(to), m = q(from.left(4) + from.mid(5, 2));
    const QByteArray sql =
        "WITH k AS (SELECT ccode, MAX(yyyymm) AS bm FROM cust_base WHERE yyyymm <= " + m + " GROUP BY ccode),"
        " b AS (SELECT k.ccode, c.baln_sale, CONCAT(LEFT(k.bm, 4), '-', RIGHT(k.bm, 2), '-01') AS d0"
        "  FROM k JOIN cust_base c ON c.ccode = k.ccode AND c.yyyymm = k.bm),"
        " l AS (SELECT s.ccode, SUM(IF(s.dealdate < " + f + ", s.total, 0)) AS pre, SUM(IF(s.dealdate < " + f + ", 0, s.total)) AS cur"
        "  FROM sale s JOIN b ON b.ccode = s.ccode WHERE s.gatype <> 2 AND s.dealdate >= b.d0 AND s.dealdate <= " + t +
        "  GROUP BY s.ccode),"
        " r AS (SELECT s.ccode, SUM(IF(s.dealdate < " + f + ", s.amount + s.dc + s.usepoint, 0)) AS pre,"
        "  SUM(IF(s.dealdate < " + f + ", 0, s.amount + s.dc + s.usepoint)) AS cur"
        "  FROM receive s JOIN b ON b.ccode = s.ccode WHERE s.dealdate >= b.d0 AND s.dealdate <= " + t + " GROUP BY s.ccode)"
        " SELECT b.ccode, b.baln_sale + COALESCE(l.pre, 0) - COALESCE(r.pre, 0),"
        "  b.baln_sale + COALESCE(l.pre, 0) - COALESCE(r.pre, 0) + COALESCE(l.cur, 0) - COALESCE(r.cur, 0)"
        " FROM b LEFT JOIN l ON l.ccode = b.ccode LEFT JOIN r ON r.ccode = b.ccode";
    QHash<QString, Figures> out;
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(c));
        return out;
    }
    MYSQL_RES* res = mysql_store_result(c);
    while (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
        out.insert(QString::fromLatin1(row[0]), {row[1] ? std::atof(row[1]) : 0.0, row[2] ? std::atof(row[2]) : 0.0});
    if (res)
        mysql_free_result(res);
    return out;
}

// The month split and the delay days as plainly: each customer's net of
// sales and money per month of the split range in one statement, put in
// order (sales before money within a month) by the client and aged from the
// aggregate's carry-forward, and each customer's last money date in another.
struct Split {
    double aged = 0;
    int delayed = 0;
};

Split splitPlain(MYSQL* c, const QHash<QString, Figures>& agg, const QString& from, const QString& to, int months)
{
    Split out;
    const QByteArray f = q(from), t = q(to);
    const QByteArray sql =
        // Every sale type's range, so that the period index (type, date, ...) serves.
        "SELECT ccode, LEFT(dealdate, 7) AS mon, SUM(total) AS net FROM sale WHERE tcode BETWEEN (SELECT MIN(tcode) FROM sale)"
        " AND (SELECT MAX(tcode) FROM sale) AND gatype <> 2 AND dealdate BETWEEN " + f + " AND " + t +
        " GROUP BY ccode, mon UNION ALL SELECT ccode, LEFT(dealdate, 7), -SUM(amount + dc + usepoint) FROM receive"
        " WHERE dealdate BETWEEN " + f + " AND " + t + " GROUP BY ccode, LEFT(dealdate, 7)";
    if (months > 0 && mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(c));
        return out;
    }
    std::vector<Receivables::Movement> moves;
    if (MYSQL_RES* res = months > 0 ? mysql_store_result(c) : nullptr) {
        while (MYSQL_ROW row = mysql_fetch_row(res))
            moves.push_back({QString::fromLatin1(row[0]), 0, QString::fromLatin1(row[1]), row[2] ? std::atof(row[2]) : 0.0});
        mysql_free_result(res);
    }
    std::sort(moves.begin(), moves.end(), [](const Receivables::Movement& a, const Receivables::Movement& b) {
        return std::tie(a.ccode, a.mon, b.tot) < std::tie(b.ccode, b.mon, a.tot);
    });
    QHash<QString, std::vector<const Receivables::Movement*>> byCust;
    for (const Receivables::Movement& m : moves)
        byCust[m.ccode].push_back(&m);
    for (auto it = agg.cbegin(); it != agg.cend(); ++it)
        for (double v : Receivables::Age(it->prev, byCust.value(it.key()), from, months))
            out.aged += v;
    const QByteArray last = "SELECT ccode, MAX(dealdate) FROM receive WHERE type <> 7 GROUP BY ccode";
    if (mysql_real_query(c, last.constData(), (unsigned long)last.size()) != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(c));
        return out;
    }
    const QDate today = Clock::Today();
    if (MYSQL_RES* res = mysql_store_result(c)) {
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const auto a = agg.constFind(QString::fromLatin1(row[0]));
            if (a != agg.cend() && a->baln > 0 && row[1] && Receivables::DelayDays(QString::fromLatin1(row[1]), today) >= 0)
                ++out.delayed;
        }
        mysql_free_result(res);
    }
    return out;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_receivables --socket PATH [--database NAME] [--runs 3] [--months 12]\n                         [--lines N ...]   (without --database: a firm of that size is made first)\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_receivables");
    const int runs = bench.runs;
    const int months = std::clamp(BenchArg("--months", QStringLiteral("12")).toInt(), 0, 12);
    if (const int rc = bench.Open("[--database NAME] [--runs N] [--months N] [--lines N]", QStringLiteral("kvb_receivables"),
                                  FirmDb::ShapeArgs()))
        return rc;
    if (!bench.ReportWork() || !bench.SaleDays())
        return 1;
    MYSQL* c = bench.c;
    const QString& last = bench.last;
    // The last month of the data, mid-month, so that the carry-forward runs
    // from the month base over the first half of the month.
    const QDate end = QDate::fromString(last, Qt::ISODate);
    const QString from = QDate(end.year(), end.month(), 15).toString(Qt::ISODate);

    Receivables::Options o;
    o.busiMode = 1;
    o.from = from;
    o.to = last;
    o.splitCount = months;
    const Receivables::SplitRange split = Receivables::Split(from, months);
    o.splitFrom = split.from;
    o.splitTo = split.to;
    AdoConnection& work = *modReport::g_oRptConn;

    std::vector<double> ours, sql, computeMs;
    std::vector<Receivables::Row> rows;
    QHash<QString, Figures> agg;
    Split plain;
    double aged = 0;
    int delayed = 0;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        QElapsedTimer part;
        part.start();
        Receivables::Result r = Receivables::Compute(o, work);
        if (!r.ok)
            return 1;
        computeMs.push_back(part.nsecsElapsed() / 1e6);
        rows = Receivables::ReadList(work, true, 0);
        QHash<QString, std::vector<const Receivables::Movement*>> byRow;
        for (const Receivables::Movement& m : r.moves)
            byRow[Receivables::Key(m.ccode, m.gcode)].push_back(&m);
        const auto dates = Receivables::LastMoneyDates(1, false, {});
        aged = 0;
        delayed = 0;
        const QDate today = Clock::Today();
        for (const Receivables::Row& row : rows) {
            const QString key = Receivables::Key(row.ccode, row.gcode);
            const auto b = Receivables::Age(row.prebaln, byRow.value(key), split.from, months);
            for (double v : b)
                aged += v;
            const auto d = dates.find(key);
            if (row.baln > 0 && d != dates.end() && Receivables::DelayDays(d->second, today) >= 0)
                ++delayed;
        }
        ours.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        agg = aggregate(c, from, last);
        plain = splitPlain(c, agg, split.from, split.to, months);
        sql.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("receivables %s..%s, %d month split: %zu customers, %d with delay days\n", from.toLatin1().constData(),
                last.toLatin1().constData(), months, rows.size(), delayed);
    ReportTimes("  receivables (compute, age, delay)", ours);
    ReportTimes("    of which the computation", computeMs);
    ReportTimes("  hand-written SQL aggregate, month split and last money dates", sql);
    std::printf("  receivables / aggregate %.2fx\n", Ratio(ours, sql));

    // Every customer: the aggregate's and the ledger's figures.
    int differ = 0, checked = 0;
    double prevSum = 0;
    fpSpread sp;
    sp.SetMaxCols(Ledger::kColCount);
    Ledger::Options lo = Ledger::FromLogin();
    lo.busiMode = 1;
    lo.from = from;
    lo.to = last;
    lo.sumType = Ledger::ByMonth;
    for (const Receivables::Row& row : rows) {
        prevSum += row.prebaln;
        const Figures f = agg.value(row.ccode);
        lo.custCode = row.ccode;
        const Ledger::Result l = Ledger::Build(&sp, lo);
        ++checked;
        if (!l.ok || !SameRounded(row.prebaln, f.prev) || !SameRounded(row.baln, f.baln) || !SameRounded(row.prebaln, l.prev) ||
            !SameRounded(row.baln, l.baln)) {
            if (++differ <= 5)
                std::printf("  %s: carry-forward %.0f / %.0f / %.0f, closing %.0f / %.0f / %.0f\n", row.ccode.toLatin1().constData(),
                            row.prebaln, f.prev, l.prev, row.baln, f.baln, l.baln);
        }
    }
    const bool eq = differ == 0 && SameRounded(aged, prevSum) && SameRounded(aged, plain.aged) && delayed == plain.delayed;
    const bool ok = Agree(true, eq, checked);
    const char* v = Verdict(true, eq, checked);
    std::printf("  figures %s: %d customers against the aggregate and the ledger, %d differ; buckets sum %.0f / %.0f / carry-forward %.0f;"
                " with delay days %d / %d\n",
                v, checked, differ, aged, plain.aged, prevSum, delayed, plain.delayed);
    BenchRow("receivables", "1 month", (long long)rows.size(), Median(ours), Median(sql), v);
    return ok ? 0 : 1;
}
