/*
 * Construction does the whole job: start() fills a fresh data folder, launches the server on it
 * and polls through Ask() until a query succeeds, and only then is the process's environment
 * pointed at the new socket. Code that reads those variables afterwards reaches this server, so
 * the object must be made before the connections meant for it. The destructor puts the environment
 * back first and then shuts the server down. As the environment is shared by the whole process,
 * nested instances must go in the reverse order of their making.
 */
#pragma once
// A throwaway MariaDB server of the tests' own, in a folder of its own, on a
// unix socket only: while it lives, the test database (TestDb) and the
// fixture firm are made on it (KORVEX_TEST_MYSQL_SOCKET names it), and the
// server the run shares is named again when it goes. For what may bring a
// server down (a full disk, where the server gives up rolling back) or needs
// settings of its own.
//
//   OwnTestServer server({QStringLiteral("--transaction-isolation=READ-COMMITTED")});
//   if (!server.Ok()) ... server.Why() ...
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <mysql.h>
#include <pwd.h>
#include <unistd.h>

class OwnTestServer {
public:
    // The old values are taken in the initialiser list, before the body can overwrite them.
    explicit OwnTestServer(const QStringList& settings = {})
        : m_oldSocket(qgetenv("KORVEX_TEST_MYSQL_SOCKET")), m_oldPort(qgetenv("KORVEX_TEST_MYSQL_PORT"))
    {
        m_ok = start(settings);
        if (m_ok) {
            qputenv("KORVEX_TEST_MYSQL_SOCKET", QFile::encodeName(m_socket));
            qunsetenv("KORVEX_TEST_MYSQL_PORT");
        }
    }
    ~OwnTestServer()
    {
        if (m_ok) {
            qputenv("KORVEX_TEST_MYSQL_SOCKET", m_oldSocket);
            // qgetenv gives an empty array for an unset variable, so an empty old port is restored
            // by unsetting it.
            if (m_oldPort.isEmpty())
                qunsetenv("KORVEX_TEST_MYSQL_PORT");
            else
                qputenv("KORVEX_TEST_MYSQL_PORT", m_oldPort);
        }
        // True when start() gave up before launching the server. m_ok is not asked here: a server
        // that was launched but did not answer in time must still be stopped.
        if (m_server.state() == QProcess::NotRunning)
            return;
        Ask("SHUTDOWN");
        // The orderly shutdown gets 30 seconds; after that, or when SHUTDOWN never reached the
        // server, the process is killed, so that it does not outlive its data folder.
        if (!m_server.waitForFinished(30000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
    OwnTestServer(const OwnTestServer&) = delete;
    OwnTestServer& operator=(const OwnTestServer&) = delete;

    bool Ok() const { return m_ok; }
    const QString& Why() const { return m_why; }
    // Whether it still answers (it has not gone down meanwhile).
    bool Alive() { return m_server.state() != QProcess::NotRunning && Ask("SELECT 1"); }

private:
    // Each way out with false sets m_why first.
    bool start(const QStringList& settings)
    {
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no folder for the server");
            return false;
        }
        const QString d = m_dir.path();
        QDir().mkpath(d + QStringLiteral("/tmp"));
        // getpwuid returns null for a user id without an entry; the option's value is then empty.
        const passwd* pw = getpwuid(getuid());
        const QString user = QStringLiteral("--user=") + QString::fromLocal8Bit(pw ? pw->pw_name : "");
        QProcess install;
        // The "normal" method lets root in without a password, which Ask() relies on.
        install.start(QStringLiteral("mariadb-install-db"),
                      {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + d + QStringLiteral("/data"), user,
                       QStringLiteral("--tmpdir=") + d + QStringLiteral("/tmp"),
                       QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db"),
                       QStringLiteral("--skip-name-resolve")});
        if (!install.waitForFinished(120000) || install.exitCode() != 0) {
            m_why = QStringLiteral("the test's own server could not be installed: ") +
                    QString::fromLocal8Bit(install.readAllStandardError());
            return false;
        }
        m_socket = d + QStringLiteral("/mysqld.sock");
        const QString server = QFile::exists(QStringLiteral("/usr/sbin/mariadbd")) ? QStringLiteral("/usr/sbin/mariadbd")
                                                                                   : QStringLiteral("mariadbd");
        // The caller's settings come last because the server takes the last value of a repeated
        // option: --innodb-buffer-pool-size=64M would win over the 128M here.
        m_server.start(server, QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + d + QStringLiteral("/data"),
                                           user, QStringLiteral("--socket=") + m_socket, QStringLiteral("--skip-networking"),
                                           QStringLiteral("--pid-file=") + d + QStringLiteral("/mysqld.pid"),
                                           QStringLiteral("--log-error=") + d + QStringLiteral("/error.log"),
                                           QStringLiteral("--tmpdir=") + d + QStringLiteral("/tmp"),
                                           QStringLiteral("--character-set-server=euckr"),
                                           QStringLiteral("--collation-server=euckr_korean_ci"),
                                           QStringLiteral("--innodb-buffer-pool-size=128M"),
                                           QStringLiteral("--innodb-flush-log-at-trx-commit=2"),
                                           QStringLiteral("--skip-name-resolve")} +
                                   settings);
        QElapsedTimer t;
        t.start();
        // A launched process does not yet accept connections, so readiness means an answered
        // query, tried every 100 ms for up to 60 seconds.
        while (t.elapsed() < 60000 && m_server.state() != QProcess::NotRunning) {
            if (Ask("SELECT 1"))
                return true;
            QThread::msleep(100);
        }
        m_why = QStringLiteral("the test's own server did not start");
        return false;
    }
    // Connects anew for each statement; false means either no connection or a failed statement.
    bool Ask(const char* sql)
    {
        MYSQL* c = mysql_init(nullptr);
        const QByteArray so = QFile::encodeName(m_socket);
        const bool ok = mysql_real_connect(c, nullptr, "root", nullptr, nullptr, 0, so.constData(), 0) &&
                        mysql_query(c, sql) == 0;
        // SELECT 1 leaves a result set to be freed; a statement without one gives null here.
        if (MYSQL_RES* r = ok ? mysql_store_result(c) : nullptr)
            mysql_free_result(r);
        mysql_close(c);
        return ok;
    }

    // Declared before m_server, so it is destroyed after it: the folder is removed only once the
    // process object is gone.
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/korvex-own-XXXXXX")};
    QString m_socket, m_why;
    QProcess m_server;
    QByteArray m_oldSocket, m_oldPort;
    bool m_ok = false;
};
