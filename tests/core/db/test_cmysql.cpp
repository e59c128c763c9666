#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/modINI.h"
#include "core/util/modMsgBox.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include <QFile>
#include <gtest/gtest.h>
#include <thread>

namespace {
std::unique_ptr<cMySQL> connect(const TestDb& db, bool noErrMsg = false)
{
    auto c = std::make_unique<cMySQL>();
    EXPECT_TRUE(c->real_connect(TestDb::Host(), TestDb::User(), TestDb::Password(), db.Name(), 0,
                                TestDb::Socket(), 0, noErrMsg));
    return c;
}

QString iniValue(const QString& section, const QString& key)
{
    return modINI::GetIniString(AppEnv::AppFile(QStringLiteral("config.ini")), section, key, QStringLiteral("<none>"));
}
}

TEST(cMySQL, HangulRoundTripsByteExact)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    ASSERT_TRUE(c->IsConnected());
    c->query(QStringLiteral("CREATE TABLE t_h (id INT PRIMARY KEY, s VARCHAR(40))"));
    // 똠 and 뷁 lie outside KS X 1001 but inside code page 949; quotes and
    // backslashes pass the escaping service.
    const QString text = QStringLiteral("똠뷁 한글 'O''Brien' \\x ㈜");
    c->query(QStringLiteral("INSERT INTO t_h VALUES (1, '") + modMySQL_Func::EscapeSqlText(text) + QStringLiteral("')"));
    EXPECT_EQ(c->affected_rows(), 1);
    RecordsetPtr rs = c->query(QStringLiteral("SELECT s, HEX(s) FROM t_h"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields(QStringLiteral("s")), text);
    // The stored bytes are the code page 949 bytes: 똠 = 8C63, 뷁 = 94EE.
    EXPECT_TRUE(rs->Fields(1).startsWith(QStringLiteral("8C6394EE20"))) << rs->Fields(1).toStdString();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(cMySQL, CountsAndResultShapes)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    EXPECT_EQ(c->query(QStringLiteral("CREATE TABLE t_c (id INT PRIMARY KEY AUTO_INCREMENT, s VARCHAR(10), n INT)")), nullptr);
    EXPECT_EQ(c->query(QStringLiteral("INSERT INTO t_c (s, n) VALUES ('a', 1), ('b  ', NULL), ('', 3)")), nullptr);
    EXPECT_EQ(c->affected_rows(), 3);
    EXPECT_EQ(c->insert_id(), 1);
    // Unchanged rows are not counted.
    c->query(QStringLiteral("UPDATE t_c SET n=1 WHERE id=1"));
    EXPECT_EQ(c->affected_rows(), 0);
    c->query(QStringLiteral("UPDATE t_c SET n=9"));
    EXPECT_EQ(c->affected_rows(), 3);

    RecordsetPtr rs = c->query(QStringLiteral("SELECT id, s, n FROM t_c WHERE id > 100"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->FieldCount(), 3);
    EXPECT_TRUE(rs->Eof() && rs->Bof());
    EXPECT_EQ(c->affected_rows(), 0);
    EXPECT_EQ(rs->FieldWidth(1), 20);  // bytes: two per euckr character

    c->query(QStringLiteral("UPDATE t_c SET n=NULL WHERE id=2"));
    rs = c->query(QStringLiteral("SELECT s, n FROM t_c ORDER BY id"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(c->affected_rows(), 3);
    EXPECT_EQ(c->num_rows(), 3);
    EXPECT_EQ(c->num_fields(), 2);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(0), QStringLiteral("b"));  // trailing blanks are lost
    EXPECT_EQ(rs->Fields(1), QString());            // NULL reads as empty text
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(0), QString());

    // A failed statement: a box, no record set, and a count of -1.
    TestEnv::Clear();
    EXPECT_EQ(c->query(QStringLiteral("SELECT nosuch FROM t_c")), nullptr);
    EXPECT_EQ(c->affected_rows(), -1);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("Error 1054 (")));
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.endsWith(
        QStringLiteral(") in procedure query of Module cMySQL\r\n\r\nSELECT nosuch FROM t_c")));
    TestEnv::Clear();
    EXPECT_EQ(c->query(QStringLiteral("SELECT nosuch FROM t_c"), true), nullptr);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(cMySQL, DuplicateKeyIsReportedAndNothingWritten)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    c->query(QStringLiteral("CREATE TABLE t_d (code VARCHAR(8) PRIMARY KEY, name VARCHAR(20))"));
    c->query(QStringLiteral("INSERT INTO t_d VALUES ('1', '가')"));
    TestEnv::Clear();
    c->query(QStringLiteral("INSERT INTO t_d VALUES ('2', '나'), ('1', '다')"));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("Error 1062 (")));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM t_d")), QStringLiteral("1"));
}

TEST(cMySQL, DuplicateColumnNames)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    c->query(QStringLiteral("CREATE TABLE t_a (code INT)"));
    c->query(QStringLiteral("INSERT INTO t_a VALUES (1)"));
    RecordsetPtr rs = c->query(QStringLiteral("SELECT a.code, b.code, 3 AS code FROM t_a a, t_a b"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->FieldName(0), QStringLiteral("a.code"));
    EXPECT_EQ(rs->FieldName(1), QStringLiteral("b.code"));
    EXPECT_EQ(rs->FieldName(2), QStringLiteral("code"));
    // Two columns of one table with one name cannot both be named.
    TestEnv::Clear();
    EXPECT_EQ(c->query(QStringLiteral("SELECT code, code FROM t_a")), nullptr);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("in procedure query of Module cMySQL")));
}

TEST(cMySQL, StoredPortAndThreadIdLines)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    cMySQL c;
    // The socket connection ignores the port, so both connects succeed.
    ASSERT_TRUE(c.real_connect(TestDb::Host(), TestDb::User(), {}, db.Name(), 3306, TestDb::Socket()));
    EXPECT_EQ(c.port(), 0);
    const QString first = QString::number(c.thread_id());
    EXPECT_EQ(iniValue(QStringLiteral("LPID"), TestDb::User()), first);
    EXPECT_EQ(iniValue(QStringLiteral("LPID2"), TestDb::User()), QString());
    ASSERT_TRUE(c.real_connect({}, TestDb::User(), {}, {}, 3307, {}));
    EXPECT_EQ(c.port(), 3307);
    EXPECT_EQ(c.db(), db.Name());
    EXPECT_EQ(c.unix_socket(), TestDb::Socket());
    EXPECT_EQ(iniValue(QStringLiteral("LPID2"), TestDb::User()), first);
    EXPECT_EQ(iniValue(QStringLiteral("LPID"), TestDb::User()), QString::number(c.thread_id()));
}

TEST(cMySQL, ConnectUsesItsOwnPortArgument)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    {
        // Nothing may listen on the default port for this to tell anything.
        cMySQL probe;
        if (probe.real_connect(QStringLiteral("127.0.0.1"), QStringLiteral("x"), {}, {}, 3306, {}, 0, true) ||
            probe.err_no() != 2002)
            GTEST_SKIP() << "a server answers on port 3306";
    }
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE USER IF NOT EXISTS 'kvx_port'@'127.0.0.1'")));
    cMySQL c;
    ASSERT_TRUE(c.real_connect(QStringLiteral("127.0.0.1"), QStringLiteral("kvx_port"), {}, {}, TestDb::Port(), {}, 0, true));
    EXPECT_EQ(c.port(), TestDb::Port());
    // 3306 keeps the stored port but is the port this connect uses.
    EXPECT_FALSE(c.real_connect({}, {}, {}, {}, 3306, {}, 0, true));
    EXPECT_EQ(c.port(), TestDb::Port());
    EXPECT_TRUE(c.real_connect({}, {}, {}, {}, c.port(), {}, 0, true));
    db.Exec(QStringLiteral("DROP USER 'kvx_port'@'127.0.0.1'"));
}

// The box says in Korean that the server cannot be reached and what to
// check (where it looked); the number and the library's words go to the
// log it names.
TEST(cMySQL, ConnectFailuresShowTheirBox)
{
    struct Case { const char* what; QString host; int port; QString socket; QString password; long number; bool hints; QString says; };
    const Case cases[] = {
        {"closed port", QStringLiteral("127.0.0.1"), 1, {}, {}, 2002, true, QStringLiteral("서버 컴퓨터 (127.0.0.1) 가 켜져 있고")},
        {"unknown host", QStringLiteral("no-such-host.invalid"), 0, {}, {}, 2005, false,
         QStringLiteral("서버 컴퓨터 (no-such-host.invalid) 를 네트워크에서 찾을 수 없습니다")},
        {"missing socket", QStringLiteral("localhost"), 0, QStringLiteral("/nonexistent/mysqld.sock"), {}, 2002, false,
         QStringLiteral("이 컴퓨터의 데이터베이스 서버 (/nonexistent/mysqld.sock) 가 돌고 있지 않습니다")},
    };
    for (const Case& k : cases) {
        TestEnv::Clear();
        QFile::remove(cMySQL::ConnectLogPath());
        cMySQL c;
        EXPECT_FALSE(c.real_connect(k.host, QStringLiteral("root"), k.password, {}, k.port, k.socket)) << k.what;
        EXPECT_FALSE(c.IsConnected());
        ASSERT_EQ(TestEnv::Boxes().size(), 1) << k.what;
        const QString p = TestEnv::Boxes()[0].prompt;
        EXPECT_TRUE(p.startsWith(QStringLiteral("데이터베이스 서버에 접속할 수 없습니다."))) << k.what << ": " << p.toStdString();
        EXPECT_TRUE(p.contains(k.says)) << k.what << ": " << p.toStdString();
        EXPECT_TRUE(p.contains(cMySQL::ConnectLogPath())) << k.what << ": " << p.toStdString();
        EXPECT_FALSE(p.contains(QStringLiteral("Error"))) << k.what << ": " << p.toStdString();
        for (const char* library : {"Can't connect", "Unknown server host"})
            EXPECT_FALSE(p.contains(QLatin1String(library))) << k.what << ": " << p.toStdString();
        QFile log(cMySQL::ConnectLogPath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << k.what;
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Error %1 (").arg(k.number))) << k.what;
        EXPECT_EQ(p.contains(QStringLiteral("인터넷이 연결되어 있는지 확인 해 주세요.")), k.hints) << k.what;
        // Silenced: no box.
        TestEnv::Clear();
        EXPECT_FALSE(c.real_connect(k.host, QStringLiteral("root"), {}, {}, k.port, k.socket, 0, true));
        EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    }
}

// Every server failure a clerk can meet is told in its Korean words by
// every road a failure takes to a box (a statement of the connection, a
// procedure's report, a bound call's report, the Korean error box), never
// with the server's English or the statement; the number and the server's
// words go to the log the box names. Other failures keep the standard report.
TEST(cMySQL, ServerFailuresAreToldInKoreanOnEveryRoadToABox)
{
    struct Case { long number; const char* server; QString says; };
    const Case cases[] = {
        {1205, "Lock wait timeout exceeded; try restarting transaction", QStringLiteral("다른 작업장에서 같은 자료를 쓰고 있어")},
        {1213, "Deadlock found when trying to get lock; try restarting transaction", QStringLiteral("다른 작업장의 저장과 여러 번 겹쳐")},
        {1114, "The table 'sale' is full", QStringLiteral("데이터베이스 서버의 디스크가 가득 차서 저장하지 못했습니다.")},
        {1021, "Disk full (/tmp/#sql); waiting for someone to free some space...", QStringLiteral("디스크가 가득 차서")},
        {1030, "Got error 28 \"No space left on device\" from storage engine InnoDB", QStringLiteral("디스크가 가득 차서")},
        {2006, "MySQL server has gone away", QStringLiteral("데이터베이스 서버와의 연결이 끊어져 처리하지 못했습니다.")},
        {2013, "Lost connection to MySQL server during query", QStringLiteral("저장되었는지 알 수 없습니다")},
        {2002, "Can't connect to local server through socket '/x.sock' (2)", QStringLiteral("데이터베이스 서버에 접속할 수 없습니다.")},
        {1045, "Access denied for user 'kvx'@'localhost' (using password: YES)", QStringLiteral("서버가 데이터베이스 계정을 거부했습니다.")},
    };
    const QString statement = QStringLiteral("INSERT INTO sale (code) VALUES ('S1')");
    enum Road { Statement, Procedure, Bound, KoreanBox };
    for (const Case& k : cases)
        for (Road road : {Statement, Procedure, Bound, KoreanBox}) {
            SCOPED_TRACE(std::to_string(k.number) + " road " + std::to_string(int(road)));
            TestEnv::Clear();
            cMySQL::ReportScope::NewAction();
            QFile::remove(cMySQL::ConnectLogPath());
            const QString server = QString::fromUtf8(k.server);
            switch (road) {
            case Statement: cMySQL::ReportStatementFailure(k.number, server, statement); break;
            case Procedure: ErrorReport::Show(VbError(k.number, QStringLiteral("x"), server), QStringLiteral("LoadTmpProduct"),
                                              ErrObjKind::Module, QStringLiteral("modMain_SQL")); break;
            case Bound: SqlResult::Failure(k.number, server, statement).Report(QStringLiteral("cmdSave_Click"), ErrObjKind::Form,
                                                                              QStringLiteral("FrmSlip_sale")); break;
            case KoreanBox:
                ErrorReport::SetLast(k.number, server);
                modMsgBox::MsgError(QStringLiteral("자료저장을 실패하였습니다."));
                break;
            }
            ASSERT_EQ(TestEnv::Boxes().size(), 1);
            const QString p = TestEnv::Boxes()[0].prompt;
            EXPECT_TRUE(p.contains(k.says)) << p.toStdString();
            EXPECT_TRUE(p.contains(cMySQL::ConnectLogPath())) << p.toStdString();
            if (road == KoreanBox)
                EXPECT_TRUE(p.startsWith(QStringLiteral("자료저장을 실패하였습니다."))) << p.toStdString();
            for (const QString& english : {server.left(12), statement, QStringLiteral("Error "), QStringLiteral("in procedure"),
                                           QString::number(k.number)})
                EXPECT_FALSE(p.contains(english)) << english.toStdString() << " in " << p.toStdString();
            QFile log(cMySQL::ConnectLogPath());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            const QString logged = QString::fromUtf8(log.readAll());
            EXPECT_TRUE(logged.contains(QStringLiteral("Error %1 (%2)").arg(k.number).arg(server))) << logged.toStdString();
            EXPECT_FALSE(logged.contains(statement)) << logged.toStdString();
        }
    // Any other failure keeps the standard report.
    TestEnv::Clear();
    ErrorReport::Show(1146, QStringLiteral("Table 'firm.x' doesn't exist"), QStringLiteral("Load"), ErrObjKind::Module,
                      QStringLiteral("M"));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("Error 1146 (Table 'firm.x' doesn't exist) in procedure Load")));
}

// A lost server told once by the action's connect box: every later report
// of it in the same action, whatever road raised it, shows nothing more.
TEST(cMySQL, ALostServerToldByTheConnectBoxIsNotReportedAgain)
{
    TestEnv::Clear();
    cMySQL::ReportScope::NewAction();
    cMySQL c;
    EXPECT_FALSE(c.real_connect(QStringLiteral("localhost"), QStringLiteral("root"), {}, {}, 0,
                                QStringLiteral("/nonexistent/mysqld.sock")));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    ErrorReport::Show(VbError(2006, QStringLiteral("modMain_SQL"), QStringLiteral("MySQL server has gone away")),
                      QStringLiteral("LoadTmpSHouse"), ErrObjKind::Module, QStringLiteral("modMain_SQL"));
    SqlResult::Failure(2006, QStringLiteral("MySQL server has gone away")).Report(QStringLiteral("At"), ErrObjKind::Module,
                                                                                   QStringLiteral("BookStock"));
    cMySQL::ReportStatementFailure(2013, QStringLiteral("Lost connection"), QStringLiteral("SELECT 1"));
    EXPECT_EQ(TestEnv::Boxes().size(), 1);
    // Another failure of the same action is still told.
    ErrorReport::Show(1114, QStringLiteral("The table 'sale' is full"), QStringLiteral("Save"), ErrObjKind::Module,
                      QStringLiteral("M"));
    EXPECT_EQ(TestEnv::Boxes().size(), 2);
    // The next action tells a lost server again.
    cMySQL::ReportScope::NewAction();
    ErrorReport::Show(VbError(2006, QStringLiteral("m"), QStringLiteral("MySQL server has gone away")), QStringLiteral("P"),
                      ErrObjKind::Module, QStringLiteral("M"));
    EXPECT_EQ(TestEnv::Boxes().size(), 3);
}

TEST(cMySQL, WrongPasswordIsRefused)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE USER IF NOT EXISTS 'kvx_pw'@'localhost' IDENTIFIED BY 'right'")));
    cMySQL c;
    TestEnv::Clear();
    EXPECT_FALSE(c.real_connect(TestDb::Host(), QStringLiteral("kvx_pw"), QStringLiteral("wrong"), {}, 0, TestDb::Socket()));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("서버가 데이터베이스 계정을 거부했습니다.")))
        << TestEnv::Boxes()[0].prompt.toStdString();
    EXPECT_FALSE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("Access denied"))) << TestEnv::Boxes()[0].prompt.toStdString();
    EXPECT_TRUE(c.real_connect(TestDb::Host(), QStringLiteral("kvx_pw"), QStringLiteral("right"), {}, 0, TestDb::Socket()));
    db.Exec(QStringLiteral("DROP USER 'kvx_pw'@'localhost'"));
}

TEST(cMySQL, LostBetweenStatementsReconnectsAndEndsOldThread)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    c->query(QStringLiteral("CREATE TABLE t_r (n INT)"));
    c->query(QStringLiteral("INSERT INTO t_r VALUES (0)"));
    // A read and a write, each after the server dropped the connection.
    for (const QString& sql : {QStringLiteral("SELECT n FROM t_r"), QStringLiteral("UPDATE t_r SET n = n + 1")}) {
        const int old = c->thread_id();
        ASSERT_TRUE(db.Exec(QStringLiteral("KILL CONNECTION %1").arg(old)));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        TestEnv::Clear();
        const int before = c->ReconnectCount();
        RecordsetPtr rs = c->query(sql);
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << sql.toStdString();
        EXPECT_EQ(c->ReconnectCount(), before + 1);
        EXPECT_NE(c->thread_id(), old);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=%1").arg(old)),
                  QStringLiteral("0"));
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT n FROM t_r")), QStringLiteral("1"));  // applied once
}

TEST(cMySQL, LostDuringStatementResendsReadsButNeverWrites)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    c->query(QStringLiteral("CREATE TABLE t_w (n INT) ENGINE=MyISAM"));
    c->query(QStringLiteral("INSERT INTO t_w VALUES (0)"));
    auto killSoon = [&](int id) {
        return std::thread([&db, id] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            db.Exec(QStringLiteral("KILL CONNECTION %1").arg(id));
        });
    };
    // A read killed while it runs is sent again and answers.
    {
        TestEnv::Clear();
        std::thread t = killSoon(c->thread_id());
        RecordsetPtr rs = c->query(QStringLiteral("SELECT SLEEP(1) AS s, 'ok' AS v"));
        t.join();
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->Fields(QStringLiteral("v")), QStringLiteral("ok"));
        EXPECT_TRUE(TestEnv::Boxes().isEmpty());
        EXPECT_EQ(c->ReconnectCount(), 1);
    }
    // A write killed while it runs may have changed rows already: reported,
    // not sent again.
    {
        TestEnv::Clear();
        std::thread t = killSoon(c->thread_id());
        c->query(QStringLiteral("UPDATE t_w SET n = n + 1 WHERE SLEEP(1) = 0"));
        t.join();
        ASSERT_EQ(TestEnv::Boxes().size(), 1);
        EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("데이터베이스 서버와의 연결이 작업 도중 끊어졌습니다.")))
            << TestEnv::Boxes()[0].prompt.toStdString();
        EXPECT_FALSE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("UPDATE")));
        EXPECT_EQ(c->ReconnectCount(), 1);
        EXPECT_NE(db.Scalar(QStringLiteral("SELECT n FROM t_w")), QStringLiteral("2"));
    }
    // The next statement finds the connection gone and reopens it.
    RecordsetPtr rs = c->query(QStringLiteral("SELECT 1"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(c->ReconnectCount(), 2);
}

// A read into variables writes the session's state: killed while it runs,
// it is reported and never sent again, however it is written.
TEST(cMySQL, LostDuringAReadIntoVariablesNeverResendsIt)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    for (const char* into : {"SELECT SLEEP(1) INTO @w", "select sleep(1)\tAS s INTO @w", "(SELECT 1 FROM DUAL WHERE SLEEP(1) = 0) into @w"}) {
        SCOPED_TRACE(into);
        c->query(QStringLiteral("SELECT 1"));  // a live session to kill
        const int before = c->ReconnectCount();
        TestEnv::Clear();
        std::thread t([&db, id = c->thread_id()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            db.Exec(QStringLiteral("KILL CONNECTION %1").arg(id));
        });
        c->query(QString::fromLatin1(into));
        t.join();
        ASSERT_EQ(TestEnv::Boxes().size(), 1);
        EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("데이터베이스 서버와의 연결이 작업 도중 끊어졌습니다.")))
            << TestEnv::Boxes()[0].prompt.toStdString();
        EXPECT_EQ(c->ReconnectCount(), before);
    }
}

// A read sent ahead answers as Query would, whatever the connection does
// in between: other statements, a transaction, a failure, a lost line.
TEST(cMySQL, ReadSentAheadAnswersLikeAQuery)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    c->query(QStringLiteral("CREATE TABLE t_a (n INT PRIMARY KEY, s VARCHAR(10))"));
    c->query(QStringLiteral("INSERT INTO t_a VALUES (1, '가'), (2, '나'), (3, '다')"));
    const QString sum = QStringLiteral("SELECT SUM(n), GROUP_CONCAT(s ORDER BY n SEPARATOR '') FROM t_a WHERE n >= ?");
    auto cell = [](const SqlResult& r, int col) { return r.Records() && r.RowCount() ? r.Records()->Value(0, col) : QString(); };
    auto text = [&](const SqlResult& r) { return r.Ok() ? cell(r, 0) + QLatin1Char(' ') + cell(r, 1) : QStringLiteral("failed"); };

    // Alone, and with other statements (a write among them) between send and read.
    int t = c->QueryAhead(sum, {2});
    EXPECT_EQ(text(c->QueryResult(t)), QStringLiteral("5 나다"));
    t = c->QueryAhead(sum, {1});
    EXPECT_EQ(c->Query(QStringLiteral("SELECT COUNT(*) FROM t_a")).Value(), QStringLiteral("3"));
    EXPECT_TRUE(c->Execute(QStringLiteral("UPDATE t_a SET s = '라' WHERE n = ?"), {3}).Ok());
    EXPECT_EQ(text(c->QueryResult(t)), QStringLiteral("6 가나다")) << "read off the line by the next statement, before the write";
    EXPECT_FALSE(c->QueryResult(t).Ok()) << "taken once";

    // A later read takes the place of one not yet taken.
    const int first = c->QueryAhead(sum, {1});
    const int second = c->QueryAhead(sum, {3});
    EXPECT_FALSE(c->QueryResult(first).Ok());
    EXPECT_EQ(text(c->QueryResult(second)), QStringLiteral("3 라"));

    // Inside a transaction it runs at once and sees the transaction's rows.
    ASSERT_TRUE(c->BeginTransaction());
    EXPECT_TRUE(c->Execute(QStringLiteral("INSERT INTO t_a VALUES (4, '마')")).Ok());
    t = c->QueryAhead(sum, {4});
    EXPECT_EQ(text(c->QueryResult(t)), QStringLiteral("4 마"));
    c->RollbackTransaction();

    // A failure is the server's, with the statement's text; the line stays usable.
    TestEnv::Clear();
    t = c->QueryAhead(QStringLiteral("SELECT n FROM t_none WHERE n = ?"), {1});
    const SqlResult bad = c->QueryResult(t);
    EXPECT_FALSE(bad.Ok());
    EXPECT_EQ(bad.ErrorNumber(), 1146);
    EXPECT_TRUE(bad.Sql().contains(QStringLiteral("t_none WHERE n = 1"))) << bad.Sql().toStdString();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << "a bound call reports nothing itself";
    EXPECT_EQ(c->Query(QStringLiteral("SELECT 'next'")).Value(), QStringLiteral("next"));

    // Killed while the server works on it: sent again on a reopened line.
    const int before = c->ReconnectCount();
    t = c->QueryAhead(QStringLiteral("SELECT SLEEP(1) AS s, 'ok' AS v"));
    std::thread killer([&db, id = c->thread_id()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        db.Exec(QStringLiteral("KILL CONNECTION %1").arg(id));
    });
    killer.join();
    const SqlResult again = c->QueryResult(t);
    ASSERT_TRUE(again.Ok()) << again.ErrorText().toStdString();
    EXPECT_EQ(cell(again, 1), QStringLiteral("ok"));
    EXPECT_EQ(c->ReconnectCount(), before + 1);
    // Opening the line afresh loses a waiting read: its ticket fails, nothing is sent again.
    t = c->QueryAhead(sum, {1});
    ASSERT_TRUE(c->real_connect(TestDb::Host(), TestDb::User(), TestDb::Password(), db.Name(), 0, TestDb::Socket(), 0, false));
    EXPECT_EQ(c->QueryResult(t).ErrorNumber(), 2006);
    EXPECT_EQ(c->Query(QStringLiteral("SELECT 'fresh'")).Value(), QStringLiteral("fresh"));
    // A write never goes ahead: it runs at once.
    t = c->QueryAhead(QStringLiteral("UPDATE t_a SET s = '바' WHERE n = 1"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT s FROM t_a WHERE n = 1")), QStringLiteral("바"));
    EXPECT_TRUE(c->QueryResult(t).Ok());
}

TEST(cMySQL, ManyRowsArriveWholeAndCounted)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    const int n = 40000;
    RecordsetPtr rs = c->query(QStringLiteral(
        "WITH d AS (SELECT 0 AS v UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
        "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9), "
        "s AS (SELECT a.v + 10 * b.v + 100 * c.v + 1000 * e.v + 10000 * f.v + 1 AS i FROM d a, d b, d c, d e, d f) "
        "SELECT i, CONCAT('상품', i, REPEAT('x', i MOD 7)) AS name, IF(i MOD 3 = 0, NULL, 'a ') AS t "
        "FROM s WHERE i <= %1 ORDER BY i")
                                  .arg(n));
    ASSERT_TRUE(rs) << ErrorReport::LastNumber() << " " << ErrorReport::LastDescription().toStdString();
    EXPECT_EQ(rs->RecordCount(), n);
    EXPECT_EQ(c->affected_rows(), n);
    EXPECT_EQ(c->num_rows(), n);
    EXPECT_TRUE(c->eof());
    for (int i : {1, 2, 3, 20000, n}) {
        rs->SetAbsolutePosition(i);
        EXPECT_EQ(rs->Fields(0), QString::number(i));
        EXPECT_EQ(rs->Fields(1), QStringLiteral("상품") + QString::number(i) + QString(i % 7, QLatin1Char('x')));
        EXPECT_EQ(rs->Fields(2), i % 3 == 0 ? QString() : QStringLiteral("a"));
    }
    // The connection is free again at once.
    ASSERT_TRUE(c->query(QStringLiteral("SELECT 'next'")));
}

TEST(cMySQL, LostWhileRowsArriveGivesNoPartialSet)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    const int id = c->thread_id();
    std::thread t([&db, id] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        db.Exec(QStringLiteral("KILL CONNECTION %1").arg(id));
    });
    // Rows of 20 kB (each one leaves the server at once) come one every
    // 20 ms; the server goes away in the middle.
    TestEnv::Clear();
    RecordsetPtr rs = c->query(QStringLiteral(
        "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 100) "
        "SELECT i, SLEEP(0.02), REPEAT('x', 20000) FROM s"));
    t.join();
    EXPECT_EQ(rs, nullptr);
    // The next statement reopens the connection and answers in full.
    rs = c->query(QStringLiteral("SELECT 'ok'"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields(0), QStringLiteral("ok"));
}

TEST(cMySQL, ServerUnreachableOnReconnect)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    auto c = connect(db);
    // Point the stored parameters at nothing, then lose the connection.
    c->unix_socket(QStringLiteral("/nonexistent/mysqld.sock"));
    ASSERT_TRUE(db.Exec(QStringLiteral("KILL CONNECTION %1").arg(c->thread_id())));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    TestEnv::Clear();
    EXPECT_EQ(c->query(QStringLiteral("SELECT 1")), nullptr);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("데이터베이스 서버에 접속할 수 없습니다.")));
}

TEST(cMySQL, TextRuleAndCounts)
{
    EXPECT_EQ(cMySQL::CStrToBstr(nullptr), QString());
    EXPECT_EQ(cMySQL::CStrToBstr("  abc  "), QStringLiteral("  abc"));
    const char withNul[] = {'a', 'b', '\0', 'c'};
    EXPECT_EQ(cMySQL::CStrToBstr(withNul, 4), QStringLiteral("ab"));
    EXPECT_EQ(cMySQL::CStrToBstr("\xB0\xA1\x8C\x63"), QStringLiteral("가똠"));
    EXPECT_EQ(cMySQL::PeekLong(~0ull), -1);
    EXPECT_EQ(cMySQL::PeekLong(0x100000005ull), 5);
}
