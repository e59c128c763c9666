// The book stock of every product of one warehouse at a date (the figure a
// stocktaking count is compared against) on a large firm (gen_firm: a
// million voucher lines, 20,000 products, month bases), beside one
// hand-written SQL aggregate of the same figure in the same run; the
// products and the summed stock of both are compared.
//   bench_stocktake --socket PATH [--database NAME] [--site 1] [--warehouse 1] [--date YYYY-MM-DD] [--runs 3]
//                   [--lines N] [--products N]
// Without --date the day of the firm's last sale is taken, and the middle of
// its history as a second date.
#include "BenchArgs.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "stocktake/BookStock.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <mysql.h>

namespace {
// The figures one side of the comparison arrives at: main fills one from the hash BookStock::At
// returns, aggregate fills the other from the server's rows. Both count with the same 1e-9
// threshold, so a product whose movements cancel to a rounding remainder is counted on neither
// side.
struct Figures {
    long long products = 0;  // with a stock other than 0
    double total = 0;
};

// Quotes without escaping, so it fits only text free of quotes and backslashes, such as the months
// and ISO days passed here.
QByteArray q(const QString& s) { return '\'' + s.toLatin1() + '\''; }

// One statement: the month base and every movement, signed, summed per
// product by the server.
QByteArray aggregateSql(int site, int store, const QString& base, const QString& day)
{
    const QByteArray o = QByteArray::number(site), s = QByteArray::number(store);
    // A base holds the stock before its month's first day, so movements count from that day: base
    // 202403 gives 2024-03-01. With no base the bound is -01, which as text sorts before every
    // year, and all lines up to the day count.
    const QByteArray from = q(base.isEmpty() ? QStringLiteral("-01") : base.left(4) + QLatin1Char('-') + base.mid(4, 2) + QStringLiteral("-01"));
    const QByteArray to = q(day);
    const QByteArray period = " BETWEEN " + from + " AND " + to;
    const QByteArray here = " ocode = " + o + " AND scode = " + s;
    // UNION ALL keeps equal rows: two sales of 5 of one product must take off 10, where UNION
    // would merge them into one. A move is read twice, in at its _i side and out at its _o side,
    // so one within the same warehouse nets to 0. Production adds the made product from the header
    // and takes off the parts from the detail lines, which get their date, site and warehouse from
    // the header.
    const QByteArray moves =
        "SELECT pcode, qnt FROM invn_base WHERE yyyymm = " + q(base) + " AND" + here +
        " UNION ALL SELECT pcode, qnt FROM buy WHERE gatype <> 1 AND dealdate" + period + " AND" + here +
        " UNION ALL SELECT pcode, -qnt FROM sale WHERE gatype <> 1 AND dealdate" + period + " AND" + here +
        " UNION ALL SELECT pcode, qnt FROM invn_edit WHERE dealdate" + period + " AND" + here +
        " UNION ALL SELECT pcode, qnt FROM invn_move WHERE dealdate" + period + " AND ocode_i = " + o + " AND scode_i = " + s +
        " UNION ALL SELECT pcode, -qnt FROM invn_move WHERE dealdate" + period + " AND ocode_o = " + o + " AND scode_o = " + s +
        " UNION ALL SELECT pcode, qnt FROM makelist_m WHERE maketype <> 1 AND dealdate" + period + " AND" + here +
        " UNION ALL SELECT d.pcode, -d.qnt FROM makelist_d AS d JOIN makelist_m AS m ON m.code = d.code WHERE m.maketype <> 2"
        " AND m.dealdate" + period + " AND m.ocode = " + o + " AND m.scode = " + s;
    return "SELECT x.pcode, SUM(x.qnt) FROM (" + moves + ") AS x JOIN product_m AS p ON p.code = x.pcode "
           "WHERE p.hidden = 0 AND x.pcode <> '000000' GROUP BY x.pcode";
}

// Adds to f without clearing it, so the caller passes a fresh one for each run. A failed query
// prints the server's message and leaves f as it was.
bool aggregate(MYSQL* c, const QByteArray& sql, Figures& f)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(c));
        return false;
    }
    MYSQL_RES* res = mysql_store_result(c);
    while (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr) {
        const double v = row[1] ? std::atof(row[1]) : 0;
        if (std::fabs(v) > 1e-9)
            ++f.products;
        f.total += v;
    }
    if (res)
        mysql_free_result(res);
    return true;
}

QString lastBase(MYSQL* c, const QString& day)
{
    // A day of 2024-05-17 looks for the latest base up to 202405, its own month included. The
    // month is chosen over the whole table, not per site or warehouse.
    return FirmDb::Scalar(c, "SELECT MAX(yyyymm) FROM invn_base WHERE yyyymm <= " + q(day.left(4) + day.mid(5, 2)));
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_stocktake --socket PATH [--database NAME] [--site 1] [--warehouse 1] [--date YYYY-MM-DD] [--runs 3]\n                       [--lines N] [--products N]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_stocktake");
    const int site = BenchArg("--site", QStringLiteral("1")).toInt();
    const int store = BenchArg("--warehouse", QStringLiteral("1")).toInt();
    FirmGen::Shape shape = FirmDb::ShapeArgs();
    // Set whatever the arguments say: the SQL side starts from the latest month base.
    shape.stockBases = true;
    if (const int rc = bench.Open("[--database NAME] [--site N] [--warehouse N] [--date D] [--runs N] [--lines N] [--products N]",
                                  QStringLiteral("kvb_stocktake"), shape))
        return rc;
    if (!bench.SaleDays())
        return 1;
    MYSQL* c = bench.c;
    const int runs = bench.runs;
    const QString &first = bench.first, &last = bench.last;
    QStringList days;
    const QString given = BenchArg("--date");
    if (!given.isEmpty()) {
        days << given;
    } else {
        const QDate a = QDate::fromString(first, Qt::ISODate), b = QDate::fromString(last, Qt::ISODate);
        // The second date lies halfway: a history from 2021-01-01 to 2021-01-11 spans 10 days and
        // gives 2021-01-06.
        days << last << a.addDays(a.daysTo(b) / 2).toString(Qt::ISODate);
    }
    int status = 0;
    for (const QString& day : days) {
        std::vector<double> mine, sql;
        Figures a, b;
        QElapsedTimer t;
        for (int i = 0; i < runs; ++i) {
            t.start();
            QHash<QString, double> stock;
            const bool ok = BookStock::At(day, site, store, stock);
            // The clock stops before the hash is added up, so only the call itself is timed.
            mine.push_back(t.nsecsElapsed() / 1e6);
            // Reset in every run, or the figures of three runs would add up to three times the
            // stock.
            a = {};
            for (auto it = stock.cbegin(); it != stock.cend(); ++it) {
                if (std::fabs(*it) > 1e-9)
                    ++a.products;
                a.total += *it;
            }
            // A failure is remembered in the exit status and the remaining runs and dates still go
            // on.
            if (!ok)
                status = 1;
            t.start();
            b = {};
            if (!aggregate(c, aggregateSql(site, store, lastBase(c, day), day), b))
                status = 1;
            // This time includes finding the base month and fetching and adding up the rows,
            // unlike the one above.
            sql.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("book stock at %s, site %d, warehouse %d\n", qPrintable(day), site, store);
        ReportTimes("  book stock (parts, summed)", mine);
        ReportTimes("  one SQL aggregate", sql);
        // Compares the number of products and the rounded total, not product by product.
        const bool same = a.products == b.products && SameRounded(a.total, b.total);
        // The first argument is a plain true because failed calls are already carried by status.
        const char* v = Verdict(true, same, a.products);
        std::printf("  figures %s: products %lld / %lld, stock %.0f / %.0f, ratio %.2f\n", v, a.products, b.products, a.total,
                    b.total, Ratio(mine, sql));
        BenchRow("book stock for stocktaking", qPrintable(day), a.products, Median(mine), Median(sql), v);
        if (!Agree(true, same, a.products))
            status = 1;
    }
    return status;
}
