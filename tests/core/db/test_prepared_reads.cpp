// A read a save sends in each of its transactions, kept prepared by the
// session: the same rows and failures as the text read, prepared once a
// session, and made again on a new session or a changed table.
#include "SvcDbFixture.h"
#include "core/db/SqlTransaction.h"
#include "core/db/PreparedRuns.h"
#include "core/db/cMySQL.h"
#include <chrono>
#include <mysql.h>
#include <thread>

namespace {
class PreparedReadTest : public SvcDbTest {
protected:
    void SetUp() override
    {
        SvcDbTest::SetUp();
        REQUIRE_TEST_DB(db);
        Exec(QStringLiteral("CREATE TABLE pr (id INT PRIMARY KEY, big BIGINT, name VARCHAR(300), memo TEXT NULL, "
                            "price DECIMAL(12,2), rate DOUBLE, day DATE) ENGINE=InnoDB"));
        Exec(QStringLiteral("INSERT INTO pr VALUES (1, -9000000000, '볼트 M8', NULL, 1200.50, 0.1, '2026-01-31'), "
                            "(2, 0, '너트  ', REPEAT('긴 메모 ', 60), 0, 1e300, NULL), "
                            "(3, NULL, '', '', NULL, -2.5, '2025-12-01')"));
    }
    cMySQL& c() { return modMySQL_Func::MainConnection(); }
    // Each row of a result as its values joined, after the column names.
    static QStringList Shown(const SqlResult& r)
    {
        QStringList out;
        if (!r.Ok())
            return {QStringLiteral("failed %1: %2").arg(r.ErrorNumber()).arg(r.ErrorText())};
        const Recordset* rs = r.Records();
        const int n = rs ? rs->FieldCount() : 0;
        QStringList names;
        for (int j = 0; j < n; ++j)
            names << rs->FieldName(j);
        out << names.join(QLatin1Char('|'));
        for (const SqlRow& row : r.Rows()) {
            QStringList v;
            for (int j = 0; j < n; ++j)
                v << row.Text(j);
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }
    // The read twice in one transaction, as text and kept prepared.
    std::pair<QStringList, QStringList> Both(const QString& sql, const SqlValues& v)
    {
        std::pair<QStringList, QStringList> out;
        SqlTransaction tx;
        out.first = Shown(tx.Query(sql, v));
        out.second = Shown(tx.QueryPrepared(sql, v));
        tx.Rollback();
        return out;
    }
    // The name of the row, read prepared in a transaction of its own.
    static QString ReadName(int id)
    {
        SqlTransaction tx;
        const QString name = tx.QueryPrepared(kNameSql, {id}).Value();
        tx.Rollback();
        return name;
    }
    static inline const QString kNameSql = QStringLiteral("SELECT name FROM pr WHERE id = ?");
    long long Status(const char* name)
    {
        return c().Query(QStringLiteral("SHOW SESSION STATUS LIKE ?"), {QString::fromLatin1(name)}).Row(0).Text(1).toLongLong();
    }
};
}

TEST_F(PreparedReadTest, GivesTheRowsTheTextReadGives)
{
    struct Case {
        const char* what;
        QString sql;
        SqlValues values;
    } cases[] = {
        {"whole numbers, texts, a long text, blanks at the end, NULL", QStringLiteral("SELECT id, big, name, memo, price FROM pr ORDER BY id"), {}},
        {"values of every kind bound", QStringLiteral("SELECT id, name FROM pr WHERE id <> ? AND name <> ? AND (memo IS NULL OR memo <> ?) ORDER BY id"),
         {SqlValue(), QStringLiteral("없는 이름"), 7}},
        {"a row without a table of scalar reads", QStringLiteral("SELECT (SELECT name FROM pr WHERE id = ?) AS c0, (SELECT MAX(id) FROM pr WHERE name LIKE ?) AS c1"),
         {1, QStringLiteral("너%")}},
        {"two columns of one name", QStringLiteral("SELECT a.id, b.id FROM pr a JOIN pr b ON b.id = a.id + 1 ORDER BY a.id"), {}},
        {"floating numbers and dates (as text)", QStringLiteral("SELECT id, rate, day FROM pr ORDER BY id"), {}},
        {"floating numbers, as the server writes them out", QStringLiteral("SELECT id, rate, rate / 3, -rate * 1e-9, CAST(rate AS FLOAT), "
                                                                          "rate * 1e7, 2.2250738585072014e-308 FROM pr ORDER BY id"), {}},
        {"no row", QStringLiteral("SELECT id FROM pr WHERE id = ?"), {99}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto [text, prepared] = Both(k.sql, k.values);
        EXPECT_EQ(prepared, text);
        EXPECT_GE(text.size(), 1);
        EXPECT_FALSE(text.front().startsWith(QStringLiteral("failed")));
    }
    // The long text came whole, past the first room its column had.
    EXPECT_EQ(Both(QStringLiteral("SELECT memo FROM pr WHERE id = ?"), {2}).second.value(1).size(), 5 * 60 - 1);
}

// A save's lock reads the site rows' figures (floating numbers) kept
// prepared: they go prepared, not as text.
TEST_F(PreparedReadTest, FloatingNumbersArePreparedDatesGoAsText)
{
    for (const auto& [sql, prepared] : {std::pair{QStringLiteral("SELECT rate, CAST(rate AS FLOAT) FROM pr WHERE id = ?"), 1},
                                        std::pair{QStringLiteral("SELECT rate, day FROM pr WHERE id = ?"), 0}}) {
        SCOPED_TRACE(sql.toStdString());
        const long long runs = Status("Com_stmt_execute");
        SqlTransaction tx;
        EXPECT_EQ(tx.QueryPrepared(sql, {1}).Value(), QStringLiteral("0.1"));
        tx.Rollback();
        EXPECT_EQ(Status("Com_stmt_execute") - runs, prepared);
    }
}

TEST_F(PreparedReadTest, IsPreparedOnceASessionAndAgainOnANewOne)
{
    const long long prepares = Status("Com_stmt_prepare"), runs = Status("Com_stmt_execute");
    EXPECT_EQ(ReadName(1), QStringLiteral("볼트 M8"));
    EXPECT_EQ(ReadName(2), QStringLiteral("너트"));
    EXPECT_EQ(ReadName(3), QString());
    EXPECT_EQ(Status("Com_stmt_prepare") - prepares, 1);
    EXPECT_EQ(Status("Com_stmt_execute") - runs, 3);

    // The session lost between saves: the next save's read is prepared on
    // the new one.
    ASSERT_TRUE(db.Exec(QStringLiteral("KILL CONNECTION %1").arg(c().thread_id())));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(ReadName(1), QStringLiteral("볼트 M8"));
    EXPECT_EQ(Status("Com_stmt_prepare"), 1);

    // Another database chosen: its own table is read, not the one the
    // read was prepared on.
    {
        TestDb other;
        REQUIRE_TEST_DB(other);
        ASSERT_TRUE(other.Exec(QStringLiteral("CREATE TABLE pr (id INT PRIMARY KEY, name VARCHAR(20))")));
        ASSERT_TRUE(other.Exec(QStringLiteral("INSERT INTO pr VALUES (1, '다른 회사')")));
        c().select_db(other.Name());
        EXPECT_EQ(ReadName(1), QStringLiteral("다른 회사"));
        c().select_db(db.Name());
        EXPECT_EQ(ReadName(1), QStringLiteral("볼트 M8"));
    }

    // A table changed under it: its new column comes too.
    ASSERT_TRUE(db.Exec(QStringLiteral("ALTER TABLE pr ADD COLUMN note VARCHAR(10) NOT NULL DEFAULT '새 칸'")));
    const QString star = QStringLiteral("SELECT * FROM pr WHERE id = ?");
    {
        SqlTransaction tx;
        const SqlResult r = tx.QueryPrepared(star, {1});
        ASSERT_TRUE(r.Records());
        ASSERT_EQ(r.Records()->FieldCount(), 8);
        tx.Rollback();
    }
    ASSERT_TRUE(db.Exec(QStringLiteral("ALTER TABLE pr ADD COLUMN last INT NOT NULL DEFAULT 5")));
    const auto [text, prepared] = Both(star, {1});
    EXPECT_EQ(prepared, text);
    EXPECT_TRUE(text.value(1).endsWith(QStringLiteral("|새 칸|5")));
}

TEST_F(PreparedReadTest, ALockHeldElsewhereFailsTheTransactionAsTheTextReadDoes)
{
    ASSERT_TRUE(db.Exec(QStringLiteral("START TRANSACTION")));
    ASSERT_EQ(db.Scalar(QStringLiteral("SELECT id FROM pr WHERE id = 2 FOR UPDATE")), QStringLiteral("2"));
    const QString sql = QStringLiteral("SELECT name FROM pr WHERE id = ? LOCK IN SHARE MODE NOWAIT");
    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared" : "text");
        SqlTransaction tx;
        tx.SetReport(false);
        SqlResult r;
        {
            cMySQL::OwnWaits own(c());
            r = prepared ? tx.QueryPrepared(sql, {2}) : tx.Query(sql, {2});
        }
        EXPECT_EQ(r.ErrorNumber(), 1205);
        EXPECT_TRUE(r.Sql().contains(QStringLiteral("id = 2 LOCK"))) << r.Sql().toStdString();
        EXPECT_TRUE(tx.Failed());
        tx.Rollback();
    }
    db.Exec(QStringLiteral("ROLLBACK"));
    // Free again, the same read goes through.
    SqlTransaction tx;
    EXPECT_EQ(tx.QueryPrepared(sql, {2}).Value(), QStringLiteral("너트"));
}

// A run the server refuses as one it would have to prepare again (1615):
// the read goes as text, with the rows the text read gives, the transaction
// goes on, and the next time the read is prepared anew.
TEST_F(PreparedReadTest, AReadTheServerWouldPrepareAgainGoesAsTextAndIsPreparedAnew)
{
    EXPECT_EQ(ReadName(1), QStringLiteral("볼트 M8"));
    const long long prepares = Status("Com_stmt_prepare"), runs = Status("Com_stmt_execute");
    PreparedRuns::FailNext(1615);
    {
        SqlTransaction tx;
        const SqlResult r = tx.QueryPrepared(kNameSql, {2});
        EXPECT_TRUE(r.Ok()) << r.ErrorNumber() << " " << r.ErrorText().toStdString();
        EXPECT_EQ(r.Value(), QStringLiteral("너트"));
        EXPECT_FALSE(tx.Failed());
        EXPECT_TRUE(tx.Query(QStringLiteral("SELECT 1")).Ok());
        tx.Rollback();
    }
    EXPECT_EQ(Status("Com_stmt_execute") - runs, 0);  // it went as text
    EXPECT_EQ(ReadName(1), QStringLiteral("볼트 M8"));
    EXPECT_EQ(Status("Com_stmt_prepare") - prepares, 1);
    EXPECT_EQ(Status("Com_stmt_execute") - runs, 1);
    EXPECT_TRUE(TestEnv::Boxes().empty());
}
