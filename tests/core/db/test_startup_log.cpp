/*
 * Checks how statements are encoded, masked and logged, how the main connection is opened and
 * closed, and how an ODBC data source is defined. The encoder and the masker are compared with
 * tables; the other tests look at what a call leaves behind: log files, connection slots, message
 * boxes and registry-style values. decodeLog turns a written log line back into text for the log
 * test. Slots, connect options and environment variables outlive a single test, so the tests that
 * change them reset connections or unset variables at their end.
 */
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/modINI.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Decodes the log form back to text: "00XY" is the character 0xXY, every
// other group is written low byte first.
QString decodeLog(const QString& hex)
{
    QString out;
    // Four hex digits make one character; an incomplete group at the end is dropped.
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
        const QString g = hex.mid(i, 4);
        // "9103" becomes "0391", the Greek capital alpha, while "0041" is taken as it stands and
        // gives A.
        const QString v = g.startsWith(QLatin1String("00")) ? g : g.mid(2, 2) + g.left(2);
        out += QChar(v.toUShort(nullptr, 16));
    }
    return out;
}
}

TEST(SqlLog, EncodeGroupsTable)
{
    // Tab, line feed and carriage return come out low byte first (U+0009 as 0900), but space,
    // punctuation, digits and letters high byte first (U+0020 as 0020). Characters beyond one byte
    // are low byte first again: U+D55C gives 5CD5.
    const struct { QString text, hex; } cases[] = {
        {QStringLiteral("\t"), QStringLiteral("0900")},
        {QStringLiteral("\n\r"), QStringLiteral("0A000D00")},
        {QStringLiteral(" ;A"), QStringLiteral("0020003B0041")},
        {QStringLiteral("0919"), QStringLiteral("0030003900310039")},
        {QString(QChar(0x0391)), QStringLiteral("9103")},
        {QStringLiteral("가한"), QStringLiteral("00AC5CD5")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modMySQL_Func::EncodeSqlLog(c.text), c.hex) << c.hex.toStdString();
}

TEST(SqlLog, PasswordValuesAreMasked)
{
    // The INSERT row needs the value matched to its column by position, and its doubled quote
    // belongs to the password, so nothing after pw may leak out. For options the name in the WHERE
    // clause decides; the last row shows that the same word inside an ordinary value masks
    // nothing.
    const struct { const char16_t* in; const char16_t* out; } cases[] = {
        {u"UPDATE l_user SET loginpwd='s3cret' WHERE id='kim'", u"UPDATE l_user SET loginpwd='****' WHERE id='kim'"},
        {u"INSERT INTO l_user (id, loginpwd, name) VALUES ('kim', 'pw''x', '김')",
         u"INSERT INTO l_user (id, loginpwd, name) VALUES ('kim', '****', '김')"},
        {u"CREATE USER 'a'@'localhost' IDENTIFIED BY 'top'", u"CREATE USER 'a'@'localhost' IDENTIFIED BY '****'"},
        {u"UPDATE options SET optvalue='1234' WHERE optname='재고수정암호_1'",
         u"UPDATE options SET optvalue='****' WHERE optname='재고수정암호_1'"},
        {u"UPDATE customer SET name='암호 아님' WHERE code='1'", u"UPDATE customer SET name='암호 아님' WHERE code='1'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modMySQL_Func::MaskSecrets(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

TEST(SqlLog, ExecSqlWritesOneLineAndShutdownKeepsTwoDays)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    using namespace modMySQL_Func;
    ResetConnections();
    g_oMySQL[0] = std::make_unique<cMySQL>();
    ASSERT_TRUE(g_oMySQL[0]->real_connect(TestDb::Host(), TestDb::User(), {}, db.Name(), 0, TestDb::Socket()));
    // Switched on only after connecting, so the two statements below are what the file is expected
    // to hold.
    g_bSQLLog = true;
    ExecSql(QStringLiteral("SELECT 1"));
    ExecSql(QStringLiteral("SELECT nosuch"));  // failed statements are logged too
    const QDate today = QDate::currentDate();
    QFile f(SqlLogPath(today));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    // Both lines end in a line feed, so the split yields two lines and an empty third piece.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith('\r'));
    const QString first = decodeLog(QString::fromLatin1(lines[0].trimmed()));
    EXPECT_TRUE(first.endsWith(QStringLiteral("\tSELECT 1;"))) << first.toStdString();
    EXPECT_TRUE(first.startsWith(today.toString(QStringLiteral("yyMMdd"))));
    // Six date digits and six more characters stand before the tab.
    EXPECT_EQ(first.indexOf(QLatin1Char('\t')), 12);

    for (int back : {1, 2, 30}) {
        QFile o(SqlLogPath(today.addDays(-back)));
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    }
    // This name fits the SQLLog_* pattern but carries no date; the closing is expected to remove
    // it along with the logs two and 30 days old.
    QFile other(AppEnv::AppFile(QStringLiteral("SQLLog_x.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    CloseDatabase();
    EXPECT_EQ(g_oMySQL[0], nullptr);
    QStringList left = QDir(AppEnv::AppPath()).entryList({QStringLiteral("SQLLog_*")}, QDir::Files, QDir::Name);
    EXPECT_EQ(left, (QStringList{QFileInfo(SqlLogPath(today.addDays(-1))).fileName(),
                                 QFileInfo(SqlLogPath(today)).fileName()}));
    ResetConnections();
}

TEST(DBInit, ConnectsSlotZeroAndOnlyADifferentSecondHostMakesSlotOne)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    using namespace modMySQL_Func;
    ResetConnections();
    SetConnectOptions(TestDb::Socket(), 0);
    // No second host and a second host equal to the first must both leave slot 1 empty.
    for (const QString& second : {QString(), TestDb::Host()}) {
        EXPECT_TRUE(DBInit(TestDb::Host(), TestDb::User(), {}, db.Name(), second, false));
        EXPECT_EQ(g_iDBIndex, 0);
        EXPECT_NE(g_oMySQL[0], nullptr);
        EXPECT_EQ(g_oMySQL[1], nullptr);
        EXPECT_EQ(GetSqlValue(QStringLiteral("SELECT DATABASE()")), db.Name());
        CloseDatabase();
    }
    // Forgets earlier boxes, so the count below belongs to the refused login alone.
    TestEnv::Clear();
    EXPECT_FALSE(DBInit(TestDb::Host(), QStringLiteral("nobody_here"), QStringLiteral("x"), db.Name()));
    EXPECT_EQ(TestEnv::Boxes().size(), 1);
    SetConnectOptions({}, 0);
    ResetConnections();
}

TEST(OdbcDsn, DefinitionWrittenAndDriverQuestionWhenMissing)
{
    using namespace modMySQL_Func;
    const QString dir = TestEnv::TempRoot() + QStringLiteral("/odbc");
    QDir().mkpath(dir);
    // Both variables must be set before the data source is written, so that ODBC settings are
    // looked up in the temporary directory and not in the machine's own.
    qputenv("ODBCINI", (dir + QStringLiteral("/odbc.ini")).toLocal8Bit());
    qputenv("ODBCSYSINI", dir.toLocal8Bit());
    {
        // The inner scope closes the file, which flushes the driver entry to disk before
        // CreateOdbcDsn runs.
        QFile inst(dir + QStringLiteral("/odbcinst.ini"));
        ASSERT_TRUE(inst.open(QIODevice::WriteOnly));
        inst.write("[MySQL ODBC 3.51 Driver]\nDriver=/usr/lib/libmaodbc.so\n");
    }
    CreateOdbcDsn(QStringLiteral("norhal_korvex"), QStringLiteral("norhaldb"), QStringLiteral("NorhalSoft KorvexC/S"),
                  QStringLiteral("localhost"), QStringLiteral("norhal"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    QString v;
    const QString key = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\norhal_korvex");
    const struct { const char* name; const char* value; } want[] = {
        {"DATABASE", "norhaldb"}, {"DESCRIPTION", "NorhalSoft KorvexC/S"}, {"Driver", "MySQL ODBC 3.51 Driver"},
        {"SERVER", "localhost"}, {"UID", "norhal"}};
    for (const auto& w : want) {
        ASSERT_TRUE(GetRegString(key, QString::fromLatin1(w.name), v)) << w.name;
        EXPECT_EQ(v, QString::fromLatin1(w.value));
    }
    EXPECT_FALSE(GetRegString(key, QStringLiteral("PWD"), v));  // no password with the data source
    // The data source must also be listed by name with its driver, apart from its own key.
    ASSERT_TRUE(GetRegString(QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources"), QStringLiteral("norhal_korvex"), v));
    EXPECT_EQ(v, QStringLiteral("MySQL ODBC 3.51 Driver"));

    // With the driver entry gone the check has to ask; the answer is queued first because the
    // question comes up inside the call.
    QFile::remove(dir + QStringLiteral("/odbcinst.ini"));
    TestEnv::QueueAnswers({7});
    IsODBCDriverInstalled();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("[MySQL ODBC 3.51]이 설치 되어있지 않습니다.")));
    qunsetenv("ODBCINI");
    qunsetenv("ODBCSYSINI");
}
