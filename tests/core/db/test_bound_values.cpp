// Bound values, the result contract, the row helpers and table definitions.
#include "SvcDbFixture.h"
#include "core/db/SqlRows.h"
#include "core/db/SqlTable.h"
#include "core/db/SqlValue.h"
#include "core/db/Tables.h"
#include "core/db/modDBMS_comn.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/modMath.h"
#include <cstring>
#include <limits>
#include <chrono>
#include <thread>

namespace {
// Gives the bound statement decoded from CP949, so the tables below can compare whole statements
// as plain text. A false from Bind becomes "<refused>", which is no SQL and so cannot be mistaken
// for a statement that was built.
QString bound(const QString& sql, const SqlValues& v)
{
    QByteArray b;
    if (!SqlBind::Bind(sql, v, b))
        return QStringLiteral("<refused>");
    return Cp949::ToUnicode(b);
}
}

// "Once" is the point of the case with the values "?" and "%1 ?": a mark that arrives inside a
// value must stay text. If placing ran over its own output again, the second value would land
// inside the first literal instead of at the second mark.
TEST(SqlBind, PlacesEachValueByItsKindOnce)
{
    // One statement with its values, and either the exact text expected from Bind or "<refused>".
    struct Case {
        QString sql;
        SqlValues values;
        QString expect;
    };
    // Some rows rest on a conversion. 0.1 + 0.2 is not exactly 0.3 as a double, yet must be
    // written as 0.3; 1e20 is written out in digits, not with an exponent; a null QDate becomes
    // NULL, not an empty literal. In the rows with a NUL in the statement, the mark behind the NUL
    // is not counted, so one value is enough there.
    const std::vector<Case> cases = {
        {"SELECT ?", {QStringLiteral("it's")}, "SELECT 'it\\'s'"},
        {"SELECT ?", {QStringLiteral("a\\b\"c")}, "SELECT 'a\\\\b\\\"c'"},
        {"SELECT ?", {QStringLiteral("x\ny\rz")}, "SELECT 'x\\ny\\rz'"},
        {"SELECT ?, ?", {QStringLiteral("?"), QStringLiteral("%1 ?")}, "SELECT '?', '%1 ?'"},
        {"SELECT ?, ?, ?", {42, -7LL, 2.5}, "SELECT 42, -7, 2.5"},
        {"SELECT ?", {0.1 + 0.2}, "SELECT 0.3"},
        {"SELECT ?", {1e20}, "SELECT 100000000000000000000"},
        {"SELECT ?, ?", {SqlNull, QDate()}, "SELECT NULL, NULL"},
        {"SELECT ?", {QDate(2024, 2, 29)}, "SELECT '2024-02-29'"},
        {"SELECT ?", {SqlValue::Flag(true)}, "SELECT 1"},
        // Marks inside literals and comments are no placeholders.
        {"SELECT '?', \"?\", `a?` , ? -- ?\n", {1}, "SELECT '?', \"?\", `a?` , 1 -- ?\n"},
        {"SELECT 'it\\'s ?' /* ? */, ?", {2}, "SELECT 'it\\'s ?' /* ? */, 2"},
        {"SELECT ? # ?", {3}, "SELECT 3 # ?"},
        // Korean text, in a value and in the statement's own text.
        {"SELECT ?", {QStringLiteral("볼트 M6's")}, "SELECT '볼트 M6\\'s'"},
        {"SELECT ?, ?", {QStringLiteral("a\x1a\\"), QStringLiteral("한\n글")}, "SELECT 'a\\Z\\\\', '한\\n글'"},
        {"SELECT ? FROM options WHERE optname = '마감년월' AND x = ?", {1, QStringLiteral("?")},
         "SELECT 1 FROM options WHERE optname = '마감년월' AND x = '?'"},
        // A statement ends at a NUL of its text.
        {QStringLiteral("SELECT ?") + QChar(0) + QStringLiteral(", ?"), {1}, "SELECT 1"},
        {QStringLiteral("SELECT '한' /* ? */, ?") + QChar(0) + QStringLiteral(", ?"), {2}, "SELECT '한' /* ? */, 2"},
        // Counts that differ make no statement.
        {"SELECT ?, ?", {1}, "<refused>"},
        {"SELECT ?", {1, 2}, "<refused>"},
        {"SELECT ?", {}, "<refused>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bound(c.sql, c.values), c.expect) << c.sql.toStdString();
}

// Each kind as its text rule writes it, whatever road the writing takes:
// decimals as DecimalText (whole ones and others, large and small), whole
// numbers at their ends, dates of every year width.
TEST(SqlBind, EachKindIsWrittenAsItsTextRuleWritesIt)
{
    // The expected text comes from DecimalText itself, so the two writers are held together: if
    // one of them changes its format alone, this fails. The values step over 1e15 from both signs,
    // and include negative zero, fractions and very large and small exponents.
    for (const double v : {0.0, -0.0, 1.0, -5.0, 1000.0, 2727.0, 999999999999999.0, -999999999999999.0, 1e15, -1e15, 1e16,
                           123456789012345678.0, 0.5, -2.25, 1e-7, 1234.5678, 0.1 + 0.2, 3e300, -7.0e-300}) {
        EXPECT_EQ(bound("SELECT ?", {v}), QStringLiteral("SELECT ") + modMath::DecimalText(v)) << v;
    }
    // The smallest long long has no positive counterpart, so a writer that negates first and then
    // prints the digits would overflow on it.
    const long long wholes[] = {0, -1, 42, std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()};
    for (const long long v : wholes)
        EXPECT_EQ(bound("SELECT ?", {v}), QStringLiteral("SELECT ") + QString::number(v)) << v;
    // The years have one, three, four and five digits, and one is negative. What Qt writes for
    // "yyyy" is the rule for each, so a writer that assumes four year digits fails here.
    for (const QDate d : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(2026, 2, 3), QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-44, 3, 15)})
        EXPECT_EQ(bound("SELECT ?", {d}), QStringLiteral("SELECT '") + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''))
            << d.toString().toStdString();
}

TEST(SqlBind, NulBecomesAnEscapeNotAnEnd)
{
    QByteArray b;
    // The NUL sits in the middle of the first value, with text and a second placeholder behind it,
    // so anything cut off at the NUL shows in the result.
    ASSERT_TRUE(SqlBind::Bind(QStringLiteral("SELECT ?, ?"), {QString(QStringLiteral("a")) + QChar(0) + "b", 1}, b));
    // Compared as bytes. The expected literal holds a backslash and the digit 0, two characters
    // and no real NUL, so QByteArray takes it to its end.
    EXPECT_EQ(b, QByteArray("SELECT 'a\\0b', 1"));
}

// The escape sign is "!", so the patterns work only in a statement that says ESCAPE '!', as the
// LIKE test further down does.
TEST(SqlLike, OwnWildcardsMatchThemselves)
{
    // Traced: "50" stays, "%" becomes "!%", "_" becomes "!_", "a" stays and "!" is doubled; then a
    // free "%" goes on both ends. Without the doubling, the word's last "!" would escape the
    // closing wildcard.
    EXPECT_EQ(SqlLike::Contains(QStringLiteral("50%_a!")), QStringLiteral("%50!%!_a!!%"));
    EXPECT_EQ(SqlLike::StartsWith(QStringLiteral("A_")), QStringLiteral("A!_%"));
}

// Gives each test an empty table bt. The tests act through c(), the connection under test, and
// several of them check the outcome through the fixture's db, so that what they see does not
// depend on the calls being tested.
class BoundDbTest : public SvcDbTest {
protected:
    void SetUp() override
    {
        SvcDbTest::SetUp();
        REQUIRE_TEST_DB(db);
        // The primary key lets a repeated id provoke error 1062, and the four decimals of n let
        // -1234.5678 come back digit for digit.
        Exec(QStringLiteral("CREATE TABLE bt (id INT PRIMARY KEY, s TEXT, n DECIMAL(18,4), d DATE) "
                            "DEFAULT CHARSET=euckr"));
    }
    // Asked for anew at each use rather than kept, so a test that loses its session goes on
    // through whatever connection the service then gives.
    cMySQL& c() { return modMySQL_Func::MainConnection(); }
};

TEST_F(BoundDbTest, HardTextsReadBackByteExact)
{
    QString longText;
    // Repeats a two-byte character, a quote and a backslash. The 10000 characters are 13334 bytes
    // in CP949, and 20000 once each quote and backslash has its escape, so a buffer sized by the
    // unescaped text would be too small.
    for (int i = 0; i < 10000; ++i)
        longText += QChar(i % 3 == 0 ? u'한' : (i % 3 == 1 ? u'\'' : u'\\'));
    // 갂 (81 41) and 뷁 (94 EE) have trail bytes in the ASCII letter range
    // and above it; ㈜ is a symbol of the extension.
    const QStringList values = {
        QStringLiteral("O'Brien \"quoted\" ''"),
        QStringLiteral("C:\\path\\ and \\' and \\\\"),
        QStringLiteral("50% off, see %1 _x_"),
        QString(QStringLiteral("before")) + QChar(0) + QStringLiteral("after"),
        QStringLiteral("갂뷁똠 ㈜ 힝A"),
        QStringLiteral("line\r\nnext\x1a end"),
        longText,
    };
    for (int i = 0; i < values.size(); ++i) {
        // The index serves as the id, which lets the second loop find each value again without a
        // list of its own.
        SqlResult r = c().Execute(QStringLiteral("INSERT INTO bt (id, s) VALUES (?, ?)"), {i, values[i]});
        ASSERT_TRUE(r.Ok()) << r.ErrorText().toStdString();
        EXPECT_EQ(r.Affected(), 1);
    }
    for (int i = 0; i < values.size(); ++i) {
        SqlResult q = c().Query(QStringLiteral("SELECT HEX(s), s FROM bt WHERE id = ?"), {i});
        ASSERT_EQ(q.RowCount(), 1);
        // HEX returns plain ASCII, so this compares the stored bytes without relying on the
        // decoding of s on the way back. MySQL writes the digits in upper case, hence toUpper.
        EXPECT_EQ(q.Row(0).Text(0).toLatin1(), Cp949::FromUnicode(values[i]).toHex().toUpper()) << i;
        // The value holding a NUL is left out of the text comparison; its bytes were compared just
        // above.
        if (!values[i].contains(QChar(0))) {
            EXPECT_EQ(q.Row(0).Text(1), values[i]) << i;
        }
        // The value finds its own row as a bound key too.
        EXPECT_EQ(c().Query(QStringLiteral("SELECT id FROM bt WHERE s = ?"), {values[i]}).Value(),
                  QString::number(i));
    }
}

TEST_F(BoundDbTest, NumbersDatesAndNullsKeepTheirKinds)
{
    ASSERT_TRUE(c().Execute(QStringLiteral("INSERT INTO bt (id, s, n, d) VALUES (?, ?, ?, ?)"),
                            {1, SqlNull, -1234.5678, QDate(2024, 12, 31)}).Ok());
    // IS NULL tells a real NULL from an empty text or the word 'NULL', which reading s itself
    // might not.
    SqlResult q = c().Query(QStringLiteral("SELECT s IS NULL, n, d FROM bt WHERE id = ?"), {1});
    ASSERT_EQ(q.RowCount(), 1);
    EXPECT_EQ(q.Row(0).Int(0), 1);
    EXPECT_EQ(q.Row(0).Text(1), QStringLiteral("-1234.5678"));
    EXPECT_EQ(q.Row(0).Text(2), QStringLiteral("2024-12-31"));
}

TEST_F(BoundDbTest, LikeWithEscapeFindsOnlyTheLiteralWord)
{
    int id = 0;
    // The ids follow the order of the list, 1 for "50% off" up to 5 for "x!y"; the expectations
    // below name rows by these ids.
    for (const char* s : {"50% off", "500 off", "a_b", "axb", "x!y"})
        ASSERT_TRUE(c().Execute(QStringLiteral("INSERT INTO bt (id, s) VALUES (?, ?)"), {++id, s}).Ok());
    struct Case { const char* word; QString expect; };
    // Without the escape, "50%" would also find "500 off" and "_" would find every row. "0 o"
    // finds row 2 alone, because a percent sign stands before the blank in row 1.
    for (const Case& k : {Case{"50%", "1"}, Case{"_", "3"}, Case{"!", "5"}, Case{"0 o", "2"}, Case{"0", "1,2"}}) {
        SqlResult q = c().Query(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM bt WHERE s LIKE ? ESCAPE '!'"),
                                {SqlLike::Contains(QString::fromUtf8(k.word))});
        EXPECT_EQ(q.Value(), k.expect) << k.word;
    }
}

TEST_F(BoundDbTest, CodeListsFindTheirRowsAndNothingElse)
{
    int id = 0;
    for (const char* s : {"A1", "B2", "C3", "it's"})
        ASSERT_TRUE(c().Execute(QStringLiteral("INSERT INTO bt (id, s) VALUES (?, ?)"), {++id, s}).Ok());
    struct Case { QStringList codes; QString expect; };
    // The empty list must still give a valid condition that no row meets; a bare IN () is a syntax
    // error in MySQL. "ZZ" shows that an unknown code is simply not found.
    for (const Case& k : {Case{{}, ""}, Case{{"B2"}, "2"}, Case{{"A1", "C3", "ZZ"}, "1,3"}, Case{{"it's", "A1"}, "1,4"}}) {
        // The 0 belongs to "id > ?", which comes first in the statement. SqlIn::Of appends its
        // codes behind it, so the values keep the order of the marks; the condition must therefore
        // be built at the place where it stands in the text.
        SqlValues v{0};
        const QString sql = QStringLiteral("SELECT IFNULL(GROUP_CONCAT(id ORDER BY id), '') FROM bt WHERE id > ? AND s") +
                            SqlIn::Of(k.codes, v);
        EXPECT_EQ(int(v.size()), 1 + int(k.codes.size()));
        EXPECT_EQ(c().Query(sql, v).Value(), k.expect) << k.codes.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(BoundDbTest, ResultTellsFailureNoChangeAndSuccessApart)
{
    ASSERT_TRUE(c().Execute(QStringLiteral("INSERT INTO bt (id, s) VALUES (1, 'a')")).Ok());
    // number is 0 unless the call failed, and affected counts rows really changed.
    struct Case {
        const char* sql;
        SqlValues values;
        SqlResult::Status status;
        long number;
        long long affected;
    };
    // The order matters: the first update changes the row and the second, identical one finds
    // nothing to change. NoChange also covers id 99, which does not exist, so it does not tell a
    // missing row from an equal value. The failures are a duplicate key, an unknown column, a
    // syntax error and, as 2031, one value for two marks.
    const std::vector<Case> cases = {
        {"UPDATE bt SET s = ? WHERE id = ?", {QStringLiteral("b"), 1}, SqlResult::Status::Done, 0, 1},
        {"UPDATE bt SET s = ? WHERE id = ?", {QStringLiteral("b"), 1}, SqlResult::Status::NoChange, 0, 0},
        {"UPDATE bt SET s = ? WHERE id = ?", {QStringLiteral("c"), 99}, SqlResult::Status::NoChange, 0, 0},
        {"INSERT INTO bt (id, s) VALUES (?, ?)", {1, QStringLiteral("dup")}, SqlResult::Status::Failed, 1062, 0},
        {"UPDATE bt SET nocolumn = ?", {1}, SqlResult::Status::Failed, 1054, 0},
        {"UPDATE bt SET s = ? WHERE", {1}, SqlResult::Status::Failed, 1064, 0},
        {"UPDATE bt SET s = ? WHERE id = ?", {1}, SqlResult::Status::Failed, 2031, 0},
    };
    // Emptied here so that the check after the loop sees only boxes raised by these calls.
    TestEnv::Clear();
    for (const Case& k : cases) {
        SqlResult r = c().Execute(QString::fromUtf8(k.sql), k.values);
        EXPECT_EQ(int(r.status()), int(k.status)) << k.sql << " " << r.ErrorText().toStdString();
        EXPECT_EQ(r.ErrorNumber(), k.number) << k.sql;
        EXPECT_EQ(r.Affected(), k.affected) << k.sql;
    }
    // The bound calls report nothing themselves ...
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // ... and a report names the server's number and text once.
    SqlResult r = c().Execute(QStringLiteral("INSERT INTO bt (id) VALUES (?)"), {1});
    // Row 1 exists already, so r carries error 1062; only this call turns it into a box.
    r.Report(QStringLiteral("cmdSave_Click"), ErrObjKind::Form, QStringLiteral("FrmX"));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("1062"))) << TestEnv::Boxes()[0].prompt.toStdString();
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("Duplicate entry")));
}

TEST_F(BoundDbTest, LostSessionReopensOutsideATransaction)
{
    const int old = c().thread_id();
    // The kill comes from the other connection, so c() learns of the loss only when it next uses
    // the line.
    ASSERT_TRUE(db.Exec(QStringLiteral("KILL CONNECTION %1").arg(old)));
    // Gives the server time to end the session; without the wait the insert might still run on the
    // old one.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SqlResult r = c().Execute(QStringLiteral("INSERT INTO bt (id, s) VALUES (?, ?)"), {7, QStringLiteral("x")});
    EXPECT_TRUE(r.Ok()) << r.ErrorText().toStdString();
    // A new thread id proves that the session was reopened, and the single row that the insert was
    // run once and not repeated by the recovery. No transaction is open here, so no earlier work
    // is lost with the old session.
    EXPECT_NE(c().thread_id(), old);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM bt")), QStringLiteral("1"));
}

TEST_F(BoundDbTest, RowHelpersReadByNamesLookedUpOnce)
{
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(c().Execute(QStringLiteral("INSERT INTO bt (id, s, n) VALUES (?, ?, ?)"),
                                {i, QStringLiteral("행%1").arg(i), i * 1.5}).Ok());
    QStringList seen;
    double sum = 0;
    // Rows 2 and 3 qualify, with n of 3.0 and 4.5, which gives the sum of 7.5.
    SqlResult q = SqlRows::ForEach(c(), QStringLiteral("SELECT id, s, n FROM bt WHERE id >= ? ORDER BY id"), {2},
                                   [&](const SqlRow& r) {
                                       seen << r.Text(QStringLiteral("s"));
                                       sum += r.Num(QStringLiteral("n"));
                                   });
    EXPECT_TRUE(q.Ok());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("행2"), QStringLiteral("행3")}));
    EXPECT_DOUBLE_EQ(sum, 7.5);

    // Start values that no row holds, so a target left unwritten shows.
    QString s = QStringLiteral("untouched");
    double n = -1;
    int id = -1;
    // The targets are named in another order than the columns and have three different types, so
    // each must be matched by name and converted for its own pointer.
    SqlResult one = SqlRows::ReadRow(c(), QStringLiteral("SELECT id, s, n FROM bt WHERE id = ?"), {3},
                                     {{"s", &s}, {"n", &n}, {"id", &id}});
    EXPECT_FALSE(one.Empty());
    EXPECT_EQ(s, QStringLiteral("행3"));
    EXPECT_DOUBLE_EQ(n, 4.5);
    EXPECT_EQ(id, 3);
    s = QStringLiteral("untouched");
    // No row found is a success that is empty, and the target keeps what it had. A caller can thus
    // preset a default before the read.
    SqlResult none = SqlRows::ReadRow(c(), QStringLiteral("SELECT s FROM bt WHERE id = ?"), {99}, {{"s", &s}});
    EXPECT_TRUE(none.Ok());
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(s, QStringLiteral("untouched"));
    // A name that is no column of the result raises an error instead of leaving its target quietly
    // unset.
    EXPECT_THROW(SqlRows::ReadRow(c(), QStringLiteral("SELECT s FROM bt WHERE id = ?"), {3}, {{"nosuch", &s}}), VbError);
    // A failed read is a failure, not an empty answer.
    EXPECT_TRUE(SqlRows::ReadRow(c(), QStringLiteral("SELECT s FROM nosuch"), {}, {{"s", &s}}).Failed());
}

// Execute hands a failure back in its SqlResult; these two throw it as a VbError with the server's
// number, here 1146 for a missing table, and leave any message to the caller.
TEST_F(BoundDbTest, ValueServicesRaiseTheServersErrorWithoutABox)
{
    TestEnv::Clear();
    try {
        modMySQL_Func::GetSqlValue(QStringLiteral("SELECT s FROM nosuch WHERE id = ?"), {1});
        ADD_FAILURE() << "no error raised";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number, 1146);
        EXPECT_TRUE(e.description.contains(QStringLiteral("nosuch")));
    }
    try {
        modMySQL_Func::GetRecordCount(QStringLiteral("nosuch"));
        ADD_FAILURE() << "no error raised";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number, 1146);
    }
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(BoundDbTest, UseFromAnotherThreadIsRefused)
{
    SqlResult r;
    RecordsetPtr rs;
    // Both forms of call are tried from the foreign thread: the bound one answers with a failed
    // result, the recordset one with a null pointer.
    std::thread t([&] {
        r = c().Execute(QStringLiteral("INSERT INTO bt (id) VALUES (?)"), {1});
        rs = c().query(QStringLiteral("SELECT 1"), true);
    });
    // The join must come before r and rs are read, since the thread writes them through
    // references.
    t.join();
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.ErrorNumber(), cMySQL::ErrWrongThread);
    EXPECT_EQ(rs, nullptr);
    // The refusal comes before the statement is sent: the table is still empty.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM bt")), QStringLiteral("0"));
}

TEST_F(BoundDbTest, ReadSlotScopeRestoresTheSlot)
{
    modMySQL_Func::g_iDBIndex = 0;
    try {
        // The slot is a global, so a failure that left it at 1 would send later reads elsewhere.
        // The throw below leaves the block early, and the scope's destructor must put back 0.
        modMySQL_Func::DbIndexScope slot(1);
        EXPECT_EQ(modMySQL_Func::g_iDBIndex, 1);
        throw VbError(5, QStringLiteral("t"), QStringLiteral("t"));
    } catch (const VbError&) {
    }
    EXPECT_EQ(modMySQL_Func::g_iDBIndex, 0);
}

TEST_F(BoundDbTest, NumberingPrefixMatchesOnlyItself)
{
    // The ids only have to differ. They are built from the length and the second character, such
    // as 595 for "A_001" and 588 for "AX005".
    for (const char* code : {"A_001", "AX005", "A%009"})
        ASSERT_TRUE(c().Execute(QStringLiteral("INSERT INTO bt (id, s) VALUES (?, ?)"),
                                {int(std::strlen(code)) * 100 + code[1], code}).Ok());
    struct Case { const char* prefix; const char* next; };
    // As a wildcard, "A_" would take in AX005 and A%009 as well. The 5 is the length of the whole
    // code, so a prefix of two leaves three digits: 009 goes on to 010, and a prefix without rows
    // starts at 001. Both services are asked in turn and give the same answer, so asking does not
    // use up a number.
    for (const Case& k : {Case{"A_", "A_002"}, Case{"A%", "A%010"}, Case{"AX", "AX006"}, Case{"B_", "B_001"}}) {
        EXPECT_EQ(modMySQL_Func::GetNextSerial(QStringLiteral("bt"), QStringLiteral("s"), 5, QString::fromUtf8(k.prefix)),
                  QString::fromUtf8(k.next)) << k.prefix;
        EXPECT_EQ(modMySQL_Func::GetNextCode(QStringLiteral("bt"), QStringLiteral("s"), 5, QString::fromUtf8(k.prefix)),
                  QString::fromUtf8(k.next)) << k.prefix;
    }
}

TEST_F(BoundDbTest, RefusedSettingIsNotReportedAsSaved)
{
    // Strict mode refuses a value longer than the column.
    Exec(QStringLiteral("ALTER TABLE options MODIFY optvalue VARCHAR(3)"));
    // The mode belongs to the session, so it is set on c() and not on db. Outside strict mode
    // MySQL would cut the text to three characters with a warning, and the save would look like a
    // success.
    ASSERT_TRUE(c().Execute(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES'")).Ok());
    EXPECT_TRUE(modMain_SQL::SetOption(QStringLiteral("짧은값"), QStringLiteral("abc")));
    // Cleared after the good save, so the one box counted below belongs to the refused one.
    TestEnv::Clear();
    EXPECT_FALSE(modMain_SQL::SetOption(QStringLiteral("짧은값"), QStringLiteral("too long")));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT optvalue FROM options WHERE optname = '짧은값'")), QStringLiteral("abc"));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    // Said in Korean with what to do, not in the server's words.
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("보다 길어 저장하지 못했습니다"))) << TestEnv::Boxes()[0].prompt.toStdString();
    EXPECT_FALSE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("Data too long"))) << TestEnv::Boxes()[0].prompt.toStdString();
}

TEST_F(BoundDbTest, SearchWordsKeepTheirOwnWildcards)
{
    int id = 0;
    for (const char* s : {"50% off", "500 off", "a_b", "axb"})
        ASSERT_TRUE(c().Execute(QStringLiteral("INSERT INTO bt (id, s) VALUES (?, ?)"), {++id, s}).Ok());
    struct Case { const char* mode; const char* word; QString expect; };
    // In the mode, "s" stands for the word and "*" for free text around it: contains, starts with,
    // ends with. Unescaped, "a_" and "_b" would find "axb" too.
    for (const Case& k : {Case{"*s*", "50%", "1"}, Case{"s*", "a_", "3"}, Case{"*s", "_b", "3"}, Case{"*s*", "0", "1,2"}}) {
        // The condition comes back complete, with the word already written into it, so the query
        // below passes no values.
        const QString cond = modDBMS_comn::GetFindCond(QStringLiteral("s"), QString::fromUtf8(k.word),
                                                       QString::fromUtf8(k.mode));
        EXPECT_EQ(c().Query(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM bt WHERE ") + cond).Value(), k.expect)
            << k.mode << " " << k.word;
    }
}

// A read sent ahead through the service and left without its result (a
// failure on the way) is read off the line: the slot answers the next
// statement, and no kept result stands in for a later read.
TEST_F(BoundDbTest, ReadAheadLeftUntakenIsLetGo)
{
    REQUIRE_TEST_DB(db);
    // Set to 0 first, so that the 1146 found below can only come from the read that was let go.
    ErrorReport::SetLast(0, QString());
    try {
        // The table does not exist, so the waiting answer is an error, and its number shows when
        // it was read.
        modMySQL_Func::ReadAhead ahead(QStringLiteral("SELECT SLEEP(0.2), n FROM t_none"));
        throw VbError(5, QStringLiteral("test"), QStringLiteral("a failure while the read waits"));
    } catch (const VbError&) {
    }
    EXPECT_EQ(ErrorReport::LastNumber(), 1146) << "read off the line when let go, not by the next statement";
    // An unread answer left on the line would make MySQL refuse this statement as out of sync.
    EXPECT_EQ(modMySQL_Func::Query(QStringLiteral("SELECT 'next'")).Value(), QStringLiteral("next"));
    modMySQL_Func::ReadAhead later(QStringLiteral("SELECT 'second'"));
    // The first Result hands the answer over; the second has nothing left to give and is not Ok.
    EXPECT_EQ(later.Result().Value(), QStringLiteral("second"));
    EXPECT_FALSE(later.Result().Ok()) << "taken once";
}
