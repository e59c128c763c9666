// The second connection to the tax-invoice hub, and the management server's
// address from "config.ini" or the download site.
#include "SvcDbFixture.h"
#include "core/db/modMDBMySQL_func.h"
#include "core/db/modMyServerInfo.h"
#include "core/util/modINI.h"

// Exercises two sets of module-level functions against shared global state, so each fixture resets
// that state around its tests. HubTest sets the connect options, then drives one global connection
// through failed open, open, reuse, queries, refused statements and close. ServerInfoTest swaps
// the downloader for a fake, so addresses come from bytes given in the test. There the host name
// lives in a global that is filled from the ini file when empty and wins over the file once set.
class HubTest : public SvcDbTest {
protected:
    void SetUp() override
    {
        SvcDbTest::SetUp();
        modMDBMySQL_func::SetConnectOptions_MYSQL(0, TestDb::Socket());
    }
    void TearDown() override
    {
        // The connection is global and outlives the fixture object, so it is closed here, before
        // the base teardown, and the next test starts unopened.
        modMDBMySQL_func::CloseDatabase_MYSQL();
        SvcDbTest::TearDown();
    }
    bool open(const QString& dbName, bool quiet = true)
    {
        return modMDBMySQL_func::DBInit_MYSQL(TestDb::Host(), TestDb::User(), TestDb::Password(), dbName, quiet);
    }
};

TEST_F(HubTest, OpensOnceRetriesAfterFailureAndQueries)
{
    REQUIRE_TEST_DB(db);
    using namespace modMDBMySQL_func;
    CloseDatabase_MYSQL();  // never opened: nothing happens
    EXPECT_FALSE(g_bMySQL2Open);
    EXPECT_FALSE(open(QStringLiteral("no_such_hub_db")));
    EXPECT_FALSE(g_bMySQL2Open);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << "no-message flag";
    ASSERT_TRUE(open(db.Name()));
    cMySQL* first = g_oMySQL2.get();
    // The name is not even tried while a connection is open: success here means only that some
    // database is open, not the one asked for.
    EXPECT_TRUE(open(QStringLiteral("another")));
    EXPECT_EQ(g_oMySQL2.get(), first) << "the open connection is reused";

    Exec("CREATE TABLE bill_publish (idx INT AUTO_INCREMENT PRIMARY KEY, from_companynum VARCHAR(12))");
    // The quote in 12'3 would end the SQL literal early if unescaped; reading the same text back
    // below proves the round trip.
    EXPECT_EQ(ExecSql_MYSQL("INSERT INTO bill_publish (from_companynum) VALUES ('" +
                            EscapeSqlText_MYSQL(QStringLiteral("12'3")) + "')"), 1);
    EXPECT_EQ(GetInsertID_MYSQL(), 1);
    EXPECT_EQ(GetSqlValue_MYSQL(QStringLiteral("SELECT from_companynum FROM bill_publish")), QStringLiteral("12'3"));
    EXPECT_EQ(GetSqlValue_MYSQL(QStringLiteral("SELECT idx FROM bill_publish WHERE idx = 9")), QString());
    EXPECT_EQ(GetRecordCount_MYSQL(QStringLiteral("bill_publish"), QStringLiteral("idx = 1")), 1);
    RecordsetPtr rs;
    EXPECT_EQ(OpenRecordset_MYSQL(rs, QStringLiteral("SELECT idx FROM bill_publish")), 1);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields(0), QStringLiteral("1"));
    // Empties the box list so that the boxes found below can only come from the refused
    // statements.
    TestEnv::Clear();
    // Failure looks different per function: 0 here, the same as no row changed, -1 with the
    // recordset reset for a query, and an exception for a single value.
    EXPECT_EQ(ExecSql_MYSQL(QStringLiteral("UPDATE no_table SET x = 1")), 0);
    EXPECT_EQ(OpenRecordset_MYSQL(rs, QStringLiteral("SELECT * FROM no_table")), -1);
    EXPECT_FALSE(rs);
    EXPECT_THROW(GetSqlValue_MYSQL(QStringLiteral("SELECT * FROM no_table")), VbError);
    EXPECT_FALSE(TestEnv::Boxes().isEmpty()) << "refusals are shown by the connection";
    CloseDatabase_MYSQL();
    EXPECT_FALSE(g_bMySQL2Open);
    EXPECT_FALSE(g_oMySQL2);
}

class ServerInfoTest : public ::testing::Test {
protected:
    void SetUp() override { modMyServerInfo::g_sManageDBHost.clear(); }
    void TearDown() override
    {
        // Drops the fake, which may still hold a pointer to a local variable of the finished test.
        modMyServerInfo::SetFetcher({});
        modMyServerInfo::g_sManageDBHost.clear();
    }
    // Installs a fake download that gives the body cut to the caller's byte limit, or fails at the
    // "open" step. The pointer seenUrl is captured by value, so its target must live as long as
    // the fake is in use.
    static void answer(QByteArray body, bool ok = true, QString* seenUrl = nullptr)
    {
        modMyServerInfo::SetFetcher([=](const QString& url, int maxBytes, QByteArray* data, QString* step) {
            if (seenUrl)
                *seenUrl = url;
            if (!ok) {
                *step = QStringLiteral("open");
                return false;
            }
            *data = body.left(maxBytes);
            return true;
        });
    }
};

TEST_F(ServerInfoTest, StoredAddressIsReadOnceItExists)
{
    using namespace modMyServerInfo;
    EXPECT_EQ(GetManageDBHostName(), QString());
    IniFile ini(AppEnv::AppFile(QStringLiteral("config.ini")));
    ini.Set(QStringLiteral("manageserver"), QStringLiteral("ip"), QStringLiteral("  10.0.0.5 "));
    ini.Save();
    // The empty result of the first call was not kept, so a file written later is still picked up,
    // with its blanks trimmed.
    EXPECT_EQ(GetManageDBHostName(), QStringLiteral("10.0.0.5")) << "read again while empty";
    SetManageDBHostName(QStringLiteral("db.example.kr"));
    ini.Set(QStringLiteral("manageserver"), QStringLiteral("ip"), QStringLiteral("changed.example.kr"));
    ini.Save();
    EXPECT_EQ(GetManageDBHostName(), QStringLiteral("db.example.kr")) << "kept without reading the file";
    g_sManageDBHost.clear();
    EXPECT_EQ(GetManageDBHostName(), QStringLiteral("changed.example.kr"));
}

TEST_F(ServerInfoTest, WebAddressOnlyOverHttpsAndAsPlainHostName)
{
    using namespace modMyServerInfo;
    QString url;
    // 18 characters plus CR LF make exactly the 20 bytes that are read; the line end is then
    // trimmed off.
    answer("mail.example.co.kr\r\n", true, &url);
    EXPECT_EQ(GetManageDBHostWeb(), QStringLiteral("mail.example.co.kr"));
    EXPECT_EQ(url, QStringLiteral("https://www.korvex.co.kr/cs_manageip.txt"));
    struct Case { const char* body; const char* ftp; const char* web; };
    const Case cases[] = {
        {"<!DOCTYPE html><html>", "", ""},                     // an error page
        {"123456789012345678901234", "12345678901234567890", "12345678901234567890"},  // first 20 bytes
        {"evil.example:3307", "evil.example:3307", ""},       // a port
        {"http://x.example", "http://x.example", ""},          // a scheme
        {"a.example/path", "a.example/path", ""},
        {"user@a.example", "user@a.example", ""},
        {"-bad.example", "-bad.example", ""},
        {"211.43.1.20", "211.43.1.20", "211.43.1.20"},
    };
    // GetFTPIP passes most text through as it came, while GetManageDBHostWeb turns anything but a
    // bare host name or IP address into an empty string.
    for (const Case& c : cases) {
        answer(QByteArray(c.body));
        EXPECT_EQ(GetFTPIP(QStringLiteral("cs_manageip.txt")), QString::fromLatin1(c.ftp)) << c.body;
        EXPECT_EQ(GetManageDBHostWeb(), QString::fromLatin1(c.web)) << c.body;
    }
    answer({}, false);
    TestEnv::Clear();
    EXPECT_EQ(GetFTPIP(QStringLiteral("x.txt")), QString());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("InternetOpenUrl() 실패!"));
}
