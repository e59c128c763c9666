// A clean test database: leased from the pool after a test changed two
// tables, against making the schema afresh (what every test paid before) in
// the same run.
//   bench_testdb --socket PATH [--runs N]
#include "BenchArgs.h"
#include "core/db/SchemaSetup.h"
#include "support/FirmFixture.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <mysql.h>
#include <vector>

// Each round times two ways to a clean database: constructing a TestDb, then creating, filling
// with the schema and dropping kvb_fresh over a separate connection. The changes made to the
// leased database come after its clock is read, so their cost shows only in what the next lease
// must undo. The first round warms up and counts for neither side.
int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_testdb --socket PATH [--runs N]\n");
    QCoreApplication app(argc, argv);
    const QString socket = BenchSocket();
    // At least 1, also for text that is no number, so a figure is left once the warm-up is
    // dropped.
    const int runs = std::max(1, BenchArg("--runs", QStringLiteral("10")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_testdb --socket PATH [--runs N]\n");
        return 2;
    }
    qputenv("KORVEX_TEST_MYSQL_SOCKET", socket.toLocal8Bit());
    // A schema directory already set by the caller wins.
    if (!qEnvironmentVariableIsSet("KORVEX_SCHEMA_DIR"))
        qputenv("KORVEX_SCHEMA_DIR", KORVEX_BENCH_SOURCE_DIR "/db/schema");

    std::vector<double> lease, fresh;
    QElapsedTimer t;
    // Runs once more than asked: --runs 10 makes 11 rounds and leaves 10 figures a side.
    for (int i = 0; i <= runs; ++i) {
        t.start();
        {
            TestDb db(TestFirm::Sql());
            if (!db.Ok())
                return 1;
            if (i > 0)
                lease.push_back(t.nsecsElapsed() / 1e6);
            db.Exec(QStringLiteral("INSERT INTO customer (code, compname) VALUES ('C9', '가')"));
            db.Exec(QStringLiteral("UPDATE product_d SET saleprice = saleprice + 1"));
        }

        MYSQL* c = mysql_init(nullptr);
        // Has to come before the connect, which is when the client library applies it.
        mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
        if (!mysql_real_connect(c, "localhost", "root", "", nullptr, 0, socket.toLocal8Bit().constData(), 0))
            return 1;
        QString err;
        t.start();
        // The chain stops at the first step that fails. The drop is part of the measured time and
        // frees the name for the next round.
        const bool ok = SchemaSetup::CreateDatabase(c, QStringLiteral("kvb_fresh"), &err) &&
                        mysql_select_db(c, "kvb_fresh") == 0 && SchemaSetup::Apply(c, &err) &&
                        mysql_query(c, "DROP DATABASE kvb_fresh") == 0;
        fresh.push_back(t.nsecsElapsed() / 1e6);
        mysql_close(c);
        if (!ok) {
            std::fprintf(stderr, "%s\n", err.toUtf8().constData());
            return 1;
        }
    }
    // Drops the warm-up round, which the lease side skipped with i > 0.
    fresh.erase(fresh.begin());
    ReportTimes("clean database from the pool", lease);
    ReportTimes("schema made afresh (old way)", fresh);
    return 0;
}
