// The README's roads from the program's private server to a primary with a
// replica and to a Galera cluster, run as README.md writes them: the
// commands, settings and statements are read from its section "Moving to a
// replica set or a Galera cluster", so that a step changed there is run as
// changed (or fails here until this reading follows it). The primary is the
// private server as the program makes it, opened by the README's own
// `korvex-dbsetup --serve-network` (TLS only). The replica is the private
// server of a second data root (the replica's machine) made by the
// program's set-up as the README gives it; a workstation set up by the
// README's `korvex --connect` has a data root of its own. The primary fails
// as a crash stops it, and the firm goes on on the replica by step 4. The
// second Galera node is a server of the test's own on loopback.
//
// The README speaks of machines. The test substitutes its placeholders
// and nothing else:
//   <password>                     the test's password for the replication user
//   <that hash>                    what the step's SELECT PASSWORD(…) answered
//   <replica address>, <primary>, <the replica>   127.0.0.1
//   <its port>                     the port --serve-network printed
//   <the replica's port>           the port --replica-of printed
//   <the nodes' addresses>         the two Galera nodes' group addresses
//   server.local:33406             the primary's 127.0.0.1 and port
// answers the questions of the commands (the passphrase of the firm's
// authority, the passwords) on their input, copies the files a step copies
// from one machine to the other, and adds what one machine must say and
// two need not:
//   `--listen 127.0.0.1` after the README's --serve-network and
//   --replica-of (loopback only); the second node's own folder, socket and
//   port; each Galera node's group, incremental and full-copy ports.
// Each machine's statements run through the administrator's command the
// section names, in that machine's shell.
#include "core/db/DatabaseSetup.h"
#include "core/db/LoginCheck.h"
#include "core/db/PrivateServer.h"
#include "core/db/SchemaSetup.h"
#include "core/db/WorkstationSetup.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/DbSecret.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginPassword.h"
#include "core/util/StateReset.h"
#include "core/util/VbSettings.h"
#include "support/FirmFixture.h"
#include "support/ForeignCa.h"
#include "support/Patience.h"
#include "support/TestEnv.h"
#include "vouchers/SlipLines.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mysql.h>
#include <netinet/in.h>
#include <pwd.h>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// ------------------------------------------------------------ the README

QString readme()
{
    QFile f(qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/README.md"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The text from `from` up to the first `to` after it (empty when `from` is missing).
QString between(const QString& text, const QString& from, const QString& to)
{
    const qsizetype a = text.indexOf(from);
    if (a < 0)
        return {};
    const qsizetype b = text.indexOf(to, a + from.size());
    return text.mid(a, b < 0 ? -1 : b - a);
}

QString section() { return between(readme(), QStringLiteral("## Moving to a replica set or a Galera cluster\n"), QStringLiteral("\n## ")); }
// The list's item n: up to the next one, or to the end of the list.
QString step(int n)
{
    const QString item = between(section(), QStringLiteral("\n%1. ").arg(n), QStringLiteral("\n%1. ").arg(n + 1));
    const qsizetype end = item.indexOf(QStringLiteral("\n\n"));
    return end < 0 ? item : item.left(end);
}
QString galeraParagraph() { return between(section(), QStringLiteral("Onto a Galera cluster:"), QStringLiteral("\n\n")); }

// The inline code of a text in order, each on one line.
QStringList spans(const QString& text)
{
    QStringList out;
    static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
    static const QRegularExpression wrap(QStringLiteral("\\s*\\n\\s*"));
    for (auto it = code.globalMatch(text); it.hasNext();)
        out << it.next().captured(1).replace(wrap, QStringLiteral(" ")).trimmed();
    return out;
}

QString firstSpan(const QString& text, const QString& start)
{
    for (const QString& s : spans(text))
        if (s.startsWith(start))
            return s;
    return {};
}

// A setting as written into an options file (one whose value the README
// leaves to the owner, "=…", is not).
bool isSetting(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[a-z][a-z0-9]*(-[a-z0-9]+)+(=\\S+)?$"));
    return re.match(s).hasMatch() && !s.contains(QChar(0x2026));
}
bool isStatement(const QString& s) { return s.endsWith(u';') && !s.contains(QChar(0x2026)); }
bool isCommand(const QString& s)
{
    for (const char* c : {"korvex-dbsetup ", "korvex ", "mariadb-dump ", "setsid ", "(umask "})
        if (s.startsWith(QLatin1String(c)))
            return true;
    return false;
}

// A README text with its placeholders put in; what is left unknown fails the test.
QString filled(QString s, const QHash<QString, QString>& values, bool strict = true)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        s.replace(it.key(), it.value());
    static const QRegularExpression unknown(QStringLiteral("<[^<>]+>"));
    if (const auto m = unknown.match(s); strict && m.hasMatch())
        ADD_FAILURE() << "a placeholder of the README the test does not fill: " << m.captured(0).toStdString() << " in "
                      << s.toStdString();
    return s;
}

// ------------------------------------------------------------ processes

struct Ran {
    int code = -1;
    QString out, err;
};

QString dbsetupDir() { return QStringLiteral(KORVEX_DBSETUP_DIR); }

// A machine of the firm: its owner's home, the data root and the settings
// folder. The primary's is this test's own (the in-process calls of the
// private server reach it).
struct Machine {
    QString home, root, config;
};

Machine primaryMachine()
{
    const QString home = TestEnv::TempRoot() + QStringLiteral("/owner");
    QDir().mkpath(home);
    return {home, qEnvironmentVariable("KORVEX_HOME"), qEnvironmentVariable("XDG_CONFIG_HOME")};
}

// Another machine (the replica's, a workstation's), new for each test.
Machine otherMachine(const QString& name)
{
    static int serial = 0;
    const QString base = TestEnv::TempRoot() + QStringLiteral("/%1-%2").arg(name).arg(++serial);
    Machine m{base + QStringLiteral("/owner"), base + QStringLiteral("/data"), base + QStringLiteral("/config")};
    for (const QString& d : {m.home, m.root, m.config})
        QDir().mkpath(d);
    return m;
}

// The owner's shell on a machine: its data root, the built programs first
// on the path, no option file of the user's.
QProcessEnvironment ownerEnv(const Machine& m = primaryMachine())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m.home);
    env.insert(QStringLiteral("KORVEX_HOME"), m.root);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m.config);
    env.insert(QStringLiteral("PATH"), dbsetupDir() + u':' + QStringLiteral(KORVEX_PROGRAM_DIR) + u':' + env.value(QStringLiteral("PATH")));
    return env;
}

// Its output goes to files, as to the owner's terminal: a server it starts
// keeps them (a pipe closed after the command would end the server).
Ran shell(const QString& command, const QByteArray& input = {}, const Machine& m = primaryMachine())
{
    static int serial = 0;
    const QString out = TestEnv::TempRoot() + QStringLiteral("/shell%1.out").arg(++serial),
                  err = TestEnv::TempRoot() + QStringLiteral("/shell%1.err").arg(serial);
    auto text = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QProcess p;
    p.setProcessEnvironment(ownerEnv(m));
    p.setWorkingDirectory(m.home);
    p.setStandardOutputFile(out);
    p.setStandardErrorFile(err);
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), command});
    Ran r;
    if (!p.waitForStarted(Patience::kMs))
        return r;
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(Patience::kMs)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("hung: ") + command;
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = text(out);
    r.err = text(err);
    return r;
}

// The last line a statement answered.
QString lastLine(const QString& out)
{
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

// A free loopback port that no other server of the test took yet (the
// ports are chosen before any of them listens).
int freePort()
{
    static QSet<int> taken;
    for (int i = 0; i < 50; ++i) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int port = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        ::close(s);
        if (port > 0 && !taken.contains(port)) {
            taken.insert(port);
            return port;
        }
    }
    return 0;
}

// The servers never run as root: as root they run as mysql (a joining
// Galera node's full copy arrives by an rsync daemon, which cannot write as root).
QString nodeUser()
{
    if (getuid() == 0 && getpwnam("mysql"))
        return QStringLiteral("mysql");
    const passwd* pw = getpwuid(getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

// ------------------------------------------------------------ a second server

// A MariaDB server of the test's own on loopback (the replica, the second
// Galera node), in a folder of its own, killed with the test's end (also
// when the test program is killed: a watcher waits for its end, and stops
// the private server too).
class Node {
public:
    Node()
        : m_tmp((QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
                QStringLiteral("/korvex-readme-XXXXXX")),
          m_port(freePort())
    {
        m_tmp.setAutoRemove(false);
        QDir().mkpath(tmpDir());
        const QString cmd =
            QStringLiteral("exec </dev/null >/dev/null 2>&1; while kill -0 %1; do sleep 1; done; "
                           "for f in \"$1/mysqld.pid\" \"$2\"; do p=$(cat \"$f\"); [ -n \"$p\" ] && kill -9 \"$p\"; done; rm -rf \"$1\"")
                .arg(qint64(getpid()));
        QProcess::startDetached(QStringLiteral("bash"), {QStringLiteral("-c"), cmd, QStringLiteral("watch"), Dir(),
                                                        PrivateServer::Dir() + QStringLiteral("/mysqld.pid")});
        owned(Dir());
    }
    ~Node()
    {
        Stop();
        QDir(Dir()).removeRecursively();
    }
    QString Dir() const { return m_tmp.path(); }
    QString Socket() const { return Dir() + QStringLiteral("/mysqld.sock"); }
    int Port() const { return m_port; }

    // Its system tables made (a replica); a joining Galera node starts empty.
    bool Install(QString* why)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("mariadb-install-db"),
                {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + Dir() + QStringLiteral("/data"),
                 QStringLiteral("--tmpdir=") + tmpDir(), QStringLiteral("--user=") + nodeUser(),
                 QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db"),
                 QStringLiteral("--skip-name-resolve")});
        const bool ok = p.waitForFinished(Patience::kMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        *why = QString::fromLocal8Bit(p.readAll().right(2000));
        owned(Dir());
        return ok;
    }

    // Started with these settings after its own; true once it answers.
    bool Start(const QStringList& settings, QString* why)
    {
        QDir().mkpath(Dir() + QStringLiteral("/data"));
        QStringList cnf{QStringLiteral("[mariadbd]"), QStringLiteral("datadir=") + Dir() + QStringLiteral("/data"),
                        QStringLiteral("socket=") + Socket(), QStringLiteral("port=%1").arg(m_port),
                        QStringLiteral("bind-address=127.0.0.1"), QStringLiteral("pid-file=") + Dir() + QStringLiteral("/mysqld.pid"),
                        QStringLiteral("log-error=") + Dir() + QStringLiteral("/error.log"),
                        QStringLiteral("tmpdir=") + tmpDir(), QStringLiteral("user=") + nodeUser(),
                        QStringLiteral("skip-name-resolve"), QStringLiteral("innodb-buffer-pool-size=64M")};
        cnf << settings;
        QFile f(Dir() + QStringLiteral("/my.cnf"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *why = QStringLiteral("cannot write my.cnf");
            return false;
        }
        f.write(cnf.join(u'\n').toUtf8() + '\n');
        f.close();
        owned(Dir());
        m_proc.setProgram(QFileInfo::exists(QStringLiteral("/usr/sbin/mariadbd")) ? QStringLiteral("/usr/sbin/mariadbd")
                                                                                 : QStringLiteral("mariadbd"));
        m_proc.setArguments({QStringLiteral("--defaults-file=") + f.fileName()});
        m_proc.setStandardOutputFile(QProcess::nullDevice());
        m_proc.setStandardErrorFile(QProcess::nullDevice());
        m_proc.start();
        const QDeadlineTimer deadline(Patience::kMs);
        while (!deadline.hasExpired()) {
            MYSQL* c = mysql_init(nullptr);
            const bool up = mysql_real_connect(c, nullptr, "root", nullptr, nullptr, 0, Socket().toLocal8Bit().constData(), 0);
            mysql_close(c);
            if (up)
                return true;
            // A node that gave up (a joiner without its copy) is told at once.
            const QString log = errorLog();
            if (m_proc.state() == QProcess::NotRunning || log.contains(QLatin1String("[ERROR] Aborting")) ||
                log.contains(QLatin1String("Need to abort")))
                break;
            QThread::msleep(200);
        }
        *why = errorLog();
        return false;
    }
    // As a power cut stops it.
    void Kill()
    {
        if (m_proc.state() == QProcess::NotRunning)
            return;
        m_proc.kill();
        m_proc.waitForFinished();
    }
    void Stop()
    {
        if (m_proc.state() == QProcess::NotRunning)
            return;
        m_proc.terminate();
        if (!m_proc.waitForFinished(Patience::kMs))
            m_proc.kill();
        m_proc.waitForFinished();
    }
    QString errorLog() const
    {
        QFile f(Dir() + QStringLiteral("/error.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(3000)) : QString();
    }
    // Statements as its administrator, with the client (its answer, tab-separated).
    Ran Sql(const QString& statements) const
    {
        return shell(QStringLiteral("mariadb --no-defaults --socket='%1' -uroot").arg(Socket()), statements.toUtf8());
    }

private:
    QString tmpDir() const { return Dir() + QStringLiteral("/tmp"); }
    static void owned(const QString& dir)
    {
        if (getuid() == 0 && nodeUser() != QLatin1String("root"))
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), nodeUser() + u':', dir});
    }

    QTemporaryDir m_tmp;
    int m_port = 0;
    QProcess m_proc;
};

// One column of SHOW SLAVE STATUS\G on a server's administrator.
QString slaveField(const std::function<Ran(const QString&)>& sql, const QString& field)
{
    const QString out = sql(QStringLiteral("SHOW SLAVE STATUS\\G")).out;
    const QRegularExpression re(QStringLiteral("^\\s*%1: ?(.*)$").arg(field), QRegularExpression::MultilineOption);
    const auto m = re.match(out);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// Until both threads run, or the replica tells an error (then its text).
QString waitReplicating(const std::function<Ran(const QString&)>& sql)
{
    const QDeadlineTimer deadline(Patience::kMs);
    while (!deadline.hasExpired()) {
        if (slaveField(sql, QStringLiteral("Slave_IO_Running")) == QLatin1String("Yes") &&
            slaveField(sql, QStringLiteral("Slave_SQL_Running")) == QLatin1String("Yes"))
            return {};
        for (const char* e : {"Last_IO_Error", "Last_SQL_Error"})
            if (const QString err = slaveField(sql, QString::fromLatin1(e)); !err.isEmpty())
                return err;
        QThread::msleep(100);
    }
    return QStringLiteral("neither running nor an error");
}

// The replica's next connection error after `before`.
QString nextIoError(const std::function<Ran(const QString&)>& sql, const QString& before)
{
    const QDeadlineTimer deadline(Patience::kMs);
    while (!deadline.hasExpired()) {
        const QString err = slaveField(sql, QStringLiteral("Last_IO_Error"));
        if (!err.isEmpty() && err != before)
            return err;
        QThread::msleep(100);
    }
    return {};
}

// ------------------------------------------------------------ the firm

// The private server as the program's first start makes it, with the
// fixture firm, opened to the network by the README's command: what a
// workstation is handed over.
const QString kAdminPassword = QStringLiteral("Admin-Pw-2026");

struct Office {
    bool ok = false;
    QString why;
    int port = 0;
    QString password, ca;  // of the workstation counter1
    QStringList workstations;
};

Office openOffice()
{
    Office o;
    Ran r = shell(QStringLiteral("korvex-dbsetup --private-server"));
    if (r.code != 0) {
        o.why = r.out + r.err;
        return o;
    }
    // The fixture firm through the program's connection class (code page 949).
    {
        cMySQL m;
        if (!m.real_connect(QStringLiteral("localhost"), QStringLiteral("root"), QString(), PrivateServer::DefaultDatabase(), 0,
                            PrivateServer::SocketPath(), 0, false)) {
            o.why = QStringLiteral("no administrator's connection");
            return o;
        }
        for (const QString& s : SchemaSetup::SplitStatements(TestFirm::Sql()))
            if (!s.trimmed().isEmpty() && !m.ExecuteText(s).Ok()) {
                o.why = QStringLiteral("firm: ") + s;
                return o;
            }
        // A firm at work: its details filled in, its administrator's password set.
        if (!m.Query(QStringLiteral("UPDATE office SET compname = '한솔상사' WHERE code = 1")).Ok() ||
            !m.Query(QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE code = '00'"), {LoginPassword::Hash(kAdminPassword)}).Ok()) {
            o.why = QStringLiteral("the firm's details");
            return o;
        }
    }
    // The command of "Several workstations, one server", an indented code line.
    const QString serve = between(between(readme(), QStringLiteral("## Several workstations, one server\n"), QStringLiteral("\n## ")),
                                  QStringLiteral("    korvex-dbsetup --serve-network"), QStringLiteral("\n"))
                              .trimmed();
    if (serve.isEmpty()) {
        o.why = QStringLiteral("README: no korvex-dbsetup --serve-network command");
        return o;
    }
    static const QRegularExpression ws(QStringLiteral("--workstation (\\w+)"));
    for (auto it = ws.globalMatch(serve); it.hasNext();)
        o.workstations << it.next().captured(1);
    r = shell(serve + QStringLiteral(" --listen 127.0.0.1"));
    if (r.code != 0 || o.workstations.isEmpty()) {
        o.why = serve + QStringLiteral(": ") + r.out + r.err;
        return o;
    }
    // The hand-over of the first workstation: its password and certificate.
    const QString first = between(r.out, QStringLiteral("[%1]").arg(o.workstations[0]), QStringLiteral("korvex --connect"));
    const auto pw = QRegularExpression(QStringLiteral("암호\\s*:\\s*(\\S+)")).match(first);
    const auto ca = QRegularExpression(QStringLiteral("인증서\\s*:\\s*(\\S+)")).match(first);
    const auto port = QRegularExpression(QStringLiteral("포트\\s*:\\s*(\\d+)")).match(first);
    if (!pw.hasMatch() || !ca.hasMatch() || !port.hasMatch()) {
        o.why = QStringLiteral("hand-over not understood: ") + r.out;
        return o;
    }
    o.password = pw.captured(1);
    o.ca = ca.captured(1);
    o.port = port.captured(1).toInt();
    o.ok = true;
    return o;
}

QString saleHere(const QString& qnt);

// A sale line saved by the workstation over TLS with the program's save of
// the voucher window; its code, or empty (and the test failed).
QString saveSale(const Office& o, const QString& qnt)
{
    cMySQL::SetTls({true, o.ca});
    struct Back {
        ~Back()
        {
            cMySQL::SetTls({});
            modMySQL_Func::ResetConnections();
        }
    } back;
    auto c = std::make_unique<cMySQL>();
    if (!c->real_connect(QStringLiteral("127.0.0.1"), o.workstations[0], o.password, PrivateServer::DefaultDatabase(), o.port,
                         QString(), 0, true)) {
        ADD_FAILURE() << "the workstation cannot connect over TLS";
        return {};
    }
    modMySQL_Func::ResetConnections();
    modMySQL_Func::g_oMySQL[0] = std::move(c);
    modMySQL_Func::g_iDBIndex = 0;
    TestFirm::LogIn();
    return saleHere(qnt);
}

// A sale line saved with the program's save of the voucher window on the
// connection the program holds; its code, or empty (and the test failed).
QString saleHere(const QString& qnt)
{
    SlipGridRows grid;
    SlipLines slip(grid);
    slip.SetBusiMode(1);
    slip.Month = QStringLiteral("2026-12");
    slip.Day = QStringLiteral("16");
    slip.SHouse = 1;
    slip.Settings = SlipSettings();
    if (!slip.LoadCustomer(QStringLiteral("C0000001"))) {
        ADD_FAILURE() << "no customer C0000001";
        return {};
    }
    slip.AddInputRow();
    const int r = grid.MaxRows();
    grid.SetText(SlipCol::PCode, r, QStringLiteral("P00001"));
    grid.SetText(SlipCol::PName, r, QStringLiteral("볼트"));
    grid.SetText(SlipCol::Qnt, r, qnt);
    QString code;
    EXPECT_TRUE(slip.RecSave(code, SlipCol::Qnt, r, {}, qnt, 1)) << "the sale was not saved";
    return code;
}

// A machine's statements as the administrator's command of the section names.
Ran adminSql(const Machine& m, const QString& statements)
{
    const QString admin = firstSpan(between(section(), QStringLiteral("Moving a running firm"), QStringLiteral("\n1. ")),
                                    QStringLiteral("mariadb "));
    EXPECT_FALSE(admin.isEmpty()) << "README: no administrator's command for the private server";
    return shell(admin, statements.toUtf8(), m);
}

Ran primarySql(const QString& statements) { return adminSql(primaryMachine(), statements); }

// Walks a step's code in its order: its settings collected, written into the
// options file it names (under the group line it names) before the first
// command after them (where `settingsHere`: else the caller gives them to its
// server); commands run on `command` (else in the primary owner's shell),
// statements on `run` (the last line it answered kept for <that hash>).
using Runner = std::function<Ran(const QString&)>;
void walk(const QString& text, QHash<QString, QString>& values, const Runner& run, bool settingsHere = true,
          const QStringList& oneMachine = {}, const Runner& command = {})
{
    QStringList settings;
    QString file, group;
    bool written = false;
    auto write = [&] {
        if (written || settings.isEmpty() || !settingsHere)
            return;
        written = true;
        ASSERT_FALSE(file.isEmpty()) << "README: the step names no file for its settings";
        ASSERT_FALSE(group.isEmpty()) << "README: the step names no group line for its settings";
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        f.write((QStringList{group} + settings + oneMachine).join(u'\n').toUtf8() + '\n');
    };
    for (const QString& raw : spans(text)) {
        if (raw.startsWith(QLatin1String("$KORVEX_HOME/")) && raw.endsWith(QLatin1String(".cnf"))) {
            file = qEnvironmentVariable("KORVEX_HOME") + raw.mid(int(qstrlen("$KORVEX_HOME")));
        } else if (raw.startsWith(u'[') && raw.endsWith(u']')) {
            group = raw;
        } else if (isCommand(raw)) {
            write();
            const Ran r = command ? command(filled(raw, values)) : shell(filled(raw, values));
            ASSERT_EQ(r.code, 0) << raw.toStdString() << ": " << (r.out + r.err).toStdString();
        } else if (isStatement(raw)) {
            const Ran r = run(filled(raw, values));
            ASSERT_EQ(r.code, 0) << raw.toStdString() << ": " << r.err.toStdString();
            values[QStringLiteral("<that hash>")] = lastLine(r.out);
        } else if (isSetting(filled(raw, values, false))) {
            settings << filled(raw, values);
        }
    }
    write();
}

QStringList settingsOf(const QString& text, const QHash<QString, QString>& values)
{
    QStringList out;
    for (const QString& raw : spans(text))
        if (isSetting(filled(raw, values, false)))
            out << filled(raw, values);
    return out;
}

// The settings of the section's list that every server of the set has (the character set).
QStringList everyServer()
{
    return settingsOf(between(section(), QStringLiteral("- Character set:"), QStringLiteral("\n- ")), {});
}

// The end of the private server's error log.
QString logTail()
{
    QFile f(PrivateServer::Dir() + QStringLiteral("/error.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(3000)) : QString();
}

// A server's wsrep status value once it is `want` (or what it was when the time was up).
QString untilStatus(const Runner& sql, const char* name, const char* want)
{
    QString now;
    for (const QDeadlineTimer deadline(Patience::kMs); !deadline.hasExpired(); QThread::msleep(200))
        if ((now = lastLine(sql(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = '%1';")
                                    .arg(QLatin1String(name)))
                                .out)) == QLatin1String(want))
            break;
    return now;
}

QString readText(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct ServerGuard {
    ~ServerGuard() { PrivateServer::Stop(); }
};

// The private server of another machine's data root (the replica's), stopped
// with the test's end, and killed should the test program be killed.
struct MachineServer {
    Machine m;
    explicit MachineServer(const Machine& machine) : m(machine)
    {
        const QString cmd = QStringLiteral("exec </dev/null >/dev/null 2>&1; while kill -0 %1; do sleep 1; done; "
                                           "p=$(cat \"$1\"); [ -n \"$p\" ] && kill -9 \"$p\"")
                                .arg(qint64(getpid()));
        QProcess::startDetached(QStringLiteral("bash"),
                                {QStringLiteral("-c"), cmd, QStringLiteral("watch"), Dir() + QStringLiteral("/mysqld.pid")});
    }
    ~MachineServer() { shell(QStringLiteral("korvex-dbsetup --stop-server"), {}, m); }
    QString Dir() const { return m.root + QStringLiteral("/mysql"); }
    Ran Sql(const QString& statements) const { return adminSql(m, statements); }
};

// This test process as a workstation of another machine: its data root and
// settings, every module state as a fresh start has it.
struct AsMachine {
    QByteArray root = qgetenv("KORVEX_HOME"), config = qgetenv("XDG_CONFIG_HOME");
    explicit AsMachine(const Machine& m)
    {
        modMySQL_Func::ResetConnections();
        qputenv("KORVEX_HOME", m.root.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m.config.toLocal8Bit());
        StateReset::All();
    }
    ~AsMachine()
    {
        modMySQL_Func::ResetConnections();
        cMySQL::SetTls({});
        qputenv("KORVEX_HOME", root);
        qputenv("XDG_CONFIG_HOME", config);
        StateReset::All();
    }
};

// The program's own start on a machine under the clerk (korvex_program_clerk),
// its log. Without entries: once it ended or showed its first window (the
// login), which the clerk closes. With entries ("Kind:text"), the clerk at
// the keys: each typed into whatever holds the focus once it is in a widget
// of that kind, Enter after it; the program ends once `done` holds after the
// last entry (or the time is up).
QString programTyped(const Machine& m, const QStringList& entries, const std::function<bool()>& done)
{
    static int serial = 0;
    const QString log = TestEnv::TempRoot() + QStringLiteral("/clerk%1.log").arg(++serial);
    QProcessEnvironment env = ownerEnv(m);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KORVEX_CLERK_LOG"), log);
    env.insert(QStringLiteral("KORVEX_CLERK_KEYS"), QString());
    env.insert(QStringLiteral("KORVEX_CLERK_TYPE"), entries.join(u'\n'));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m.home);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(KORVEX_PROGRAM_CLERK), {});
    auto text = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QLatin1String shown(entries.isEmpty() ? "WINDOW " : "TYPED ALL");
    const QDeadlineTimer deadline(Patience::kMs);
    while (!deadline.hasExpired() && !text().contains(QLatin1String("EXIT ")) && !text().contains(shown))
        p.waitForFinished(100);
    while (done && !deadline.hasExpired() && !text().contains(QLatin1String("EXIT ")) && !done())
        p.waitForFinished(200);
    p.kill();
    p.waitForFinished();
    return text();
}

QString programStart(const Machine& m) { return programTyped(m, {}, {}); }

// The firm's every table, by its checksum, as a server's administrator reads them.
QString figures(const std::function<Ran(const QString&)>& sql)
{
    const QString tables =
        lastLine(sql(QStringLiteral("SET SESSION group_concat_max_len = 1000000; SELECT GROUP_CONCAT(CONCAT('norhaldb.`', "
                                    "table_name, '`') ORDER BY table_name) FROM information_schema.tables WHERE table_schema = "
                                    "'norhaldb' AND table_type = 'BASE TABLE';"))
                     .out);
    EXPECT_FALSE(tables.isEmpty());
    return sql(QStringLiteral("CHECKSUM TABLE %1;").arg(tables)).out;
}

bool ownerOnly(const QString& file)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFileInfo::exists(file) && (QFile(file).permissions() & others) == 0;
}

// The README's command of "Several workstations, one server" that a
// workstation runs, an indented code line.
QString connectCommand()
{
    return between(between(readme(), QStringLiteral("## Several workstations, one server\n"), QStringLiteral("\n## ")),
                   QStringLiteral("    korvex --connect"), QStringLiteral("\n"))
        .trimmed();
}

#define REQUIRE_SERVER_PROGRAMS()                                                                  \
    do {                                                                                           \
        if (!QFileInfo::exists(QStringLiteral("/usr/sbin/mariadbd"))) {                            \
            if (qEnvironmentVariableIsSet("CI"))                                                   \
                FAIL() << "the MariaDB server is not installed";                                   \
            GTEST_SKIP() << "the MariaDB server is not installed";                                 \
        }                                                                                          \
    } while (0)
}

TEST(ReadmeRoads, TheReplicaStepsMakeAReplicaTheFirmFailsOverTo)
{
    REQUIRE_SERVER_PROGRAMS();
    ServerGuard guard;
    for (int n = 1; n <= 4; ++n)
        ASSERT_FALSE(step(n).isEmpty()) << "README: the replica's step " << n << " not found";
    const Machine replicaMachine = otherMachine(QStringLiteral("replica")), counter = otherMachine(QStringLiteral("counter"));
    const MachineServer replica(replicaMachine);
    const auto replicaSql = [&](const QString& sql) { return replica.Sql(sql); };
    const Office office = openOffice();
    ASSERT_TRUE(office.ok) << office.why.toStdString();

    // The workstation counter1 on a machine of its own, as the README sets one up.
    const QString connect = connectCommand();
    ASSERT_TRUE(connect.contains(QLatin1String("server.local:33406"))) << "README: no korvex --connect command";
    ASSERT_TRUE(QFile::copy(office.ca, counter.home + QStringLiteral("/ca.pem")));
    Ran r = shell(QString(connect).replace(QStringLiteral("server.local:33406"), QStringLiteral("127.0.0.1:%1").arg(office.port)),
                  office.password.toUtf8() + '\n', counter);
    ASSERT_EQ(r.code, 0) << (r.out + r.err).toStdString();
    const QString before = saveSale(office, QStringLiteral("2"));
    ASSERT_FALSE(before.isEmpty());

    const QString passphrase = QStringLiteral("Firm-CA-Pass-2026");
    QHash<QString, QString> values{{QStringLiteral("<password>"), QStringLiteral("Repl-Pw-4711")},
                                   {QStringLiteral("<replica address>"), QStringLiteral("127.0.0.1")},
                                   {QStringLiteral("<primary>"), QStringLiteral("127.0.0.1")},
                                   {QStringLiteral("<its port>"), QString::number(office.port)},
                                   {QStringLiteral("<the replica>"), QStringLiteral("127.0.0.1")}};

    // 1. The primary's settings, its restart, the replication user.
    walk(step(1), values, primarySql);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(lastLine(primarySql(QStringLiteral("SELECT @@log_bin, @@server_id, @@gtid_strict_mode, "
                                                 "@@innodb_flush_log_at_trx_commit, @@sync_binlog;"))
                           .out),
              QStringLiteral("1\t1\t1\t1\t1"))
        << "the primary does not run with step 1's settings";

    // 2. The copy with the workstation accounts, taken while the firm runs,
    // and the firm's authority: each its owner's alone.
    walk(step(2), values, primarySql, true, {}, [&](const QString& command) {
        return shell(command, command.contains(QLatin1String("--export-ca")) ? passphrase.toUtf8() + '\n' : QByteArray());
    });
    if (HasFatalFailure())
        return;
    const QString dumpFile = primaryMachine().home + QStringLiteral("/firm.sql"), caFile = primaryMachine().home + QStringLiteral("/firm-ca.pem");
    EXPECT_TRUE(ownerOnly(dumpFile)) << "firm.sql is readable by others";
    EXPECT_TRUE(ownerOnly(caFile)) << "firm-ca.pem is readable by others";
    {
        QFile dump(dumpFile);
        ASSERT_TRUE(dump.open(QIODevice::ReadOnly)) << "step 2 made no firm.sql";
        const QString text = QString::fromUtf8(dump.readAll());
        for (const QString& w : office.workstations)
            EXPECT_TRUE(text.contains(QStringLiteral("CREATE USER IF NOT EXISTS `%1`@`%` IDENTIFIED BY PASSWORD").arg(w))) << w.toStdString();
        for (const char* never : {"`repl`@", "`root`@", "`norhal`@"})
            EXPECT_FALSE(text.contains(QLatin1String(never))) << never;
        QFile authority(caFile);
        ASSERT_TRUE(authority.open(QIODevice::ReadOnly));
        const QByteArray held = authority.readAll();
        EXPECT_TRUE(held.contains("BEGIN ENCRYPTED PRIVATE KEY") && !held.contains("BEGIN PRIVATE KEY"));
    }

    // A passphrase too short to lock the authority is refused, nothing written.
    r = shell(QStringLiteral("korvex-dbsetup --export-ca short.pem"), "short\n");
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("8자 이상"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(primaryMachine().home + QStringLiteral("/short.pem")));

    // 3. The replica's machine: the files copied over, the replica made by
    // the program's set-up, listening on loopback alone on this one machine.
    for (const QString& f : {dumpFile, caFile})
        ASSERT_TRUE(QFile::copy(f, replicaMachine.home + u'/' + QFileInfo(f).fileName()));
    const auto replicaOf = [&](const QByteArray& input) {
        return shell(filled(firstSpan(step(3), QStringLiteral("korvex-dbsetup --replica-of")), values) + QStringLiteral(" --listen 127.0.0.1"),
                     input, replicaMachine);
    };
    // What keeps it from the primary is said, and nothing is left made.
    struct Refused {
        const char* what;
        QByteArray input;
        QString says;
    };
    for (const Refused& c : {Refused{"a wrong passphrase", "not-the-passphrase\nRepl-Pw-4711\n", QStringLiteral("암호가 맞지 않습니다")},
                             Refused{"a wrong replication password", passphrase.toUtf8() + "\nnot-the-password\n",
                                     QStringLiteral("복제 계정 repl 를 거부했습니다")}}) {
        r = replicaOf(c.input);
        EXPECT_NE(r.code, 0) << c.what;
        EXPECT_TRUE(r.err.contains(c.says)) << c.what << ": " << r.err.toStdString();
        for (const char* left : {"/mysql/data", "/mysql/tls", "/mysql/conf.d/replica.cnf", "/mysql/conf.d/network.cnf"})
            EXPECT_FALSE(QFileInfo::exists(replicaMachine.root + QLatin1String(left))) << c.what << ": " << left;
    }
    // Step 3 walked on a machine (its questions answered): the port it printed.
    const auto makeReplica = [&](QHash<QString, QString>& given, const Runner& sql, const Machine& m) {
        QString made;
        walk(step(3), given, sql, false, {}, [&](const QString& command) {
            const Ran ran = shell(command + (command.startsWith(QLatin1String("korvex-dbsetup --replica-of")) ? QStringLiteral(" --listen 127.0.0.1") : QString()),
                                  passphrase.toUtf8() + '\n' + values[QStringLiteral("<password>")].toUtf8() + '\n', m);
            made += ran.out;
            return ran;
        });
        const auto port = QRegularExpression(QStringLiteral("포트 (\\d+)")).match(made);
        EXPECT_TRUE(port.hasMatch()) << made.toStdString();
        return port.captured(1);
    };
    values[QStringLiteral("<the replica's port>")] = makeReplica(values, replicaSql, replicaMachine);
    if (HasFatalFailure() || values[QStringLiteral("<the replica's port>")].isEmpty())
        return;
    QString running = waitReplicating(replicaSql);
    ASSERT_TRUE(running.isEmpty()) << "SHOW SLAVE STATUS: " << running.toStdString();
    // The firm and its accounts (TLS required) there, its root through the
    // socket alone, TLS only, read-only, a certificate the workstations' CA takes.
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT COUNT(*) FROM norhaldb.sale WHERE code = '%1';").arg(before)).out), QStringLiteral("1"));
    for (const QString& w : office.workstations)
        EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT ssl_type FROM mysql.user WHERE User = '%1' AND Host = '%';").arg(w)).out),
                  QStringLiteral("ANY"))
            << w.toStdString();
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User = 'root' AND Host <> 'localhost';")).out),
              QStringLiteral("0"));
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT @@read_only, @@require_secure_transport, @@server_id <> 1;")).out),
              QStringLiteral("1\t1\t1"));
    // Every commit it acknowledges on the disk, as on the primary.
    const QString durable = QStringLiteral("SELECT @@innodb_flush_log_at_trx_commit, @@sync_binlog, @@innodb_doublewrite;");
    EXPECT_EQ(lastLine(replica.Sql(durable).out), QStringLiteral("1\t1\t1"));
    // What the set-up wrote there is its owner's alone (the folder holds the
    // authority's key, the replication password and the firm).
    for (const QString& f : {replica.Dir(), replica.Dir() + QStringLiteral("/conf.d/replica.cnf"),
                             replica.Dir() + QStringLiteral("/conf.d/network.cnf"), replica.Dir() + QStringLiteral("/tls/server.key")})
        EXPECT_TRUE(ownerOnly(f)) << f.toStdString();
    r = shell(QStringLiteral("openssl verify -CAfile '%1' '%2'").arg(office.ca, replica.Dir() + QStringLiteral("/tls/server.pem")));
    EXPECT_EQ(r.code, 0) << (r.out + r.err).toStdString();
    EXPECT_TRUE(ownerOnly(replica.Dir() + QStringLiteral("/tls/ca.key")));

    // The replica takes no clerk's work and no change of its own: the
    // program's start there says so, its set-up starts it as it is.
    const QString replicaPos = lastLine(replica.Sql(QStringLiteral("SELECT @@gtid_binlog_pos;")).out);
    r = shell(QStringLiteral("korvex-dbsetup --private-server"), {}, replicaMachine);
    EXPECT_EQ(r.code, 0) << (r.out + r.err).toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("복제 서버로"))) << r.out.toStdString();
    const QString started = programStart(replicaMachine);
    EXPECT_TRUE(started.contains(QStringLiteral("복제 서버라서"))) << started.toStdString();
    EXPECT_FALSE(started.contains(QLatin1String("WINDOW "))) << started.toStdString();
    r = shell(QStringLiteral("korvex-dbsetup --serve-network --workstation extra1 --listen 127.0.0.1"), {}, replicaMachine);
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("복제 서버"))) << r.err.toStdString();
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT @@gtid_binlog_pos;")).out), replicaPos);
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User IN ('%1', 'extra1');")
                                       .arg(PrivateServer::DefaultUser()))
                           .out),
              QStringLiteral("0"));

    // What the replica says when its connection is wrong, as the README says it.
    const QString sslError = firstSpan(step(3), QStringLiteral("SSL connection error")),
                  denied = firstSpan(step(3), QStringLiteral("Access denied"));
    ASSERT_FALSE(sslError.isEmpty() || denied.isEmpty()) << "README: step 3 tells no Last_IO_Error";
    const QString otherCa = ForeignCaFile();
    ASSERT_FALSE(otherCa.isEmpty());
    const QString copiedCa = replica.Dir() + QStringLiteral("/other-ca.pem");
    QFile::copy(otherCa, copiedCa);
    ASSERT_EQ(replica.Sql(QStringLiteral("STOP SLAVE; CHANGE MASTER TO MASTER_SSL_CA='%1'; START SLAVE;").arg(copiedCa)).code, 0);
    const QString wrongCa = nextIoError(replicaSql, {});
    EXPECT_TRUE(wrongCa.contains(sslError)) << wrongCa.toStdString();
    ASSERT_EQ(replica.Sql(QStringLiteral("STOP SLAVE; CHANGE MASTER TO MASTER_SSL=0, MASTER_SSL_CA='', "
                                         "MASTER_SSL_VERIFY_SERVER_CERT=0; START SLAVE;"))
                  .code,
              0);
    const QString plain = nextIoError(replicaSql, wrongCa);
    EXPECT_TRUE(plain.contains(denied)) << plain.toStdString();
    ASSERT_EQ(replica.Sql(QStringLiteral("STOP SLAVE; CHANGE MASTER TO MASTER_SSL=1, MASTER_SSL_CA='%1', "
                                         "MASTER_SSL_VERIFY_SERVER_CERT=1; START SLAVE;")
                              .arg(replica.Dir() + QStringLiteral("/tls/ca.pem")))
                  .code,
              0);
    running = waitReplicating(replicaSql);
    ASSERT_TRUE(running.isEmpty()) << "SHOW SLAVE STATUS: " << running.toStdString();

    // A sale saved on the primary arrives on the replica.
    const QString after = saveSale(office, QStringLiteral("3"));
    ASSERT_FALSE(after.isEmpty());
    QString primaryPos = lastLine(primarySql(QStringLiteral("SELECT @@gtid_binlog_pos;")).out);
    ASSERT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT MASTER_GTID_WAIT('%1', %2);").arg(primaryPos).arg(Patience::kSeconds)).out),
              QStringLiteral("0"))
        << "the replica did not reach the primary's " << primaryPos.toStdString();
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT COUNT(*) FROM norhaldb.sale WHERE code = '%1';").arg(after)).out),
              QStringLiteral("1"));

    // While the primary runs the replica takes none of the firm's work:
    // step 4's command moves no workstation there yet; a workstation whose
    // settings reach it all the same (an earlier release's `--connect` wrote
    // them) starts, says so once and writes nothing; and neither the
    // replica nor the primary is promoted.
    const auto portOf = [](const Machine& m) {
        const AsMachine as(m);
        return VbSettings::GetSetting(DatabaseSetup::ConnSettingsApp(), DatabaseSetup::ServerSection(), QStringLiteral("Port"));
    };
    const QString moveCommand = filled(firstSpan(step(4), QStringLiteral("korvex --connect")), values);
    r = shell(moveCommand, {}, counter);
    EXPECT_NE(r.code, 0) << "moved to a replica that is still read-only";
    EXPECT_TRUE(r.err.contains(QStringLiteral("읽기 전용")) && r.err.contains(QLatin1String("--promote"))) << r.err.toStdString();
    EXPECT_EQ(portOf(counter).toStdString(), std::to_string(office.port));
    const Machine earlier = otherMachine(QStringLiteral("earlier"));
    ASSERT_TRUE(QFile::copy(office.ca, earlier.home + QStringLiteral("/ca.pem")));
    r = shell(QString(connect).replace(QStringLiteral("server.local:33406"), QStringLiteral("127.0.0.1:%1").arg(office.port)),
              office.password.toUtf8() + '\n', earlier);
    ASSERT_EQ(r.code, 0) << (r.out + r.err).toStdString();
    {
        const AsMachine as(earlier);
        VbSettings::SaveSetting(DatabaseSetup::ConnSettingsApp(), DatabaseSetup::ServerSection(), QStringLiteral("Port"),
                                values[QStringLiteral("<the replica's port>")]);
    }
    const QString readOnlyStart = programStart(earlier);
    EXPECT_TRUE(readOnlyStart.contains(QStringLiteral("BOX 1\n%1").arg(WorkstationSetup::ReadOnlyServerText(
                    QStringLiteral("127.0.0.1"), values[QStringLiteral("<the replica's port>")].toInt()))))
        << readOnlyStart.toStdString();
    EXPECT_FALSE(readOnlyStart.contains(QLatin1String("BOX 2")) || readOnlyStart.contains(QLatin1String("WINDOW ")))
        << readOnlyStart.toStdString();
    r = shell(QStringLiteral("korvex-dbsetup --promote"), {}, replicaMachine);
    EXPECT_NE(r.code, 0) << "promoted beside a primary that still runs";
    EXPECT_TRUE(r.err.contains(QStringLiteral("127.0.0.1:%1").arg(office.port)) && r.err.contains(QLatin1String("--stop-server")))
        << r.err.toStdString();
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT @@read_only;")).out), QStringLiteral("1"));
    running = waitReplicating(replicaSql);
    ASSERT_TRUE(running.isEmpty()) << "SHOW SLAVE STATUS: " << running.toStdString();
    r = shell(QStringLiteral("korvex-dbsetup --promote"));
    EXPECT_NE(r.code, 0) << "the primary promoted";
    EXPECT_TRUE(r.err.contains(QStringLiteral("복제 서버가 아니라서"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(PrivateServer::ReplicaSettingsFile()));
    // The last sale before the failure received but not applied yet (the
    // replica's applier behind), as a busy replica holds it in its relay log;
    // the firm's figures as the primary holds them when it fails.
    ASSERT_EQ(replica.Sql(QStringLiteral("STOP SLAVE SQL_THREAD;")).code, 0);
    const QString last = saveSale(office, QStringLiteral("6"));
    ASSERT_FALSE(last.isEmpty());
    primaryPos = lastLine(primarySql(QStringLiteral("SELECT @@gtid_binlog_pos;")).out);
    for (const QDeadlineTimer received(Patience::kMs);
         !received.hasExpired() && slaveField(replicaSql, QStringLiteral("Gtid_IO_Pos")) != primaryPos;)
        QThread::msleep(50);
    ASSERT_EQ(slaveField(replicaSql, QStringLiteral("Gtid_IO_Pos")), primaryPos) << "the replica did not receive the last sale";
    ASSERT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT COUNT(*) FROM norhaldb.sale WHERE code = '%1';").arg(last)).out),
              QStringLiteral("0"));
    const QString firm = figures(primarySql);

    // The primary fails as a crash stops it.
    QFile pidFile(PrivateServer::Dir() + QStringLiteral("/mysqld.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLong());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    for (const QDeadlineTimer gone(Patience::kMs); !gone.hasExpired() && ::kill(pid, 0) == 0;)
        QThread::msleep(50);

    // A read-only of the owner's own would undo the promotion at the next
    // restart: it is named, and nothing is changed.
    const QString own = replica.Dir() + QStringLiteral("/conf.d/own.cnf");
    {
        QFile f(own);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[mariadbd]\nread_only = ON\n");
    }
    r = shell(QStringLiteral("korvex-dbsetup --promote"), {}, replicaMachine);
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(own)) << r.err.toStdString();
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT @@read_only;")).out), QStringLiteral("1"));
    EXPECT_EQ(slaveField(replicaSql, QStringLiteral("Gtid_IO_Pos")), primaryPos);
    ASSERT_TRUE(QFile::remove(own));

    // 4. The promotion, and the workstation moved, as written.
    walk(step(4), values, replicaSql, false, {}, [&](const QString& command) {
        if (command.startsWith(QLatin1String("korvex --connect")))
            return shell(command, {}, counter);
        // The primary's server stopped on its machine (a crash stopped it already).
        if (command == QLatin1String("korvex-dbsetup --stop-server"))
            return shell(command);
        return shell(command, {}, replicaMachine);
    });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT @@read_only;")).out), QStringLiteral("0"));
    EXPECT_TRUE(replica.Sql(QStringLiteral("SHOW SLAVE STATUS;")).out.isEmpty());
    // Run again (an owner unsure the first ended): the same primary, told so.
    r = shell(QStringLiteral("korvex-dbsetup --promote"), {}, replicaMachine);
    EXPECT_EQ(r.code, 0) << (r.out + r.err).toStdString();
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT @@read_only;")).out), QStringLiteral("0"));
    {
        QFile cnf(replica.Dir() + QStringLiteral("/conf.d/replica.cnf"));
        ASSERT_TRUE(cnf.open(QIODevice::ReadOnly));
        EXPECT_FALSE(cnf.readAll().contains("read-only")) << "the promotion would not outlast a restart";
    }
    EXPECT_EQ(figures(replicaSql), firm) << "the new primary's firm is not the one the primary held";

    // The moved workstation: its settings on the new server, its password
    // still sealed, its files its owner's alone.
    {
        const AsMachine as(counter);
        const QString app = DatabaseSetup::ConnSettingsApp(), sec = DatabaseSetup::ServerSection();
        EXPECT_EQ(VbSettings::GetSetting(app, sec, QStringLiteral("Port")), values[QStringLiteral("<the replica's port>")]);
        EXPECT_EQ(VbSettings::GetSetting(app, sec, QStringLiteral("ID")), office.workstations[0]);
        EXPECT_EQ(DbSecret::Load().value_or(QString()), office.password);
        QFile store(VbSettings::StoreFile(app));
        ASSERT_TRUE(store.open(QIODevice::ReadOnly));
        EXPECT_FALSE(store.readAll().contains(office.password.toLatin1()));
        for (const QString& f : {VbSettings::StoreFile(app), VbSettings::GetSetting(app, sec, QStringLiteral("CA")), counter.root})
            EXPECT_TRUE(ownerOnly(f)) << f.toStdString();
    }
    // The program started there: the clerk logs in and types a sale into
    // 매출전표 등록, which the main window opens with (the customer into its
    // box, the product and the quantity into the lines, each once the focus
    // stands there, into whatever holds it), and the sale is on the new
    // primary.
    const QString typedSale = QStringLiteral("SELECT COUNT(*) FROM norhaldb.sale WHERE ccode = 'C0000001' AND pcode = 'P00001' AND "
                                             "qnt = 7 AND price = 1500;");
    const QString typed = programTyped(counter,
                                       {QStringLiteral("FrmLogin:") + kAdminPassword, QStringLiteral("frmIntroMsg:"),
                                        QStringLiteral("fbCust:한빛"), QStringLiteral("spList:P00001"), QStringLiteral("spList:7")},
                                       [&] { return lastLine(replica.Sql(typedSale).out) == QLatin1String("1"); });
    EXPECT_TRUE(typed.contains(QLatin1String("TYPED ALL")) && !typed.contains(QLatin1String("BOX "))) << typed.toStdString();
    EXPECT_EQ(lastLine(replica.Sql(typedSale).out), QStringLiteral("1")) << typed.toStdString();

    // A workstation of an earlier release takes the whole command, as a new one is set up.
    r = shell(QString(connect).replace(QStringLiteral("server.local:33406"),
                                       QStringLiteral("127.0.0.1:%1").arg(values[QStringLiteral("<the replica's port>")])),
              office.password.toUtf8() + '\n', earlier);
    EXPECT_EQ(r.code, 0) << (r.out + r.err).toStdString();
    const QString earlierStart = programStart(earlier);
    EXPECT_TRUE(earlierStart.contains(QLatin1String("WINDOW ")) && !earlierStart.contains(QLatin1String("BOX ")))
        << earlierStart.toStdString();

    // Its clerk saves through the program's own road again after the new primary's restart.
    auto saleOfTheWorkstation = [&](const QString& qnt) {
        const AsMachine as(counter);
        const QString app = DatabaseSetup::ConnSettingsApp(), sec = DatabaseSetup::ServerSection();
        if (!modMySQL_Func::DBInit(VbSettings::GetSetting(app, sec, QStringLiteral("IP")), VbSettings::GetSetting(app, sec, QStringLiteral("ID")),
                                   DbSecret::Load().value_or(QString()), VbSettings::GetSetting(app, sec, QStringLiteral("DB명")), QString(),
                                   false)) {
            ADD_FAILURE() << "the moved workstation does not connect: " << ErrorReport::LastDescription().toStdString();
            return QString();
        }
        EXPECT_TRUE(LoginCheck::PasswordMatches(QStringLiteral("KIM"), QString()));
        TestFirm::LogIn();
        return saleHere(qnt);
    };

    // The promotion kept across the new primary's restart, as the README restarts a private server.
    for (const char* command : {"korvex-dbsetup --stop-server", "korvex-dbsetup --private-server"}) {
        r = shell(QString::fromLatin1(command), {}, replicaMachine);
        ASSERT_EQ(r.code, 0) << command << ": " << (r.out + r.err).toStdString();
    }
    EXPECT_FALSE(r.out.contains(QStringLiteral("복제 서버"))) << r.out.toStdString();
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT @@read_only;")).out), QStringLiteral("0"));
    EXPECT_EQ(lastLine(replica.Sql(durable).out), QStringLiteral("1\t1\t1")) << "the promoted server";
    const QString restarted = saleOfTheWorkstation(QStringLiteral("5"));
    ASSERT_FALSE(restarted.isEmpty());
    EXPECT_EQ(lastLine(replica.Sql(QStringLiteral("SELECT GROUP_CONCAT(code ORDER BY code) FROM norhaldb.sale WHERE code IN ('%1', '%2', "
                                                  "'%3', '%4');")
                                       .arg(before, after, last, restarted))
                           .out),
              QStringList({before, after, last, restarted}).join(u','));
    EXPECT_EQ(lastLine(replica.Sql(typedSale).out), QStringLiteral("1"));

    // The way back as written: the failed primary's server stopped on its
    // mended machine and its folder moved aside; that machine made the
    // replica of the new primary by steps 1-3 the other way round (the
    // copies of the first round deleted, as step 3 says); then the firm
    // moved back onto it and the other machine's server stopped.
    const QString back = between(section(), QStringLiteral("The way back:"), QStringLiteral("\n\n"));
    ASSERT_FALSE(back.isEmpty()) << "README: no way back";
    const Machine old = primaryMachine();
    for (const QString& command : {firstSpan(back, QStringLiteral("korvex-dbsetup --stop-server")), firstSpan(back, QStringLiteral("mv "))}) {
        r = shell(command, {}, old);
        ASSERT_EQ(r.code, 0) << command.toStdString() << ": " << (r.out + r.err).toStdString();
    }
    ASSERT_TRUE(QFileInfo::exists(old.root + QStringLiteral("/mysql.failed/data")) && !QFileInfo::exists(PrivateServer::Dir()));
    for (const Machine& m : {old, replicaMachine})
        for (const char* copy : {"/firm.sql", "/firm-ca.pem"})
            QFile::remove(m.home + QLatin1String(copy));
    QHash<QString, QString> backValues = values;
    backValues[QStringLiteral("<primary>")] = QStringLiteral("127.0.0.1");
    backValues[QStringLiteral("<its port>")] = values[QStringLiteral("<the replica's port>")];
    for (const QString& statement : spans(step(1)))
        if (isStatement(statement)) {
            r = replicaSql(filled(statement, backValues));
            ASSERT_EQ(r.code, 0) << statement.toStdString() << ": " << r.err.toStdString();
            backValues[QStringLiteral("<that hash>")] = lastLine(r.out);
        }
    walk(step(2), backValues, replicaSql, true, {}, [&](const QString& command) {
        return shell(command, command.contains(QLatin1String("--export-ca")) ? passphrase.toUtf8() + '\n' : QByteArray(), replicaMachine);
    });
    if (HasFatalFailure())
        return;
    for (const char* copy : {"/firm.sql", "/firm-ca.pem"})
        ASSERT_TRUE(QFile::copy(replicaMachine.home + QLatin1String(copy), old.home + QLatin1String(copy))) << copy;
    const QString oldPort = makeReplica(backValues, primarySql, old);
    if (HasFatalFailure() || oldPort.isEmpty())
        return;
    running = waitReplicating(primarySql);
    ASSERT_TRUE(running.isEmpty()) << "SHOW SLAVE STATUS on the old machine: " << running.toStdString();
    // Back onto the old machine: it has everything, the new primary's server
    // stopped, the old one promoted, the workstation pointed back.
    backValues[QStringLiteral("<the new primary's @@gtid_binlog_pos>")] =
        lastLine(replicaSql(QStringLiteral("SELECT @@gtid_binlog_pos;")).out);
    const QString waited = firstSpan(back, QStringLiteral("SELECT MASTER_GTID_WAIT"));
    ASSERT_FALSE(waited.isEmpty()) << "README: the way back waits for nothing";
    EXPECT_EQ(lastLine(primarySql(filled(waited, backValues)).out), QStringLiteral("0"));
    const QString firmThere = figures(replicaSql);
    r = shell(QStringLiteral("korvex-dbsetup --stop-server"), {}, replicaMachine);
    ASSERT_EQ(r.code, 0) << (r.out + r.err).toStdString();
    r = shell(QStringLiteral("korvex-dbsetup --promote"), {}, old);
    ASSERT_EQ(r.code, 0) << (r.out + r.err).toStdString();
    EXPECT_EQ(figures(primarySql), firmThere) << "the firm moved back is not the one the new primary held";
    r = shell(QStringLiteral("korvex --connect 127.0.0.1:%1").arg(oldPort), {}, counter);
    ASSERT_EQ(r.code, 0) << (r.out + r.err).toStdString();
    const QString movedBack = saleOfTheWorkstation(QStringLiteral("8"));
    ASSERT_FALSE(movedBack.isEmpty());
    EXPECT_EQ(lastLine(primarySql(QStringLiteral("SELECT SUM(qnt) FROM norhaldb.sale WHERE code = '%1';").arg(movedBack)).out),
              QStringLiteral("8"));
}

TEST(ReadmeRoads, TheGaleraStepsMakeAClusterWhoseSecondNodeHasTheSale)
{
    REQUIRE_SERVER_PROGRAMS();
    if (!QFileInfo::exists(QStringLiteral("/usr/lib/galera/libgalera_smm.so")) ||
        QStandardPaths::findExecutable(QStringLiteral("rsync")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("stunnel")).isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "galera-4, rsync or stunnel4 is not installed";
        GTEST_SKIP() << "galera-4, rsync or stunnel4 is not installed";
    }
    ServerGuard guard;
    const QString paragraph = galeraParagraph();
    ASSERT_FALSE(paragraph.isEmpty()) << "README: no paragraph \"Onto a Galera cluster:\"";
    Node second;
    const Office office = openOffice();
    ASSERT_TRUE(office.ok) << office.why.toStdString();
    const QString before = saveSale(office, QStringLiteral("2"));
    ASSERT_FALSE(before.isEmpty());

    // Each node's group, incremental and full-copy ports on this one machine.
    struct Ports {
        int group = freePort(), ist = freePort(), sst = freePort();
        QStringList lines() const
        {
            return {QStringLiteral("wsrep-node-address=127.0.0.1:%1").arg(group),
                    QStringLiteral("wsrep-provider-options=\"gmcast.listen_addr=tcp://127.0.0.1:%1;ist.recv_addr=127.0.0.1:%2\"")
                        .arg(group)
                        .arg(ist),
                    QStringLiteral("wsrep-sst-receive-address=127.0.0.1:%1").arg(sst)};
        }
    };
    const Ports first, other;
    QHash<QString, QString> values{
        {QStringLiteral("<the nodes' addresses>"), QStringLiteral("127.0.0.1:%1,127.0.0.1:%2").arg(first.group).arg(other.group)}};
    // The present server: its set-up, the settings, its start as the first node.
    walk(paragraph, values, primarySql, true, first.lines());
    if (HasFatalFailure())
        return;
    const QDeadlineTimer up(Patience::kMs);
    QString ready;
    while (!up.hasExpired() && !logTail().contains(QLatin1String("[ERROR] Aborting")) && (ready = lastLine(primarySql(QStringLiteral("SELECT @@wsrep_on, VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                                                           "WHERE VARIABLE_NAME = 'WSREP_READY';"))
                                                     .out)) != QLatin1String("1\tON"))
        QThread::msleep(200);
    ASSERT_EQ(ready, QStringLiteral("1\tON")) << "the first node does not take statements: " << logTail().toStdString();

    // The other node: the same settings, an empty data folder, copies of the
    // certificate files network.cnf names; it takes a full copy over TLS.
    QStringList tls;
    QFile network(PrivateServer::Dir() + QStringLiteral("/conf.d/network.cnf"));
    ASSERT_TRUE(network.open(QIODevice::ReadOnly));
    const QString networkCnf = QString::fromUtf8(network.readAll());
    for (const QString& s : spans(paragraph)) {
        if (!s.startsWith(QLatin1String("ssl-")) || !s.endsWith(QStringLiteral("=\u2026")))
            continue;
        const QString name = s.left(s.indexOf(u'='));
        const auto m = QRegularExpression(QStringLiteral("^%1=(.+)$").arg(name), QRegularExpression::MultilineOption).match(networkCnf);
        ASSERT_TRUE(m.hasMatch()) << "network.cnf has no " << name.toStdString();
        const QString copy = second.Dir() + u'/' + name + QStringLiteral(".pem");
        ASSERT_TRUE(QFile::copy(m.captured(1).trimmed(), copy)) << m.captured(1).toStdString();
        tls << name + u'=' + copy;
    }
    // Each node is the other's client in the copy: the certificate must serve both ways.
    const Ran purpose = shell(QStringLiteral("openssl verify -purpose sslclient -CAfile '%1' '%2'")
                                  .arg(second.Dir() + QStringLiteral("/ssl-ca.pem"), second.Dir() + QStringLiteral("/ssl-cert.pem")));
    ASSERT_EQ(purpose.code, 0) << "the certificate --serve-network made serves a server only, and a joining node refuses it "
                                  "from the node that sends the copy: "
                               << (purpose.out + purpose.err).toStdString();
    QString why;
    const QStringList secondSettings = everyServer() + settingsOf(paragraph, values) + tls + other.lines();
    ASSERT_TRUE(second.Start(secondSettings, &why)) << why.toStdString();
    const Runner secondSql = [&](const QString& sql) { return second.Sql(sql); };
    ASSERT_EQ(untilStatus(secondSql, "WSREP_LOCAL_STATE_COMMENT", "Synced"), QStringLiteral("Synced")) << second.errorLog().toStdString();

    // A sale the workstation saves on the first node is on the second, and so is the firm.
    const QString after = saveSale(office, QStringLiteral("3"));
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(lastLine(second.Sql(QStringLiteral("SET STATEMENT wsrep_sync_wait = 1 FOR SELECT GROUP_CONCAT(code ORDER BY code) "
                                                 "FROM norhaldb.sale WHERE code IN ('%1', '%2');")
                                      .arg(before, after))
                           .out),
              QStringList({before, after}).join(u','));

    // Of two nodes, the one left when the other fails takes no statement
    // until the README's bootstrap of a lone node; the other rejoins by its
    // ordinary start and takes what it missed. (The private server is the one
    // left: where the tests run as root it runs as root, and an rsync daemon
    // started as root takes a full copy as nobody.)
    const QString twoNodes = between(section(), QStringLiteral("A cluster needs three nodes"), QStringLiteral("\n\n"));
    const QString bootstrap = firstSpan(twoNodes, QStringLiteral("SET GLOBAL wsrep_provider_options")),
                  recover = spans(twoNodes).filter(QStringLiteral("--wsrep-recover")).value(0), safe = firstSpan(twoNodes, QStringLiteral("safe_to_bootstrap")),
                  newCluster = firstSpan(paragraph, QStringLiteral("setsid "));
    ASSERT_FALSE(bootstrap.isEmpty() || recover.isEmpty() || safe.isEmpty() || newCluster.isEmpty())
        << "README: the lone node's and the restart's commands";
    const QString lineHere = QStringLiteral("INSERT INTO norhaldb.sale (code, ccode, pcode, qnt, dealdate) VALUES "
                                            "('G-LONE', 'C0000001', 'P00001', 9, '2026-12-16');");
    const QString countLine = QStringLiteral("SET STATEMENT wsrep_sync_wait = 1 FOR SELECT COUNT(*) FROM norhaldb.sale WHERE code = 'G-LONE';");
    second.Kill();
    EXPECT_EQ(untilStatus(primarySql, "WSREP_CLUSTER_STATUS", "non-Primary"), QStringLiteral("non-Primary"));
    EXPECT_NE(primarySql(lineHere).code, 0) << "a lone node of two took a statement";
    ASSERT_EQ(primarySql(bootstrap).code, 0) << bootstrap.toStdString();
    EXPECT_EQ(untilStatus(primarySql, "WSREP_CLUSTER_STATUS", "Primary"), QStringLiteral("Primary"));
    ASSERT_EQ(untilStatus(primarySql, "WSREP_READY", "ON"), QStringLiteral("ON"));
    ASSERT_EQ(primarySql(lineHere).code, 0) << logTail().toStdString();
    ASSERT_TRUE(second.Start(secondSettings, &why)) << why.toStdString();
    ASSERT_EQ(untilStatus(secondSql, "WSREP_LOCAL_STATE_COMMENT", "Synced"), QStringLiteral("Synced")) << second.errorLog().toStdString();
    EXPECT_EQ(lastLine(second.Sql(countLine).out), QStringLiteral("1"));

    // Every node stopped as a power cut stops them: the one with the newest
    // data, by the README's reading of its position, starts the cluster
    // again, and the other rejoins by its ordinary start.
    {
        QFile pid(PrivateServer::Dir() + QStringLiteral("/mysqld.pid"));
        const pid_t p = pid.open(QIODevice::ReadOnly) ? pid_t(pid.readAll().trimmed().toLong()) : 0;
        ASSERT_GT(p, 0);
        ASSERT_EQ(::kill(p, SIGKILL), 0);
        for (const QDeadlineTimer gone(Patience::kMs); !gone.hasExpired() && ::kill(p, 0) == 0;)
            QThread::msleep(50);
    }
    second.Kill();
    const QString grastate = PrivateServer::Dir() + QStringLiteral("/data/grastate.dat");
    EXPECT_TRUE(readText(grastate).contains(QRegularExpression(QStringLiteral("seqno:\\s*-1")))) << readText(grastate).toStdString();
    // Run only on the private server's own settings: another reading (the
    // machine's) would recover another server's data folder.
    ASSERT_TRUE(recover.contains(QLatin1String("--defaults-file=$KORVEX_HOME/mysql/server.cnf")))
        << "README: the position is not read from the private server's data: " << recover.toStdString();
    Ran ran = shell(recover);
    const auto recovered = QRegularExpression(QStringLiteral("Recovered position: *[0-9a-f-]+:(\\d+)")).match(logTail());
    ASSERT_TRUE(recovered.hasMatch()) << recover.toStdString() << ": " << (ran.out + ran.err).toStdString() << logTail().toStdString();
    ran = shell(QStringLiteral("/usr/sbin/mariadbd --defaults-file='%1/my.cnf' --wsrep-recover").arg(second.Dir()));
    const auto recoveredThere = QRegularExpression(QStringLiteral("Recovered position: *[0-9a-f-]+:(\\d+)")).match(second.errorLog());
    ASSERT_TRUE(recoveredThere.hasMatch()) << second.errorLog().toStdString();
    ASSERT_GE(recovered.captured(1).toLongLong(), recoveredThere.captured(1).toLongLong()) << "the second node has newer data";
    {
        QString text = readText(grastate);
        ASSERT_TRUE(text.contains(QStringLiteral("safe_to_bootstrap: 0"))) << text.toStdString();
        text.replace(QStringLiteral("safe_to_bootstrap: 0"), safe);
        QFile f(grastate);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    ran = shell(filled(newCluster, values));
    ASSERT_EQ(ran.code, 0) << (ran.out + ran.err).toStdString();
    ASSERT_EQ(untilStatus(primarySql, "WSREP_READY", "ON"), QStringLiteral("ON")) << logTail().toStdString();
    EXPECT_EQ(lastLine(primarySql(countLine).out), QStringLiteral("1"));
    ASSERT_TRUE(second.Start(secondSettings, &why)) << why.toStdString();
    ASSERT_EQ(untilStatus(secondSql, "WSREP_LOCAL_STATE_COMMENT", "Synced"), QStringLiteral("Synced")) << second.errorLog().toStdString();
    EXPECT_EQ(lastLine(second.Sql(countLine).out), QStringLiteral("1"));
    EXPECT_EQ(lastLine(primarySql(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE "
                                                 "VARIABLE_NAME = 'WSREP_CLUSTER_SIZE';"))
                           .out),
              QStringLiteral("2"));
    second.Stop();
}
