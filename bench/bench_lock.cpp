// The lock a save takes first on its products' site rows
// (modMain_SQL::LockSiteRows) at 1, 100, 1,000, 5,000 and 20,000 products,
// beside the plain statement of the same rows, one
// SELECT … FROM product_d WHERE ocode = ? AND pcode IN (…) FOR UPDATE,
// in the same run: each side in its own transaction, rolled back. The rows
// both sides locked (product, site, average cost, purchase and sale price)
// are compared; the benchmark fails when they differ or are empty.
//   bench_lock --socket PATH [--database NAME] [--site 1] [--runs 3] [--sizes 1,100,1000,5000,20000]
//              [--lines N] [--products N]
// A firm given by name is only read (the locks are rolled back); without one
// a firm of 20,000 products is made.
#include "BenchArgs.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Stock.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include <QApplication>
#include <cstdio>
#include <map>
#include <mysql.h>
#include <tuple>

namespace {
using Rows = std::map<std::pair<QString, int>, std::tuple<double, double, double>>;

bool sameRows(const Rows& a, const Rows& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !Same(std::get<0>(i->second), std::get<0>(j->second)) ||
            !Same(std::get<1>(i->second), std::get<1>(j->second)) || !Same(std::get<2>(i->second), std::get<2>(j->second)))
            return false;
    return true;
}

// The services: the save's lock in a transaction of its own, rolled back.
bool ours(const std::vector<std::pair<QString, int>>& products, Rows& got)
{
    got.clear();
    SqlTransaction tx;
    modMain_SQL::HeldSiteRows held;
    const bool ok = modMain_SQL::LockSiteRows(tx, products, &held);
    for (const auto& [key, row] : held.Rows())
        if (row.found)
            got[key] = {row.aveCost, row.buyPrice, row.salePrice};
    tx.Rollback();
    return ok;
}

bool query(MYSQL* c, const QByteArray& sql)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0)
        return true;
    std::fprintf(stderr, "bench_lock: %s\n", mysql_error(c));
    return false;
}

// The plain statement through the client library, in its transaction.
bool plain(MYSQL* c, const QByteArray& sql, Rows& got)
{
    got.clear();
    if (!query(c, "START TRANSACTION") || !query(c, sql))
        return false;
    if (MYSQL_RES* r = mysql_store_result(c)) {
        while (MYSQL_ROW row = mysql_fetch_row(r))
            got[{QString::fromLatin1(row[0]), std::atoi(row[1])}] = {std::atof(row[2]), std::atof(row[3]), std::atof(row[4])};
        mysql_free_result(r);
    }
    return query(c, "ROLLBACK");
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv,
              "usage: bench_lock --socket PATH [--database NAME] [--site 1] [--runs 3] [--sizes 1,100,1000,5000,20000]\n"
              "                  [--lines N] [--products N]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_lock");
    const int site = BenchArg("--site", QStringLiteral("1")).toInt();
    FirmGen::Shape def;
    def.lines = 20000;  // the catalogue matters here, not the history
    if (const int rc = bench.Open("[--database NAME] [--site N] [--runs N] [--sizes LIST] [--lines N] [--products N]",
                                  QStringLiteral("kvb_lock"), FirmDb::ShapeArgs(def)))
        return rc;
    MYSQL* c = bench.c;
    BenchSayFit(c);
    // The products of the site in code order; a size takes them spread over
    // the whole catalogue.
    std::vector<QString> all;
    if (!query(c, "SELECT pcode FROM product_d WHERE ocode = " + QByteArray::number(site) + " AND pcode <> '000000' ORDER BY pcode"))
        return 1;
    if (MYSQL_RES* r = mysql_store_result(c)) {
        while (MYSQL_ROW row = mysql_fetch_row(r))
            all.push_back(QString::fromLatin1(row[0]));
        mysql_free_result(r);
    }
    std::vector<int> sizes;
    for (const QString& s : BenchArg("--sizes", QStringLiteral("1,100,1000,5000,20000")).split(QLatin1Char(',')))
        if (s.toInt() > 0)
            sizes.push_back(s.toInt());
    std::printf("site %d: %zu products; each size %d times a side, turn about\n", site, all.size(), bench.runs);
    std::printf("%9s %13s %13s %8s  %s\n", "products", "LockSiteRows", "plain IN", "ratio", "rows locked");
    int status = 0;
    for (const int size : sizes) {
        if (size_t(size) > all.size()) {
            std::printf("%9d  the firm has %zu products at site %d: not measured (FAILED)\n", size, all.size(), site);
            status = 1;
            continue;
        }
        std::vector<std::pair<QString, int>> products;
        QByteArray sql = "SELECT pcode, ocode, avecost, buyprice, saleprice FROM product_d WHERE ocode = " +
                         QByteArray::number(site) + " AND pcode IN (";
        for (int i = 0; i < size; ++i) {
            const QString& p = all[size_t(i) * all.size() / size_t(size)];
            products.emplace_back(p, site);
            sql += (i ? ",'" : "'") + p.toLatin1() + '\'';
        }
        sql += ") FOR UPDATE";
        std::vector<double> a, b;
        Rows ra, rb;
        bool ok = true;
        TimeTurns(bench.runs, {{[&] { ok = ours(products, ra) && ok; }, &a}, {[&] { ok = plain(c, sql, rb) && ok; }, &b}});
        const bool same = sameRows(ra, rb) && ra.size() == size_t(size);
        const double ma = Median(a), mb = Median(b);
        std::printf("%9d %10.2f ms %10.2f ms %7.2fx  %s (%zu / %zu)\n", size, ma, mb, ma / std::max(mb, 0.001),
                    Verdict(ok, same, (long long)ra.size()), ra.size(), rb.size());
        std::fflush(stdout);
        BenchRow("lock of site rows", qPrintable(QString::number(size)), (long long)ra.size(), ma, mb, Verdict(ok, same, (long long)ra.size()));
        if (!Agree(ok, same, (long long)ra.size()))
            status = 1;
    }
    return status;
}
