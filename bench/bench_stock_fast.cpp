// The fast current stock of all products (stock rows, open orders, grid with
// totals and subtotals) on a firm of 20,000 products with stock at every
// site and warehouse and open orders, beside hand-written SQL of the same
// figures in the same run: the same data read by three plain statements
// (stock rows with their cost, the product texts once, the open orders'
// sums), placed in the view's order by the baseline's own code into a
// plain table model with the subtotal and total rows, and, for scale, the
// bare server aggregate of the totals. The figures are compared.
//   bench_stock_fast --socket PATH [--database NAME] [--runs 3]
//                    [--products N --sites N --warehouses N --orders N]
//   (without --database: a firm of that shape is made first)
#include "BenchArgs.h"
#include "core/util/Cp949.h"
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
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>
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

// The view's data read plainly, in three statements: the stock rows with
// their cost and warehouse name, the product texts once in the list's
// order, and the open orders' sums per product. The baseline's own code
// places the stock rows in the view's order (product, warehouse name and
// code, site) and brings them into a plain model with the columns the view
// shows: the box split, a product's open orders on its first row, the
// available stock, a subtotal after each product of two or more rows and
// the total row. The figures are the data rows' sums.
std::array<QByteArray, 3> threeStatements(int site)
{
    const QByteArray at = site > 0 ? " AND i.ocode = " + QByteArray::number(site) : QByteArray();
    const QByteArray stockSql = "SELECT i.pcode, i.ocode, i.scode, s.name, i.qnt, d.avecost FROM invn_real AS i "
                                "JOIN product_m AS p ON p.code = i.pcode JOIN storehouse AS s ON s.code = i.scode "
                                "JOIN product_d AS d ON d.pcode = i.pcode AND d.ocode = i.ocode "
                                "WHERE p.hidden = 0 AND p.bmanage = 1" + at;
    const QByteArray prodSql = "SELECT p.classcode, c.name, p.code, p.code2, p.bcode, p.name, p.norm, p.packqnt "
                               "FROM product_m AS p JOIN pclass AS c ON c.code = p.classcode WHERE p.hidden = 0 AND p.bmanage = 1 "
                               "ORDER BY c.name, p.classcode, p.name, p.norm, p.code";
    return {stockSql, prodSql, orderSums(site)};
}

// The three statements alone, their rows fetched: the floor, for scale.
long long bareReads(MYSQL* c, int site)
{
    long long all = 0, rows = 0;
    double last = 0;
    for (const QByteArray& sql : threeStatements(site))
        if (FirmDb::ReadRows(c, sql, &rows, &last))
            all += rows;
    return all;
}

Figures threeReads(MYSQL* c, int site)
{
    using namespace StockFast;
    Figures f;
    MYSQL_RES* res[3] = {};
    const std::array<QByteArray, 3> sqls = threeStatements(site);
    bool ok = true;
    for (int k = 0; k < 3 && ok; ++k)
        ok = FirmDb::Query(c, sqls[k]) && (res[k] = mysql_store_result(c)) != nullptr;
    if (ok) {
        struct Field {
            const char* p;
            unsigned long n;
        };
        auto key = [](const char* p, unsigned long n) { return QByteArray::fromRawData(p, qsizetype(n)); };
        // Products by code: their place in the list and their fields.
        std::vector<std::array<Field, 8>> prods;
        QHash<QByteArray, int> rank;
        while (MYSQL_ROW row = mysql_fetch_row(res[1])) {
            const unsigned long* len = mysql_fetch_lengths(res[1]);
            std::array<Field, 8> pf;
            for (int k = 0; k < 8; ++k)
                pf[size_t(k)] = {row[k], row[k] ? len[k] : 0};
            rank.insert(key(row[2], len[2]), int(prods.size()));
            prods.push_back(pf);
        }
        QHash<QByteArray, Field> net;
        while (MYSQL_ROW row = mysql_fetch_row(res[2]))
            net.insert(key(row[0], mysql_fetch_lengths(res[2])[0]), {row[1], row[1] ? mysql_fetch_lengths(res[2])[1] : 0});
        struct Stock {
            int prod, scode, ocode;
            MYSQL_ROW row;
            unsigned long len[6];
        };
        std::vector<Stock> stock;
        stock.reserve(size_t(mysql_num_rows(res[0])));
        while (MYSQL_ROW row = mysql_fetch_row(res[0])) {
            const unsigned long* len = mysql_fetch_lengths(res[0]);
            const auto r = rank.constFind(key(row[0], len[0]));
            if (r == rank.constEnd())
                continue;
            Stock st{*r, std::atoi(row[2]), std::atoi(row[1]), row, {}};
            std::copy(len, len + 6, st.len);
            stock.push_back(st);
        }
        std::sort(stock.begin(), stock.end(), [](const Stock& a, const Stock& b) {
            if (a.prod != b.prod)
                return a.prod < b.prod;
            const int d = std::memcmp(a.row[3], b.row[3], std::min(a.len[3], b.len[3]));
            if (d != 0 || a.len[3] != b.len[3])
                return d != 0 ? d < 0 : a.len[3] < b.len[3];
            return std::tie(a.scode, a.ocode) < std::tie(b.scode, b.ocode);
        });
        PlainFill::Layout l;
        l.cols = kColCount;
        // A product's texts are decoded once and shared by its rows.
        l.texts = {{7, cSCode}, {8, cSName}};
        l.nums = {{9, cQnt}, {10, cPack}, {11, cCost}};
        l.keyFields = {2};
        std::vector<std::array<QString, 7>> texts(prods.size());
        std::vector<bool> decoded(prods.size(), false);
        const int textCols[7] = {cClsCode, cClsName, cPCode, cCode2, cBCode, cPName, cPNorm};
        size_t i = 0;
        l.subLabel = cPNorm;
        l.sums = {cQnt, cBox, cPiece, cOrdQnt, cAvail, cValue};
        l.totalLabel = cClsName;
        int prev = -1;
        l.extra = [&](PlainFill::Plain& m, MYSQL_ROW row, const unsigned long*) {
            const size_t prod = size_t(stock[i - 1].prod);
            if (!decoded[prod]) {
                decoded[prod] = true;
                for (int k = 0; k < 7; ++k)
                    texts[prod][size_t(k)] = Cp949::ToUnicode(prods[prod][size_t(k)].p, qsizetype(prods[prod][size_t(k)].n));
            }
            for (int k = 0; k < 7; ++k)
                m.SetText(textCols[k], texts[prod][size_t(k)]);
            const double qnt = std::atof(row[9]), pack = row[10] ? std::atof(row[10]) : 0, cost = row[11] ? std::atof(row[11]) : 0;
            m.SetNum(cValue, qnt * cost);
            if (pack > 1) {
                const double b = std::trunc(qnt / pack);
                m.SetNum(cBox, b);
                m.SetNum(cPiece, qnt - b * pack);
            }
            double ord = 0;
            if (row[12]) {
                ord = std::atof(row[12]);
                m.SetNum(cOrdQnt, ord);
            }
            m.SetNum(cAvail, qnt + ord);
        };
        // Each stock row with its product's fields and, on the product's
        // first row, its open orders.
        char* fields[13];
        unsigned long lens[13];
        const auto m = PlainFill::fill(l, stock.size(), [&](const unsigned long** len) -> MYSQL_ROW {
            if (i == stock.size())
                return nullptr;
            const Stock& st = stock[i++];
            const auto& pf = prods[size_t(st.prod)];
            const int order[8] = {0, 1, 2, 3, 4, 5, 6, 10};  // product fields to row fields
            for (int k = 0; k < 8; ++k) {
                fields[order[k]] = const_cast<char*>(pf[size_t(k)].p);
                lens[order[k]] = pf[size_t(k)].n;
            }
            const int from[4] = {2, 3, 4, 5};  // stock fields: warehouse code and name, quantity, cost
            const int to[4] = {7, 8, 9, 11};
            for (int k = 0; k < 4; ++k) {
                fields[to[k]] = st.row[from[k]];
                lens[to[k]] = st.len[from[k]];
            }
            fields[12] = nullptr;
            lens[12] = 0;
            if (st.prod != prev) {
                prev = st.prod;
                const auto o = net.constFind(key(pf[2].p, pf[2].n));
                if (o != net.constEnd()) {
                    fields[12] = const_cast<char*>(o->p);
                    lens[12] = o->n;
                }
            }
            *len = lens;
            return fields;
        });
        f.all = m->Rows();
        for (int r = 0; r < m->Rows(); ++r)
            if (m->RowKind(r) == PlainFill::Plain::Data) {
                ++f.rows;
                f.qnt += m->Num(r, cQnt);
                f.value += m->Num(r, cValue);
                if (!std::isnan(m->Num(r, cOrdQnt)))
                    f.orders += m->Num(r, cOrdQnt);
            }
    }
    for (MYSQL_RES* r : res)
        if (r)
            mysql_free_result(r);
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
        std::vector<double> grid, rows, agg, bare;
        StockFast::Result r;
        Figures f, a;
        TimeTurns(bench.runs, {{[&] {
                                    sp.SetReDraw(false);
                                    r = StockFast::Fill(&sp, o);
                                    sp.SetReDraw(true);
                                },
                                &grid},
                               {[&] { f = threeReads(c, site); }, &rows},
                               {[&] { a = aggregate(c, site); }, &agg},
                               {[&] { bareReads(c, site); }, &bare}});
        // The grid's own total row.
        const int last = sp.MaxRows();
        const double gq = VbVal(sp.GetText(StockFast::cQnt, last)), gv = VbVal(sp.GetText(StockFast::cValue, last)),
                     go = VbVal(sp.GetText(StockFast::cOrdQnt, last));
        std::printf("%s: %d stock rows, %d grid rows, %lld model rows\n", site ? "login site, all warehouses" : "every site and warehouse",
                    r.rows, last, f.all);
        ReportTimes("  fast view (grid)", grid);
        ReportTimes("  three plain reads into a plain model", rows);
        ReportTimes("  hand-written SQL aggregate", agg);
        ReportTimes("  the three reads alone", bare);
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
