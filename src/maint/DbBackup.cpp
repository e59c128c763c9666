/*
 * Runs the external dump program as a child process to write one database into one file, and
 * reports its progress by table name and bytes written. The connection's settings are gathered
 * into a Target, which is turned into an argument list and a small option file holding the
 * password. The dump goes into a ".part" file that is renamed to its final name only after a clean
 * exit, so a file under the final name is a finished one. A job's start-up refusals come back from
 * Start() as false, while everything after the launch ends in ended(), which cleans up, fills the
 * result and emits finished. Run() wraps the same job in a local event loop for callers that want
 * to wait.
 */
#include "maint/DbBackup.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace DbBackup {
Target FromConnection()
{
    // Each value falls back on its own: a connection without a host but with a user takes only the
    // host from the program's settings.
    cMySQL& c = modMySQL_Func::MainConnection();
    Target t;
    t.host = c.host().isEmpty() ? modMain::DBHost : c.host();
    t.user = c.user().isEmpty() ? modMain::DBUser : c.user();
    t.password = c.password().isEmpty() ? modMain::DBPassword : c.password();
    t.schema = c.db().isEmpty() ? modMain::DBSchema : c.db();
    t.socket = c.unix_socket();
    t.port = c.port();
    t.charset = cMySQL::WireCharSet();
    // TLS is asked for only over the network; with a local socket the flag stays off even when the
    // settings require it.
    t.tls = cMySQL::Tls().required && t.socket.isEmpty();
    t.caFile = cMySQL::Tls().caFile;
    return t;
}

QString DumpProgram()
{
    // A copy beside the application wins over one on the search path, and within each place
    // mariadb-dump is tried before mysqldump. An empty result means neither was found.
    for (const char* name : {"mariadb-dump", "mysqldump"}) {
        const QString own = AppEnv::AppFile(QString::fromLatin1(name));
        if (QFileInfo(own).isExecutable())
            return own;
    }
    for (const char* name : {"mariadb-dump", "mysqldump"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// User "kim" at 2025-03-04 15:06:07 gives "kim250304150607.dat". Names resolve to one second, so
// Start() has to look for a free one.
QString FileName(const QString& user, const QDateTime& t)
{
    return user + t.toString(QStringLiteral("yyMMddhhmmss")) + QStringLiteral(".dat");
}

QStringList Arguments(const Target& t, const QString& optionFile, const QString& resultFile)
{
    // The client programs accept the option file switch only as the first argument, so nothing may
    // be put before it.
    QStringList a{QStringLiteral("--defaults-extra-file=") + optionFile,
                  // Rows as they are read, several to a statement, naming their columns;
                  // one consistent snapshot without locking out the other workstations.
                  QStringLiteral("--quick"), QStringLiteral("--extended-insert"), QStringLiteral("--complete-insert"),
                  QStringLiteral("--single-transaction"), QStringLiteral("--routines"), QStringLiteral("--triggers")};
    if (!t.charset.isEmpty())
        a << QStringLiteral("--default-character-set=") + t.charset;
    if (t.tls) {
        a << QStringLiteral("--ssl") << QStringLiteral("--ssl-verify-server-cert");
        if (!t.caFile.isEmpty())
            a << QStringLiteral("--ssl-ca=") + t.caFile;
    }
    if (!t.host.isEmpty())
        a << QStringLiteral("--host=") + t.host;
    if (t.port > 0)
        a << QStringLiteral("--port=") + QString::number(t.port);
    if (!t.socket.isEmpty())
        a << QStringLiteral("--socket=") + t.socket;
    if (!t.user.isEmpty())
        a << QStringLiteral("--user=") + t.user;
    // The schema is a bare argument without a switch; Start() refuses an empty one or one
    // beginning with a dash before this list is used.
    a << QStringLiteral("--result-file=") + resultFile << t.schema;
    return a;
}

QString OptionText(const Target& t)
{
    QString pw = t.password;
    // Backslashes are doubled before quotes are escaped: a"b\c becomes a\"b\\c. In the other order
    // the backslash put before a quote would be doubled too, and the quote would end the password
    // early.
    pw.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral("[client]\npassword=\"") + pw + QStringLiteral("\"\n");
}

Job::Job(const Target& t, const QString& folder, const QString& program, QObject* parent)
    : QObject(parent), m_target(t), m_folder(folder), m_program(program)
{
}

Job::~Job()
{
    // The flag is set before the kill so that ended(), if it runs during the wait, takes the
    // cancelled branch and drops the partial file.
    if (Running()) {
        m_cancelled = true;
        m_proc->kill();
        m_proc->waitForFinished(5000);
    }
    if (!m_part.isEmpty())
        QFile::remove(m_part);
    delete m_options;
}

bool Job::Running() const { return m_proc && m_proc->state() != QProcess::NotRunning; }

qint64 Job::Written() const { return m_part.isEmpty() ? 0 : QFileInfo(m_part).size(); }

bool Job::Start(const std::function<void(const QString&)>& log)
{
    m_log = log;
    auto say = [&](const QString& s) {
        if (m_log)
            m_log(s);
    };
    Result& r = m_result;
    r = Result();
    const Target& t = m_target;
    const QString exe = m_program.isEmpty() ? DumpProgram() : m_program;
    if (exe.isEmpty() || !QFileInfo(exe).isExecutable()) {
        r.error = QStringLiteral("mariadb-dump 파일을 찾을 수 없습니다.");
        return false;
    }
    // A name that the program would take for a switch is no database of ours.
    if (t.schema.isEmpty() || t.schema.startsWith(QLatin1Char('-'))) {
        r.error = QStringLiteral("백업할 데이터베이스가 지정되지 않았습니다.");
        return false;
    }
    // The whole firm, password hashes included: for the owner's eyes only.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The folder needs the execute bit besides read and write, or its owner could not enter it. An
    // existing folder has its permissions set again as well.
    if (!QDir().mkpath(m_folder) || !QFile::setPermissions(m_folder, ownerOnly | QFileDevice::ExeOwner)) {
        r.error = QStringLiteral("백업 폴더를 만들 수 없습니다.\n") + m_folder;
        return false;
    }
    // A free name: a second backup within the same second keeps the first.
    QDateTime at = Clock::Now();
    QString target;
    // When the name for 15:06:07 is taken, 15:06:08 is tried, and so on for at most sixty names. A
    // ".part" file counts as taken too, since it may belong to a backup still running.
    for (int i = 0; i < 60; ++i, at = at.addSecs(1)) {
        target = QDir(m_folder).filePath(FileName(t.user, at));
        if (!QFileInfo::exists(target) && !QFileInfo::exists(target + QStringLiteral(".part")))
            break;
    }
    if (QFileInfo::exists(target)) {
        r.error = QStringLiteral("백업파일을 저장할 수 없습니다.\n") + target;
        return false;
    }
    m_targetFile = target;
    m_part = target + QStringLiteral(".part");
    // Made before the program writes into it, so it is never open to others.
    {
        QFile::remove(m_part);
        QFile f(m_part);
        if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(ownerOnly)) {
            f.remove();
            m_part.clear();
            r.error = QStringLiteral("백업파일을 저장할 수 없습니다.\n") + target;
            return false;
        }
    }
    say(QStringLiteral("백업경로: ") + QDir::toNativeSeparators(target));
    say(QStringLiteral("시작시각: ") + Clock::Now().toString(QStringLiteral("hh:mm:ss")));
    say(QString());
    say(QStringLiteral("백업 진행중..."));

    // The password's file: made readable by its owner only, removed at the end.
    m_options = new QTemporaryFile(QDir::temp().filePath(QStringLiteral("korvex-dump-XXXXXX.cnf")));
    if (!m_options->open()) {
        QFile::remove(m_part);
        m_part.clear();
        r.error = QStringLiteral("임시 설정파일을 만들 수 없습니다.");
        return false;
    }
    m_options->setPermissions(ownerOnly);
    m_options->write(OptionText(t).toUtf8());
    // The dump program opens this file by its name, so the text must have left our buffer before
    // the process starts.
    m_options->flush();

    m_proc = new QProcess(this);
    m_proc->setProgram(exe);
    // --verbose names each table on the error channel as it is read.
    m_proc->setArguments(Arguments(t, m_options->fileName(), m_part) << QStringLiteral("--verbose"));
    m_proc->setProcessChannelMode(QProcess::SeparateChannels);
    connect(m_proc, &QProcess::readyReadStandardError, this, [this] {
        m_pending += m_proc->readAllStandardError();
        qsizetype nl;
        // Output arrives in arbitrary pieces; only whole lines are taken, and an unfinished tail
        // waits in m_pending for the next piece.
        while ((nl = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(m_pending.left(nl)).trimmed();
            m_pending.remove(0, nl + 1);
            static const QRegularExpression table(QStringLiteral("^-- Retrieving table structure for table `?([^`.]+)`?\\.\\.\\."));
            const QRegularExpressionMatch m = table.match(line);
            if (m.hasMatch()) {
                // A table named again in succession causes no further signal; the timer reports
                // the growing size meanwhile.
                if (m.captured(1) != m_table) {
                    m_table = m.captured(1);
                    poll();
                }
            } else if (!line.startsWith(QLatin1String("--")) && !line.isEmpty())
                m_errors += (m_errors.isEmpty() ? QString() : QStringLiteral("\n")) + line;
        }
    });
    connect(m_proc, &QProcess::finished, this, [this] { ended(); });
    // QProcess emits no finished signal when the program cannot be launched, so that case must end
    // the job here. Other errors, such as a crash, are followed by finished.
    connect(m_proc, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            ended();
    });
    m_timer = new QTimer(this);
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer->start();
    m_proc->start();
    return true;
}

void Job::poll() { emit progress(Written(), m_table); }

void Job::Cancel()
{
    // Once the process has exited there is nothing to stop, and a finished backup stays. Otherwise
    // the cleanup is left to ended().
    if (!Running())
        return;
    m_cancelled = true;
    m_proc->kill();
}

void Job::ended()
{
    // m_options is cleared below, so a second call returns here and finished is emitted once per
    // run.
    if (!m_proc || !m_options)
        return;
    m_timer->stop();
    m_options->remove();
    delete m_options;
    m_options = nullptr;
    auto say = [&](const QString& s) {
        if (m_log)
            m_log(s);
    };
    Result& r = m_result;
    const bool started = m_proc->error() != QProcess::FailedToStart;
    // The last message may lack a line end, so the reader above would have left it in m_pending.
    m_pending += m_proc->readAllStandardError();
    if (!m_pending.trimmed().isEmpty() && !m_pending.trimmed().startsWith("--"))
        m_errors += (m_errors.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromLocal8Bit(m_pending).trimmed();
    const bool exitedWell = started && m_proc->exitStatus() == QProcess::NormalExit && m_proc->exitCode() == 0;
    // An empty file counts as a failure even with exit code 0.
    if (m_cancelled || !exitedWell || !QFileInfo(m_part).isFile() || QFileInfo(m_part).size() == 0) {
        QFile::remove(m_part);
        m_part.clear();
        if (m_cancelled) {
            r.cancelled = true;
            r.error = QStringLiteral("백업을 취소하였습니다.");
        } else {
            r.error = QStringLiteral("백업을 실패하였습니다.");
            if (!started)
                r.error += QStringLiteral("\n백업 프로그램을 실행할 수 없습니다.");
            else if (!m_errors.isEmpty())
                r.error += QLatin1Char('\n') + m_errors;
            else
                r.error += QStringLiteral("\n종료코드: ") + QString::number(m_proc->exitCode());
        }
        say(QString());
        say(r.error);
    } else if (!QFile::rename(m_part, m_targetFile)) {
        QFile::remove(m_part);
        m_part.clear();
        r.error = QStringLiteral("백업파일을 저장할 수 없습니다.\n") + m_targetFile;
    } else {
        // With the path cleared, the destructor has nothing to remove, and Written() returns 0
        // from here on.
        m_part.clear();
        say(QString());
        say(QStringLiteral("종료시각: ") + Clock::Now().toString(QStringLiteral("hh:mm:ss")));
        r.ok = true;
        r.file = m_targetFile;
    }
    // Set before the signal, so that a handler asking Done() already gets true.
    m_done = true;
    emit finished();
}

Result Run(const Target& t, const QString& folder, const std::function<void(const QString&)>& log, const QString& program)
{
    Job job(t, folder, program);
    if (!job.Start(log))
        return job.Outcome();
    QEventLoop loop;
    QObject::connect(&job, &Job::finished, &loop, &QEventLoop::quit);
    // A launch failure can be reported before the loop runs. The quit would then be lost and the
    // loop would wait forever, hence the check.
    if (!job.Done())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.Outcome();
}
}
