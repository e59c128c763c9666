// The preparation benchmarks put on a firm they share: each step goes on a
// database once, a failed one is tried again, and the stock side's orders
// go in whatever the batch size, beside a site another benchmark made.
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/FirmStock.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <mysql.h>

TEST(BenchFirm, PreparationsGoOnceAndTheStockSideKeepsItsOrders)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    FirmGen::Shape shape;
    shape.lines = 600;
    shape.years = 1;
    shape.customers = 120;
    shape.products = 60;
    shape.batch = 50;
    FirmGen::Report made;
    QString err;
    ASSERT_TRUE(FirmGen::Generate(db.Raw(), shape, &made, &err)) << err.toStdString();

    int runs = 0;
    const FirmDb::More step = [&](MYSQL* c, QString*) {
        ++runs;
        return mysql_query(c, "UPDATE customer SET gcode = 1") == 0;
    };
    const FirmDb::More failing = [&](MYSQL*, QString* e) {
        ++runs;
        *e = QStringLiteral("refused");
        return false;
    };
    ASSERT_TRUE(FirmDb::Once(db.Raw(), QStringLiteral("bench_a"), step, &err)) << err.toStdString();
    ASSERT_TRUE(FirmDb::Once(db.Raw(), QStringLiteral("bench_a"), step, &err)) << err.toStdString();
    EXPECT_EQ(runs, 1) << "a step that ran is not run again";
    EXPECT_FALSE(FirmDb::Once(db.Raw(), QStringLiteral("bench_b"), failing, &err));
    EXPECT_FALSE(FirmDb::Once(db.Raw(), QStringLiteral("bench_b"), failing, &err));
    EXPECT_EQ(runs, 3) << "a step that failed is tried again";
    QString found;
    ASSERT_TRUE(FirmDb::Prepared(db.Raw(), QStringLiteral("bench_"), &found, &err));
    EXPECT_EQ(found, QStringLiteral("bench_a"));

    // A site another benchmark made first, and more order lines than a
    // batch, on a connection of its own as a benchmark given the firm by
    // name has it (the generator's own one leaves the key checks off).
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO office (code, compname) VALUES (2, 'branch')")));
    MYSQL* own = FirmDb::Connect(TestDb::Socket(), db.Name(), &err);
    ASSERT_NE(own, nullptr) << err.toStdString();
    struct Closer {
        MYSQL* c;
        ~Closer() { mysql_close(c); }
    } closer{own};
    FirmStock::Shape stock;
    stock.products = shape.products;
    stock.orders = 40;
    stock.batch = 10;
    FirmStock::Report r;
    ASSERT_TRUE(FirmStock::Generate(own, stock, &r, &err)) << err.toStdString();
    const QString lines = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ordbook_d"));
    EXPECT_GT(lines.toInt(), stock.orders);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ordbook_m")), QStringLiteral("40"));
    ASSERT_TRUE(FirmStock::Generate(own, stock, &r, &err)) << err.toStdString();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ordbook_d")), lines) << "the same shape again adds nothing";
    stock.orders = 41;
    EXPECT_FALSE(FirmStock::Generate(own, stock, &r, &err)) << "another shape would meet the first one's rows";
}

// A benchmark pointed at a database it did not make (a firm's own) neither
// drops it to make it afresh nor puts its preparation on it.
TEST(BenchFirm, ADatabaseNoBenchmarkMadeIsNeitherDroppedNorPrepared)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    const QString other = db.Name() + QStringLiteral("_firm");
    const QByteArray q = other.toLatin1();
    ASSERT_TRUE(db.Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(other)));
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARSET euckr").arg(other)));
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE TABLE `%1`.customer (code VARCHAR(10), compname VARCHAR(50))").arg(other)));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO `%1`.customer VALUES ('C1', 'firm')").arg(other)));
    QString err;
    MYSQL* c = FirmDb::Connect(TestDb::Socket(), other, &err);
    ASSERT_NE(c, nullptr) << err.toStdString();
    struct Closer {
        MYSQL* c;
        QString drop;
        TestDb& db;
        ~Closer()
        {
            mysql_close(c);
            db.Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(drop));
        }
    } closer{c, other, db};

    int runs = 0;
    const FirmDb::More step = [&](MYSQL* m, QString*) {
        ++runs;
        return mysql_query(m, "DELETE FROM customer") == 0;
    };
    EXPECT_FALSE(FirmDb::Once(c, QStringLiteral("bench_a"), step, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("not made by a benchmark"))) << err.toStdString();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(FirmDb::Create(c, other, &err));
    EXPECT_TRUE(err.contains(other)) << err.toStdString();
    const QString tables = QStringLiteral("SELECT GROUP_CONCAT(table_name ORDER BY table_name) FROM information_schema.tables "
                                          "WHERE table_schema = '%1'").arg(other);
    EXPECT_EQ(db.Scalar(tables), QStringLiteral("customer")) << "nothing added or dropped";
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT compname FROM `%1`.customer").arg(other)), QStringLiteral("firm"));

    // Once a benchmark made it, it is prepared and may be made afresh.
    ASSERT_TRUE(FirmDb::Mark(c, &err)) << err.toStdString();
    EXPECT_TRUE(FirmDb::Once(c, QStringLiteral("bench_a"), step, &err)) << err.toStdString();
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(FirmDb::Create(c, other, &err)) << err.toStdString();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.customer WHERE code = 'C1'").arg(other)), QStringLiteral("0"));
    bool exists = false, made = false;
    ASSERT_TRUE(FirmDb::Made(c, other, &exists, &made, &err));
    EXPECT_TRUE(exists && made) << "what Create made is marked";
}
