// The owner's own settings of the private server: a file of conf.d/ is in
// effect at every start; a setting there that the program needs as it is
// (socket, port, data folder, character set ...) is refused in Korean,
// naming the file and the line, the server not started on it; one the
// server does not take is told in Korean, its words in start.log; a hand edit
// of server.cnf (written anew at every start) is kept aside and told.
#include "core/db/PrivateServer.h"
#include "core/db/cMySQL.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "support/FileText.h"
#include "support/OfficeServer.h"
#include "support/OwnServer.h"
#include "support/TestEnv.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
QString confd() { return PrivateServer::Dir() + QStringLiteral("/conf.d"); }
QString cnf() { return PrivateServer::Dir() + QStringLiteral("/server.cnf"); }

using FileText::read;
using FileText::write;

QStringList keptFiles()
{
    return QDir(PrivateServer::Dir()).entryList({QStringLiteral("server.cnf.*.kept")}, QDir::Files);
}
}

// The README's primary settings in conf.d/replication.cnf, as an owner
// writes them (underscores, loose-, a trailing comment, the program's own
// character set repeated, another program's group): in effect after the
// restart and after the next one, the file as the owner left it.
TEST(PrivateServerSettings, AnOwnersFileInConfDIsInEffectAtEveryStart)
{
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    const QByteArray text = "# the primary\n"
                            "[mysqld]\n"
                            "server_id = 7   # its own\n"
                            "log-bin\n"
                            "binlog_format = ROW\n"
                            "loose-max-connections=77\n"
                            "character-set-server = EUCKR\n"
                            "[client]\n"
                            "port = 3306\n"
                            "socket = /tmp/another.sock\n";
    write(confd() + QStringLiteral("/replication.cnf"), text);
    EXPECT_TRUE(read(cnf()).startsWith("# 이 파일은 벼루솔이 시작할 때마다 새로 씁니다. 서버에 줄 설정은 conf.d/ 폴더에"))
        << read(cnf()).toStdString();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(server.Stop());
        ASSERT_TRUE(server.Start()) << server.Why().toStdString();
        EXPECT_EQ(server.Value("SELECT @@max_connections"), QStringLiteral("77"));
        EXPECT_EQ(server.Value("SELECT @@server_id"), QStringLiteral("7"));
        EXPECT_EQ(server.Value("SELECT @@log_bin"), QStringLiteral("1"));
        EXPECT_EQ(server.Value("SELECT @@port"), QString::number(PrivateServer::Port()));
        EXPECT_EQ(read(confd() + QStringLiteral("/replication.cnf")), text);
    }
    EXPECT_TRUE(keptFiles().isEmpty()) << keptFiles().join(u' ').toStdString();
}

// Each setting the program needs, in every form the server reads it, is
// refused at the start naming the file and the line; the running server is
// left as it was, a stopped one is not started on it; without the line the
// start goes on.
TEST(PrivateServerSettings, ASettingTheProgramNeedsIsRefusedNamingTheFileAndTheLine)
{
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    const QString elsewhere = TestEnv::TempRoot() + QStringLiteral("/elsewhere.cnf");
    struct Case {
        const char* file;
        QByteArray text;
        QString refusedFile;
        int line;
        const char* words;
    };
    const QString owners = confd() + QStringLiteral("/replication.cnf");
    // Elsewhere, but inside the test's folder: a server started on them by mistake harms nothing.
    const QByteArray other = QFile::encodeName(TestEnv::TempRoot()) + "/other";
    const Case cases[] = {
        {"replication.cnf", "[mysqld]\nlog-bin\nport = 3306\n", owners, 3, "포트"},
        {"replication.cnf", "[mariadb]\nloose_socket=" + other + ".sock\n", owners, 2, "소켓"},
        {"replication.cnf", "# moved\n[server]\n\ndatadir=\"" + other + "\"\n", owners, 4, "데이터 폴더"},
        {"replication.cnf", "[MariaDBD]\ncharacter_set_server = utf8mb4 # for emoji\n", owners, 2, "문자 집합"},
        {"replication.cnf", "[mysqld-10.11]\nloose-collation-server=utf8mb4_bin\n", owners, 2, "정렬 규칙"},
        {"replication.cnf", "[mysqld]\ndatad=" + other + "\n", owners, 2, "데이터 폴더"},
        {"zz-mine.cnf", "[galera]\npid-file=" + other + ".pid\n", confd() + QStringLiteral("/zz-mine.cnf"), 2, "프로세스 번호 파일"},
        {"replication.cnf", "[mysqld]\nlog-bin\n!include " + QFile::encodeName(elsewhere) + "\n", elsewhere, 4, "서버 기록 파일"},
        // What keeps a told save through a power cut, lowered.
        {"replication.cnf", "[mysqld]\nlog-bin\ninnodb_flush_log_at_trx_commit = 2\n", owners, 3, "저장할 때마다 디스크에 기록"},
        {"replication.cnf", "[mariadbd]\nlog-bin\nsync_binlog=0 # faster\n", owners, 3, "바이너리 로그를 저장할 때마다"},
        {"replication.cnf", "[mariadbd]\nloose-sync-binlog=100\n", owners, 2, "바이너리 로그를 저장할 때마다"},
        {"replication.cnf", "[mysqld]\nskip-innodb-doublewrite\n", owners, 2, "이중 쓰기"},
        {"replication.cnf", "[mysqld]\ninnodb_doublewrite=OFF\n", owners, 2, "이중 쓰기"},
    };
    write(elsewhere, "[client]\nport=1\n[mysqld]\nlog_error = " + other + ".log\n");
    // While the server runs: told, the server left running.
    write(owners, cases[0].text);
    PrivateServer::Result r = PrivateServer::Start();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(owners + QStringLiteral(" 의 3번째 줄"))) << r.message.toStdString();
    EXPECT_TRUE(PrivateServer::Running());
    ASSERT_TRUE(server.Stop());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        write(confd() + u'/' + QLatin1String(c.file), c.text);
        r = PrivateServer::Start();
        EXPECT_FALSE(r.ok);
        for (const QString& part : {c.refusedFile + QStringLiteral(" 의 %1번째 줄").arg(c.line), QString::fromUtf8(c.words),
                                    QStringLiteral("서버를 시작하지 않습니다"), QStringLiteral("그 줄을 지운 뒤 다시 시도해 주세요")})
            EXPECT_TRUE(r.message.contains(part)) << part.toStdString() << " in " << r.message.toStdString();
        EXPECT_FALSE(PrivateServer::Running());
        QFile::remove(confd() + u'/' + QLatin1String(c.file));
    }
    // A setting the server does not take: told in Korean with where to
    // look, the server's own words in the start's log, not in the text.
    write(owners, "[mysqld]\nno_such_setting = 1\n");
    // Its line stamped by the program's clock.
    Clock::SetFixed(QDateTime(QDate(2031, 4, 5), QTime(6, 7, 8)));
    r = PrivateServer::Start();
    Clock::ClearFixed();
    EXPECT_FALSE(r.ok);
    for (const QString& part : {QStringLiteral("데이터베이스 서버가 시작되지 않았습니다"), confd(), cMySQL::ConnectLogPath()})
        EXPECT_TRUE(r.message.contains(part)) << part.toStdString() << " in " << r.message.toStdString();
    EXPECT_FALSE(r.message.contains(QStringLiteral("no_such_setting"), Qt::CaseInsensitive)) << r.message.toStdString();
    EXPECT_TRUE(read(cMySQL::ConnectLogPath()).contains("unknown variable 'no_such_setting=1'")) << read(cMySQL::ConnectLogPath()).toStdString();
    EXPECT_TRUE(read(cMySQL::ConnectLogPath()).startsWith("2031-04-05T06:07:08 ")) << read(cMySQL::ConnectLogPath()).toStdString();
    EXPECT_FALSE(PrivateServer::Running());
    // The program's own values repeated, and the network set-up's file, pass.
    write(owners, "[mysqld]\nport=" + QByteArray::number(PrivateServer::Port()) + "\nsocket=" +
                      QFile::encodeName(PrivateServer::SocketPath()) + "\ncollation_server=EUCKR_KOREAN_CI\n"
                      "innodb_flush_log_at_trx_commit=3\nsync_binlog = 1\nenable-innodb-doublewrite\n");
    write(confd() + QStringLiteral("/network.cnf"), "[mariadbd]\nbind-address=127.0.0.1\n");
    r = PrivateServer::Start();
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(PrivateServer::Running());
}

// server.cnf edited by hand: at the next start the file as found is kept
// whole beside it (not in conf.d/, which the server would read), the start
// says where and where settings go, and server.cnf is the program's again;
// the start after says nothing. The program's own earlier writing (another
// release's first line, another data root) is not taken for an edit.
TEST(PrivateServerSettings, AHandEditOfServerCnfIsKeptAsideAndToldOnce)
{
    // The kept file is named by the program's clock.
    Clock::SetFixed(QDateTime(QDate(2031, 4, 5), QTime(6, 7, 8)));
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    const QByteArray ours = read(cnf());
    ASSERT_TRUE(server.Stop());
    QByteArray edited = ours;
    edited.replace("innodb-buffer-pool-size=128M", "innodb-buffer-pool-size=256M");
    edited += "max_connections=55\n";
    write(cnf(), edited);
    PrivateServer::Result r = PrivateServer::Start();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(keptFiles(), QStringList{QStringLiteral("server.cnf.20310405060708.kept")});
    const QString kept = PrivateServer::Dir() + u'/' + keptFiles().value(0);
    EXPECT_EQ(read(kept), edited);
    EXPECT_EQ(read(cnf()), ours);
    EXPECT_TRUE(QDir(confd()).entryList(QDir::Files).isEmpty());
    for (const QString& part : {cnf(), kept, confd() + QStringLiteral("/replication.cnf"), QStringLiteral("max_connections=55"),
                                QStringLiteral("innodb-buffer-pool-size=256M"), QStringLiteral("새로 쓰므로")})
        EXPECT_TRUE(r.settingsKept.contains(part)) << part.toStdString() << " in " << r.settingsKept.toStdString();
    EXPECT_FALSE(r.settingsKept.contains(QStringLiteral("skip-name-resolve"))) << r.settingsKept.toStdString();
    EXPECT_NE(server.Value("SELECT @@max_connections"), QStringLiteral("55"));

    r = PrivateServer::Start();
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.settingsKept.isEmpty()) << r.settingsKept.toStdString();

    // The previous release's file: its first line alone differs.
    QByteArray former = ours;
    former.replace(0, ours.indexOf("[mariadbd]"), "# Made by Korvex; the network set-up writes conf.d/network.cnf.\n");
    write(cnf(), former);
    QFile::remove(cnf() + QStringLiteral(".sha256"));
    r = PrivateServer::Start();
    EXPECT_TRUE(r.settingsKept.isEmpty()) << r.settingsKept.toStdString();
    // What it wrote for a data root since moved.
    QByteArray moved = ours;
    moved.replace(QFile::encodeName(PrivateServer::Dir()), "/home/before/korvex/mysql");
    write(cnf(), moved);
    write(cnf() + QStringLiteral(".sha256"), QCryptographicHash::hash(moved, QCryptographicHash::Sha256).toHex() + '\n');
    r = PrivateServer::Start();
    EXPECT_TRUE(r.settingsKept.isEmpty()) << r.settingsKept.toStdString();
    EXPECT_EQ(keptFiles().size(), 1);
    EXPECT_EQ(read(cnf()), ours);

    // server.cnf made a link to a file of the owner's: that file is left as
    // it was, the link replaced by the program's own file.
    const QString mine = TestEnv::TempRoot() + QStringLiteral("/mine.cnf");
    const QByteArray owners = ours + "max_connections=57\n";
    write(mine, owners);
    ASSERT_TRUE(QFile::remove(cnf()));
    ASSERT_TRUE(QFile::link(mine, cnf()));
    r = PrivateServer::Start();
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.settingsKept.contains(QStringLiteral("max_connections=57"))) << r.settingsKept.toStdString();
    EXPECT_EQ(read(mine), owners);
    EXPECT_FALSE(QFileInfo(cnf()).isSymLink());
    EXPECT_EQ(read(cnf()), ours);
    EXPECT_EQ(keptFiles(), (QStringList{QStringLiteral("server.cnf.20310405060708-2.kept"), QStringLiteral("server.cnf.20310405060708.kept")}));
}

// An owner's file, or the rest of one, that the server would pass over
// with at most a warning nobody sees (its settings then not in effect, the
// "primary" without its binary log): refused at the start naming the file
// (and the line), the server not started; a forbidden setting cannot hide
// behind a line longer than the server reads at once. The odd forms the
// server does read are in effect.
TEST(PrivateServerSettings, AFileTheServerWouldPassOverIsRefusedNamingIt)
{
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    ASSERT_TRUE(server.Stop());
    const QString file = confd() + QStringLiteral("/replication.cnf");
    const QString missing = TestEnv::TempRoot() + QStringLiteral("/not-there.cnf");
    const QByteArray other = QFile::encodeName(TestEnv::TempRoot()) + "/other.sock";
    struct Case {
        const char* what;
        QByteArray text;  // empty: a link to a file that is not there
        bool worldWritable;
        int line;  // 0: the whole file
        const char* words;
    };
    const Case cases[] = {
        {"a BOM", "\xEF\xBB\xBF[mysqld]\nlog-bin\n", false, 0, "BOM"},
        {"no group", "# the primary\nserver_id=1\nlog-bin\n", false, 2, "그룹 줄보다 앞에"},
        {"world-writable", "[mysqld]\nlog-bin\n", true, 0, "chmod go-w "},
        {"a link to nothing", "", false, 0, "읽을 수 없는 파일"},
        {"an !include of a missing file", "[mysqld]\nlog-bin\n!include " + QFile::encodeName(missing) + "\n", false, 3,
         "읽게 하는 파일이 없습니다"},
        {"an !includedir of a missing folder", "[mysqld]\n!includedir " + QFile::encodeName(missing) + "\nlog-bin\n", false, 2,
         "읽게 하는 폴더가 없어"},
        {"an unclosed group", "[mysqld\nlog-bin\n", false, 1, "닫히지 않은 그룹 줄"},
        {"an !include without its file", "[mysqld]\n!include  \r\nlog-bin\n", false, 2, "빠져"},
        {"a socket behind a long line", "[mysqld]\n#" + QByteArray(4093, 'x') + "socket=" + other + "\n", false, 2, "(소켓)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text.isEmpty()) {
            ASSERT_TRUE(QFile::link(missing, file));
        } else {
            write(file, c.text);
            if (c.worldWritable)
                QFile::setPermissions(file, QFile(file).permissions() | QFileDevice::WriteOther | QFileDevice::ReadOther);
        }
        const PrivateServer::Result r = PrivateServer::Start();
        EXPECT_FALSE(r.ok);
        const QString where = c.line ? file + QStringLiteral(" 의 %1번째 줄").arg(c.line) : file + u':';
        for (const QString& part : {where, QString::fromUtf8(c.words), QStringLiteral("서버를 시작하지 않습니다")})
            EXPECT_TRUE(r.message.contains(part)) << part.toStdString() << " in " << r.message.toStdString();
        EXPECT_FALSE(PrivateServer::Running());
        ASSERT_TRUE(QFile::remove(file));
    }

    // Line ends of another system, a link to a file elsewhere, comments
    // before the group, a folder of the name: read as the server reads them.
    write(file, "[mysqld]\r\nmax_connections = 62\r\n");
    const QString elsewhere = TestEnv::TempRoot() + QStringLiteral("/linked.cnf");
    write(elsewhere, "[mariadbd]\nmax_user_connections=9\n");
    ASSERT_TRUE(QFile::link(elsewhere, confd() + QStringLiteral("/linked.cnf")));
    write(confd() + QStringLiteral("/commented.cnf"), "# mine\n; also mine\n\n[mysqld]\nwait_timeout=999\n");
    ASSERT_TRUE(QDir().mkpath(confd() + QStringLiteral("/folder.cnf")));
    ASSERT_TRUE(server.Start()) << server.Why().toStdString();
    EXPECT_EQ(server.Value("SELECT @@max_connections"), QStringLiteral("62"));
    EXPECT_EQ(server.Value("SELECT @@max_user_connections"), QStringLiteral("9"));
    EXPECT_EQ(server.Value("SELECT @@wait_timeout"), QStringLiteral("999"));
}

// The data root moved after --serve-network: network.cnf named the
// certificates it made by the old path, gone now, and the server would not
// start. They are found in the moved folder; the owner's settings and TLS
// are in effect, at the next start too, nothing taken for an edit.
TEST(PrivateServerSettings, TheNetworkSetUpsCertificatesAreFoundWhereTheDataRootMoved)
{
    struct Back {
        ~Back() { PrivateServer::Stop(); }
    } back;
    const PrivateServer::NetworkResult net = OfficeServer(QStringLiteral("counter1"));
    ASSERT_TRUE(net.ok) << net.message.toStdString();
    write(confd() + QStringLiteral("/replication.cnf"), "[mariadbd]\nmax_connections=63\n");
    ASSERT_TRUE(PrivateServer::Stop().ok);
    const QString before = AppEnv::AppPath(), after = before + QStringLiteral("-moved");
    ASSERT_TRUE(QDir().rename(before, after));
    qputenv("KORVEX_HOME", QFile::encodeName(after));
    AppEnv::Reset();
    ASSERT_EQ(PrivateServer::Dir(), after + QStringLiteral("/mysql"));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const PrivateServer::Result r = PrivateServer::Start();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.settingsKept.isEmpty()) << r.settingsKept.toStdString();
        EXPECT_EQ(OwnServer::AdminValue("SELECT @@have_ssl"), QStringLiteral("YES"));
        EXPECT_EQ(OwnServer::AdminValue("SELECT @@require_secure_transport"), QStringLiteral("1"));
        EXPECT_EQ(OwnServer::AdminValue("SELECT @@max_connections"), QStringLiteral("63"));
        EXPECT_EQ(OwnServer::AdminValue("SELECT @@ssl_cert"), after + QStringLiteral("/mysql/tls/server.pem"));
        EXPECT_FALSE(read(confd() + QStringLiteral("/network.cnf")).contains(QFile::encodeName(before + u'/')))
            << read(confd() + QStringLiteral("/network.cnf")).toStdString();
        if (start == 1) {
            ASSERT_TRUE(PrivateServer::Stop().ok);
        }
    }
}

// --serve-network again on a network.cnf the server cannot start on (its
// certificates gone), the firm's certificate named from the shell's folder:
// the set-up is not stopped by the file it writes anew, and the server finds
// the files wherever it runs from. Certificates that do not fit leave the
// server running as it was, network.cnf unchanged, said in Korean.
TEST(PrivateServerSettings, TheNetworkSetUpIsNotStoppedByItsOwnFormerFile)
{
    struct Back {
        QString dir = QDir::currentPath();
        ~Back()
        {
            QDir::setCurrent(dir);
            PrivateServer::Stop();
        }
    } back;
    ASSERT_TRUE(OfficeServer(QStringLiteral("counter1")).ok);
    const QString firm = TestEnv::TempRoot() + QStringLiteral("/firm"), tls = PrivateServer::Dir() + QStringLiteral("/tls");
    ASSERT_TRUE(QDir().mkpath(firm));
    for (const char* name : {"server.pem", "server.key", "ca.pem", "ca.key"})
        ASSERT_TRUE(QFile::copy(tls + u'/' + QLatin1String(name), firm + u'/' + QLatin1String(name)));
    ASSERT_TRUE(PrivateServer::Stop().ok);
    ASSERT_TRUE(QDir(tls).removeRecursively());
    ASSERT_FALSE(PrivateServer::Start().ok);

    ASSERT_TRUE(QDir::setCurrent(TestEnv::TempRoot()));
    PrivateServer::NetworkOptions o;
    o.workstations = {QStringLiteral("counter1")};
    o.listen = QStringLiteral("127.0.0.1");
    o.certFile = QStringLiteral("firm/server.pem");
    o.keyFile = QStringLiteral("firm/server.key");
    o.caFile = QStringLiteral("firm/ca.pem");
    PrivateServer::NetworkResult net = PrivateServer::ServeNetwork(o);
    ASSERT_TRUE(net.ok) << net.message.toStdString();
    EXPECT_EQ(net.workstations.value(0).caFile, firm + QStringLiteral("/ca.pem"));
    EXPECT_EQ(OwnServer::AdminValue("SELECT @@have_ssl"), QStringLiteral("YES"));
    EXPECT_EQ(OwnServer::AdminValue("SELECT @@ssl_key"), firm + QStringLiteral("/server.key"));
    const QByteArray working = read(confd() + QStringLiteral("/network.cnf"));

    o.keyFile = QStringLiteral("firm/ca.key");
    net = PrivateServer::ServeNetwork(o);
    EXPECT_FALSE(net.ok);
    for (const QString& part : {QStringLiteral("되돌렸습니다"), QStringLiteral("--key"), cMySQL::ConnectLogPath()})
        EXPECT_TRUE(net.message.contains(part)) << part.toStdString() << " in " << net.message.toStdString();
    EXPECT_EQ(read(confd() + QStringLiteral("/network.cnf")), working);
    EXPECT_TRUE(PrivateServer::Running());
    EXPECT_EQ(OwnServer::AdminValue("SELECT @@have_ssl"), QStringLiteral("YES"));
}

// A data folder the install could not make is told with the server's own
// error, not only the install's closing advice that fills its last lines.
TEST(PrivateServerSettings, AFailedInstallIsToldWithTheServersError)
{
    TestEnv::ResetFolders();
    const QString bin = TestEnv::TempRoot() + QStringLiteral("/failing-install");
    QDir().mkpath(bin);
    QString advice;
    for (int i = 0; i < 16; ++i)
        advice += QStringLiteral("echo 'advice line %1'\n").arg(i);
    write(bin + QStringLiteral("/mariadb-install-db"),
          ("#!/bin/sh\necho 'Installing MariaDB/MySQL system tables ...'\n"
           "echo '2026-12-31 [ERROR] InnoDB: Could not set the file size: No space left on device' >&2\n" +
           advice + "exit 1\n")
              .toUtf8());
    QFile::setPermissions(bin + QStringLiteral("/mariadb-install-db"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);
    const PrivateServer::Result r = PrivateServer::Start();
    qputenv("PATH", path);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("No space left on device"))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("advice line 15"))) << r.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(PrivateServer::Dir() + QStringLiteral("/data")));
}
