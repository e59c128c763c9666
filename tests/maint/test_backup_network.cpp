// A workstation that reaches the firm's server over TLS with its own
// account backs the firm up over TLS, with the rights that account has.
#include "core/db/PrivateServer.h"
#include "maint/DbBackup.h"
#include "support/ForeignCa.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(BackupOverTls, WorkstationAccountDumpsTheFirmOverTls)
{
    struct Stop {
        ~Stop() { PrivateServer::Stop(); }
    } stop;
    PrivateServer::NetworkOptions o;
    o.workstations = {QStringLiteral("ws1")};
    o.listen = QStringLiteral("127.0.0.1");
    o.database = QStringLiteral("firmdb");
    const PrivateServer::NetworkResult net = PrivateServer::ServeNetwork(o);
    ASSERT_TRUE(net.ok) << net.message.toStdString();
    const PrivateServer::Handover& h = net.workstations[0];

    DbBackup::Target t;
    t.host = h.host;
    t.port = h.port;
    t.user = h.user;
    t.password = h.password;
    t.schema = h.database;
    t.charset = QStringLiteral("euckr");
    const QString folder = TestEnv::TempRoot() + QStringLiteral("/BK_DB");
    // A certificate of another CA: the server is not taken for the firm's, and no file is left.
    const QString otherCa = ForeignCaFile();
    ASSERT_FALSE(otherCa.isEmpty());
    t.tls = true;
    t.caFile = otherCa;
    DbBackup::Result r = DbBackup::Run(t, folder);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    t.caFile = h.caFile;
    r = DbBackup::Run(t, folder);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QFile f(r.file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dump = f.readAll();
    EXPECT_TRUE(dump.contains("CREATE TABLE `storehouse`"));
    EXPECT_TRUE(dump.contains("INSERT INTO `storehouse`"));
}
