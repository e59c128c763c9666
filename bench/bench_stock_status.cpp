// Stock status of every product with first-in first-out layers (and the
// quantity-only stock) on a large firm (gen_firm), beside a hand-written
// SQL aggregate of the same figures in the same run: per product and
// warehouse the closing quantity, written two ways and the quicker taken.
// The figures of all of them are compared.
//   bench_stock_status --socket PATH [--database NAME] [--runs 3] [--from D] [--to D]
//                      [--lines N] [--products N] [--stock-bases]
//   (without --database: a firm of that size is made first, with the month
//   bases of stock when --stock-bases is given)
// The period defaults to the last month of the data; with month bases its
// opening is the last base, without them every line up to the period end.
#include "BenchArgs.h"
#include "core/db/modReport.h"
#include "core/util/Cp949.h"
#include "core/util/LoginState.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "stockrpt/StockReportCommon.h"
#include "stockrpt/StockStatus.h"
#include <QApplication>
#include <QDate>
#include <QHash>
#include <cmath>
#include <cstdio>
#include <mysql.h>

namespace {
QByteArray q(const QString& s) { return '\'' + s.toLatin1() + '\''; }

// One statement: per product and warehouse the base of month M plus every
// receipt less every issue from its first day to the period end, of the
// products the report shows (not hidden, of a class), joined after the sums.
// Written two ways: the lines summed once, or each table summed first (far
// quicker over years of lines); the run takes the quicker as the baseline.
QHash<QString, double> aggregate(MYSQL* c, const QString& month, const QString& baseDay, const QString& to, bool perTable)
{
    const QByteArray m = q(month), b = q(baseDay), t = q(to);
    const QByteArray win = " BETWEEN " + b + " AND " + t;
    struct Part {
        const char *pcode, *scode, *sign, *from, *where;
    };
    const Part parts[] = {
        {"pcode", "scode", "", "invn_base", "yyyymm = M"},
        // Provisional lines move no stock.
        {"pcode", "scode", "", "buy", "gatype <> 1 AND dealdate W"},
        {"pcode", "scode", "-", "sale", "gatype <> 1 AND dealdate W"},
        {"pcode", "scode_i", "", "invn_move", "dealdate W"},
        {"pcode", "scode_o", "-", "invn_move", "dealdate W"},
        {"pcode", "scode", "", "invn_edit", "dealdate W"},
        {"pcode", "scode", "", "makelist_m", "maketype <> 1 AND dealdate W"},
        {"d.pcode", "s.scode", "-", "makelist_m AS s JOIN makelist_d AS d ON d.code = s.code", "s.maketype <> 2 AND s.dealdate W"},
    };
    QByteArray lines;
    for (const Part& p : parts) {
        QByteArray where(p.where);
        where.replace("= M", "= " + m).replace(" W", win);
        const QByteArray qnt = QByteArray(p.pcode).startsWith("d.") ? "d.qnt" : "qnt";
        lines += (lines.isEmpty() ? "SELECT " : " UNION ALL SELECT ") + QByteArray(p.pcode) + " AS pcode, " + p.scode + " AS scode, " +
                 (perTable ? QByteArray(p.sign) + "SUM(" + qnt + ")" : QByteArray(p.sign) + qnt) + " AS q FROM " + p.from +
                 " WHERE " + where + (perTable ? " GROUP BY " + QByteArray(p.pcode) + ", " + p.scode : QByteArray());
    }
    const QByteArray sql = "SELECT STRAIGHT_JOIN g.pcode, g.scode, g.q FROM (SELECT pcode, scode, SUM(q) AS q FROM (" + lines +
                           ") AS x GROUP BY pcode, scode) AS g, product_m AS p, pclass AS pc"
                           " WHERE p.code = g.pcode AND pc.code = p.classcode AND p.hidden = 0 AND p.code <> '000000'";
    QHash<QString, double> out;
    if (!FirmDb::Query(c, sql))
        return out;
    MYSQL_RES* res = mysql_store_result(c);
    while (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
        out.insert(QString::fromLatin1(row[0]) + QLatin1Char(' ') + QString::fromLatin1(row[1]), row[2] ? std::atof(row[2]) : 0.0);
    if (res)
        mysql_free_result(res);
    return out;
}

QHash<QString, double> closing(const StockRpt::WorkTables& t)
{
    QHash<QString, double> out;
    RecordsetPtr rs = modReport::g_oRptConn->OpenRecordset(QStringLiteral("SELECT pcode || ' ' || scode, SUM(curqnt) FROM ") +
                                                           t.Invnlist() + QStringLiteral(" GROUP BY pcode, scode"));
    for (size_t r = 0; r < rs->TotalRows(); ++r)
        out.insert(rs->Value(r, 0), rs->Value(r, 1).toDouble());
    return out;
}

// Products and warehouses whose closing differs (a missing one counts as 0).
int differences(const QHash<QString, double>& a, const QHash<QString, double>& b)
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
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_stock_status --socket PATH [--database NAME] [--runs 3] [--from D] [--to D]\n                          [--lines N] [--products N] [--stock-bases]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_stock_status");
    FirmGen::Shape shape = FirmDb::ShapeArgs();
    shape.stockBases = QCoreApplication::arguments().contains(QStringLiteral("--stock-bases"));
    // Every stock statement joins the product class: the firm's products get
    // one when they have none, and one in a hundred is hidden, which the
    // report leaves out. On a firm given by name this goes on its copy.
    const FirmDb::More prepare = [](MYSQL* m, QString* err) {
        const QByteArray steps[] = {
            Cp949::FromUnicode(QStringLiteral("INSERT IGNORE INTO pclass (code, name, plevel, fullpath) VALUES ('0101', '일반', 2, '0101')")),
            "UPDATE product_m SET classcode = '0101' WHERE classcode = ''",
            "UPDATE product_m SET hidden = 1 WHERE code LIKE '%00'", "COMMIT"};
        for (const QByteArray& sql : steps)
            if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0) {
                *err = QString::fromUtf8(mysql_error(m));
                return false;
            }
        return true;
    };
    if (const int rc = bench.Open("[--database NAME] [--runs N] [--from D] [--to D]\n"
                                  "                          [--lines N] [--products N] [--stock-bases]",
                                  shape.stockBases ? QStringLiteral("kvb_stock_b") : QStringLiteral("kvb_stock"), shape, prepare,
                                  QStringLiteral("stock")))
        return rc;
    MYSQL* c = bench.c;
    FirmBench::AsManager();
    modMain::PriceDecimals = 0;
    if (!bench.ReportWork() || !bench.SaleDays())
        return 1;
    const QString& last = bench.last;
    const QDate end = QDate::fromString(last, Qt::ISODate);
    StockStatus::Selection s;
    s.from = BenchArg("--from", QDate(end.year(), end.month(), 1).toString(Qt::ISODate));
    s.to = BenchArg("--to", last);
    const QString month = [&] {
        const QString m = FirmDb::Scalar(c, "SELECT MAX(yyyymm) FROM invn_base WHERE yyyymm <= " + q(s.from.left(4) + s.from.mid(5, 2)));
        return m.isEmpty() ? QStringLiteral("000000") : m;
    }();
    const QString baseDay = month.left(4) + QLatin1Char('-') + month.mid(4, 2) + QStringLiteral("-01");
    std::printf("period %s..%s, base month %s (lines from %s)\n", s.from.toLatin1().constData(), s.to.toLatin1().constData(),
                month.toLatin1().constData(), baseDay.toLatin1().constData());

    StockRpt::WorkTables layers, quantities;
    std::vector<double> tLayers, tQty, tSql, tSqlPerTable;
    QHash<QString, double> agg, aggPerTable;
    bool ok = true;
    TimeTurns(bench.runs, {{[&] { ok = StockStatus::CreateReport(layers, s) && ok; }, &tLayers},
                           {[&] { ok = StockStatus::CreateReport2(quantities, s) && ok; }, &tQty},
                           {[&] { agg = aggregate(c, month, baseDay, s.to, false); }, &tSql},
                           {[&] { aggPerTable = aggregate(c, month, baseDay, s.to, true); }, &tSqlPerTable}});
    const long rows = modReport::CountData(layers.Invnlist());
    std::printf("%ld layers, %ld product and warehouse rows\n", rows, modReport::CountData(quantities.Invnlist()));
    ReportTimes("  stock with FIFO layers", tLayers);
    ReportTimes("  quantity-only stock", tQty);
    ReportTimes("  SQL aggregate of the lines", tSql);
    ReportTimes("  SQL aggregate of per-table sums", tSqlPerTable);
    const double base = std::min(Median(tSql), Median(tSqlPerTable));
    std::printf("  layers / quicker aggregate %.2fx, quantities / quicker aggregate %.2fx\n", Median(tLayers) / base,
                Median(tQty) / base);
    const QHash<QString, double> a = closing(layers), b = closing(quantities);
    const int d1 = differences(a, agg), d2 = differences(b, agg) + differences(aggPerTable, agg);
    const long long compared = std::min<long long>(agg.size(), a.size());
    const char* v = Verdict(ok, d1 == 0 && d2 == 0, compared);
    std::printf("  figures %s: %lld products and warehouses; layers differ in %d, quantities (or the aggregates) in %d\n", v,
                (long long)agg.size(), d1, d2);
    BenchRow("stock status with layers", "1 month", rows, Median(tLayers), base, v);
    BenchRow("stock status, quantities", "1 month", modReport::CountData(quantities.Invnlist()), Median(tQty), base, v);
    return Agree(ok, d1 == 0 && d2 == 0, compared) ? 0 : 1;
}
