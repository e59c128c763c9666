/*
 * Runs the query helpers of modMySQL_Func and the option store of modMain_SQL against a live
 * schema; only EscapeSqlText is checked without a database. A test usually makes its own table
 * through ExecSql, calls the helper, then compares the return value, the stored rows and the
 * message boxes that TestEnv recorded. The helpers work on the global connection slots g_oMySQL,
 * with g_iDBIndex choosing the one for reads, while db is a connection of its own that can look at
 * or disturb the schema from outside. Boxes pile up until TestEnv::Clear, so a count covers
 * everything since the last clearing.
 */
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "support/FirmFixture.h"
#include "support/TestEnv.h"
#include "support/VbErrors.h"
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Slot 0 connected to the fixture firm's schema.
class QueryServices : public FirmTest {
protected:
    QueryServices() : FirmTest(Data::Schema) {}
};
}

TEST_F(QueryServices, ReadExecuteAndCount)
{
    REQUIRE_TEST_DB(db);
    using namespace modMySQL_Func;
    ExecSql(QStringLiteral("CREATE TABLE t_q (id INT PRIMARY KEY AUTO_INCREMENT, name VARCHAR(20), memo VARCHAR(20))"));
    EXPECT_EQ(ExecSql(QStringLiteral("INSERT INTO t_q (name, memo) VALUES ('가', NULL), ('나', 'x')")), 2);
    // For an insert of several rows the server reports the id of the first one, so this is 1
    // although row 2 was written last.
    EXPECT_EQ(GetInsertID(), 1);
    // The count is of rows changed, not of rows matched. A failed statement gives 0 as well, as
    // the update of nosuch below shows, and there only the box tells the two apart.
    EXPECT_EQ(ExecSql(QStringLiteral("UPDATE t_q SET memo='x' WHERE id=2")), 0);  // nothing changed
    EXPECT_EQ(GetRecordCount(QStringLiteral("t_q")), 2);
    EXPECT_EQ(GetRecordCount(QStringLiteral("t_q"), QStringLiteral("memo='x'")), 1);
    // A NULL field and, on the next line, a row that does not exist both read as empty text.
    // QString() also equals "" in a comparison, so a caller cannot tell these cases apart by
    // comparing the value.
    EXPECT_EQ(GetSqlValue(QStringLiteral("SELECT memo FROM t_q WHERE id=1")), QString());
    EXPECT_EQ(GetSqlValue(QStringLiteral("SELECT memo FROM t_q WHERE id=99")), QString());
    EXPECT_EQ(GetSqlValue(QStringLiteral("SELECT name FROM t_q WHERE id=2")), QStringLiteral("나"));
    EXPECT_TRUE(ExistRecord(QStringLiteral("t_q"), QStringLiteral("id"), 2));
    // The extra condition narrows the match: row 2 exists, but its memo is 'x'.
    EXPECT_FALSE(ExistRecord(QStringLiteral("t_q"), QStringLiteral("id"), 2, QStringLiteral("memo=''")));

    RecordsetPtr rs;
    EXPECT_EQ(OpenRecordset(rs, QStringLiteral("SELECT * FROM t_q ORDER BY id")), 2);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields(QStringLiteral("name")), QStringLiteral("가"));
    modAdoDB::CloseAdoObject(rs);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // Failures: a box each from OpenRecordset and ExecSql (-1 / 0); the value
    // services show nothing and raise the server's error for the caller's
    // one report, "no object" only without a result set.
    EXPECT_EQ(OpenRecordset(rs, QStringLiteral("SELECT * FROM nosuch")), -1);
    // A failed open leaves the caller's pointer null, so the -1 has to be checked before rs is
    // used.
    EXPECT_EQ(rs, nullptr);
    EXPECT_EQ(ExecSql(QStringLiteral("UPDATE nosuch SET a=1")), 0);
    EXPECT_EQ(VbErrorOf([] { GetSqlValue(QStringLiteral("SELECT * FROM nosuch")); }), 1146);
    EXPECT_EQ(VbErrorOf([] { GetRecordCount(QStringLiteral("nosuch")); }), 1146);
    EXPECT_EQ(VbErrorOf([] { GetSqlValue(QStringLiteral("DO 1")); }), 91);  // no result set
    // No box was up before the failures, so a total of two also proves that the three value calls
    // in between added none.
    EXPECT_EQ(TestEnv::Boxes().size(), 2);
}

TEST_F(QueryServices, ReadsFollowTheCurrentSlotWritesStayOnSlotZero)
{
    REQUIRE_TEST_DB(db);
    using namespace modMySQL_Func;
    TestDb other;
    ASSERT_TRUE(other.Ok());
    // Both schemas get a table of the same name with different rows, so the value read back shows
    // which connection was used.
    ASSERT_TRUE(other.Exec(QStringLiteral("CREATE TABLE t_s (v VARCHAR(5))")));
    ASSERT_TRUE(other.Exec(QStringLiteral("INSERT INTO t_s VALUES ('one')")));
    ExecSql(QStringLiteral("CREATE TABLE t_s (v VARCHAR(5))"));
    g_oMySQL[1] = std::make_unique<cMySQL>();
    ASSERT_TRUE(g_oMySQL[1]->real_connect(TestDb::Host(), TestDb::User(), {}, other.Name(), 0, TestDb::Socket()));
    g_iDBIndex = 1;
    EXPECT_EQ(GetSqlValue(QStringLiteral("SELECT v FROM t_s")), QStringLiteral("one"));
    EXPECT_EQ(ExecSql(QStringLiteral("INSERT INTO t_s VALUES ('zero')")), 1);
    // The insert went to slot 0 although g_iDBIndex is 1. Had it followed the index, this would be
    // empty and the count below would be 2.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT v FROM t_s")), QStringLiteral("zero"));
    EXPECT_EQ(GetRecordCount(QStringLiteral("t_s")), 1);  // slot 1 still has one row
}

TEST(EscapeSqlText, Cases)
{
    // A quote is doubled and so is a backslash. Text ends at the first NUL: of ab, NUL, 'cd only
    // ab is left.
    const struct { QString in, out; } cases[] = {
        {QStringLiteral("O'Brien\\x"), QStringLiteral("O''Brien\\\\x")},
        {QStringLiteral("김'치\\"), QStringLiteral("김''치\\\\")},
        {QStringLiteral("ab") + QChar(0) + QStringLiteral("'cd"), QStringLiteral("ab")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        // Passed as a variable so that the check below can show the caller's text is not altered.
        QString arg = c.in;
        EXPECT_EQ(modMySQL_Func::EscapeSqlText(arg), c.out);
        EXPECT_EQ(arg, c.in);
    }
}

TEST_F(QueryServices, CheckDuplicateAsksWithTheValueAsGiven)
{
    REQUIRE_TEST_DB(db);
    using namespace modMySQL_Func;
    ExecSql(QStringLiteral("CREATE TABLE t_dup (name VARCHAR(20), gubun INT)"));
    ExecSql(QStringLiteral("INSERT INTO t_dup VALUES ('O''Neil 상사', 1)"));
    // One plain quote, not the doubled one of the INSERT: CheckDuplicate does the escaping, and a
    // caller that escaped first would search for a different name.
    const QString v = QStringLiteral("O'Neil 상사");
    EXPECT_FALSE(CheckDuplicate(QStringLiteral("t_dup"), QStringLiteral("name"), QStringLiteral("없는 값")));
    EXPECT_TRUE(CheckDuplicate(QStringLiteral("t_dup"), QStringLiteral("name"), v));
    EXPECT_FALSE(CheckDuplicate(QStringLiteral("t_dup"), QStringLiteral("name"), v, QStringLiteral("gubun=2")));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // 6 is the Yes button: the user registers the value anyway, so the result is false although
    // the row exists. 7, No, further down gives true. The result therefore means "stop here", not
    // merely "found".
    TestEnv::QueueAnswers({6});
    EXPECT_FALSE(CheckDuplicate(QStringLiteral("t_dup"), QStringLiteral("name"), v, {}, true, QStringLiteral("상품명(규격)")));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].title, QStringLiteral("동일 상품명(규격) 발견"));
    EXPECT_EQ(TestEnv::Boxes()[0].prompt,
              QStringLiteral("『O'Neil 상사』는 이미 등록된 상품명(규격)입니다.\r\n\r\n그래도, 등록하시겠습니까?"));
    EXPECT_EQ(TestEnv::Boxes()[0].style, 36 + 256);  // No is the default
    TestEnv::QueueAnswers({7});
    EXPECT_TRUE(CheckDuplicate(QStringLiteral("t_dup"), QStringLiteral("name"), v, {}, true, QStringLiteral("관리코드"),
                               QStringLiteral("표시")));
    // Index 1, since the box of the previous question is still recorded. The last argument
    // replaces the value in the text shown, not in the search.
    EXPECT_TRUE(TestEnv::Boxes()[1].prompt.startsWith(QStringLiteral("『표시』")));
}

TEST_F(QueryServices, NextCodes)
{
    REQUIRE_TEST_DB(db);
    using namespace modMySQL_Func;
    ExecSql(QStringLiteral("CREATE TABLE t_code (code VARCHAR(12))"));
    // Empties the table first, so a case sees its own codes only.
    auto stored = [&](const QStringList& codes) {
        ExecSql(QStringLiteral("DELETE FROM t_code"));
        for (const QString& c : codes)
            ExecSql(QStringLiteral("INSERT INTO t_code VALUES ('") + EscapeSqlText(c) + QStringLiteral("')"));
    };
    const QString T = QStringLiteral("t_code"), C = QStringLiteral("code");
    struct Case { QStringList codes; int kind; short len; QString prefix; QString expect; bool box; };
    enum { Code, Serial, Hex, Fixed };
    const QString p8 = QStringLiteral("24010501");
    const QString p6 = QStringLiteral("240105");
    // len counts the prefix too. Code passes over entries whose rest is not all digits: of 000123,
    // A00001 and 12-345 only the first counts, giving 000124. Code and Serial return nothing and
    // show the box when the digits run out. Hex counts in base 16, so 9999 is followed by 999A;
    // after FFFF comes 10000, of which the expected code has the first four digits, with the box.
    // For Fixed, len is only a minimum width: 9999 becomes the five-digit 10000 without a box.
    const Case cases[] = {
        {{"000001", "000123", "A00001", "12-345"}, Code, 6, {}, "000124", false},
        {{"AB0009", "AB-001", "ABX001"}, Code, 6, "AB", "AB0010", false},
        {{}, Code, 6, "AB", "AB0001", false},
        {{"999999"}, Code, 6, {}, {}, true},
        {{}, Serial, 12, p8, p8 + "0001", false},
        {{p8 + "0041"}, Serial, 12, p8, p8 + "0042", false},
        {{p8 + "9999"}, Serial, 12, p8, {}, true},
        {{p6 + "0042"}, Hex, 10, p6, p6 + "0043", false},
        {{p6 + "9999"}, Hex, 10, p6, p6 + "999A", false},
        {{p6 + "999F"}, Hex, 10, p6, p6 + "99A0", false},
        {{p6 + "FFFF"}, Hex, 10, p6, p6 + "1000", true},
        {{"0099"}, Fixed, 4, {}, "0100", false},
        {{"9999"}, Fixed, 4, {}, "10000", false},
        {{}, Fixed, 4, {}, "0001", false},
    };
    for (const Case& k : cases) {
        stored(k.codes);
        // Without this the boxes of earlier cases would be counted against this one.
        TestEnv::Clear();
        QString got;
        switch (k.kind) {
        case Code: got = GetNextCode(T, C, k.len, k.prefix); break;
        case Serial: got = GetNextSerial(T, C, k.len, k.prefix); break;
        case Hex: got = GetNextHexSerial(T, C, k.len, k.prefix); break;
        default: got = GetNextFixedCode(T, C, k.len); break;
        }
        const std::string what = (k.codes.join(',') + " -> " + k.expect).toStdString();
        EXPECT_EQ(got, k.expect) << what;
        EXPECT_EQ(TestEnv::Boxes().size(), k.box ? 1 : 0) << what;
        if (k.box && !TestEnv::Boxes().isEmpty()) {
            EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."));
        }
    }
    // A prefix as long as the code needs no statement at all.
    ResetConnections();
    EXPECT_EQ(GetNextCode(T, C, 6, QStringLiteral("ABCDEF")), QStringLiteral("ABCDEF"));
}

TEST_F(QueryServices, MaxAndNextNumber)
{
    REQUIRE_TEST_DB(db);
    using namespace modMySQL_Func;
    ExecSql(QStringLiteral("CREATE TABLE t_num (n DOUBLE, g INT)"));
    // MAX over no rows is NULL, which reads as 0, so numbering in an empty table starts at 1.
    EXPECT_EQ(GetMaxNumber(QStringLiteral("t_num"), QStringLiteral("n")), 0);
    EXPECT_EQ(GetNextNumber(QStringLiteral("t_num"), QStringLiteral("n")), 1);
    EXPECT_EQ(GetMaxText(QStringLiteral("t_num"), QStringLiteral("n")), QString());
    ExecSql(QStringLiteral("INSERT INTO t_num VALUES (7, 1), (2.5, 2)"));
    EXPECT_EQ(GetMaxNumber(QStringLiteral("t_num"), QStringLiteral("n")), 7);
    EXPECT_EQ(GetMaxNumber(QStringLiteral("t_num"), QStringLiteral("n"), QStringLiteral("g=2")), 2);  // half to even
    // The condition limits the maximum as well: 7 is the highest n with g=1, hence 8.
    EXPECT_EQ(GetNextNumber(QStringLiteral("t_num"), QStringLiteral("n"), QStringLiteral("g=1")), 8);
}

TEST_F(QueryServices, OptionsStore)
{
    REQUIRE_TEST_DB(db);
    using namespace modMain_SQL;
    EXPECT_EQ(GetOption(QStringLiteral("금액소수점수"), QStringLiteral("0")), QStringLiteral("0"));
    // Reading an absent option stores the default. The next read therefore returns the stored 0
    // and ignores its own default of 2.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT optvalue FROM options WHERE optname='금액소수점수'")), QStringLiteral("0"));
    EXPECT_EQ(GetOption(QStringLiteral("금액소수점수"), QStringLiteral("2")), QStringLiteral("0"));

    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO options VALUES ('빈값', '')")));
    // An empty stored value counts as set: the default is neither returned nor written as a second
    // row.
    EXPECT_EQ(GetOption(QStringLiteral("빈값"), QStringLiteral("기본")), QString());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM options WHERE optname='빈값'")), QStringLiteral("1"));

    // The backslash at the end matters: unescaped, it would swallow the closing quote of the
    // statement.
    const QString tricky = QStringLiteral("it's C:\\경로\\");
    EXPECT_TRUE(SetOption(QStringLiteral("경로"), tricky));
    EXPECT_EQ(GetOption(QStringLiteral("경로")), tricky);
    EXPECT_TRUE(SetOption(QStringLiteral("경로"), tricky));  // unchanged is success
    // The name is the key: a new value replaces the one row.
    EXPECT_TRUE(SetOption(QStringLiteral("경로"), QStringLiteral("new")));
    // GROUP_CONCAT would list both values if the second write had added a row.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(optvalue) FROM options WHERE optname='경로'")), QStringLiteral("new"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // A refused read: the default after the report.
    ASSERT_TRUE(db.Exec(QStringLiteral("RENAME TABLE options TO options_gone")));
    TestEnv::Clear();
    EXPECT_EQ(GetOption(QStringLiteral("금액소수점수"), QStringLiteral("3")), QStringLiteral("3"));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes().last().title, QStringLiteral("오류"));
    EXPECT_TRUE(TestEnv::Boxes().last().prompt.startsWith(QStringLiteral("프로그램 수행도중 오류가 발생했습니다.\r\n오류번호 : 1146")));
    ASSERT_TRUE(db.Exec(QStringLiteral("RENAME TABLE options_gone TO options")));

    // Database gone: the default after the connect box, which alone tells
    // it, and SetOption false.
    modMySQL_Func::g_oMySQL[0]->unix_socket(QStringLiteral("/nonexistent/mysqld.sock"));
    // db kills slot 0's session from outside. The socket path was changed first, so that a
    // reconnect fails too.
    ASSERT_TRUE(db.Exec(QStringLiteral("KILL CONNECTION %1").arg(modMySQL_Func::g_oMySQL[0]->thread_id())));
    // Gives the server time to end the session before slot 0 is used again.
    QThread::msleep(100);
    TestEnv::Clear();
    EXPECT_EQ(GetOption(QStringLiteral("금액소수점수"), QStringLiteral("3")), QStringLiteral("3"));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes().last().prompt.contains(QStringLiteral("데이터베이스 서버에 접속할 수 없습니다.")))
        << TestEnv::Boxes().last().prompt.toStdString();
    EXPECT_FALSE(SetOption(QStringLiteral("금액소수점수"), QStringLiteral("1")));
    // db still works, and the stored value is still 0: neither the default 3 nor the refused 1 was
    // written.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT optvalue FROM options WHERE optname='금액소수점수'")), QStringLiteral("0"));
}
