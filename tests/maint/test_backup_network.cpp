// A workstation that reaches the firm's server over TLS with its own
// account backs the firm up over TLS, with the rights that account has, and
// the purge's own connection beside its window keeps the same TLS rule.
#include "core/db/PrivateServer.h"
#include "core/db/cMySQL.h"
#include "maint/DbBackup.h"
#include "support/ForeignCa.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <thread>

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
    // A connection of its own for work beside a window, opened on another
    // thread like the program's: over TLS with the certificate checked, and
    // refused (in Korean, without a box) for a server of another CA.
    {
        TestEnv::Clear();
        cMySQL::SetTls({true, h.caFile});
        cMySQL program;
        ASSERT_TRUE(program.real_connect(h.host, h.user, h.password, h.database, h.port, QString(), 0, true));
        const cMySQL::Settings s = cMySQL::SettingsOf(program);
        QString cipher, schema, why;
        std::thread([&] {
            if (std::unique_ptr<cMySQL> w = cMySQL::OpenWorker(s, &why)) {
                const SqlResult q = w->Query(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
                for (const SqlRow row : q.Rows())
                    cipher = row.Text(1);
                schema = w->Query(QStringLiteral("SELECT DATABASE()")).Value();
            }
        }).join();
        EXPECT_FALSE(cipher.isEmpty()) << why.toStdString();
        EXPECT_EQ(schema, h.database);
        cMySQL::SetTls({true, t.caFile});
        why.clear();
        bool opened = true;
        std::thread([&] { opened = cMySQL::OpenWorker(s, &why) != nullptr; }).join();
        cMySQL::SetTls({});
        EXPECT_FALSE(opened);
        EXPECT_TRUE(why.contains(QStringLiteral("인증서"))) << why.toStdString();
        EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    }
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
