// The fast current stock of all products (stock rows, open orders, grid with
// totals and subtotals) on a firm of 20,000 products with stock at every
// site and warehouse and open orders, beside hand-written SQL of the same
// figures in the same run: the same rows and columns in the view's order by
// one statement, fetched by the client library into a plain table model
// with the subtotal and total rows, and, for scale, the bare server
// aggregate of the totals. The figures are compared.
//   bench_stock_fast --socket PATH [--database NAME] [--runs 3]
//                    [--products N --sites N --warehouses N --orders N]
//   (without --database: a firm of that shape is made first)
#include "BenchArgs.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/FirmStock.h"
#include "firm/PlainModel.h"
#include "stockrpt/StockFast.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <cmath>
#include <cstdio>
#include <mysql.h>

namespace {
struct Figures {
    long long rows = 0, all = 0;  // data rows; all rows (fetched rows only)
    double qnt = 0, value = 0, orders = 0;
};

QByteArray orderSums(int site)
{
    return "SELECT d.pcode, SUM(IF(m.part = 0, 1, -1) * (d.ordqnt - d.delqnt)) AS net FROM ordbook_m AS m "
           "JOIN ordbook_d AS d ON m.ordno = d.ordno WHERE (d.seq = d.parentseq OR d.parentseq = 0) AND d.deltype = 0" +
           (site > 0 ? " AND m.ocode = " + QByteArray::number(site) : QByteArray()) + " GROUP BY d.pcode";
}

QByteArray stockFrom(int site)
{
    return " FROM invn_real AS i JOIN product_m AS p ON p.code = i.pcode JOIN pclass AS c ON c.code = p.classcode "
           "JOIN storehouse AS s ON s.code = i.scode JOIN product_d AS d ON d.pcode = i.pcode AND d.ocode = i.ocode "
           "LEFT JOIN (" + orderSums(site) + ") AS o ON o.pcode = i.pcode WHERE p.hidden = 0 AND p.bmanage = 1" +
           (site > 0 ? " AND i.ocode = " + QByteArray::number(site) : QByteArray());
}

// Every row with the columns the view shows, in its order, into a plain
// model: the box split, a product's open orders on its first row, the
// available stock, a subtotal after each product of two or more rows and
// the total row. The figures are the data rows' sums.
Figures fetchRows(MYSQL* c, int site)
{
    using namespace StockFast;
    const QByteArray sql = "SELECT p.classcode, c.name, p.code, p.code2, p.bcode, p.name, p.norm, i.scode, s.name, i.qnt,"
                           " p.packqnt, d.avecost, i.qnt * d.avecost, o.net" + stockFrom(site) +
                           " ORDER BY c.name, p.classcode, p.name, p.norm, p.code, s.name, s.code, i.ocode";
    PlainFill::Layout l;
    l.cols = kColCount;
    l.texts = {{0, cClsCode}, {1, cClsName}, {2, cPCode}, {3, cCode2}, {4, cBCode}, {5, cPName}, {6, cPNorm}, {7, cSCode}, {8, cSName}};
    l.nums = {{9, cQnt}, {10, cPack}, {11, cCost}, {12, cValue}};
    l.keyFields = {2};
    l.subLabel = cPNorm;
    l.sums = {cQnt, cBox, cPiece, cOrdQnt, cAvail, cValue};
    l.totalLabel = cClsName;
    QByteArray prev;
    l.extra = [&prev](PlainFill::Plain& m, MYSQL_ROW row, const unsigned long* len) {
        const double qnt = std::atof(row[9]), pack = row[10] ? std::atof(row[10]) : 0;
        if (pack > 1) {
            const double b = std::trunc(qnt / pack);
            m.SetNum(cBox, b);
            m.SetNum(cPiece, qnt - b * pack);
        }
        double ord = 0;
        if (prev != QByteArray::fromRawData(row[2], qsizetype(len[2]))) {
            prev = QByteArray(row[2], qsizetype(len[2]));
            ord = row[13] ? std::atof(row[13]) : 0;
            m.SetNum(cOrdQnt, ord);
        }
        m.SetNum(cAvail, qnt + ord);
    };
    Figures f;
    const auto m = PlainFill::fetch(c, sql, l);
    f.all = m ? m->Rows() : 0;
    for (int r = 0; m && r < m->Rows(); ++r)
        if (m->RowKind(r) == PlainFill::Plain::Data) {
            ++f.rows;
            f.qnt += m->Num(r, cQnt);
            f.value += m->Num(r, cValue);
            if (!std::isnan(m->Num(r, cOrdQnt)))
                f.orders += m->Num(r, cOrdQnt);
        }
    return f;
}

// The totals alone, computed by the server.
Figures aggregate(MYSQL* c, int site)
{
    Figures f;
    const QByteArray sql = "SELECT COUNT(*), SUM(i.qnt), SUM(i.qnt * d.avecost),"
                           " (SELECT SUM(x.net) FROM (" + orderSums(site) + ") AS x WHERE x.pcode IN"
                           " (SELECT i2.pcode FROM invn_real AS i2 JOIN product_m AS p2 ON p2.code = i2.pcode WHERE p2.hidden = 0"
                           " AND p2.bmanage = 1" + (site > 0 ? " AND i2.ocode = " + QByteArray::number(site) : QByteArray()) + "))" +
                           stockFrom(site);
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(c));
        return f;
    }
    MYSQL_RES* res = mysql_store_result(c);
    if (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr) {
        f.rows = std::atoll(row[0]);
        f.qnt = row[1] ? std::atof(row[1]) : 0;
        f.value = row[2] ? std::atof(row[2]) : 0;
        f.orders = row[3] ? std::atof(row[3]) : 0;
    }
    if (res)
        mysql_free_result(res);
    return f;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_stock_fast --socket PATH [--database NAME] [--runs 3]\n                        [--products N --sites N --warehouses N --orders N]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_stock_fast");
    // The stock and orders matter here, not the vouchers: a small firm of them.
    FirmGen::Shape shape;
    shape.lines = 20000;
    shape = FirmDb::ShapeArgs(shape);
    FirmStock::Shape stock;
    stock.products = shape.products;
    stock.sites = BenchArg("--sites", QString::number(stock.sites)).toInt();
    stock.warehouses = BenchArg("--warehouses", QString::number(stock.warehouses)).toInt();
    stock.orders = BenchArg("--orders", QString::number(stock.orders)).toInt();
    const auto more = [&](MYSQL* m, QString* err) {
        FirmStock::Report sr;
        if (!FirmStock::Generate(m, stock, &sr, err))
            return false;
        std::printf("stock made: %d sites x %d warehouses = %lld stock rows, %lld order lines in %.1f s\n", stock.sites,
                    stock.warehouses, sr.stockRows, sr.orderLines, sr.seconds);
        return true;
    };
    if (const int rc = bench.Open("[--database NAME] [--runs N] [--products N] [--sites N] [--warehouses N] [--orders N]",
                                  QStringLiteral("kvb_stock_fast"), shape, more))
        return rc;
    MYSQL* c = bench.c;
    modMain::OrderQtyToStock = {1, 1};
    modMain::UseBoxQty = 1;
    int status = 0;
    for (const int site : {1, 0}) {
        StockFast::Options o = StockFast::FromLogin();
        o.site = site;
        o.orderToStock = {1, 1};
        fpSpread sp;
        StockFast::Design(&sp, o);
        std::vector<double> grid, rows, agg;
        StockFast::Result r;
        Figures f, a;
        TimeTurns(bench.runs, {{[&] {
                                    sp.SetReDraw(false);
                                    r = StockFast::Fill(&sp, o);
                                    sp.SetReDraw(true);
                                },
                                &grid},
                               {[&] { f = fetchRows(c, site); }, &rows},
                               {[&] { a = aggregate(c, site); }, &agg}});
        // The grid's own total row.
        const int last = sp.MaxRows();
        const double gq = VbVal(sp.GetText(StockFast::cQnt, last)), gv = VbVal(sp.GetText(StockFast::cValue, last)),
                     go = VbVal(sp.GetText(StockFast::cOrdQnt, last));
        std::printf("%s: %d stock rows, %d grid rows, %lld model rows\n", site ? "login site, all warehouses" : "every site and warehouse",
                    r.rows, last, f.all);
        ReportTimes("  fast view (4 queries, grid)", grid);
        ReportTimes("  one statement into a plain model", rows);
        ReportTimes("  hand-written SQL aggregate", agg);
        const bool eq = r.rows == f.rows && f.rows == a.rows && last == f.all && SameRounded(gq, f.qnt) && SameRounded(gv, f.value) &&
                        SameRounded(go, f.orders) && SameRounded(f.qnt, a.qnt) && SameRounded(f.value, a.value) &&
                        SameRounded(f.orders, a.orders);
        const bool ok = Agree(r.ok, eq, r.rows);
        const char* v = Verdict(r.ok, eq, r.rows);
        std::printf("  figures %s: rows %d / %lld / %lld, stock %.0f / %.0f / %.0f, value %.0f / %.0f / %.0f, orders %.0f / %.0f / %.0f\n",
                    v, r.rows, f.rows, a.rows, gq, f.qnt, a.qnt, gv, f.value, a.value, go, f.orders, a.orders);
        BenchRow(site ? "stock fast view, login site" : "stock fast view, every site", "now", r.rows, Median(grid), Median(rows), v);
        if (!ok)
            status = 1;
    }
    return status;
}
