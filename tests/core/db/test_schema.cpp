#include "core/db/SchemaSetup.h"
#include "support/TestDb.h"
#include <memory>
#include <vector>
#include <gtest/gtest.h>

TEST(SchemaSetup, SplitStatements)
{
    const QStringList s = SchemaSetup::SplitStatements(QStringLiteral(
        "-- head\nCREATE TABLE a (x INT); /* c; */ INSERT INTO a VALUES ('x;y'), (\"it''s\");\n"
        "INSERT INTO a VALUES ('a\\';b');  # tail ; \n;"));
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE a (x INT)"));
    EXPECT_TRUE(s[1].endsWith(QStringLiteral("('x;y'), (\"it''s\")")));
    EXPECT_EQ(s[2], QStringLiteral("INSERT INTO a VALUES ('a\\';b')"));
}

TEST(SchemaSetup, FreshDatabaseIsEuckrAndSchemaReapplies)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='%1'").arg(db.Name())),
              QStringLiteral("euckr"));
    QString err;
    EXPECT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE TABLE t_k (s VARCHAR(20))")));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO t_k VALUES ('한글 거래처')")));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT s FROM t_k")), QStringLiteral("한글 거래처"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT LENGTH(s) FROM t_k")), QStringLiteral("11"));
}

TEST(TestDatabases, ATriggerLeftByOneTestIsGoneForTheNext)
{
    QString name;
    {
        TestDb a;
        REQUIRE_TEST_DB(a);
        name = a.Name();
        // On a table of the schema, which the next test keeps.
        ASSERT_TRUE(a.Exec(QStringLiteral("CREATE TRIGGER options_refuse BEFORE INSERT ON options FOR EACH ROW "
                                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")));
    }
    // Other test programs take working databases meanwhile: hold the ones
    // handed out until the freed one comes back.
    std::vector<std::unique_ptr<TestDb>> held;
    for (int i = 0; i < 6; ++i) {
        held.push_back(std::make_unique<TestDb>());
        TestDb& b = *held.back();
        REQUIRE_TEST_DB(b);
        if (b.Name() != name)
            continue;
        EXPECT_EQ(b.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = '%1'")
                               .arg(b.Name())),
                  QStringLiteral("0"));
        return;
    }
    GTEST_SKIP() << "the freed working database went to another test program";
}
