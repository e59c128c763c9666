// The process start and the two start-up roads, from prepared settings stores.
#include "ShellFixture.h"
#include "support/OfficeServer.h"
#include "support/Patience.h"
#include "app/PrivateServerStart.h"
#include "core/db/PrivateServer.h"
#include "core/db/SchemaSetup.h"
#include "core/db/WorkstationSetup.h"
#include "core/util/DbSecret.h"
#include "core/util/modINI.h"
#include "core/util/modRadix64.h"
#include "support/RawSession.h"
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QLockFile>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <mysql.h>
#include <sys/stat.h>

using namespace shelltest;

namespace {
QString Param(const QStringList& fields) { return modMain::EncodeHandOver(fields.join(u';')); }

int Mode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
}

TEST(HandOver, StartRequestText)
{
    EXPECT_EQ(modMain::BuildStartRequest(QStringLiteral("벼루솔CS"), 2, 1, 37), QStringLiteral("AUKEY49;3;Wendrove.exe;벼루솔CS;2.1.37"));
}

TEST(HandOver, ParameterTextSurvivesTheRoundTrip)
{
    const QString plain = QStringLiteral("AUKEY21;10.0.0.5;norhal;norhaldb;김철수;a;b;c");
    const QString stored = modMain::EncodeHandOver(plain);
    EXPECT_FALSE(stored.contains(QStringLiteral("10.0.0.5")));
    EXPECT_EQ(modMain::DecodeHandOver(stored), plain);
}

TEST_F(ShellTest, LauncherRoadWithoutParameterWritesStartRequestAndStartsLauncher)
{
    for (const QString& road : {QString(), QStringLiteral("0"), QStringLiteral("abc")}) {
        seen = {};
        if (road.isNull())
            VbSettings::DeleteSetting(kConnMgr, kServerInfo, QStringLiteral("서버Type"));
        else
            Set(kConnMgr, kServerInfo, QStringLiteral("서버Type"), road);
        VbSettings::DeleteSetting(kConnMgr, QStringLiteral("Options"), QStringLiteral("StartParam"));
        EXPECT_EQ(modMain::StartupDispatch(), modMain::StartResult::Ended) << road.toStdString();
        EXPECT_EQ(modMain::OwnServerMode, 0);
        const QString req = Get(kConnMgr, QStringLiteral("Options"), QStringLiteral("StartParam"));
        EXPECT_EQ(modMain::DecodeHandOver(req),
                  modMain::BuildStartRequest(modMain::ExeBaseName(), modMain::VersionMajor(), modMain::VersionMinor(),
                                             modMain::VersionRevision()));
        ASSERT_EQ(seen.started.size(), 1);
        EXPECT_EQ(seen.started[0], AppEnv::AppFile(QStringLiteral("Ambrel.exe")));
        EXPECT_TRUE(seen.loginAsked.isEmpty());
    }
}

TEST_F(ShellTest, ParameterThatDecodesToNothingIsDeletedAndTheLauncherStarts)
{
    Set(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam"), QStringLiteral("@@@@"));
    EXPECT_EQ(modMain::StartupDispatch(), modMain::StartResult::Ended);
    EXPECT_EQ(Get(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_FALSE(Get(kConnMgr, QStringLiteral("Options"), QStringLiteral("StartParam")).isEmpty());
    EXPECT_EQ(seen.started.size(), 1);
}

TEST_F(ShellTest, MalformedParameterIsRefusedAndConsumed)
{
    struct Case { QStringList fields; QString message; };
    const QList<Case> cases = {
        {{"AUKEY21", "h", "u", "d", "ID", "r", "r"}, QStringLiteral("프로그램이 비정상적으로 실행되었습니다.(인수갯수)")},
        {{"AUKEY21", "h", "u", "d", "ID", "r", "r", "r", "r"}, QStringLiteral("프로그램이 비정상적으로 실행되었습니다.(인수갯수)")},
        {{"aukey21", "h", "u", "d", "ID", "r", "r", "r"}, QStringLiteral("프로그램이 비정상적으로 실행되었습니다.(Key error)")},
    };
    for (const Case& c : cases) {
        TestEnv::Clear();
        Set(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam"), Param(c.fields));
        EXPECT_EQ(modMain::StartupDispatch(), modMain::StartResult::Ended);
        ASSERT_EQ(TestEnv::Boxes().size(), 1);
        EXPECT_EQ(TestEnv::Boxes()[0].prompt, c.message);
        EXPECT_EQ(TestEnv::Boxes()[0].style, 0);  // a plain OK box
        EXPECT_TRUE(Get(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam")).isEmpty());
        EXPECT_TRUE(seen.started.isEmpty());
    }
}

TEST_F(ShellTest, OwnServerRoadReadsTheConnectionSettings)
{
    // An unreachable server: the road's values are set before the connection fails.
    Set(kConnMgr, kServerInfo, QStringLiteral("Socket"), TestEnv::TempRoot() + QStringLiteral("/no.sock"));
    struct Case { QString type; QString pwd; bool pwdMissing; QString expected; };
    DbSecret::Store(QStringLiteral("deploy-pw"));
    const QList<Case> cases = {
        {"1", QString(), true, QStringLiteral("deploy-pw")},
        {"2", QString(), false, QString()},
        {"1", modRadix64::EncodeStr(QStringLiteral("s3cret")), false, QStringLiteral("s3cret")},
    };
    for (const Case& c : cases) {
        Set(kConnMgr, kServerInfo, QStringLiteral("서버Type"), c.type);
        Set(kConnMgr, kServerInfo, QStringLiteral("IP"), QStringLiteral("localhost"));
        Set(kConnMgr, kServerInfo, QStringLiteral("DB명"), QStringLiteral("firmdb"));
        if (c.pwdMissing)
            VbSettings::DeleteSetting(kConnMgr, kServerInfo, QStringLiteral("PWD"));
        else
            Set(kConnMgr, kServerInfo, QStringLiteral("PWD"), c.pwd);
        EXPECT_EQ(modMain::StartupDispatch(), modMain::StartResult::Ended);
        EXPECT_EQ(modMain::OwnServerMode, 1);
        EXPECT_EQ(modMain::DBHost, QStringLiteral("localhost"));
        EXPECT_EQ(modMain::DBUser, QStringLiteral("norhal"));  // "ID" missing: its default
        EXPECT_EQ(modMain::DBSchema, QStringLiteral("firmdb"));
        EXPECT_EQ(modMain::DBPassword, c.expected);
        EXPECT_TRUE(seen.loginAsked.isEmpty());
    }
}

TEST_F(ShellTest, PasswordLeftInBase64MovesIntoTheSealedSetting)
{
    Set(kConnMgr, kServerInfo, QStringLiteral("서버Type"), QStringLiteral("1"));
    Set(kConnMgr, kServerInfo, QStringLiteral("Socket"), TestEnv::TempRoot() + QStringLiteral("/no.sock"));
    Set(kConnMgr, kServerInfo, QStringLiteral("PWD"), modRadix64::EncodeStr(QStringLiteral("Tq7-secret")));
    modMain::StartupDispatch();
    EXPECT_EQ(Get(kConnMgr, kServerInfo, QStringLiteral("PWD"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_EQ(DbSecret::Load().value_or(QString()), QStringLiteral("Tq7-secret"));
    // No settings file holds the password in a readable form.
    for (const QString& app : {kConnMgr, modMain::AppTitle}) {
        QFile f(VbSettings::StoreFile(app));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_FALSE(text.contains("Tq7-secret"));
        EXPECT_FALSE(text.contains(modRadix64::EncodeStr(QStringLiteral("Tq7-secret")).toLatin1()));
    }
}

TEST_F(ShellTest, SecondCopyIsRefusedBeforeTheParameterIsTouched)
{
    QLockFile other(AppEnv::SettingsRoot() + QStringLiteral("/korvex.lock"));
    QDir().mkpath(AppEnv::SettingsRoot());
    ASSERT_TRUE(other.tryLock(0));
    Set(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam"), QStringLiteral("keep-me"));
    EXPECT_EQ(modMain::Main(), 0);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("이미 프로그램이 실행 중입니다."));
    EXPECT_EQ(Get(QStringLiteral("Brisvane"), QStringLiteral("Config"), QStringLiteral("AppID")), QStringLiteral("11"));
    EXPECT_EQ(Get(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam")), QStringLiteral("keep-me"));
    EXPECT_TRUE(seen.started.isEmpty());
    other.unlock();
    EXPECT_TRUE(modMain::AcquireSingleInstance());
}

TEST_F(ShellTest, OwnServerRoadLogsInThroughTheLoginWindow)
{
    REQUIRE_TEST_DB(db);
    PointAtTestDb(db);
    loginAnswer = QStringLiteral("ADMIN");
    ASSERT_EQ(modMain::StartupDispatch(), modMain::StartResult::MainWindowShown);
    EXPECT_EQ(seen.loginAsked, QStringList{QString()});
    EXPECT_EQ(modMain::CurUserCode, QStringLiteral("00"));
    EXPECT_EQ(modMain::CurLoginID, QStringLiteral("ADMIN"));
    EXPECT_EQ(seen.intro, 1);  // "NoMsg" missing: the start-up notice shows
    ASSERT_NE(frmMain::Instance(), nullptr);
    EXPECT_TRUE(frmMain::Instance()->isVisible());
    EXPECT_TRUE(frmMain::Instance()->windowTitle().contains(QStringLiteral("벼루솔C/S")));
    EXPECT_EQ(modMain::ReportConnStr, QStringLiteral("DSN=norhal_korvex;UID=root;PWD=;"));
    EXPECT_EQ(Get(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("AppPath")), AppEnv::AppPath());
    // First start: option rows exist with their defaults.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT optvalue FROM options WHERE optname='적정재고부족알림'")), QStringLiteral("3"));
}

TEST_F(ShellTest, NoLoginEndsTheOwnServerRoad)
{
    REQUIRE_TEST_DB(db);
    PointAtTestDb(db);
    loginAnswer.clear();
    EXPECT_EQ(modMain::StartupDispatch(), modMain::StartResult::Ended);
    EXPECT_EQ(frmMain::Instance(), nullptr);
    EXPECT_FALSE(modMySQL_Func::g_oMySQL[0]);  // DestroyApp closed the connection
}

TEST_F(ShellTest, LauncherRoadAsksTheLoginWindowForTheHandedId)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO local_user (code, loginid, name, ocode) VALUES ('05', 'KIM', '김영희', 1)")));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('사용자로그기록', '1')")));
    Set(kConnMgr, kServerInfo, QStringLiteral("Socket"), TestDb::Socket());
    DbSecret::Store(TestDb::Password());
    const QStringList fields{"AUKEY21", TestDb::Host(), TestDb::User(), db.Name(), "KIM", "x", "y", "z"};

    // The password is wrong or the workstation not allowed: nobody is logged in.
    Set(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam"), Param(fields));
    loginAnswer.clear();
    EXPECT_EQ(modMain::StartupDispatch(), modMain::StartResult::Ended);
    EXPECT_EQ(seen.loginAsked, QStringList{QStringLiteral("KIM")});
    EXPECT_EQ(frmMain::Instance(), nullptr);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM userlog")), QStringLiteral("0"));

    // The login window admits the user.
    Set(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam"), Param(fields));
    loginAnswer = QStringLiteral("KIM");
    ASSERT_EQ(modMain::StartupDispatch(), modMain::StartResult::MainWindowShown);
    EXPECT_EQ(modMain::OwnServerMode, 0);
    EXPECT_EQ(modMain::CurUserCode, QStringLiteral("05"));
    EXPECT_EQ(modMain::DBSchema, db.Name());
    EXPECT_EQ(frmMain::Instance()->Panel(5)->text(), db.Name());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT bigo FROM userlog WHERE ucode='05'")), QStringLiteral("◈로그인"));

    // Closing asks first; No keeps the window, Yes ends the run with the logout line.
    TestEnv::QueueAnswers({7});
    frmMain::Instance()->close();
    EXPECT_TRUE(frmMain::Instance()->isVisible());
    TestEnv::QueueAnswers({6});
    frmMain::Instance()->close();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM userlog WHERE bigo='◈로그아웃'")), QStringLiteral("1"));
}

TEST_F(ShellTest, HandedIdWithoutUserOrEmptyIsRefused)
{
    REQUIRE_TEST_DB(db);
    Set(kConnMgr, kServerInfo, QStringLiteral("Socket"), TestDb::Socket());
    for (const QString& id : {QString(), QStringLiteral("NOBODY")}) {
        TestEnv::Clear();
        seen = {};
        Set(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam"),
            Param({"AUKEY21", TestDb::Host(), TestDb::User(), db.Name(), id, "", "", ""}));
        loginAnswer = id;  // even a login window that lets it through
        EXPECT_EQ(modMain::StartupDispatch(), modMain::StartResult::Ended) << id.toStdString();
        EXPECT_EQ(frmMain::Instance(), nullptr);
        EXPECT_EQ(TestEnv::Boxes().size(), 1);
    }
}

TEST_F(ShellTest, FailedInitialisationOnTheLauncherRoadCallsTheHelpDesk)
{
    Set(kConnMgr, kServerInfo, QStringLiteral("Socket"), TestEnv::TempRoot() + QStringLiteral("/no.sock"));
    Set(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam"),
        Param({"AUKEY21", "localhost", "norhal", "firmdb", "KIM", "", "", ""}));
    EXPECT_EQ(modMain::StartupDispatch(), modMain::StartResult::Ended);
    // The connect's own box: in Korean, where it looked and what to check,
    // with a retry that Enter does not take; the library's words go to the log.
    ASSERT_FALSE(TestEnv::Boxes().isEmpty());
    const TestEnv::Box& first = TestEnv::Boxes()[0];
    for (const QString& part : {QStringLiteral("데이터베이스 서버 (%1/no.sock) 에 접속할 수 없습니다.").arg(TestEnv::TempRoot()),
                                QStringLiteral("지금 다시 시도할까요?")})
        EXPECT_TRUE(first.prompt.contains(part)) << part.toStdString() << " in " << first.prompt.toStdString();
    EXPECT_FALSE(first.prompt.contains(QStringLiteral("Error 2002"))) << first.prompt.toStdString();
    EXPECT_EQ(modMsgBox::DefaultAnswer(first.style), modMsgBox::AnsNo);
    QFile log(PrivateServerStart::LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Can't connect"));
    EXPECT_TRUE(HasBox(QStringLiteral("프로그램 초기화에 실패하여 종료합니다.")));
    EXPECT_EQ(seen.started, QStringList{QStringLiteral("helpdesk")});
    EXPECT_TRUE(seen.loginAsked.isEmpty());
}

// A second workstation set up with "korvex --connect" against the firm's
// server on another machine (here: a private server opened to the loopback
// network over TLS): its first start goes to the login window and never
// asks to install the reports' driver, whose question ends the program on
// its default answer.
TEST_F(ShellTest, ConnectRoadStartsAtTheLoginWithoutTheDriverQuestion)
{
    struct Stop {
        ~Stop() { PrivateServer::Stop(); }
    } stop;
    const PrivateServer::NetworkResult net = OfficeServer(QStringLiteral("counter1"));
    ASSERT_TRUE(net.ok) << net.message.toStdString();
    const PrivateServer::Handover& h = net.workstations[0];
    // The workstation: the driver installed, no driver list of its own yet.
    const QString odbc = TestEnv::TempRoot() + QStringLiteral("/odbc-counter1");
    QDir().mkpath(odbc);
    qputenv("ODBCSYSINI", odbc.toLocal8Bit());
    qputenv("ODBCINI", (odbc + QStringLiteral("/odbc.ini")).toLocal8Bit());
    // Files are made with the usual umask; those holding secrets must not follow it.
    const mode_t umaskBefore = ::umask(022);
    struct RestoreUmask {
        mode_t m;
        ~RestoreUmask() { ::umask(m); }
    } restoreUmask{umaskBefore};
    const WorkstationSetup::Result w = WorkstationSetup::Connect({h.host, h.port, h.database, h.user, h.password, h.caFile});
    ASSERT_TRUE(w.ok) << w.message.toStdString();

    TestEnv::Clear();
    // Were the driver question asked, No keeps this test's process alive.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    loginAnswer.clear();
    EXPECT_EQ(modMain::StartupDispatch(), modMain::StartResult::Ended);
    EXPECT_EQ(seen.loginAsked, QStringList{QString()});
    EXPECT_FALSE(HasBox(QStringLiteral("[MySQL ODBC 3.51]이 설치 되어있지 않습니다.")));
    EXPECT_EQ(modMain::DBUser, h.user);
    EXPECT_EQ(modMain::DBHost, h.host);
    // The reports' data source names the registered driver.
    QString driver;
    ASSERT_TRUE(modMySQL_Func::GetRegString(QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\norhal_korvex"), QStringLiteral("Driver"), driver));
    EXPECT_EQ(driver, QStringLiteral("MySQL ODBC 3.51 Driver"));

    // The sealed password's settings file, every other settings file and
    // config.ini (written by the session's start) are the owner's alone.
    const QString config = AppEnv::AppFile(QStringLiteral("config.ini"));
    ASSERT_TRUE(QFile::exists(config));
    EXPECT_EQ(Mode(config), 0600) << config.toStdString();
    QStringList settings;
    for (QDirIterator it(AppEnv::SettingsRoot(), {QStringLiteral("*.ini")}, QDir::Files); it.hasNext();)
        settings << it.next();
    ASSERT_TRUE(settings.contains(VbSettings::StoreFile(modMain::AppTitle)));
    for (const QString& f : settings)
        EXPECT_EQ(Mode(f), 0600) << f.toStdString();
    // A later save keeps the mode, and a file of the shared folders keeps the usual one.
    ASSERT_TRUE(modINI::WriteIniString(config, QStringLiteral("T"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(Mode(config), 0600);
    const QString form = AppEnv::AppFile(QStringLiteral("FormIni/mode-check.ini"));
    ASSERT_TRUE(modINI::WriteIniString(form, QStringLiteral("T"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(Mode(form), 0644);
}

// The first start of this program on an older database of the firm's own
// server while another workstation has the firm open: the start says in
// Korean who must close and offers to try again, changes nothing meanwhile,
// and the start after that workstation has closed changes the structure and
// goes on.
TEST_F(ShellTest, AnOlderDatabaseBesideAnOpenWorkstationAsksItToCloseAndIsChangedOnceItHas)
{
    struct Stop {
        ~Stop() { PrivateServer::Stop(); }
    } stop;
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    auto connect = [] {
        MYSQL* c = mysql_init(nullptr);
        const QByteArray so = QFile::encodeName(PrivateServer::SocketPath());
        if (!mysql_real_connect(c, "localhost", "root", nullptr, "firmdb", 0, so.constData(), 0)) {
            mysql_close(c);
            return static_cast<MYSQL*>(nullptr);
        }
        return c;
    };
    auto exec = [](MYSQL* c, const char* sql) { return mysql_query(c, sql) == 0; };
    auto rowNumbers = [&] {
        MYSQL* c = connect();
        int n = -1;
        if (c && exec(c, "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'firmdb' AND "
                         "TABLE_NAME = 'sale' AND COLUMN_NAME = 'rowno'"))
            if (MYSQL_RES* r = mysql_store_result(c)) {
                n = std::atoi(mysql_fetch_row(r)[0]);
                mysql_free_result(r);
            }
        mysql_close(c);
        return n;
    };
    // The database as an older program left it, and this program new to it.
    {
        MYSQL* c = connect();
        ASSERT_TRUE(c);
        ASSERT_TRUE(exec(c, "ALTER TABLE sale DROP INDEX uq_sale_rowno, DROP COLUMN rowno"));
        mysql_close(c);
    }
    ASSERT_TRUE(QFile::remove(PrivateServer::Dir() + QStringLiteral("/schema-done")));
    MYSQL* other = connect();
    ASSERT_TRUE(other);
    ASSERT_TRUE(exec(other, "START TRANSACTION") &&
                exec(other, "INSERT INTO sale (code, ccode, pcode, qnt, dealdate) VALUES ('261216020001', 'C2', 'P1', 1, '2026-12-16')"));

    // Tried again at once, the other still there; then the program ends.
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsNo});
    // The start comes back while the other still holds its transaction; one
    // that waited for it would hang the run, so its end is forced at last.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool forced = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        forced = true;
        exec(other, "ROLLBACK");
    });
    watchdog.start(Patience::kMs);
    EXPECT_FALSE(PrivateServerStart::Run());
    watchdog.stop();
    EXPECT_FALSE(forced) << "the start waited for the other's transaction to end";
    const QList<TestEnv::Box>& boxes = TestEnv::Boxes();
    ASSERT_EQ(boxes.size(), 2);
    for (const TestEnv::Box& b : boxes) {
        EXPECT_EQ(b.style & 0xF, modMsgBox::StyleYesNo) << b.prompt.toStdString();
        for (const QString& part : {QStringLiteral("이 판은 처음 시작할 때 데이터베이스의 구조를 바꿉니다 (매출 자료)"),
                                    QStringLiteral("접속해 있는 작업장: root (localhost)"),
                                    QStringLiteral("다른 작업장에서 프로그램을 모두 끝낸 뒤"), QStringLiteral("지금 다시 시도할까요?")})
            EXPECT_TRUE(b.prompt.contains(part)) << part.toStdString() << " in " << b.prompt.toStdString();
    }
    EXPECT_EQ(rowNumbers(), 0);
    // The other workstation saved on meanwhile.
    EXPECT_TRUE(exec(other, "INSERT INTO sale (code, ccode, pcode, qnt, dealdate) VALUES ('261216020002', 'C2', 'P1', 1, '2026-12-16')"));
    EXPECT_TRUE(exec(other, "COMMIT"));
    const unsigned long otherId = mysql_thread_id(other);
    mysql_close(other);
    for (int i = 0; i < 100; ++i) {
        MYSQL* c = connect();
        const QByteArray q = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = " + QByteArray::number(qulonglong(otherId));
        bool gone = false;
        if (c && mysql_query(c, q.constData()) == 0)
            if (MYSQL_RES* r = mysql_store_result(c)) {
                gone = std::atoi(mysql_fetch_row(r)[0]) == 0;
                mysql_free_result(r);
            }
        mysql_close(c);
        if (gone)
            break;
        QThread::msleep(20);
    }

    TestEnv::Clear();
    EXPECT_TRUE(PrivateServerStart::Run());
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().value(0).prompt.toStdString();
    EXPECT_EQ(rowNumbers(), 1);
}

// A workstation started while the server's machine changes the structure
// (its start holds the change's lock): it says so behind a progress window
// and waits, connected but not counted among the workstations that must
// close, so the change of the next table goes on; once the change is over
// it goes on to the login.
TEST_F(ShellTest, AWorkstationStartedWhileTheStructureChangesWaitsBehindAWindow)
{
    REQUIRE_TEST_DB(db);
    PointAtTestDb(db);
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    ASSERT_TRUE(db.Exec(QStringLiteral("ALTER TABLE estimate_d DROP INDEX uq_estimate_d_rowno, DROP COLUMN rowno")));
    // Held by the session that then changes the tables, as the start's is.
    ASSERT_EQ(db.Scalar(QStringLiteral("SELECT GET_LOCK('%1%2', 0)").arg(QString::fromLatin1(SchemaSetup::ChangeLockPrefix), db.Name())),
              QStringLiteral("1"));
    QStringList shown;
    bool changed = false;
    SchemaSetup::Report report;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible())
                shown << p->labelText();
        if (shown.size() < 3)
            return;
        look.stop();
        // The server's machine changes the next table meanwhile.
        changed = SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report);
        db.Exec(QStringLiteral("DO RELEASE_LOCK('%1%2')").arg(QString::fromLatin1(SchemaSetup::ChangeLockPrefix), db.Name()));
    });
    look.start(200);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the workstation waited on";
        db.Exec(QStringLiteral("DO RELEASE_LOCK('%1%2')").arg(QString::fromLatin1(SchemaSetup::ChangeLockPrefix), db.Name()));
    });
    watchdog.start(20000);
    loginAnswer.clear();
    EXPECT_EQ(modMain::StartupDispatch(), modMain::StartResult::Ended);
    watchdog.stop();
    ASSERT_GE(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("서버 컴퓨터에서 새 판의 프로그램이 데이터베이스의 구조를 바꾸고 있습니다."))) << shown[0].toStdString();
    EXPECT_TRUE(changed) << err.toStdString();
    EXPECT_FALSE(report.othersMustClose);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                       "AND TABLE_NAME = 'estimate_d' AND COLUMN_NAME = 'rowno'")),
              QStringLiteral("1"));
    // The start went on to the login once the change was over.
    EXPECT_EQ(seen.loginAsked.size(), 1);
}
