// A Galera node left alone by its cluster: of a pair (the third node of the
// script's cluster leaves it in order), the first node is killed, and the
// second, no longer part of the cluster's working part, answers the firm's
// reads and writes with 1047. The program's start on it is told what it is,
// in Korean, with what to do.
#include "GaleraCluster.h"
#include "app/PrivateServerStart.h"
#include "core/db/SchemaSetup.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "support/FirmFixture.h"
#include "support/TestEnv.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <mysql.h>

namespace {
using namespace galera;

QString nodeValue(const QString& socket, const char* sql)
{
    MYSQL* c = mysql_init(nullptr);
    QString v = QStringLiteral("error");
    if (mysql_real_connect(c, nullptr, "root", nullptr, nullptr, 0, socket.toLocal8Bit().constData(), 0) && mysql_query(c, sql) == 0) {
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

QStringList boxes()
{
    QStringList out;
    for (const TestEnv::Box& b : TestEnv::Boxes())
        out << b.prompt;
    return out;
}
}

TEST(GaleraCutOff, TheStartOnANodeCutOffFromItsClusterSaysSo)
{
    if (!QFileInfo::exists(QString::fromLatin1(kProvider))) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "galera-4 is not installed";
        GTEST_SKIP() << "galera-4 is not installed";
    }
    Cluster cluster;
    QByteArray out;
    const int started = cluster.run("start", &out);
    if (started == 77 && !qEnvironmentVariableIsSet("CI"))
        GTEST_SKIP() << out.constData();
    ASSERT_EQ(started, 0) << out.constData();

    // The fixture firm, made on the first node.
    const QString db = QStringLiteral("cutofffirm");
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
    }

    // The third node leaves in order, the first is killed: the second is alone.
    ASSERT_EQ(nodeValue(cluster.Socket(3), "SHUTDOWN"), QString());
    QFile pid(cluster.Node(1) + QStringLiteral("/mysqld.pid"));
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    ASSERT_EQ(::kill(pid_t(pid.readAll().trimmed().toLong()), SIGKILL), 0);
    const QDeadlineTimer cut(120000);
    QString status;
    while (!cut.hasExpired() &&
           (status = nodeValue(cluster.Socket(2), "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                                  "WHERE VARIABLE_NAME = 'WSREP_CLUSTER_STATUS'")) != QLatin1String("non-Primary"))
        QThread::msleep(250);
    ASSERT_EQ(status, QStringLiteral("non-Primary"));

    // The program's start on that node: told so, the server's words in start.log.
    modMySQL_Func::ResetConnections();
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
    modMySQL_Func::SetConnectOptions(QString(), 0);
}
