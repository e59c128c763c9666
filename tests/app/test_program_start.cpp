// The program's own start on the workstation of the firm's server and on a
// workstation of the office network, in a process of its own as the desktop
// entry starts it, offscreen and on a virtual display under a window
// manager: a start that cannot end (the server unable to start, another
// workstation connected to an older database, a password the server no
// longer takes, a database older than the program on a workstation) says
// why in its Korean box and stays, [예] tries again, and the start that can
// goes on to the login; what the database records of itself decides what is
// changed, whatever the files' times; a database a newer program changed is
// told and left alone.
#include "ProgramStarted.h"
#include "ShellFixture.h"
#include "support/OfficeServer.h"
#include "app/PrivateServerStart.h"
#include "core/db/PrivateServer.h"
#include "core/db/ReleaseChanges.h"
#include "core/db/SchemaSetup.h"
#include "core/db/WorkstationSetup.h"
#include "core/util/Cp949.h"
#include "support/OlderDatabase.h"
#include "support/VirtualDisplay.h"
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <csignal>
#include <mysql.h>

using namespace programstart;
using namespace shelltest;

namespace {
// The root session on the private server, without a database.
bool ExecServer(const QByteArray& sql, QString* why = nullptr)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    const QByteArray so = QFile::encodeName(PrivateServer::SocketPath());
    const bool ok = mysql_real_connect(c, "localhost", "root", nullptr, nullptr, 0, so.constData(), 0) &&
                    mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0;
    if (!ok && why)
        *why = QString::fromUtf8(sql + ": " + mysql_error(c));
    mysql_close(c);
    return ok;
}

// The firm's database made again as an older version of the program left
// it, its structure version recorded as that version's.
void MakeOlderDatabase(int version)
{
    QString why;
    ASSERT_TRUE(ExecServer("DROP DATABASE IF EXISTS firmdb", &why)) << why.toStdString();
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    const QByteArray so = QFile::encodeName(PrivateServer::SocketPath());
    ASSERT_TRUE(mysql_real_connect(c, "localhost", "root", nullptr, nullptr, 0, so.constData(), 0));
    const bool made = SchemaSetup::CreateDatabase(c, QStringLiteral("firmdb"), &why) && mysql_select_db(c, "firmdb") == 0 &&
                      SchemaSetup::Apply(c, &why);
    mysql_close(c);
    ASSERT_TRUE(made) << why.toStdString();
    for (const QString& sql : OlderDatabase::Statements())
        ASSERT_TRUE(ExecRoot(sql)) << sql.toStdString();
    ASSERT_TRUE(ExecRoot(QStringLiteral("UPDATE dbversion SET ver = %1 WHERE dbid = 'main'").arg(version)));
}

void SetModified(const QString& file, const QDateTime& when)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << file.toStdString();
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime)) << file.toStdString();
}

// The schema files installed as a package keeps them, with their build
// time, days ago; the program reads them there while this lasts.
class InstalledSchema {
public:
    InstalledSchema()
    {
        const QString files = TestEnv::TempRoot() + QStringLiteral("/installed-schema");
        QDir().mkpath(files);
        const QDateTime built = QDateTime::currentDateTime().addDays(-2);
        for (const QString& f : SchemaSetup::SchemaFiles()) {
            const QString to = files + QLatin1Char('/') + QFileInfo(f).fileName();
            QFile::remove(to);
            EXPECT_TRUE(QFile::copy(f, to)) << to.toStdString();
            SetModified(to, built);
        }
        qputenv("KORVEX_SCHEMA_DIR", QFile::encodeName(files));
    }
    ~InstalledSchema() { qunsetenv("KORVEX_SCHEMA_DIR"); }
};

QString StartLog()
{
    QFile f(PrivateServerStart::LogPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString Version() { return ScalarRoot(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = 'main'")); }

int KeptTables()
{
    return CountRoot("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'firmdb' "
                     "AND TABLE_NAME IN ('moneylast', 'const_base')");
}

// Korean only: no server text, no statement, no Latin-1 reading of Korean.
void ExpectKoreanOnly(const QString& text)
{
    for (const char* english : {"Error 1", "Error 2", "Access denied", "doesn't exist", "server has gone", "in procedure"})
        EXPECT_FALSE(text.contains(QLatin1String(english), Qt::CaseInsensitive)) << english << " in " << text.toStdString();
    for (QChar ch : text)
        EXPECT_FALSE(ch.unicode() >= 0x80 && ch.unicode() < 0x100) << text.toStdString();
}

// Kills the private server at once, as a machine that dies would leave it.
void KillServer()
{
    QFile f(PrivateServer::Dir() + QStringLiteral("/mysqld.pid"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const pid_t pid = pid_t(f.readAll().trimmed().toLong());
    if (pid <= 0 || ::kill(pid, SIGKILL) != 0)
        return;
    for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i)
        QThread::msleep(20);
}

class ProgramStart : public ShellTest {
protected:
    void TearDown() override
    {
        PrivateServer::Stop();
        m_screens.Stop();
        ShellTest::TearDown();
    }
    QList<Screen> Displays() { return m_screens.All(); }

    Screens m_screens;
};
}

// The private server cannot start (another program holds its port): the
// box says so with the reason and stays; [예] tries again and the box comes
// again; once the port is free [예] starts the server and the program goes
// on to the login.
TEST_F(ProgramStart, AServerThatCannotStartIsToldAndTriedAgain)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        ASSERT_TRUE(PrivateServer::Stop().ok);
        QTcpServer holder;
        ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, quint16(PrivateServer::Port())));
        Started korvex(d.platform, d.display, "yy");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 1\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        for (const QString& part : {QStringLiteral("데이터베이스 서버를 준비하지 못했습니다."),
                                    QStringLiteral("포트 %1번을 다른 프로그램이 쓰고 있습니다").arg(PrivateServer::Port()),
                                    QStringLiteral("지금 다시 시도할까요?")})
            EXPECT_TRUE(korvex.Box(1).contains(part)) << part.toStdString() << " in " << korvex.Box(1).toStdString();
        // The box stays, and so does the program.
        QTest::qWait(2500);
        EXPECT_TRUE(korvex.Running()) << korvex.Output().toStdString();
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("EXIT")));
        korvex.Answer(1);
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 2\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_EQ(korvex.Box(2), korvex.Box(1));
        EXPECT_TRUE(korvex.Running());
        holder.close();
        korvex.Answer(2);
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_TRUE(PrivateServer::Running());
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 3\n"))) << korvex.Log().toStdString();
        EXPECT_FALSE(korvex.Output().contains("future_error"));
    }
}

// An older database (a table without its row numbers) and another
// workstation connected: the box names it and stays, [예] with it still
// there leaves the database as it was and asks again, [예] once it has
// closed changes the table and the program goes on to the login.
TEST_F(ProgramStart, AnotherWorkstationConnectedIsToldAndTriedAgain)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        ASSERT_TRUE(PrivateServer::Start().ok);
        {
            MYSQL* c = ConnectRoot();
            ASSERT_TRUE(c);
            ASSERT_EQ(mysql_query(c, "ALTER TABLE sale DROP INDEX uq_sale_rowno, DROP COLUMN rowno"), 0) << mysql_error(c);
            mysql_close(c);
        }
        const char* numbered = "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'firmdb' AND "
                               "TABLE_NAME = 'sale' AND COLUMN_NAME = 'rowno'";
        ASSERT_TRUE(QFile::remove(PrivateServer::Dir() + QStringLiteral("/schema-done")));
        MYSQL* other = ConnectRoot();
        ASSERT_TRUE(other);
        Started korvex(d.platform, d.display, "yy");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 1\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        for (const QString& part : {QStringLiteral("다른 작업장이 회사 데이터베이스에 접속해 있는 동안에는 바꾸지 않았습니다"),
                                    QStringLiteral("접속해 있는 작업장: root (localhost)"), QStringLiteral("매출 자료"),
                                    QStringLiteral("지금 다시 시도할까요?")})
            EXPECT_TRUE(korvex.Box(1).contains(part)) << part.toStdString() << " in " << korvex.Box(1).toStdString();
        QTest::qWait(2500);
        EXPECT_TRUE(korvex.Running()) << korvex.Output().toStdString();
        EXPECT_EQ(CountRoot(numbered), 0);
        korvex.Answer(1);
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 2\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_TRUE(korvex.Box(2).contains(QStringLiteral("접속해 있는 작업장: root (localhost)")));
        EXPECT_TRUE(korvex.Running());
        EXPECT_EQ(CountRoot(numbered), 0);
        // The other workstation ends; the server lets its session go.
        const unsigned long otherId = mysql_thread_id(other);
        mysql_close(other);
        const QByteArray gone = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = " + QByteArray::number(qulonglong(otherId));
        for (int i = 0; i < 100 && CountRoot(gone.constData()) != 0; ++i)
            QThread::msleep(20);
        korvex.Answer(2);
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_EQ(CountRoot(numbered), 1);
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 3\n"))) << korvex.Log().toStdString();
        EXPECT_FALSE(korvex.Output().contains("future_error"));
    }
}

// An older database whose every change is still to make, its server killed
// as each change begins, one start after the other: each start says in
// Korean that the connection was lost during the change and that what was
// changed stays (the statement and the server's text only in the log), and
// the next start makes that change; the start after the last makes the
// rest, the purge's carried rows marked and a clerk's own "전기이월" line of
// the cut-off day left a line.
TEST_F(ProgramStart, AnOlderDatabaseWhoseServerDiesAtEachChangeIsMadeWholeByTheNextStarts)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    for (const QString& sql : OlderDatabase::Statements())
        ASSERT_TRUE(ExecRoot(sql)) << sql.toStdString();
    const QString log = PrivateServer::Dir() + QStringLiteral("/schema.log");
    for (const OlderDatabase::Change& c : OlderDatabase::kChanges) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::remove(PrivateServer::Dir() + QStringLiteral("/schema-done")) ||
                    !QFile::exists(PrivateServer::Dir() + QStringLiteral("/schema-done")));
        QStringList told;
        const PrivateServer::Result r =
            PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"), [&](const QString& step) {
                told << step;
                if (step.contains(QStringLiteral("): ") + QString::fromUtf8(c.what) + QLatin1Char('\n')))
                    KillServer();
            });
        EXPECT_FALSE(r.ok);
        ASSERT_FALSE(told.isEmpty());
        EXPECT_TRUE(told.last().contains(QString::fromUtf8(c.what))) << told.last().toStdString();
        for (const QString& part : {QStringLiteral("데이터베이스의 구조를 바꾸는 동안 (%1) 데이터베이스 서버와의 연결이 끊어졌습니다.")
                                        .arg(QString::fromUtf8(c.what)),
                                    QStringLiteral("이미 바꾼 것은 그대로 두고, 다음 시작 때 나머지를 바꿉니다.")})
            EXPECT_TRUE(r.message.contains(part)) << part.toStdString() << " in " << r.message.toStdString();
        // Korean only: no server text, no statement, no Latin-1 reading of the database's text.
        for (QChar ch : r.message)
            EXPECT_FALSE(ch.unicode() >= 0x80 && ch.unicode() < 0x100) << r.message.toStdString();
        EXPECT_FALSE(r.message.contains(QStringLiteral("server"), Qt::CaseInsensitive)) << r.message.toStdString();
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("server"), Qt::CaseInsensitive));
    }
    ASSERT_TRUE(QFile::remove(PrivateServer::Dir() + QStringLiteral("/schema-done")) ||
                !QFile::exists(PrivateServer::Dir() + QStringLiteral("/schema-done")));
    QStringList told;
    const PrivateServer::Result r =
        PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"), [&](const QString& step) { told << step; });
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ScalarRoot(OlderDatabase::ShapeQuery().replace(QStringLiteral("DATABASE()"), QStringLiteral("'firmdb'"))),
              OlderDatabase::Made());
    EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT GROUP_CONCAT(regucode, ':', income) FROM cashbook WHERE acntname = '전기이월' "
                                    "AND carried = 0")),
              QStringLiteral("02:5000"));
}

// The password in the settings is no longer the account's (changed on the
// server): the box says in Korean that the server refused the account and
// how to put the new password into the settings, with the server's own
// words in the start's log only; the program stays, and once the server
// takes the password again [예] reaches the login.
TEST_F(ProgramStart, AWrongPasswordIsToldInKoreanAndTriedAgain)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    // What this workstation's settings hold.
    Set(kConnMgr, kServerInfo, QStringLiteral("PWD"), QString::fromLatin1(QByteArray("settings-pw").toBase64()));
    auto password = [](const char* pw) {
        QString why;
        for (const char* host : {"localhost", "127.0.0.1"})
            if (!ExecServer(QByteArray("ALTER USER 'norhal'@'") + host + "' IDENTIFIED BY '" + pw + "'", &why))
                return why;
        return QString();
    };
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        ASSERT_EQ(password("changed-on-server"), QString());
        QFile::remove(PrivateServerStart::LogPath());
        Started korvex(d.platform, d.display, "y");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 1\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        const QString box = korvex.Box(1);
        for (const QString& part : {QStringLiteral("서버가 데이터베이스 계정을 거부했습니다"),
                                    QStringLiteral("이 계정 (norhal) 의 암호를 바꾸었으면"),
                                    QStringLiteral("korvex --store-db-password"), PrivateServerStart::LogPath(),
                                    QStringLiteral("지금 다시 시도할까요?")})
            EXPECT_TRUE(box.contains(part)) << part.toStdString() << " in " << box.toStdString();
        // Through the socket nothing is encrypted: no word of it.
        EXPECT_FALSE(box.contains(QStringLiteral("TLS"))) << box.toStdString();
        ExpectKoreanOnly(box);
        EXPECT_TRUE(StartLog().contains(QStringLiteral("Access denied"))) << StartLog().toStdString();
        QTest::qWait(2500);
        EXPECT_TRUE(korvex.Running()) << korvex.Output().toStdString();
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("EXIT")));
        ASSERT_EQ(password("settings-pw"), QString());
        korvex.Answer(1);
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 2\n"))) << korvex.Log().toStdString();
    }
}

// The new version's files are older than the stamp the older version left
// at its last start (built before it, installed after it), on a database
// that records the older version's structure: the start makes what the
// database lacks and goes on to the login.
TEST_F(ProgramStart, AnOlderDatabaseIsChangedWhateverTheFilesTimes)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    const InstalledSchema installed;
    ASSERT_FALSE(HasFatalFailure());
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        MakeOlderDatabase(5);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(KeptTables(), 0);
        // The older version's last start, after the new version was built.
        SetModified(PrivateServer::Dir() + QStringLiteral("/schema-done"), QDateTime::currentDateTime());
        ASSERT_FALSE(HasFatalFailure());
        Started korvex(d.platform, d.display, "");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 120000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        // Its purge left no archive: the one box says the carry stays unsplit.
        EXPECT_TRUE(korvex.Box(1).contains(QStringLiteral("2026-03-01 자료정리의 이월 3건은 그 자료정리의 백업 파일을"))) << korvex.Log().toStdString();
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 2\n"))) << korvex.Log().toStdString();
        EXPECT_TRUE(korvex.Log().contains(QStringLiteral("PROGRESS 데이터베이스의 구조를 바꾸고 있습니다"))) << korvex.Log().toStdString();
        EXPECT_EQ(Version(), QString::number(SchemaSetup::StructureVersion));
        // The start's login adds the settings it reads to the options.
        static const QRegularExpression options(QStringLiteral("rows:\\d+/"));
        EXPECT_EQ(ScalarRoot(OlderDatabase::ShapeQuery().replace(QStringLiteral("DATABASE()"), QStringLiteral("'firmdb'")))
                      .replace(options, QStringLiteral("rows:*/")),
                  OlderDatabase::Made().replace(options, QStringLiteral("rows:*/")));
        EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT GROUP_CONCAT(optvalue) FROM options WHERE optname = '마감년월'")),
                  QStringLiteral("202601"));
    }
}

// The previous release's firm (this structure version, its cash book's
// change recorded, no market 10 '직거래' and no record of this release's
// changes), the new files older than the stamp its last start left: the
// start makes what the database does not record, with no box, and records
// it; the next start finds it all recorded.
TEST_F(ProgramStart, APreviousReleasesFirmGetsThisReleasesChangesWhateverTheFilesTimes)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    const QString records = ScalarRoot(QStringLiteral("SELECT GROUP_CONCAT(dbid, ':', ver ORDER BY dbid) FROM dbversion"));
    const InstalledSchema installed;
    ASSERT_FALSE(HasFatalFailure());
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        ASSERT_TRUE(ExecRoot(QStringLiteral("DELETE FROM t_market WHERE code = 10")));
        ASSERT_TRUE(ExecRoot(QStringLiteral("DELETE FROM dbversion WHERE dbid NOT IN ('main', 'cashbook_carried')")));
        SetModified(PrivateServer::Dir() + QStringLiteral("/schema-done"), QDateTime::currentDateTime());
        ASSERT_FALSE(HasFatalFailure());
        Started korvex(d.platform, d.display, "");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 120000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 1\n"))) << korvex.Log().toStdString();
        EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT name FROM t_market WHERE code = 10")), QStringLiteral("직거래"));
        EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT GROUP_CONCAT(dbid, ':', ver ORDER BY dbid) FROM dbversion")), records);
    }
}

// The database a newer release of this structure changed last (its release
// recorded, a change of its own, market 10 gone by its rules), the stamp
// gone: the start runs nothing of this release's files on it, and at the
// login says once in Korean that a newer release changed it and that this
// workstation does no purge and no month closing; the program goes on to
// the login window.
TEST_F(ProgramStart, AWorkstationOfAnOlderReleaseSaysSoAtItsLoginAndGoesOn)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    const int newer = ReleaseChanges::ThisRelease() + 100;
    ASSERT_TRUE(ExecRoot(QStringLiteral("UPDATE dbversion SET ver = %1 WHERE dbid = 'release'").arg(newer)));
    ASSERT_TRUE(ExecRoot(QStringLiteral("INSERT INTO dbversion VALUES ('newer_change', %1)").arg(newer)));
    ASSERT_TRUE(ExecRoot(QStringLiteral("DELETE FROM t_market WHERE code = 10")));
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        QFile::remove(PrivateServer::Dir() + QStringLiteral("/schema-done"));
        Started korvex(d.platform, d.display, "");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        const QString box = korvex.Box(1);
        for (const QString& part : {QStringLiteral("이 작업장의 프로그램 (%1판) 보다 새 판 (%2판) 의 프로그램이 바꾸어 놓았습니다")
                                        .arg(ReleaseChanges::ReleaseText(ReleaseChanges::ThisRelease()), ReleaseChanges::ReleaseText(newer)),
                                    QStringLiteral("작업전표 정리 (자료 삭제) 와 월마감은 하지 않습니다"),
                                    QStringLiteral("새 판의 프로그램을 설치해 주세요")})
            EXPECT_TRUE(box.contains(part)) << part.toStdString() << " in " << box.toStdString();
        ExpectKoreanOnly(box);
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 2\n"))) << korvex.Log().toStdString();
        EXPECT_EQ(CountRoot("SELECT COUNT(*) FROM t_market WHERE code = 10"), 0);
        EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = 'release'")), QString::number(newer));
    }
}

// An older database whose purge noted no cut-off and left no archive: the
// change cannot tell its carried rows from a clerk's lines and leaves them
// lines. The start says so once, in a Korean box that names the rows and
// the log, and writes it into the start's log; Enter goes on to the login,
// and the next start says nothing (the change is made).
TEST_F(ProgramStart, WhatTheChangeLeftAsItFoundItIsSaidOnceAtTheStart)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        MakeOlderDatabase(5);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(ExecRoot(QStringLiteral("DELETE FROM options WHERE optname = '자료정리기준일'")));
        QFile::remove(PrivateServerStart::LogPath());
        const QString left = QStringLiteral("현금 출납장: 2026-03-01의 '전기이월' 3건(1번 사업장 현금 입금 9,200원, 1번 사업장 통장 출금 800원, "
                                            "2번 사업장 현금 입금 400원)은");
        {
            Started korvex(d.platform, d.display, "");
            ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 120000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
            const QString box = korvex.Box(1);
            for (const QString& part : {QStringLiteral("다음 자료는 아래와 같이 했습니다"), left, PrivateServerStart::LogPath()})
                EXPECT_TRUE(box.contains(part)) << part.toStdString() << " in " << box.toStdString();
            ExpectKoreanOnly(box);
            EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 2\n"))) << korvex.Log().toStdString();
            EXPECT_TRUE(StartLog().contains(left)) << StartLog().toStdString();
        }
        EXPECT_EQ(Version(), QString::number(SchemaSetup::StructureVersion));
        EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT COUNT(*) FROM cashbook WHERE carried <> 0")), QStringLiteral("0"));
        Started again(d.platform, d.display, "");
        ASSERT_TRUE(again.WaitFor(QStringLiteral("WINDOW "), 60000)) << again.Log().toStdString() << again.Output().toStdString();
        EXPECT_FALSE(again.Log().contains(QStringLiteral("BOX 1\n"))) << again.Log().toStdString();
        EXPECT_EQ(StartLog().count(left), 1) << StartLog().toStdString();
    }
}

// A database a newer version of the program changed (its version above this
// program's, a table of this version gone): the box says so in Korean and
// what to do, nothing is made or written, and the program ends.
TEST_F(ProgramStart, ADatabaseOfANewerProgramIsToldAndLeftAlone)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    const int newer = SchemaSetup::StructureVersion + 1;
    ASSERT_TRUE(ExecRoot(QStringLiteral("UPDATE dbversion SET ver = %1 WHERE dbid = 'main'").arg(newer)));
    // As a newer program records itself: its release and a change of its own.
    ASSERT_TRUE(ExecRoot(QStringLiteral("UPDATE dbversion SET ver = %1 WHERE dbid = 'release'").arg(ReleaseChanges::ThisRelease() + 100)));
    ASSERT_TRUE(ExecRoot(QStringLiteral("INSERT INTO dbversion VALUES ('newer_change', %1)").arg(ReleaseChanges::ThisRelease() + 100)));
    ASSERT_TRUE(ExecRoot(QStringLiteral("DROP TABLE moneylast")));
    // The start itself refuses it, before anything else could take it for
    // one a newer release of this structure changed.
    QFile::remove(PrivateServer::Dir() + QStringLiteral("/schema-done"));
    const PrivateServer::Result prepared = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    EXPECT_FALSE(prepared.ok);
    EXPECT_TRUE(prepared.newerDatabase);
    EXPECT_EQ(prepared.message, SchemaSetup::NewerDatabaseText(newer));
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        // Whatever the stamp says.
        QFile::remove(PrivateServer::Dir() + QStringLiteral("/schema-done"));
        Started korvex(d.platform, d.display, "");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("EXIT "), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        const QString box = korvex.Box(1);
        for (const QString& part : {QStringLiteral("이 프로그램보다 새 판의 프로그램이 바꾸어 놓았습니다"),
                                    QStringLiteral("데이터베이스 구조 %1판").arg(newer),
                                    QStringLiteral("새 판의 프로그램을 설치한 뒤 다시 시작해 주세요")})
            EXPECT_TRUE(box.contains(part)) << part.toStdString() << " in " << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("다시 시도할까요"))) << box.toStdString();
        ExpectKoreanOnly(box);
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("WINDOW "))) << korvex.Log().toStdString();
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 2\n"))) << korvex.Log().toStdString();
        EXPECT_EQ(Version(), QString::number(newer));
        EXPECT_EQ(CountRoot("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'firmdb' "
                            "AND TABLE_NAME = 'moneylast'"),
                  0);
    }
}

// A workstation of the office network (its settings made by
// "korvex --connect") started with this version before the server's machine
// changed the database: the box says in Korean that the database is not of
// this version yet and to start the new version on the server's machine
// first, nothing is changed from here, and [예] once that start has changed
// it goes on to the login. A database of a newer program than the
// workstation's is told and ends the start.
TEST_F(ProgramStart, AWorkstationSaysWhenTheDatabaseIsNotOfItsVersion)
{
    const PrivateServer::NetworkResult net = OfficeServer(QStringLiteral("counter1"));
    ASSERT_TRUE(net.ok) << net.message.toStdString();
    const PrivateServer::Handover& h = net.workstations[0];
    const WorkstationSetup::Result w = WorkstationSetup::Connect({h.host, h.port, h.database, h.user, h.password, h.caFile});
    ASSERT_TRUE(w.ok) << w.message.toStdString();
    ASSERT_FALSE(PrivateServer::IsPrivate());
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        MakeOlderDatabase(5);
        ASSERT_FALSE(HasFatalFailure());
        Started korvex(d.platform, d.display, "y");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 1\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        const QString box = korvex.Box(1);
        for (const QString& part : {QStringLiteral("회사 데이터베이스가 아직 이 프로그램의 판에 맞게 바뀌지 않았습니다"),
                                    QStringLiteral("데이터베이스 구조 5판, 이 프로그램 %1판").arg(SchemaSetup::StructureVersion),
                                    QStringLiteral("서버 컴퓨터 (회사 데이터베이스가 있는 컴퓨터) 에 이 판의 프로그램을 설치하고 먼저 시작해 주세요"),
                                    QStringLiteral("지금 다시 시도할까요?")})
            EXPECT_TRUE(box.contains(part)) << part.toStdString() << " in " << box.toStdString();
        QTest::qWait(2500);
        EXPECT_TRUE(korvex.Running()) << korvex.Output().toStdString();
        EXPECT_EQ(Version(), QStringLiteral("5"));
        EXPECT_EQ(KeptTables(), 0);
        // The new version's start on the server's machine.
        const PrivateServer::Result changed = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
        ASSERT_TRUE(changed.ok) << changed.message.toStdString();
        EXPECT_EQ(KeptTables(), 2);
        korvex.Answer(1);
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 2\n"))) << korvex.Log().toStdString();
    }

    ASSERT_TRUE(ExecRoot(QStringLiteral("UPDATE dbversion SET ver = %1 WHERE dbid = 'main'").arg(SchemaSetup::StructureVersion + 1)));
    Started older(QStringLiteral("offscreen"), {}, "");
    ASSERT_TRUE(older.WaitFor(QStringLiteral("EXIT "), 60000)) << older.Log().toStdString() << older.Output().toStdString();
    EXPECT_TRUE(older.Box(1).contains(QStringLiteral("이 프로그램보다 새 판의 프로그램이 바꾸어 놓았습니다"))) << older.Box(1).toStdString();
    EXPECT_FALSE(older.Log().contains(QStringLiteral("WINDOW "))) << older.Log().toStdString();
}

// The server's own tables cannot be made in a data folder that holds the
// firm's database (a restored folder whose mysql/ is not a folder): the box
// says so and the program ends when told, the firm's database stays where
// it was, and once the folder is mended the next start reaches the login
// with the firm's rows.
TEST_F(ProgramStart, AFailedInstallKeepsTheFirmsDatabase)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    ASSERT_TRUE(ExecRoot(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('kept-through-install', '1')")));
    ASSERT_TRUE(PrivateServer::Stop().ok);
    const QString sys = PrivateServer::Dir() + QStringLiteral("/data/mysql");
    ASSERT_TRUE(QDir().rename(sys, sys + QStringLiteral(".kept")));
    {
        QFile blocker(sys);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    {
        Started korvex(QStringLiteral("offscreen"), {}, "n");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 1\n"), 120000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_TRUE(korvex.Box(1).contains(QStringLiteral("데이터 폴더를 만들 수 없습니다"))) << korvex.Box(1).toStdString();
        korvex.Answer(1);
        ASSERT_TRUE(korvex.Process().waitForFinished(60000));
    }
    EXPECT_TRUE(QFileInfo(PrivateServer::Dir() + QStringLiteral("/data/firmdb/options.ibd")).isFile());
    ASSERT_TRUE(QFile::remove(sys));
    ASSERT_TRUE(QDir().rename(sys + QStringLiteral(".kept"), sys));
    Started korvex(QStringLiteral("offscreen"), {}, "");
    ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 120000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
    EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 1\n"))) << korvex.Log().toStdString();
    EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT optvalue FROM options WHERE optname = 'kept-through-install'")), QStringLiteral("1"));
}

// The owner gave the server settings in server.cnf by hand and a port of
// its own in conf.d/replication.cnf: the start says once where the edit of
// server.cnf was kept and where settings go, then that the port's line
// (file and line named) keeps the server from starting, and stays; the
// line removed, [예] starts the server with the rest of the owner's file
// and goes on to the login. The next start says nothing.
TEST_F(ProgramStart, TheOwnersServerSettingsAreKeptAsideOrRefusedInKorean)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    const QString cnf = PrivateServer::Dir() + QStringLiteral("/server.cnf");
    const QString owners = PrivateServer::Dir() + QStringLiteral("/conf.d/replication.cnf");
    auto write = [](const QString& file, const QByteArray& text, bool append) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate))) << file.toStdString();
        f.write(text);
    };
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        ASSERT_TRUE(PrivateServer::Stop().ok);
        QFile::remove(PrivateServerStart::LogPath());
        write(cnf, "log-bin\nserver-id=1\n", true);
        write(owners, "[mysqld]\nserver-id = 1\nport = 3306\nlog-bin\n", false);
        ASSERT_FALSE(HasFatalFailure());
        {
            Started korvex(d.platform, d.display, "yy");
            ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 1\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
            const QString kept = korvex.Box(1);
            for (const QString& part : {QStringLiteral("server-id=1"), PrivateServer::Dir() + QStringLiteral("/conf.d/replication.cnf"),
                                        PrivateServerStart::LogPath()})
                EXPECT_TRUE(kept.contains(part)) << part.toStdString() << " in " << kept.toStdString();
            EXPECT_TRUE(kept.contains(QRegularExpression(QRegularExpression::escape(cnf) + QStringLiteral("\\.[0-9]{14}\\.kept "))))
                << kept.toStdString();
            ExpectKoreanOnly(kept);
            korvex.Answer(1);
            ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 2\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
            const QString refused = korvex.Box(2);
            for (const QString& part : {owners + QStringLiteral(" 의 3번째 줄"), QStringLiteral("포트"),
                                        QStringLiteral("그 줄을 지운 뒤 다시 시도해 주세요"), QStringLiteral("지금 다시 시도할까요?")})
                EXPECT_TRUE(refused.contains(part)) << part.toStdString() << " in " << refused.toStdString();
            ExpectKoreanOnly(refused);
            EXPECT_FALSE(PrivateServer::Running());
            write(owners, "[mysqld]\nserver-id = 1\nlog-bin\n", false);
            korvex.Answer(2);
            ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
            EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 3\n"))) << korvex.Log().toStdString();
            EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT @@log_bin")), QStringLiteral("1"));
            EXPECT_TRUE(StartLog().contains(QStringLiteral("server-id=1"))) << StartLog().toStdString();
        }
        Started again(d.platform, d.display, "");
        ASSERT_TRUE(again.WaitFor(QStringLiteral("WINDOW "), 60000)) << again.Log().toStdString() << again.Output().toStdString();
        EXPECT_FALSE(again.Log().contains(QStringLiteral("BOX 1\n"))) << again.Log().toStdString();
        QFile::remove(owners);
    }
}

// The way out the wrong password's box names: the clerk stores the new
// password with the command while the box stands, and [예] connects with it
// and reaches the login (the start reads the settings again for its try).
TEST_F(ProgramStart, AWrongPasswordMendedByTheCommandTheBoxNamesIsTakenByTheRetry)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    Set(kConnMgr, kServerInfo, QStringLiteral("PWD"), QString::fromLatin1(QByteArray("settings-pw").toBase64()));
    QString why;
    for (const char* host : {"localhost", "127.0.0.1"})
        ASSERT_TRUE(ExecServer(QByteArray("ALTER USER 'norhal'@'") + host + "' IDENTIFIED BY 'changed-on-server'", &why))
            << why.toStdString();
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        Set(kConnMgr, kServerInfo, QStringLiteral("PWD"), QString::fromLatin1(QByteArray("settings-pw").toBase64()));
        Started korvex(d.platform, d.display, "y");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 1\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        ASSERT_TRUE(korvex.Box(1).contains(QStringLiteral("korvex --store-db-password"))) << korvex.Box(1).toStdString();
        {
            QProcess store;
            store.setProcessChannelMode(QProcess::MergedChannels);
            store.start(QStringLiteral(KORVEX_PROGRAM_CLERK), {QStringLiteral("--store-db-password")});
            ASSERT_TRUE(store.waitForStarted(10000));
            store.write("changed-on-server\n");
            store.closeWriteChannel();
            ASSERT_TRUE(store.waitForFinished(30000));
            ASSERT_EQ(store.exitCode(), 0) << store.readAll().toStdString();
        }
        korvex.Answer(1);
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 2\n"))) << korvex.Box(2).toStdString();
    }
}
