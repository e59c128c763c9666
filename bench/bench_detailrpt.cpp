// The last-price table of the firm's products (20,000 on the generated firm
// of a million lines) over its last year, and that year's voucher edit log,
// each drawn by its list into a grid, beside a hand-written SQL of the same
// figures fetched with the bare client library in the same run.
//   bench_detailrpt --socket PATH [--database NAME] [--runs 3] [--lines N] [--list lastprice|editlog]
//   (a firm given by name is left as it is: it empties and refills the edit log on its copy
//   NAME_detail, made once)
#include "BenchArgs.h"
#include "core/util/VbVal.h"
#include "detailrpt/FrmRPT_lastprice.h"
#include "detailrpt/FrmRPT_sale_editlog.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "core/db/modMySQL_Func.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <cstdio>
#include <functional>
#include <mysql.h>

namespace {
// A year of edits: every fourth sales line of the last year edited once
// (its line before and after a price change), every fortieth deleted.
bool prepare(MYSQL* c, QString* err)
{
    return FirmDb::Steps(
        c,
        {"DELETE FROM sale_log",
         "CREATE TEMPORARY TABLE lastyear AS SELECT s.code, s.ocode, s.ccode, s.pcode, s.qnt, s.price, s.amount, s.tax, s.dc,"
         " s.total, s.dealdate, ROW_NUMBER() OVER (ORDER BY s.code) AS n FROM sale s"
         " WHERE s.dealdate > (SELECT DATE_FORMAT(DATE_SUB(MAX(dealdate), INTERVAL 1 YEAR), '%Y-%m-%d') FROM sale)"
         " AND CRC32(s.code) % 4 = 0",
         "INSERT INTO sale_log (logno, part, bmode, saleno, ocode, ccode, pcode, qnt, price, amount, tax, dc, total, dealdate,"
         " logtime, regucode) SELECT n, 0, 1, code, ocode, ccode, pcode, qnt, price, amount, tax, dc, total, dealdate,"
         " CONCAT(MID(REPLACE(dealdate, '-', ''), 3), '1200'), '01' FROM lastyear WHERE n % 10 <> 0",
         "INSERT INTO sale_log (logno, part, bmode, saleno, ocode, ccode, pcode, qnt, price, amount, tax, dc, total, dealdate,"
         " logtime, regucode) SELECT n, 1, 1, code, ocode, ccode, pcode, qnt, price + 10, amount + 10 * qnt, tax, dc, total + 10 * qnt,"
         " dealdate, CONCAT(MID(REPLACE(dealdate, '-', ''), 3), '1200'), '01' FROM lastyear WHERE n % 10 <> 0",
         "INSERT INTO sale_log (logno, part, bmode, saleno, ocode, ccode, pcode, qnt, price, amount, tax, dc, total, dealdate,"
         " logtime, regucode) SELECT n, 2, 1, code, ocode, ccode, pcode, qnt, price, amount, tax, dc, total, dealdate,"
         " CONCAT(MID(REPLACE(dealdate, '-', ''), 3), '1300'), '02' FROM lastyear WHERE n % 10 = 0",
         "DROP TEMPORARY TABLE lastyear", FirmDb::kPersons, "COMMIT", "ANALYZE TABLE sale, sale_log, customer, product_m"},
        err);
}

double gridSum(fpSpread& sp, int col)
{
    double s = 0;
    for (int r = 1; r <= sp.MaxRows(); ++r)
        s += VbVal(sp.GetText(col, r));
    return s;
}

// One list drawn `runs` times beside its hand-written statement; the
// figures are the rows and the sum of a column of each.
using GridFill = std::function<int(fpSpread&, const SqlResult&)>;
bool measure(MYSQL* c, const char* name, int runs, const std::vector<SaleRpt::Column>& columns, bool headerSort,
             const std::function<QString(SqlValues&)>& statement, const GridFill& fill, int gridCol, const QByteArray& sql,
             int sqlCol)
{
    std::vector<double> ta, tb;
    int rows = 0;
    double mine = 0, theirs = 0;
    long long sqlRows = 0;
    bool ok = true;
    for (int i = 0; i < runs; ++i) {
        fpSpread sp;
        SaleRpt::Design(&sp, columns, headerSort);
        ta.push_back(TimeMs([&] {
            SqlValues v;
            const QString text = statement(v);
            const SqlResult res = modMySQL_Func::Query(text, v);
            rows = fill(sp, res);
            ok = ok && !res.Failed();
        }));
        mine = gridSum(sp, gridCol);
        tb.push_back(TimeMs([&] { ok = FirmDb::SumRows(c, sql, sqlCol, &sqlRows, &theirs) && ok; }));
    }
    std::printf("%-30s %8d", name, rows);
    return PrintMedians(name, "1 year", rows, ta, tb, ok, rows == sqlRows && Same(mine, theirs), rows,
                        "%.0f / %.0f, %lld SQL rows", mine, theirs, sqlRows);
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_detailrpt --socket PATH [--database NAME] [--runs 3] [--lines N] [--list lastprice|editlog]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_detailrpt");
    const char* usage = "[--database NAME] [--runs N] [--lines N] [--list lastprice|editlog]";
    // An unknown list would measure nothing.
    const QString only = BenchArg("--list");
    if (!(only.isEmpty() || only == QLatin1String("lastprice") || only == QLatin1String("editlog")))
        return bench.Usage(usage);
    if (const int rc = bench.Open(usage, QStringLiteral("kvb_detail"), FirmDb::ShapeArgs(), prepare,
                                  QStringLiteral("detail")))
        return rc;
    FirmBench::AsManager();
    if (!bench.SaleDays())
        return 1;
    MYSQL* c = bench.c;
    const int runs = bench.runs;
    const QString &from = bench.yearFrom, &last = bench.last;
    const QByteArray f = from.toLatin1(), t = last.toLatin1();

    std::printf("%-30s %8s %11s %11s %7s  %s\n", "list", "rows", "list ms", "SQL ms", "ratio", "figures");
    bool allAgree = true;
    if (only.isEmpty() || only == QLatin1String("lastprice")) {
        DetailRpt::LastPriceArgs a;
        a.from = from;
        a.to = last;
        a.site = 1;
        // Hand-written: the last day per group, then the last line of that day
        // from a grouped derived table.
        const QByteArray sql =
            "SELECT g.pcode, g.ccode, g.lastdate, x.price, x.qnt FROM (SELECT s.pcode, s.pname, s.pnorm, s.ccode, c.compalias,"
            " MAX(s.dealdate) AS lastdate FROM sale s JOIN customer c ON c.code = s.ccode WHERE s.dealdate BETWEEN '" + f +
            "' AND '" + t + "' AND s.ocode = 1 GROUP BY s.pcode, s.pname, s.pnorm, s.ccode, c.compalias) g"
            " LEFT JOIN (SELECT ccode, pcode, dealdate, MAX(code) AS mc FROM sale WHERE dealdate BETWEEN '" + f + "' AND '" + t +
            "' GROUP BY ccode, pcode, dealdate) m ON m.ccode = g.ccode AND m.pcode = g.pcode AND m.dealdate = g.lastdate"
            " LEFT JOIN sale x ON x.code = m.mc";
        const SaleRpt::ListReport list = DetailRpt::LastPriceList();
        allAgree = measure(c, "last price, 1 year", runs, list.columns, true,
                           [&](SqlValues& v) { return DetailRpt::LastPriceSql(a, v); },
                           [&](fpSpread& sp, const SqlResult& res) { return SaleRpt::Fill(&sp, list, res, 1.0).rows; }, 6, sql, 3) &&
                   allAgree;
    }
    if (only.isEmpty() || only == QLatin1String("editlog")) {
        DetailRpt::EditLogArgs a;
        a.from = from;
        a.to = last;
        // Every column the window shows, so that both read the same rows and fields.
        const QByteArray cols = "SELECT s.logno, s.part, s.logtime, s.saleno, s.dealdate, s.ccode, c.compname, s.pcode, p.name,"
                                " p.norm, s.qnt, s.price, s.amount, s.tax, s.dc, s.total, u.name, s.tradetype, d.name, m.name,"
                                " s.packageno, s.receipttype, s.proof, s.message, s.bigo, s.countrate, s.chargerate FROM sale_log s"
                                " LEFT JOIN t_deliver d ON d.code = s.c_deliver LEFT JOIN t_market m ON m.code = s.c_market"
                                " LEFT JOIN customer c ON c.code = s.ccode LEFT JOIN product_m p ON p.code = s.pcode"
                                " LEFT JOIN local_user u ON u.code = s.regucode";
        const QByteArray sql = cols + " WHERE s.dealdate BETWEEN '" + f + "' AND '" + t + "' AND s.bmode = 1 AND s.part IN (1, 2)" +
                               " UNION ALL " + cols + " JOIN sale_log s2 ON s2.logno = s.logno AND s2.part = 1"
                               " WHERE s2.dealdate BETWEEN '" + f + "' AND '" + t + "' AND s.bmode = 1 AND s.part = 0 AND s.qnt <> 0"
                               " ORDER BY 1, 2";
        allAgree = measure(c, "voucher edit log, 1 year", runs, DetailRpt::EditLogColumns(), false,
                           [&](SqlValues& v) { return DetailRpt::EditLogSql(a, v); },
                           [](fpSpread& sp, const SqlResult& res) { return DetailRpt::FillEditLog(&sp, res).rows; }, 14, sql, 15) &&
                   allAgree;
    }
    return allAgree ? 0 : 1;
}
