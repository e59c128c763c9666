// Makes a firm of realistic size for benchmarks and trials: a database with
// the schema, customers, products, years of sales, purchases, receipts and
// payments, the month bases of the closings, and the stock side (classes,
// site rows, the running stock at every site and warehouse, open orders).
// Every line is one the program's roads store: sales with the cost and the
// settlement rate the voucher's save gives them, a few sample issues
// without money, purchases of the ordinary kind only.
//   gen_firm --socket PATH --database NAME [--lines 1000000] [--years 5]
//            [--first-day 2021-01-01] [--customers 3000] [--products 20000]
//            [--busy 1] [--busy-share 0.04] [--stock-bases] [--seed 1]
// The database is dropped and made afresh. At most 9,999 sales and 9,999
// purchases fall on one day (the day's serial of the line codes).
#include "BenchArgs.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/FirmStock.h"
#include <QCoreApplication>
#include <cstdio>
#include <mysql.h>

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: gen_firm --socket PATH --database NAME [--lines 1000000] [--years 5]\n                [--first-day 2021-01-01] [--customers 3000] [--products 20000]\n                [--busy 1] [--busy-share 0.04] [--stock-bases] [--seed 1]\n");
    QCoreApplication app(argc, argv);
    const QString socket = BenchSocket(), db = BenchArg("--database");
    if (socket.isEmpty() || db.isEmpty()) {
        std::fprintf(stderr, "usage: gen_firm --socket PATH --database NAME [--lines N] [--years N] [--first-day YYYY-MM-DD]\n"
                             "                [--customers N] [--products N] [--busy N] [--busy-share F] [--stock-bases] [--seed N]\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("KORVEX_SCHEMA_DIR"))
        qputenv("KORVEX_SCHEMA_DIR", KORVEX_BENCH_SOURCE_DIR "/db/schema");
    FirmGen::Shape s;
    s.lines = BenchArg("--lines", QString::number(s.lines)).toLongLong();
    s.years = BenchArg("--years", QString::number(s.years)).toInt();
    s.firstDay = BenchArg("--first-day", s.firstDay);
    s.customers = BenchArg("--customers", QString::number(s.customers)).toInt();
    s.products = BenchArg("--products", QString::number(s.products)).toInt();
    s.busy = BenchArg("--busy", QString::number(s.busy)).toInt();
    s.busyShare = BenchArg("--busy-share", QString::number(s.busyShare)).toDouble();
    s.stockBases = QCoreApplication::arguments().contains(QStringLiteral("--stock-bases"));
    s.seed = BenchArg("--seed", QString::number(s.seed)).toUInt();
    QString err;
    MYSQL* c = FirmDb::Connect(socket, {}, &err);
    if (!c || !FirmDb::Create(c, db, &err)) {
        std::fprintf(stderr, "gen_firm: %s\n", err.toUtf8().constData());
        return 1;
    }
    FirmGen::Report r;
    FirmStock::Shape stock;
    FirmStock::Report sr;
    if (!FirmStock::GenerateWhole(c, s, &r, &stock, &sr, &err)) {
        std::fprintf(stderr, "gen_firm: %s\n", err.toUtf8().constData());
        mysql_close(c);
        return 1;
    }
    mysql_close(c);
    std::printf("%s: %lld stock rows at %d sites and %d warehouses, %lld order lines\n", db.toUtf8().constData(), sr.stockRows,
                stock.sites, stock.warehouses, sr.orderLines);
    std::printf("%s: %lld sales, %lld purchases, %lld receipts, %lld payments, %lld month-base rows, %lld stock-base rows;"
                " last base month %s; %.1f s\n",
                db.toUtf8().constData(), r.sales, r.buys, r.receipts, r.payments, r.baseRows, r.stockRows,
                r.lastClosedMonth.toUtf8().constData(), r.seconds);
    return 0;
}
