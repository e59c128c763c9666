// What the private server acknowledges survives a power cut: every commit
// on the disk (InnoDB's log and the binary log flushed at each, pages
// written twice), from its first start, with an owner's binary log, and for
// a firm the previous release made at its next start. The program's own
// files of it (the port, server.cnf, conf.d/network.cnf) are whole or as
// they were when a writer is killed or cut short in the middle of a write.
#include "core/db/PrivateServer.h"
#include "core/util/AppEnv.h"
#include "support/FileText.h"
#include "support/OfficeServer.h"
#include "support/OwnServer.h"
#include "support/TestEnv.h"
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QString dir(const char* name) { return PrivateServer::Dir() + u'/' + QLatin1String(name); }
QString cnf() { return dir("server.cnf"); }

using FileText::read;
using FileText::write;

QByteArray sha(const QByteArray& text) { return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n'; }

// What the running server says of its commits.
void expectDurable(const char* when)
{
    SCOPED_TRACE(when);
    EXPECT_EQ(OwnServer::AdminValue("SELECT @@innodb_flush_log_at_trx_commit"), QStringLiteral("1"));
    EXPECT_EQ(OwnServer::AdminValue("SELECT @@sync_binlog"), QStringLiteral("1"));
    EXPECT_EQ(OwnServer::AdminValue("SELECT @@innodb_doublewrite"), QStringLiteral("1"));
}

// server.cnf as the previous release wrote it for this data root: commits
// flushed once a second, nothing said of the binary log's.
QByteArray previousRelease(const QByteArray& ours)
{
    QByteArray t = ours;
    t.replace("innodb-flush-log-at-trx-commit=1\nsync-binlog=1\ninnodb-doublewrite=1\n", "innodb-flush-log-at-trx-commit=2\n");
    return t;
}

// The server started from server.cnf as found, as the previous release
// started it; false when it does not answer within a minute.
bool startAsFound()
{
    const QString server =
        QStandardPaths::findExecutable(QStringLiteral("mariadbd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    QProcess p;
    p.setProgram(server);
    p.setArguments({QStringLiteral("--defaults-file=") + cnf()});
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    if (server.isEmpty() || !p.startDetached())
        return false;
    for (const QDeadlineTimer deadline(60000); !deadline.hasExpired(); QThread::msleep(200))
        if (OwnServer::AdminValue("SELECT 1") == QLatin1String("1"))
            return true;
    return false;
}
}

// The first start makes a server that flushes every commit; the README's
// primary settings in conf.d/ (the binary log on) keep it so.
TEST(PrivateServerDurability, EveryCommitTheServerAcknowledgesIsOnTheDisk)
{
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    expectDurable("first start");
    write(dir("conf.d/replication.cnf"), "[mariadbd]\nserver-id=1\nlog-bin\nbinlog-format=ROW\ngtid-strict-mode=1\nlog-slave-updates\n");
    ASSERT_TRUE(server.Stop());
    ASSERT_TRUE(server.Start()) << server.Why().toStdString();
    EXPECT_EQ(server.Value("SELECT @@log_bin"), QStringLiteral("1"));
    expectDurable("the binary log on");
}

// A firm the previous release made (its server.cnf at 2 and no word of the
// binary log's flush; with its digest, or of the release before, without):
// at the next start the server flushes every commit, whether it was stopped
// or still running from before, and nothing of that file is taken for an
// owner's edit. An owner's own edit of those lines is one, kept and told.
TEST(PrivateServerDurability, AFirmOfThePreviousReleaseGetsItAtItsNextStart)
{
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    const QByteArray ours = read(cnf()), previous = previousRelease(ours);
    ASSERT_NE(previous, ours);
    QByteArray older = previous;
    older.replace(0, older.indexOf("[mariadbd]"), "# Made by Korvex; the network set-up writes conf.d/network.cnf.\n");
    struct Case {
        const char* name;
        QByteArray text;
        bool digest;
        bool running;
    };
    for (const Case& c : {Case{"previous release, stopped", previous, true, false},
                          Case{"previous release, running", previous, true, true},
                          Case{"release before, stopped", older, false, false},
                          Case{"release before, running", older, false, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Stop());
        write(cnf(), c.text);
        if (c.digest)
            write(cnf() + QStringLiteral(".sha256"), sha(c.text));
        else
            QFile::remove(cnf() + QStringLiteral(".sha256"));
        if (c.running) {
            ASSERT_TRUE(startAsFound());
            ASSERT_EQ(server.Value("SELECT @@innodb_flush_log_at_trx_commit"), QStringLiteral("2"));
            ASSERT_EQ(server.Value("SELECT @@sync_binlog"), QStringLiteral("0"));
        }
        const PrivateServer::Result r = PrivateServer::Start();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.settingsKept.isEmpty()) << r.settingsKept.toStdString();
        EXPECT_EQ(read(cnf()), ours);
        expectDurable("at the start");
        ASSERT_TRUE(server.Stop());
        ASSERT_TRUE(server.Start()) << server.Why().toStdString();
        expectDurable("at the start after");
    }
    EXPECT_TRUE(QDir(PrivateServer::Dir()).entryList({QStringLiteral("server.cnf.*.kept")}).isEmpty());

    QByteArray edited = ours;
    edited.replace("innodb-flush-log-at-trx-commit=1", "innodb-flush-log-at-trx-commit=2");
    write(cnf(), edited);
    const PrivateServer::Result r = PrivateServer::Start();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.settingsKept.contains(QStringLiteral("innodb-flush-log-at-trx-commit=2"))) << r.settingsKept.toStdString();
    EXPECT_FALSE(r.settingsKept.contains(QStringLiteral("sync-binlog"))) << r.settingsKept.toStdString();
    EXPECT_EQ(QDir(PrivateServer::Dir()).entryList({QStringLiteral("server.cnf.*.kept")}).size(), 1);
    expectDurable("after the edit");
}

namespace {
// How a write of more than `limit` bytes into one file ends.
enum class Cut {
    Killed,    // the writer ends there, as when it is killed: a child process the kernel ends (SIGXFSZ)
    Refused,   // the write fails, as on a full disk; the writer goes on
};

// The road with every file it writes limited to `limit` bytes. Killed: in
// a child process; true when the kernel ended it in a write. Refused: here.
bool cutShort(Cut how, rlim_t limit, const std::function<void()>& road)
{
    if (how == Cut::Refused) {
        rlimit was{};
        getrlimit(RLIMIT_FSIZE, &was);
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, was.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
        road();
        setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, handler);
        return true;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // No core file: the end is the test's.
        prctl(PR_SET_DUMPABLE, 0);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        road();
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

const char* const kCheckSpace = "데이터 폴더의 남은 공간과 권한을 확인한 뒤 다시 시도해 주세요";
}

// The port on the first start, server.cnf of the previous release, and
// network.cnf as the network set-up wrote it, each while the program writes
// it anew, the writer killed or its write refused midway: the file is as it
// was (the port still none), a refusal told in Korean with what to do, and
// the next start whole.
TEST(PrivateServerFiles, AWriteCutShortLeavesThePreviousFileWhole)
{
    for (const Cut how : {Cut::Killed, Cut::Refused}) {
        SCOPED_TRACE(how == Cut::Killed ? "killed" : "refused");
        TestEnv::ResetFolders();
        struct Back {
            ~Back() { PrivateServer::Stop(); }
        } back;
        PrivateServer::Result r;

        // The first start: no port yet.
        ASSERT_TRUE(cutShort(how, 2, [&] { r = PrivateServer::Start(); }));
        EXPECT_FALSE(QFileInfo::exists(dir("port"))) << read(dir("port")).toStdString();
        if (how == Cut::Refused) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.message.contains(dir("port")) && r.message.contains(QString::fromUtf8(kCheckSpace))) << r.message.toStdString();
        }
        r = PrivateServer::Start();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(OwnServer::AdminValue("SELECT @@port"), QString::number(PrivateServer::Port()));
        EXPECT_GT(PrivateServer::Port(), 0);

        // server.cnf of the previous release, the server stopped.
        const QByteArray ours = read(cnf()), previous = previousRelease(ours);
        ASSERT_TRUE(PrivateServer::Stop().ok);
        write(cnf(), previous);
        write(cnf() + QStringLiteral(".sha256"), sha(previous));
        ASSERT_TRUE(cutShort(how, 64, [&] { r = PrivateServer::Start(); }));
        EXPECT_EQ(read(cnf()), previous);
        EXPECT_EQ(read(cnf() + QStringLiteral(".sha256")), sha(previous));
        if (how == Cut::Refused) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.message.contains(cnf()) && r.message.contains(QString::fromUtf8(kCheckSpace))) << r.message.toStdString();
        }
        EXPECT_FALSE(PrivateServer::Running());
        r = PrivateServer::Start();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.settingsKept.isEmpty()) << r.settingsKept.toStdString();
        EXPECT_EQ(read(cnf()), ours);

        // network.cnf, the server running: the firm's certificate under a
        // long path, so that the file is longer than server.cnf, written
        // first and whole.
        ASSERT_TRUE(OfficeServer(QStringLiteral("counter1")).ok);
        const QString firm = TestEnv::TempRoot() + u'/' + QString(200, u'c') + u'/' + QString(200, u'd');
        ASSERT_TRUE(QDir().mkpath(firm));
        for (const char* name : {"server.pem", "server.key", "ca.pem"}) {
            const QString to = firm + u'/' + QLatin1String(name);
            QFile::remove(to);
            ASSERT_TRUE(QFile::copy(dir("tls/") + QLatin1String(name), to));
        }
        PrivateServer::NetworkOptions o;
        o.workstations = {QStringLiteral("counter1")};
        o.listen = QStringLiteral("127.0.0.1");
        o.certFile = firm + QStringLiteral("/server.pem");
        o.keyFile = firm + QStringLiteral("/server.key");
        o.caFile = firm + QStringLiteral("/ca.pem");
        PrivateServer::NetworkResult net = PrivateServer::ServeNetwork(o);
        ASSERT_TRUE(net.ok) << net.message.toStdString();
        const QString network = dir("conf.d/network.cnf");
        const QByteArray served = read(network);
        const qint64 limit = read(cnf()).size() + 16;
        ASSERT_GT(served.size(), limit);
        o.listen = QStringLiteral("localhost");
        ASSERT_TRUE(cutShort(how, rlim_t(limit), [&] { net = PrivateServer::ServeNetwork(o); }));
        EXPECT_EQ(read(network), served);
        if (how == Cut::Refused) {
            EXPECT_FALSE(net.ok);
            EXPECT_TRUE(net.message.contains(network) && net.message.contains(QString::fromUtf8(kCheckSpace))) << net.message.toStdString();
        }
        ASSERT_TRUE(PrivateServer::Stop().ok);
        r = PrivateServer::Start();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(OwnServer::AdminValue("SELECT @@ssl_cert"), o.certFile);
        EXPECT_EQ(OwnServer::AdminValue("SELECT @@require_secure_transport"), QStringLiteral("1"));
    }
}

// The network set-up of a stopped server starts it without network.cnf
// (its certificates may be gone): killed before it wrote the file anew, the
// file is not lost; the next start has the network as before.
TEST(PrivateServerFiles, ANetworkSetUpKilledMidwayLeavesTheNetworkAsItWas)
{
    struct Back {
        ~Back() { PrivateServer::Stop(); }
    } back;
    PrivateServer::NetworkResult net = OfficeServer(QStringLiteral("counter1"));
    ASSERT_TRUE(net.ok) << net.message.toStdString();
    const QString network = dir("conf.d/network.cnf");
    const QByteArray served = read(network);
    ASSERT_TRUE(PrivateServer::Stop().ok);
    PrivateServer::NetworkOptions o;
    o.workstations = {QStringLiteral("counter1")};
    o.listen = QStringLiteral("127.0.0.1");
    // Ended while it writes server.cnf, before the server starts.
    ASSERT_TRUE(cutShort(Cut::Killed, 64, [&] { net = PrivateServer::ServeNetwork(o); }));
    EXPECT_FALSE(PrivateServer::Running());
    const PrivateServer::Result r = PrivateServer::Start();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(read(network), served);
    EXPECT_EQ(OwnServer::AdminValue("SELECT @@have_ssl"), QStringLiteral("YES"));
    EXPECT_EQ(OwnServer::AdminValue("SELECT @@require_secure_transport"), QStringLiteral("1"));
    // The set-up run again ends as it should.
    ASSERT_TRUE(PrivateServer::Stop().ok);
    net = PrivateServer::ServeNetwork(o);
    ASSERT_TRUE(net.ok) << net.message.toStdString();
    EXPECT_EQ(read(network), served);
    EXPECT_FALSE(QFileInfo::exists(dir("network.cnf.aside")));
}
