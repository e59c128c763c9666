// A Galera node left alone by its cluster: of a pair (the third node of the
// script's cluster leaves it in order), the first node is killed, and the
// second, no longer part of the cluster's working part, answers the firm's
// reads and writes with 1047. A clerk's save in the voucher window open on
// it, `korvex --connect` to it and the program's start on it are each told
// what it is, once, in Korean, with what to do; nothing is stored.
#include "GaleraCluster.h"
#include "app/PrivateServerStart.h"
#include "core/db/SchemaSetup.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "vouchers/SlipWindowFixture.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <mysql.h>
#include <pwd.h>
#include <unistd.h>

namespace {
using namespace galera;

// The first column of the first row a statement on the node answers
// ("error: ..." when it fails); dirty: read the node's own rows even when
// it is cut off.
QString nodeValue(const QString& socket, const char* sql, bool dirty = false)
{
    MYSQL* c = mysql_init(nullptr);
    QString v = QStringLiteral("error");
    if (mysql_real_connect(c, nullptr, "root", nullptr, nullptr, 0, socket.toLocal8Bit().constData(), 0) &&
        (!dirty || mysql_query(c, "SET SESSION wsrep_dirty_reads = 1") == 0) && mysql_query(c, sql) == 0) {
        v.clear();
        if (MYSQL_RES* r = mysql_store_result(c)) {
            if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
                v = QString::fromLatin1(row[0]);
            mysql_free_result(r);
        }
    } else {
        v += QStringLiteral(": ") + QString::fromLocal8Bit(mysql_error(c));
    }
    mysql_close(c);
    return v;
}

QString status(const Cluster& cluster, int node, const char* variable)
{
    const QByteArray sql =
        QByteArray("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = '") + variable + '\'';
    return nodeValue(cluster.Socket(node), sql.constData());
}

// Until the node's status variable reads `want` (at most two minutes).
bool waitFor(const Cluster& cluster, int node, const char* variable, const char* want)
{
    const QDeadlineTimer end(120000);
    while (!end.hasExpired()) {
        if (status(cluster, node, variable) == QLatin1String(want))
            return true;
        QThread::msleep(250);
    }
    return false;
}

QStringList boxes()
{
    QStringList out;
    for (const TestEnv::Box& b : TestEnv::Boxes())
        out << b.prompt;
    return out;
}

bool openssl(const QString& dir, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok)
        ADD_FAILURE() << "openssl " << args.join(u' ').toStdString() << ": " << p.readAll().constData();
    return ok;
}

// A CA of the test's own and the node's certificate for 127.0.0.1 signed by
// it, in dir (ca.pem, server.pem, server.key), readable by the user the
// nodes run as.
bool makeTls(const QString& dir)
{
    QDir().mkpath(dir);
    QFile ext(dir + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly) || ext.write("subjectAltName=IP:127.0.0.1\n") < 0)
        return false;
    ext.close();
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    if (!openssl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                          QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                      QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                      QStringLiteral("/CN=Cluster test CA")}) ||
        !openssl(dir, QStringList{QStringLiteral("req")} + ec +
                          QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                      QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}) ||
        !openssl(dir, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                       QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                       QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")}))
        return false;
    // Started by root, the nodes run as mysql (scripts/lib/nodes.sh).
    if (const passwd* pw = ::getuid() == 0 ? ::getpwnam("mysql") : nullptr) {
        QStringList files = QDir(dir).entryList(QDir::Files);
        files << QString();
        for (const QString& f : files)
            if (::chown(QFile::encodeName(dir + u'/' + f).constData(), pw->pw_uid, pw->pw_gid) != 0)
                return false;
    }
    return true;
}

// The node stopped and started again with TLS on the certificates of dir,
// as the script starts it otherwise; true once it has caught up.
bool restartWithTls(const Cluster& cluster, int node, const QString& dir)
{
    QFile pid(cluster.Node(node) + QStringLiteral("/mysqld.pid"));
    if (!pid.open(QIODevice::ReadOnly))
        return false;
    const pid_t was = pid_t(pid.readAll().trimmed().toLong());
    if (!nodeValue(cluster.Socket(node), "SHUTDOWN").isEmpty())
        return false;
    for (int i = 0; i < 600 && ::kill(was, 0) == 0; ++i)
        QThread::msleep(100);
    const QString launch = QStringLiteral("setsid /usr/sbin/mariadbd --defaults-file=\"$0/my.cnf\" --ssl-ca=\"$1/ca.pem\" "
                                          "--ssl-cert=\"$1/server.pem\" --ssl-key=\"$1/server.key\" </dev/null >/dev/null 2>&1 &");
    if (QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), launch, cluster.Node(node), dir}) != 0)
        return false;
    return waitFor(cluster, node, "WSREP_LOCAL_STATE_COMMENT", "Synced");
}

// `korvex --connect` run as an owner runs it on a workstation of its own
// (settings in home), the password typed on its standard input.
struct Ran {
    int code = -1;
    QString out, err;
};
Ran connectCommand(const QStringList& args, const QString& password, const QString& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVEX_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KORVEX_PROGRAM_DIR "/korvex"), QStringList{QStringLiteral("--connect")} + args);
    Ran r;
    if (!p.waitForStarted(30000))
        return r;
    p.write(password.toUtf8() + '\n');
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
}

TEST(GaleraCutOff, ASaveConnectAndTheStartOnANodeCutOffFromItsClusterAreToldSo)
{
    Cluster cluster;
    START_GALERA_CLUSTER(cluster);

    // The fixture firm, made on the first node, and a workstation's account.
    const QString db = QStringLiteral("cutofffirm");
    const QString user = QStringLiteral("ws_cutoff"), password = QStringLiteral("Cut-off 7 nodes!");
    {
        MYSQL* c = mysql_init(nullptr);
        mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
        ASSERT_TRUE(mysql_real_connect(c, nullptr, "root", nullptr, nullptr, 0, cluster.Socket(1).toLocal8Bit().constData(), 0));
        QString err;
        const bool made = SchemaSetup::CreateDatabase(c, db, &err) && mysql_select_db(c, "cutofffirm") == 0 && SchemaSetup::Apply(c, &err);
        mysql_close(c);
        ASSERT_TRUE(made) << err.toStdString();
        cMySQL m;
        ASSERT_TRUE(m.real_connect(QStringLiteral("localhost"), QStringLiteral("root"), QString(), db, 0, cluster.Socket(1), 0, true));
        for (const QString& s : SchemaSetup::SplitStatements(TestFirm::Sql())) {
            if (!s.trimmed().isEmpty())
                ASSERT_TRUE(m.ExecuteText(s).Ok()) << s.toStdString();
        }
        ASSERT_TRUE(m.ExecuteText(QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2' REQUIRE SSL").arg(user, password)).Ok());
        ASSERT_TRUE(m.ExecuteText(QStringLiteral("GRANT ALL ON cutofffirm.* TO '%1'@'127.0.0.1'").arg(user)).Ok());
    }
    // The second node takes TLS, as a firm's server reached over the network does.
    const QString tls = cluster.Node(2) + QStringLiteral("/tls");
    ASSERT_TRUE(makeTls(tls));
    ASSERT_TRUE(restartWithTls(cluster, 2, tls)) << "the second node did not rejoin with TLS";
    ASSERT_EQ(nodeValue(cluster.Socket(2), "SELECT @@have_ssl"), QStringLiteral("YES"));

    // A clerk's voucher window open on the second node, a line of a product stored.
    ASSERT_TRUE(TestFirm::ConnectQueryServices(cluster.Socket(2), db));
    TestFirm::LogIn();
    int pickerShown = 0;
    RegisterWindows(&pickerShown);
    struct Leave {
        ~Leave()
        {
            UnregisterWindows();
            modMySQL_Func::ResetConnections();
            modMySQL_Func::SetConnectOptions(QString(), 0);
            modMain::ResetLoginState();
        }
    } leave;
    FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    TypeIntoFocus(QStringLiteral("P00001"));
    fpSpread* sp = f->spList();
    const int row = sp->ActiveRow();
    ASSERT_EQ(sp->ActiveCol(), SlipCol::Qnt);
    const QString code = sp->GetText(COL_SALENO, row);
    ASSERT_FALSE(code.isEmpty()) << "the line is stored as its product is picked";
    auto stored = [&](const char* sql) { return nodeValue(cluster.Socket(2), sql, true); };
    const QString before = stored("SELECT CONCAT(COUNT(*), ' ', SUM(qnt)) FROM cutofffirm.sale");
    ASSERT_EQ(before.toStdString(), "1 1");

    // The third node leaves in order, the first is killed: the second is alone.
    ASSERT_EQ(nodeValue(cluster.Socket(3), "SHUTDOWN"), QString());
    QFile pid(cluster.Node(1) + QStringLiteral("/mysqld.pid"));
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    ASSERT_EQ(::kill(pid_t(pid.readAll().trimmed().toLong()), SIGKILL), 0);
    ASSERT_TRUE(waitFor(cluster, 2, "WSREP_CLUSTER_STATUS", "non-Primary")) << status(cluster, 2, "WSREP_CLUSTER_STATUS").toStdString();

    // Its quantity typed, then a line of another product: each save meets
    // the cut-off node and is told once; nothing is stored.
    auto toldOnce = [](const char* what) {
        const QStringList told = boxes();
        ASSERT_EQ(told.size(), 1) << what << ":\n" << told.join(QStringLiteral("\n----\n")).toStdString();
        EXPECT_TRUE(told[0].contains(cMySQL::ClusterCutOffText())) << told[0].toStdString();
        EXPECT_FALSE(told[0].contains(QStringLiteral("Error"))) << told[0].toStdString();
    };
    TestEnv::Clear();
    TypeIntoFocus(QStringLiteral("3"));
    QTest::qWait(100);
    toldOnce("the quantity");
    EXPECT_EQ(stored("SELECT CONCAT(COUNT(*), ' ', SUM(qnt)) FROM cutofffirm.sale").toStdString(), before.toStdString());
    EXPECT_EQ(sp->GetText(COL_SALENO, row), code);
    GoToCell(sp, SlipCol::PName, sp->MaxRows());
    TestEnv::Clear();
    TypeIntoFocus(QStringLiteral("P00002"));
    QTest::qWait(100);
    toldOnce("the new line");
    EXPECT_EQ(stored("SELECT CONCAT(COUNT(*), ' ', SUM(qnt)) FROM cutofffirm.sale").toStdString(), before.toStdString());
    for (int r = 1; r <= sp->MaxRows(); ++r)
        EXPECT_TRUE(r == row || sp->GetText(COL_SALENO, r).isEmpty()) << "row " << r << " is shown as stored";
    UnregisterWindows();
    modMySQL_Func::ResetConnections();

    // `korvex --connect` to it: refused in those words, nothing set up.
    QFile port(cluster.Node(2) + QStringLiteral("/mysql.port"));
    ASSERT_TRUE(port.open(QIODevice::ReadOnly));
    const QString ws = TestEnv::TempRoot() + QStringLiteral("/cutoff-ws");
    const Ran c = connectCommand({QStringLiteral("127.0.0.1:") + QString::fromLatin1(port.readAll().trimmed()), QStringLiteral("--database"),
                                  db, QStringLiteral("--user"), user, QStringLiteral("--ca"), tls + QStringLiteral("/ca.pem")},
                                 password, ws);
    EXPECT_EQ(c.code, 1) << c.out.toStdString() << c.err.toStdString();
    EXPECT_TRUE(c.err.contains(cMySQL::ClusterCutOffText())) << c.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ws + QStringLiteral("/data/tls/server-ca.pem"))) << "no certificate kept for the settings";
    QFile wsLog(ws + QStringLiteral("/data/start.log"));
    ASSERT_TRUE(wsLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(wsLog.readAll().contains("1047")) << "the server's words in start.log";

    // The program's start on that node: told so, the server's words in start.log.
    modMySQL_Func::SetConnectOptions(cluster.Socket(2), 0);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    EXPECT_FALSE(PrivateServerStart::ConnectAtStart(QStringLiteral("localhost"), QStringLiteral("root"), QString(), db));
    const QStringList told = boxes();
    ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_TRUE(told[0].contains(cMySQL::ClusterCutOffText())) << told[0].toStdString();
    EXPECT_FALSE(told[0].contains(QStringLiteral("구조를 읽지 못했습니다"))) << told[0].toStdString();
    QFile log(PrivateServerStart::LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("1047")) << "the server's words in start.log";
}
