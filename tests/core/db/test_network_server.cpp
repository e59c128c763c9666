// The private server opened to the firm's other workstations: TLS only, one
// account per workstation with the data rights alone, and every refusal said
// in Korean, never a silent plain connection.
#include "core/db/DatabaseSetup.h"
#include "core/db/PrivateServer.h"
#include "core/db/WorkstationSetup.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/DbSecret.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbSettings.h"
#include "support/ForeignCa.h"
#include "support/OfficeServer.h"
#include "support/OwnServer.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <mysql.h>
#include <functional>
#include <vector>

namespace {
QString setting(const QString& key)
{
    return VbSettings::GetSetting(DatabaseSetup::ConnSettingsApp(), DatabaseSetup::ServerSection(), key);
}

// A connection with the program's class; empty on success, else what the user is told.
QString tryConnect(const cMySQL::TlsSettings& tls, const QString& host, int port, const QString& user, const QString& pw,
                   const QString& db, QString* cipher = nullptr)
{
    cMySQL::SetTls(tls);
    cMySQL m;
    const bool ok = m.real_connect(host, user, pw, db, port, QString(), 0, true);
    cMySQL::SetTls({});
    if (!ok)
        return ErrorReport::LastDescription();
    if (cipher) {
        RecordsetPtr rs = m.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
        *cipher = rs && !rs->Eof() ? rs->Fields(1) : QString();
    }
    return {};
}

struct ServerGuard {
    ~ServerGuard() { PrivateServer::Stop(); }
};
}

TEST(NetworkServer, OnlyTlsWithTheRightCertificateAndAccountIsTaken)
{
    ServerGuard guard;
    // The reports' driver lists of this test.
    const QString odbc = TestEnv::TempRoot() + QStringLiteral("/odbc");
    QDir().mkpath(odbc);
    qputenv("ODBCINI", (odbc + QStringLiteral("/odbc.ini")).toLocal8Bit());
    qputenv("ODBCSYSINI", odbc.toLocal8Bit());
    struct OdbcBack {
        ~OdbcBack()
        {
            qunsetenv("ODBCINI");
            qunsetenv("ODBCSYSINI");
        }
    } odbcBack;
    // First start: the server, the firm's database and this machine's settings.
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    EXPECT_TRUE(PrivateServer::Running());
    EXPECT_TRUE(PrivateServer::IsPrivate());
    EXPECT_EQ(setting(QStringLiteral("DB명")), QStringLiteral("firmdb"));
    EXPECT_EQ(QFile(PrivateServer::Dir()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    // Account statements are kept in the server's log as the server got them.
    OwnServer::AdminValue("SET GLOBAL log_output = 'TABLE', general_log = 1");
    PrivateServer::NetworkOptions o;
    o.workstations = {QStringLiteral("ws1"), QStringLiteral("ws2")};
    o.listen = QStringLiteral("127.0.0.1");
    const PrivateServer::NetworkResult net = PrivateServer::ServeNetwork(o);
    ASSERT_TRUE(net.ok) << net.message.toStdString();
    ASSERT_EQ(net.workstations.size(), 2);
    const PrivateServer::Handover ws = net.workstations[0];
    EXPECT_EQ(ws.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ws.port, PrivateServer::Port());
    // A restart gives the port up for a moment: it lies below the ports
    // outgoing connections get, so no neighbour's client can take it then.
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly))
        EXPECT_LT(ws.port, range.readAll().simplified().split(' ').value(0).toInt());
    EXPECT_EQ(ws.database, QStringLiteral("firmdb"));
    EXPECT_NE(ws.password, net.workstations[1].password);
    EXPECT_TRUE(PrivateServer::HandoverText(ws).contains(ws.password));
    // The restart took the log switch away; the account is made again with it on.
    OwnServer::AdminValue("SET GLOBAL log_output = 'TABLE', general_log = 1");
    QString again;
    ASSERT_TRUE(PrivateServer::AddWorkstationAccount(PrivateServer::SocketPath(), QStringLiteral("firmdb"), QStringLiteral("ws2"),
                                                     &again)
                    .ok);
    OwnServer::AdminValue("SET GLOBAL general_log = 0");
    EXPECT_EQ(OwnServer::AdminValue("SELECT COUNT(*) FROM mysql.general_log WHERE argument LIKE '%" + again.toLatin1() + "%'"),
              QStringLiteral("0"));
    EXPECT_NE(OwnServer::AdminValue("SELECT COUNT(*) FROM mysql.general_log WHERE argument LIKE 'CREATE USER%ws2%'"), QStringLiteral("0"));

    // A second CA that did not sign the server's certificate.
    const QString otherCa = ForeignCaFile();
    ASSERT_FALSE(otherCa.isEmpty());

    // Accounts refused by the server for what the account is, each told so.
    auto account = [&](const char* name, const QByteArray& alter) {
        QString pw;
        EXPECT_TRUE(PrivateServer::AddWorkstationAccount(PrivateServer::SocketPath(), QStringLiteral("firmdb"),
                                                         QString::fromLatin1(name), &pw)
                        .ok);
        if (!alter.isEmpty())
            OwnServer::AdminValue("ALTER USER '" + QByteArray(name) + "'@'%' " + alter);
        return pw;
    };
    const QString lockedPw = account("ws_locked", "ACCOUNT LOCK");
    const QString expiredPw = account("ws_expired", "PASSWORD EXPIRE");
    const QString onePw = account("ws_one", "WITH MAX_USER_CONNECTIONS 1");
    std::unique_ptr<cMySQL> oneHeld;
    const QString blockedPw = account("ws_blocked", {});
    std::vector<MYSQL*> held;
    auto hold = [&](const char* user, const QString& pw, int n) {
        for (int i = 0; i < n; ++i) {
            MYSQL* c = mysql_init(nullptr);
            const QByteArray so = QFile::encodeName(PrivateServer::SocketPath()), u(user), p = pw.toLatin1();
            if (mysql_real_connect(c, "localhost", u.constData(), p.isEmpty() ? nullptr : p.constData(), nullptr, 0, so.constData(), 0))
                held.push_back(c);
            else
                mysql_close(c);
        }
    };
    auto release = [&] {
        for (MYSQL* c : held)
            mysql_close(c);
        held.clear();
    };

    struct Case {
        const char* what;
        cMySQL::TlsSettings tls;
        QString host;
        int port;
        QString user, password;
        QString expected;  // a part of the message; empty: connected over TLS
        std::function<void()> before = {}, after = {};
        QString never = {};  // a part the message must not hold
    };
    const QString right = ws.caFile;
    const QList<Case> cases = {
        {"the workstation's account over TLS", {true, right}, ws.host, ws.port, ws.user, ws.password, {}},
        {"the same account without TLS", {false, {}}, ws.host, ws.port, ws.user, ws.password, QStringLiteral("TLS")},
        {"a certificate of another CA", {true, otherCa}, ws.host, ws.port, ws.user, ws.password,
         QStringLiteral("서버 인증서를 확인할 수 없습니다")},
        {"a wrong password", {true, right}, ws.host, ws.port, ws.user, QStringLiteral("guess"),
         QStringLiteral("계정을 거부했습니다")},
        {"the program's own account from the network", {true, right}, ws.host, ws.port, QStringLiteral("norhal"),
         QStringLiteral("x"), QStringLiteral("계정을 거부했습니다")},
        // The suite's server speaks no TLS.
        {"a server without TLS", {true, right}, QStringLiteral("127.0.0.1"), TestDb::Port(), QStringLiteral("root"), QString(),
         QStringLiteral("TLS) 접속을 지원하지 않습니다")},
        {"a locked account", {true, right}, ws.host, ws.port, QStringLiteral("ws_locked"), lockedPw,
         QStringLiteral("계정은 잠겨 있습니다"), {}, {}, QStringLiteral("TLS")},
        {"a locked account without TLS", {false, {}}, ws.host, ws.port, QStringLiteral("ws_locked"), lockedPw,
         QStringLiteral("계정을 거부했습니다")},
        {"an expired password", {true, right}, ws.host, ws.port, QStringLiteral("ws_expired"), expiredPw,
         QStringLiteral("암호가 만료되었습니다")},
        {"one connection more than the account may have", {true, right}, ws.host, ws.port, QStringLiteral("ws_one"), onePw,
         QStringLiteral("동시에 접속할 수 있는 수를 넘었습니다"),
         [&] {
             cMySQL::SetTls({true, right});
             oneHeld = std::make_unique<cMySQL>();
             EXPECT_TRUE(oneHeld->real_connect(ws.host, QStringLiteral("ws_one"), onePw, ws.database, ws.port, QString(), 0, true));
         },
         [&] { oneHeld.reset(); }},
        {"a server at its connection limit", {true, right}, ws.host, ws.port, ws.user, ws.password,
         QStringLiteral("접속 수가 한도에 이르렀습니다"),
         [&] {
             OwnServer::AdminValue("SET GLOBAL max_connections = 10");
             hold("root", {}, 11);
         },
         [&] {
             release();
             OwnServer::AdminValue("SET GLOBAL max_connections = DEFAULT");
         }},
        {"an account blocked after a wrong password", {true, right}, ws.host, ws.port, QStringLiteral("ws_blocked"), blockedPw,
         QStringLiteral("계정이 차단되었습니다"),
         [&] {
             OwnServer::AdminValue("SET GLOBAL max_password_errors = 1");
             tryConnect({true, right}, ws.host, ws.port, QStringLiteral("ws_blocked"), QStringLiteral("guess"), ws.database);
         },
         [&] {
             OwnServer::AdminValue("SET GLOBAL max_password_errors = DEFAULT");
             OwnServer::AdminValue("FLUSH PRIVILEGES");
         }},
    };
    for (const Case& c : cases) {
        if (c.before)
            c.before();
        QString cipher;
        const QString msg = tryConnect(c.tls, c.host, c.port, c.user, c.password, ws.database, &cipher);
        if (c.after)
            c.after();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(msg.isEmpty()) << c.what << ": " << msg.toStdString();
            EXPECT_FALSE(cipher.isEmpty()) << c.what;
        } else {
            EXPECT_TRUE(msg.contains(c.expected)) << c.what << ": " << msg.toStdString();
        }
        if (!c.never.isEmpty())
            EXPECT_FALSE(msg.contains(c.never)) << c.what << ": " << msg.toStdString();
    }
    // A workstation whose account is locked is set up with nothing written.
    {
        const QString ipBefore = setting(QStringLiteral("IP"));
        const WorkstationSetup::Result locked =
            WorkstationSetup::Connect({ws.host, ws.port, ws.database, QStringLiteral("ws_locked"), lockedPw, right});
        EXPECT_FALSE(locked.ok);
        EXPECT_TRUE(locked.message.contains(QStringLiteral("계정은 잠겨 있습니다"))) << locked.message.toStdString();
        EXPECT_EQ(setting(QStringLiteral("IP")), ipBefore);
    }

    // The account has the data rights and nothing else.
    cMySQL::SetTls({true, right});
    {
        cMySQL m;
        ASSERT_TRUE(m.real_connect(ws.host, ws.user, ws.password, ws.database, ws.port, QString(), 0, true));
        EXPECT_TRUE(m.Execute(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (?, ?)"),
                              {QStringLiteral("99"), QStringLiteral("원격창고")})
                        .Ok());
        EXPECT_TRUE(m.Execute(QStringLiteral("CREATE TEMPORARY TABLE tmp_w (a INT)"), {}).Ok());
        for (const char* denied : {"CREATE TABLE intruder (a INT)", "DROP TABLE storehouse", "ALTER TABLE storehouse ADD x INT",
                                   "SELECT COUNT(*) FROM mysql.user"}) {
            const SqlResult r = m.Execute(QString::fromLatin1(denied), {});
            EXPECT_FALSE(r.Ok()) << denied;
        }
    }
    cMySQL::SetTls({});

    // The workstation's set-up writes nothing when the connection fails ...
    WorkstationSetup::Target t{ws.host, ws.port, ws.database, ws.user, ws.password, otherCa};
    WorkstationSetup::Result w = WorkstationSetup::Connect(t);
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.message.contains(QStringLiteral("서버 인증서"))) << w.message.toStdString();
    EXPECT_EQ(setting(QStringLiteral("IP")), QStringLiteral("localhost"));  // the first start's, untouched
    EXPECT_TRUE(setting(QStringLiteral("TLS")).isEmpty());
    // ... and on success the settings the start-up reads, the password sealed,
    // the reports' driver registered, as on a second machine that has never
    // run the server's set-up, and the files the owner's alone (a second
    // workstation's data root is made with the usual 0755).
    QFile::remove(odbc + QStringLiteral("/.odbcinst.ini"));
    QFile::setPermissions(AppEnv::AppPath(), QFileDevice::Permissions(0x7755));
    t.caFile = right;
    w = WorkstationSetup::Connect(t);
    ASSERT_TRUE(w.ok) << w.message.toStdString();
    TestEnv::Clear();
    // Were it asked, the question's default would end this process as a success.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    modMySQL_Func::IsODBCDriverInstalled();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // The data root, the certificate copy and the settings: the owner's alone.
    const auto ownerOnly = [](const QString& path, bool dir) {
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const QFileDevice::Permissions p = QFile(path).permissions();
        return (p & others) == 0 && (p & QFileDevice::ReadOwner) && (!dir || (p & QFileDevice::ExeOwner));
    };
    EXPECT_TRUE(ownerOnly(AppEnv::AppPath(), true));
    EXPECT_TRUE(ownerOnly(QFileInfo(setting(QStringLiteral("CA"))).path(), true));
    EXPECT_TRUE(ownerOnly(setting(QStringLiteral("CA")), false));
    EXPECT_TRUE(ownerOnly(VbSettings::StoreFile(DatabaseSetup::ConnSettingsApp()), false));
    EXPECT_EQ(setting(QStringLiteral("IP")), ws.host);
    EXPECT_EQ(setting(QStringLiteral("Port")), QString::number(ws.port));
    EXPECT_EQ(setting(QStringLiteral("ID")), ws.user);
    EXPECT_EQ(setting(QStringLiteral("TLS")), QStringLiteral("1"));
    EXPECT_TRUE(setting(QStringLiteral("Socket")).isEmpty());
    EXPECT_TRUE(setting(QStringLiteral("PWD")).isEmpty());
    EXPECT_EQ(DbSecret::Load().value_or(QString()), ws.password);
    EXPECT_FALSE(PrivateServer::IsPrivate());
    QFile store(VbSettings::StoreFile(DatabaseSetup::ConnSettingsApp()));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_FALSE(store.readAll().contains(ws.password.toLatin1()));
    EXPECT_NE(setting(QStringLiteral("CA")), right);  // a copy in the data root
    EXPECT_TRUE(QFile::exists(setting(QStringLiteral("CA"))));
}

// "korvex --connect HOST:PORT" alone: the workstation's settings moved to
// another server of the firm, the account and its sealed password kept;
// nothing written unless the connection there succeeds.
TEST(NetworkServer, AWorkstationMovedToAnotherServerKeepsItsAccount)
{
    ServerGuard guard;
    const WorkstationSetup::Result none = WorkstationSetup::MoveTo(QStringLiteral("127.0.0.1"), 3306);
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.message.contains(QStringLiteral("옮길 서버 접속 설정이 없습니다"))) << none.message.toStdString();
    EXPECT_TRUE(setting(QStringLiteral("IP")).isEmpty());

    const PrivateServer::NetworkResult net = OfficeServer(QStringLiteral("counter1"));
    ASSERT_TRUE(net.ok) << net.message.toStdString();
    const PrivateServer::Handover& h = net.workstations[0];
    ASSERT_TRUE(WorkstationSetup::Connect({h.host, h.port, h.database, h.user, h.password, h.caFile}).ok);
    const QString ca = setting(QStringLiteral("CA"));

    // A server that does not answer, or one whose certificate does not
    // name the address: the settings stay as they were.
    struct Case {
        const char* what;
        QString host;
        int port;
        QString says;
    };
    // The settings as they name a server that has failed.
    const QString app = DatabaseSetup::ConnSettingsApp(), sec = DatabaseSetup::ServerSection();
    VbSettings::SaveSetting(app, sec, QStringLiteral("IP"), QStringLiteral("192.0.2.1"));
    const int closed = h.port == 1 ? 2 : 1;
    // "127.1" reaches this server, under a name its certificate does not hold.
    for (const Case& c : {Case{"no server there", h.host, closed, QStringLiteral("접속할 수 없습니다")},
                          Case{"a name the certificate does not hold", QStringLiteral("127.1"), h.port, QStringLiteral("서버 인증서")}}) {
        const WorkstationSetup::Result r = WorkstationSetup::MoveTo(c.host, c.port);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.message.contains(c.says)) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(setting(QStringLiteral("IP")), QStringLiteral("192.0.2.1")) << c.what;
        EXPECT_EQ(setting(QStringLiteral("Port")), QString::number(h.port)) << c.what;
        EXPECT_TRUE(QFile::exists(ca)) << c.what;
    }
    const WorkstationSetup::Result moved = WorkstationSetup::MoveTo(h.host, h.port);
    ASSERT_TRUE(moved.ok) << moved.message.toStdString();
    EXPECT_EQ(setting(QStringLiteral("IP")), h.host);
    EXPECT_EQ(setting(QStringLiteral("ID")), h.user);
    EXPECT_EQ(setting(QStringLiteral("DB명")), h.database);
    EXPECT_EQ(setting(QStringLiteral("CA")), ca);
    EXPECT_EQ(DbSecret::Load().value_or(QString()), h.password);
}

TEST(NetworkServer, AddressesOfTheConnectCommand)
{
    struct Case { const char* text; bool ok; const char* host; int port; };
    const Case cases[] = {
        {"server", true, "server", 3306},        {"192.168.0.10:3307", true, "192.168.0.10", 3307},
        {"[fe80::1]:3310", true, "fe80::1", 3310}, {"[fe80::1]", true, "fe80::1", 3306},
        {"host:", false, "", 0},                 {"host:99999", false, "", 0},
        {"", false, "", 0},                      {"[fe80::1", false, "", 0},
    };
    for (const Case& c : cases) {
        QString host;
        int port = 0;
        EXPECT_EQ(WorkstationSetup::ParseAddress(QString::fromLatin1(c.text), &host, &port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}
