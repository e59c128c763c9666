// A workstation that connects to a Galera node saves from what the cluster
// has committed, also when the node has not yet applied the last writes
// of another node (as after a node failed: its last writes arrive once the
// cluster has given it up). Here the node is held back by a global read
// lock, which stops it applying until it is released.
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <mysql.h>
#include <thread>
#include <unistd.h>

#include "GaleraCluster.h"

namespace {
using namespace galera;
MYSQL* rawConnect(const QString& socket)
{
    MYSQL* c = mysql_init(nullptr);
    if (!mysql_real_connect(c, nullptr, "root", nullptr, nullptr, 0, socket.toLocal8Bit().constData(), 0)) {
        ADD_FAILURE() << socket.toStdString() << ": " << mysql_error(c);
        mysql_close(c);
        return nullptr;
    }
    return c;
}

bool exec(MYSQL* c, const char* sql)
{
    if (mysql_query(c, sql) == 0) {
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
        return true;
    }
    ADD_FAILURE() << sql << ": " << mysql_error(c);
    return false;
}

QString value(MYSQL* c, const char* sql)
{
    QString v;
    if (mysql_query(c, sql) != 0)
        return QStringLiteral("error: ") + QString::fromLocal8Bit(mysql_error(c));
    if (MYSQL_RES* r = mysql_store_result(c)) {
        if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
            v = QString::fromLatin1(row[0]);
        mysql_free_result(r);
    }
    return v;
}

// Statements the node refused for a conflict with another node's writes.
long long refusals(MYSQL* c)
{
    return value(c, "SELECT SUM(VARIABLE_VALUE) FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME IN "
                    "('WSREP_LOCAL_CERT_FAILURES', 'WSREP_LOCAL_BF_ABORTS')")
        .toLongLong();
}
}

TEST(GaleraReplication, ASaveRightAfterConnectingStandsOnTheClustersLastWrite)
{
    Cluster cluster;
    START_GALERA_CLUSTER(cluster);

    MYSQL* one = rawConnect(cluster.Socket(1));
    MYSQL* two = rawConnect(cluster.Socket(2));
    MYSQL* lock = rawConnect(cluster.Socket(2));
    ASSERT_TRUE(one && two && lock);
    ASSERT_TRUE(exec(one, "CREATE DATABASE galeratest") &&
                exec(one, "CREATE TABLE galeratest.stock (id INT PRIMARY KEY, qnt INT NOT NULL) ENGINE=InnoDB") &&
                exec(one, "INSERT INTO galeratest.stock VALUES (1, 0)"));
    ASSERT_EQ(value(two, "SET STATEMENT wsrep_sync_wait = 1 FOR SELECT qnt FROM galeratest.stock WHERE id = 1"),
              QStringLiteral("0"));
    const long long before = refusals(two);

    // Node 2 stops applying; node 1 commits a change it has not applied yet.
    ASSERT_TRUE(exec(lock, "FLUSH TABLES WITH READ LOCK"));
    ASSERT_TRUE(exec(one, "UPDATE galeratest.stock SET qnt = 5 WHERE id = 1"));
    ASSERT_EQ(value(two, "SELECT qnt FROM galeratest.stock WHERE id = 1"), QStringLiteral("0"));
    std::thread release([lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        mysql_query(lock, "UNLOCK TABLES");
    });

    // The workstation connects to node 2 and saves from what it reads.
    cMySQL ws;
    const bool connected = ws.real_connect(QStringLiteral("localhost"), QStringLiteral("root"), QString(),
                                           QStringLiteral("galeratest"), 0, cluster.Socket(2), 0, true);
    int tries = 0;
    QString firstRead;
    const SqlResult saved = connected ? SqlTransaction::RunQuiet(
                                            [&](SqlTransaction& tx) {
                                                const QString qnt =
                                                    tx.Query(QStringLiteral("SELECT qnt FROM stock WHERE id = 1")).Value();
                                                if (++tries == 1) {
                                                    firstRead = qnt;
                                                    // Node 2 applies node 1's change meanwhile.
                                                    if (release.joinable())
                                                        release.join();
                                                    value(two, "SET STATEMENT wsrep_sync_wait = 1 FOR SELECT 1");
                                                }
                                                return tx.Execute(QStringLiteral("UPDATE stock SET qnt = ? WHERE id = 1"),
                                                                  {qnt.toInt() + 1})
                                                    .Ok();
                                            },
                                            3, &ws)
                                      : SqlResult();
    if (release.joinable())
        release.join();
    EXPECT_TRUE(connected);
    EXPECT_TRUE(saved.Ok()) << saved.ErrorText().toStdString();
    EXPECT_EQ(firstRead, QStringLiteral("5")) << "the first read stood on rows the cluster had replaced";
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(refusals(two) - before, 0) << "node 2 refused the save (a conflict with node 1's write)";
    EXPECT_EQ(value(one, "SET STATEMENT wsrep_sync_wait = 1 FOR SELECT qnt FROM galeratest.stock WHERE id = 1"),
              QStringLiteral("6"));
    mysql_close(lock);
    mysql_close(two);
    mysql_close(one);
}

// A node's ports (its server's, the group's and the two state transfers')
// lie below the range the system gives outgoing connections their ports
// from: while a node is down, or before it listens for a transfer as it
// joins, no other connection can hold one of them (a rejoin then failed to
// prepare its transfer and the node aborted).
TEST(GaleraNodes, EveryPortOfANodeLiesBelowTheOutgoingConnectionsRange)
{
    Cluster cluster;
    START_GALERA_CLUSTER(cluster);
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    ASSERT_TRUE(range.open(QIODevice::ReadOnly));
    const int low = QString::fromLatin1(range.readAll()).split(QRegularExpression(QStringLiteral("\\s+"))).value(0).toInt();
    ASSERT_GT(low, 11024);
    for (int n = 1; n <= 3; ++n)
        for (const char* kind : {"mysql", "group", "ist", "sst"}) {
            QFile f(cluster.Node(n) + QStringLiteral("/%1.port").arg(QLatin1String(kind)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            const int port = f.readAll().trimmed().toInt();
            EXPECT_GE(port, 1024) << "node" << n << " " << kind;
            EXPECT_LT(port, low) << "node" << n << " " << kind;
        }
}
