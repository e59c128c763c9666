// 수불 현황's stock brought forward of every product (the openings of the
// ledger without a product chosen) on a large firm (gen_firm; a purged one
// too), over periods that begin at two days, beside one hand-written SQL
// aggregate of the same figures and the previous release's statements of
// them (each part joined to the products line by line, summed here), in the
// same run, the sides taking turns; the products and figures of all three
// are compared.
//   bench_stock_balance --socket PATH [--database NAME] [--from D[,D]] [--site N] [--runs 3]
//                       [--lines N] [--products N] [--purge D]
// With --purge the firm (one a benchmark made) is first purged of its
// vouchers before day D, unless its vouchers' cut-off is D already: the
// purge deletes, so it is asked for by name.
// Without --from the 17th of the month a year before the firm's last sale
// and the 17th of its last month (after a purge of the firm's first four
// years, one before the cut-off and one after it).
#include "BenchArgs.h"
#include "core/db/modMySQL_Func.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "maint/DataPurge.h"
#include "ui/grid/PurgeNote.h"
#include "stockrpt/StockLedger.h"
#include <QApplication>
#include <QDate>
#include <QHash>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <mysql.h>

namespace {
using Sums = QHash<QString, double>;

QByteArray q(const QString& s) { return '\'' + s.toLatin1() + '\''; }

QString baseMonth(MYSQL* c, const QString& from)
{
    return FirmDb::Scalar(c, "SELECT MAX(yyyymm) FROM invn_base WHERE yyyymm <= " + q(from.left(4) + from.mid(5, 2)));
}

QString dayOne(const QString& month) { return month.left(4) + QLatin1Char('-') + month.mid(4, 2) + QStringLiteral("-01"); }

QString dayBefore(const QString& day) { return QDate::fromString(day, Qt::ISODate).addDays(-1).toString(Qt::ISODate); }

// One statement: per product the month base and every movement from its
// first day to the day before the period, signed, summed by the server and
// kept for the products the ledger lists (not hidden).
Sums plain(MYSQL* c, const QString& from, int site)
{
    const QString month = baseMonth(c, from);
    const QByteArray f = q(month.isEmpty() ? QStringLiteral("0000-00-01") : dayOne(month)), t = q(dayBefore(from));
    const QByteArray when = " dealdate BETWEEN " + f + " AND " + t;
    const QByteArray at = site > 0 ? " AND ocode = " + QByteArray::number(site) : QByteArray();
    QByteArray moves = month.isEmpty() ? QByteArray() : "SELECT pcode, qnt FROM invn_base WHERE yyyymm = " + q(month) + at + " UNION ALL ";
    moves += "SELECT pcode, qnt FROM buy WHERE gatype <> 1 AND" + when + at +
             " UNION ALL SELECT pcode, -qnt FROM sale WHERE gatype <> 1 AND" + when + at +
             " UNION ALL SELECT pcode, qnt FROM invn_edit WHERE" + when + at;
    if (site > 0)
        moves += " UNION ALL SELECT pcode, qnt FROM invn_move WHERE" + when + " AND ocode_i = " + QByteArray::number(site) +
                 " UNION ALL SELECT pcode, -qnt FROM invn_move WHERE" + when + " AND ocode_o = " + QByteArray::number(site);
    moves += " UNION ALL SELECT pcode, qnt FROM makelist_m WHERE maketype <> 1 AND" + when + at +
             " UNION ALL SELECT d.pcode, -d.qnt FROM makelist_d AS d JOIN makelist_m AS m ON m.code = d.code WHERE m.maketype <> 2"
             " AND m." + when.mid(1) + (site > 0 ? " AND m.ocode = " + QByteArray::number(site) : QByteArray());
    const QByteArray sql = "SELECT g.pcode, g.q FROM (SELECT pcode, SUM(qnt) AS q FROM (" + moves +
                           ") AS x GROUP BY pcode) AS g JOIN product_m AS p ON p.code = g.pcode WHERE p.hidden = 0 AND g.pcode <> '000000'";
    Sums out;
    if (!FirmDb::Query(c, sql))
        return out;
    MYSQL_RES* res = mysql_store_result(c);
    while (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
        out.insert(QString::fromLatin1(row[0]), row[1] ? std::atof(row[1]) : 0.0);
    if (res)
        mysql_free_result(res);
    return out;
}

// The previous release's statements of the same figures through the
// program's query services: the base joined to the products, then every
// part grouped by product and joined to the products line by line in one
// union, the rows summed here.
Sums previous(const QString& from, int site, bool* ok)
{
    Sums out;
    *ok = true;
    auto add = [&](const QString& sql, const SqlValues& v) {
        const SqlResult r = modMySQL_Func::Query(sql, v);
        *ok = *ok && r.Ok();
        for (const SqlRow& row : r.Rows())
            out[row.Text(0)] += row.Num(1);
    };
    const SqlResult b = modMySQL_Func::Query(QStringLiteral("SELECT MAX(yyyymm) FROM invn_base WHERE yyyymm <= ?"),
                                             {from.left(4) + from.mid(5, 2)});
    const QString base = b.Value(), baseDay = base.isEmpty() ? QStringLiteral("-01") : dayOne(base), before = dayBefore(from);
    struct Cols {
        const char *ocode, *qnt, *pcode;
    };
    auto filter = [&](const Cols& c, QString& sql, SqlValues& v) {
        sql += QStringLiteral(" AND %1 <> 0 AND p.hidden = 0").arg(QLatin1String(c.qnt));
        if (site > 0) {
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(c.ocode));
            v.push_back(site);
        }
        sql += QStringLiteral(" AND %1 <> '000000'").arg(QLatin1String(c.pcode));
    };
    const Cols std{"s.ocode", "s.qnt", "s.pcode"};
    if (!base.isEmpty()) {
        SqlValues v{base};
        QString sql = QStringLiteral("SELECT s.pcode, SUM(s.qnt) FROM invn_base AS s INNER JOIN product_m AS p ON p.code = s.pcode"
                                     " WHERE s.yyyymm = ?");
        filter(std, sql, v);
        add(sql + QStringLiteral(" GROUP BY s.pcode"), v);
    }
    if (baseDay <= before) {
        SqlValues v;
        QStringList parts;
        auto sum = [&](const char* select, const char* table, const char* pcode, const char* own, const Cols& c, const char* joins = "") {
            QString sql = QLatin1String(select) + QStringLiteral(" FROM ") + QLatin1String(table) + QStringLiteral(" AS s") +
                          QLatin1String(joins) + QStringLiteral(" INNER JOIN product_m AS p ON p.code = ") + QLatin1String(pcode) +
                          QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ?") + QLatin1String(own);
            v.push_back(baseDay);
            v.push_back(before);
            filter(c, sql, v);
            parts << sql + QStringLiteral(" GROUP BY ") + QLatin1String(pcode);
        };
        sum("SELECT s.pcode, SUM(s.qnt)", "buy", "s.pcode", " AND s.gatype <> 1", std);
        sum("SELECT s.pcode, -SUM(s.qnt)", "sale", "s.pcode", " AND s.gatype <> 1", std);
        sum("SELECT s.pcode, SUM(s.qnt)", "invn_edit", "s.pcode", "", std);
        if (site > 0) {
            sum("SELECT s.pcode, SUM(s.qnt)", "invn_move", "s.pcode", "", {"s.ocode_i", "s.qnt", "s.pcode"});
            sum("SELECT s.pcode, -SUM(s.qnt)", "invn_move", "s.pcode", "", {"s.ocode_o", "s.qnt", "s.pcode"});
        }
        sum("SELECT s.pcode, SUM(s.qnt)", "makelist_m", "s.pcode", " AND s.maketype <> 1", std);
        sum("SELECT d.pcode, -SUM(d.qnt)", "makelist_m", "d.pcode", " AND s.maketype <> 2", {"s.ocode", "d.qnt", "d.pcode"},
            " INNER JOIN makelist_d AS d ON d.code = s.code");
        add(parts.join(QStringLiteral(" UNION ALL ")), v);
    }
    return out;
}

// Products whose figures differ (a missing one counts as 0).
int differences(const Sums& a, const Sums& b)
{
    int n = 0;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (std::fabs(it.value() - b.value(it.key())) > 1e-6)
            ++n;
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()) && std::fabs(it.value()) > 1e-6)
            ++n;
    return n;
}

long long withStock(const Sums& s)
{
    long long n = 0;
    for (const double v : s)
        n += std::fabs(v) > 1e-6;
    return n;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_stock_balance --socket PATH [--database NAME] [--from D[,D]] [--site N] [--runs 3]\n                           [--lines N] [--products N]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A purge's archive goes to a program folder of this run.
    QTemporaryDir home;
    qputenv("KORVEX_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    FirmBench bench("bench_stock_balance");
    FirmGen::Shape shape = FirmDb::ShapeArgs();
    shape.stockBases = true;
    if (const int rc = bench.Open("[--database NAME] [--from D[,D]] [--site N] [--runs N] [--lines N] [--products N]",
                                  QStringLiteral("kvb_stock_balance"), shape))
        return rc;
    if (!bench.SaleDays())
        return 1;
    FirmBench::AsManager();
    MYSQL* c = bench.c;
    const QString purge = BenchArg("--purge");
    if (!purge.isEmpty() && PurgeNote::VouchersCutoff() != purge) {
        QString err;
        bool exists = false, made = false;
        if (!FirmDb::Made(c, {}, &exists, &made, &err) || !made) {
            std::fprintf(stderr, "bench_stock_balance: not a firm a benchmark made: it is not purged %s\n", err.toUtf8().constData());
            return 1;
        }
        const DataPurge::Outcome p = DataPurge::Run(purge, {DataPurge::Vouchers});
        if (!p.ok) {
            std::fprintf(stderr, "bench_stock_balance: the purge failed: %s\n", p.error.toUtf8().constData());
            return 1;
        }
        std::printf("purged the vouchers before %s\n", purge.toLatin1().constData());
    }
    const int site = BenchArg("--site", QStringLiteral("0")).toInt();
    QStringList starts = BenchArg("--from").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (starts.isEmpty()) {
        const QDate last = QDate::fromString(bench.last, Qt::ISODate);
        starts << QDate(last.year() - 1, last.month(), 17).toString(Qt::ISODate) << QDate(last.year(), last.month(), 17).toString(Qt::ISODate);
    }
    int status = 0;
    for (int k = 0; k < starts.size(); ++k) {
        const QString& from = starts[k];
        StockLedger::Options o;
        o.site = site;
        o.term = true;
        o.from = from;
        o.to = bench.last;
        std::vector<double> mine, base, prev;
        Sums a, b, p;
        bool ok = true;
        TimeTurns(bench.runs, {{[&] { a = StockLedger::Openings(o); }, &mine},
                               {[&] { b = plain(c, from, site); }, &base},
                               {[&] { p = previous(from, site, &ok); }, &prev}});
        const QByteArray name = "P" + QByteArray::number(k + 1) + " from " + from.toLatin1();
        std::printf("%s (base month %s), site %d\n", name.constData(), baseMonth(c, from).toLatin1().constData(), site);
        ReportTimes("  brought forward (StockBalance)", mine);
        ReportTimes("  one SQL aggregate", base);
        ReportTimes("  previous release's statements", prev);
        const int d1 = differences(a, b), d2 = differences(p, b);
        const bool same = d1 == 0 && d2 == 0;
        const char* v = Verdict(ok, same, withStock(b));
        std::printf("  figures %s: %lld products with stock; ours differ in %d, the previous statements in %d\n", v, withStock(b), d1, d2);
        std::printf("  ours / aggregate %.2fx, previous statements / aggregate %.2fx, ours / previous %.2fx\n", Ratio(mine, base),
                    Ratio(prev, base), Ratio(mine, prev));
        BenchRow("stock brought forward (수불 현황)", name.constData(), withStock(a), Median(mine), Median(base), v);
        if (!Agree(ok, same, withStock(b)))
            status = 1;
    }
    return status;
}
