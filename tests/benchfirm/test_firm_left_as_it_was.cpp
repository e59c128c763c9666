// The benchmarks that change what they measure, given a firm by name, leave
// its lines, products, stock and balances as they were: each is run on a
// small whole firm (gen_firm's making) and the firm's tables are compared,
// checksum by checksum, before and after. They are given no shape: the
// whole firm's own stock side stands for theirs.
#include "SmallFirm.h"
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <mysql.h>

namespace {
const char* const kTables[] = {"sale", "buy", "receive", "payment", "sale_log", "product_m", "product_d", "pclass",
                               "invn_real", "invn_base", "invn_move", "invn_edit", "makelist_m", "makelist_d",
                               "customer", "cust_base", "ordbook_m", "ordbook_d", "taxlist_m", "billnote"};

// Every table's row count and checksum of its content, a line each.
std::string Checksums(TestDb& db)
{
    QStringList out;
    for (const char* t : kTables) {
        const QString table = QString::fromLatin1(t);
        QString sum;
        const QByteArray sql = "CHECKSUM TABLE " + QByteArray(t);
        if (mysql_query(db.Raw(), sql.constData()) == 0)
            if (MYSQL_RES* r = mysql_store_result(db.Raw())) {
                if (MYSQL_ROW row = mysql_fetch_row(r))
                    sum = QString::fromLatin1(row[1] ? row[1] : "NULL");
                mysql_free_result(r);
            }
        out << table + QLatin1Char(' ') + db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table) + QLatin1Char(' ') + sum;
    }
    return out.join(QLatin1Char('\n')).toStdString();
}
}

TEST(BenchFirm, BenchmarksGivenAFirmLeaveItAsItWas)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    FirmGen::Shape shape = SmallFirm::Shape(4000, 80, 120);
    shape.stockBases = true;
    QString err;
    ASSERT_TRUE(SmallFirm::Make(db, shape, &err)) << err.toStdString();
    // The whole firm: classes, stock rows and orders come with it.
    for (const char* t : {"pclass", "invn_real", "ordbook_d"})
        EXPECT_NE(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), QStringLiteral("0")) << t;
    const std::string before = Checksums(db);
    struct Dropper {
        TestDb& db;
        ~Dropper()
        {
            for (const char* s : {"lockmon", "profit", "funds", "detail", "repair", "stock"})
                db.Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1_%2`").arg(db.Name(), QString::fromLatin1(s)));
        }
    } dropper{db};
    for (const char* bench : {"bench_lockmon", "bench_profit", "bench_funds", "bench_detailrpt", "bench_repair",
                              "bench_stock_status"}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(KORVEX_BENCH_DIR "/") + QString::fromLatin1(bench),
                {QStringLiteral("--socket"), TestDb::Socket(), QStringLiteral("--database"), db.Name(), QStringLiteral("--runs"),
                 QStringLiteral("1")});
        ASSERT_TRUE(p.waitForFinished(240000)) << bench;
        const QByteArray out = p.readAll();
        EXPECT_EQ(p.exitCode(), 0) << bench << "\n" << out.toStdString();
        EXPECT_EQ(Checksums(db), before) << bench;
    }
}
