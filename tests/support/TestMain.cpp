// main() of every test executable: an offscreen application, scripted message
// boxes and fresh folders for each test.
#include "support/TestEnv.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>
#include <mysql.h>
#include <pwd.h>
#include <unistd.h>

namespace TestEnv { void Install(); }

namespace {
class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        TestEnv::ResetFolders();
        TestEnv::Clear();
        // A test that replaced or cleared a handler leaves it to the next one.
        TestEnv::Install();
    }
};
}

namespace {
// KORVEX_TEST_READ_COMMITTED set: the tests run on a server of their own
// whose sessions read committed unless they say otherwise (the program's
// say so at connect), started here and stopped at the end.
class ReadCommittedServer {
public:
    bool Start(QString& why)
    {
        if (!m_dir.isValid()) {
            why = QStringLiteral("no folder for the server");
            return false;
        }
        const QString d = m_dir.path();
        QDir().mkpath(d + QStringLiteral("/tmp"));
        const passwd* pw = getpwuid(getuid());
        const QString user = QStringLiteral("--user=") + QString::fromLocal8Bit(pw ? pw->pw_name : "");
        QProcess install;
        install.start(QStringLiteral("mariadb-install-db"),
                      {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + d + QStringLiteral("/data"), user,
                       QStringLiteral("--tmpdir=") + d + QStringLiteral("/tmp"),
                       QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db"),
                       QStringLiteral("--skip-name-resolve")});
        if (!install.waitForFinished(120000) || install.exitCode() != 0) {
            why = QString::fromLocal8Bit(install.readAllStandardError());
            return false;
        }
        m_socket = d + QStringLiteral("/mysqld.sock");
        const QString server = QFile::exists(QStringLiteral("/usr/sbin/mariadbd")) ? QStringLiteral("/usr/sbin/mariadbd")
                                                                                   : QStringLiteral("mariadbd");
        m_server.start(server, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + d + QStringLiteral("/data"), user,
                                QStringLiteral("--socket=") + m_socket, QStringLiteral("--skip-networking"),
                                QStringLiteral("--pid-file=") + d + QStringLiteral("/mysqld.pid"),
                                QStringLiteral("--log-error=") + d + QStringLiteral("/error.log"),
                                QStringLiteral("--tmpdir=") + d + QStringLiteral("/tmp"),
                                QStringLiteral("--character-set-server=euckr"), QStringLiteral("--collation-server=euckr_korean_ci"),
                                QStringLiteral("--innodb-buffer-pool-size=128M"),
                                QStringLiteral("--innodb-flush-log-at-trx-commit=2"), QStringLiteral("--skip-name-resolve"),
                                QStringLiteral("--transaction-isolation=READ-COMMITTED")});
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000 && m_server.state() != QProcess::NotRunning) {
            if (Ask("SELECT 1"))
                break;
            QThread::msleep(100);
        }
        if (!Ask("SELECT 1")) {
            why = QStringLiteral("the server read committed did not start");
            return false;
        }
        qputenv("KORVEX_TEST_MYSQL_SOCKET", QFile::encodeName(m_socket));
        qunsetenv("KORVEX_TEST_MYSQL_PORT");
        return true;
    }
    ~ReadCommittedServer()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        Ask("SHUTDOWN");
        if (!m_server.waitForFinished(30000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

private:
    bool Ask(const char* sql)
    {
        MYSQL* c = mysql_init(nullptr);
        const QByteArray so = QFile::encodeName(m_socket);
        const bool ok = mysql_real_connect(c, nullptr, "root", nullptr, nullptr, 0, so.constData(), 0) &&
                        mysql_query(c, sql) == 0;
        if (MYSQL_RES* r = ok ? mysql_store_result(c) : nullptr)
            mysql_free_result(r);
        mysql_close(c);
        return ok;
    }
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/korvex-rc-XXXXXX")};
    QString m_socket;
    QProcess m_server;
};
}

int main(int argc, char** argv)
{
    // A test that starts its own display and window manager runs itself again
    // on them under this platform.
    const QByteArray platform = qgetenv("KORVEX_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    // Test data and the schema are found beside the sources.
    if (!qEnvironmentVariableIsSet("KORVEX_SOURCE_DIR"))
        qputenv("KORVEX_SOURCE_DIR", KORVEX_TEST_SOURCE_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    TestEnv::Install();
    TestEnv::ResetFolders();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    std::unique_ptr<ReadCommittedServer> readCommitted;
    if (qEnvironmentVariableIsSet("KORVEX_TEST_READ_COMMITTED")) {
        readCommitted = std::make_unique<ReadCommittedServer>();
        QString why;
        if (!readCommitted->Start(why)) {
            std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
