#pragma once
// A cluster of scripts/galera in a folder of its own, for the tests of
// connecting to a node: started by run("start"), stopped and removed with
// the test (also when the test program is killed: a watcher waits for its
// end).
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <unistd.h>

namespace galera {
inline const char* kProvider = "/usr/lib/galera/libgalera_smm.so";

inline QString script() { return qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/scripts/galera"); }

class Cluster {
public:
    Cluster()
        : m_tmp((QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
                QStringLiteral("/korvex-galera-test-XXXXXX"))
    {
        m_tmp.setAutoRemove(false);
        const QString cmd = QStringLiteral("exec </dev/null >/dev/null 2>&1; while kill -0 %1; do sleep 1; done; "
                                           "bash \"$0\" stop \"$1\"; rm -rf \"$1\"")
                                .arg(qint64(getpid()));
        QProcess::startDetached(QStringLiteral("bash"), {QStringLiteral("-c"), cmd, script(), m_tmp.path()});
    }
    ~Cluster() { run("stop"); }
    // The script's exit code; its output in out.
    int run(const char* cmd, QByteArray* out = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVEX_NODE_BUFFER_POOL"), QStringLiteral("64M"));
        env.insert(QStringLiteral("KORVEX_GALERA_GCACHE"), QStringLiteral("32M"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {script(), QString::fromLatin1(cmd), m_tmp.path()});
        if (!p.waitForFinished(240000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (out)
            *out = p.readAll();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString Socket(int node) const { return m_tmp.path() + QStringLiteral("/node%1/mysqld.sock").arg(node); }
    QString Node(int node) const { return m_tmp.path() + QStringLiteral("/node%1").arg(node); }

private:
    QTemporaryDir m_tmp;
};

}

// The test's cluster started; the test skipped where galera-4 or the server
// is not installed (failed instead under CI).
#define START_GALERA_CLUSTER(cluster)                                                          \
    do {                                                                                        \
        if (!QFileInfo::exists(QString::fromLatin1(galera::kProvider))) {                      \
            if (qEnvironmentVariableIsSet("CI"))                                                \
                FAIL() << "galera-4 is not installed";                                          \
            GTEST_SKIP() << "galera-4 is not installed";                                        \
        }                                                                                       \
        QByteArray started_;                                                                    \
        const int code_ = (cluster).run("start", &started_);                                   \
        if (code_ == 77 && !qEnvironmentVariableIsSet("CI"))                                    \
            GTEST_SKIP() << started_.constData();                                               \
        ASSERT_EQ(code_, 0) << started_.constData();                                            \
    } while (0)
