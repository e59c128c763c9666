// The running program's memory stays its own: no core file, no reading by
// another process of the same user.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Owner of /proc/PID/status: the process's own user while it may be dumped, root
// once it is marked as not dumpable.
long ProcOwner(qint64 pid)
{
    struct stat st {};
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/status";
    return ::stat(path.constData(), &st) == 0 ? long(st.st_uid) : -1;
}

// Runs the command as a user other than root (nobody when the test is root),
// so that the owner of its /proc entry tells whether it may be dumped.
void StartAsUser(QProcess& p, const QString& program, const QStringList& args, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* name : {"HOME", "KORVEX_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QString::fromLatin1(name), home);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    if (::geteuid() == 0)
        p.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(97);
        });
    p.start(program, args);
}

long UserOf(bool root) { return root ? 65534L : long(::geteuid()); }
}

TEST(ProcessPrivacy, TheRunningProgramIsNotDumpable)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ::chmod(QFile::encodeName(home.path()).constData(), 0777);
    const bool root = ::geteuid() == 0;

    // A plain process of the same user shows that user as owner: the check can see the difference.
    QProcess plain;
    StartAsUser(plain, QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, home.path());
    ASSERT_TRUE(plain.waitForStarted(5000));
    QTest::qWait(200);
    EXPECT_EQ(ProcOwner(plain.processId()), UserOf(root));
    plain.kill();
    plain.waitForFinished(3000);

    // The program waiting for a password on standard input (it holds secrets from here on).
    // As root the program runs as nobody, who may not reach the build folder: a copy of it then.
    QString program = QStringLiteral(KORVEX_PROGRAM);
    if (root) {
        const QString copy = home.path() + QStringLiteral("/korvex");
        ASSERT_TRUE(QFile::copy(program, copy));
        ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOther | QFileDevice::ReadOther));
        program = copy;
    }
    QProcess korvex;
    StartAsUser(korvex, program, {QStringLiteral("--store-db-password")}, home.path());
    ASSERT_TRUE(korvex.waitForStarted(5000));
    long owner = -1;
    for (int i = 0; i < 100 && korvex.state() == QProcess::Running; ++i) {
        owner = ProcOwner(korvex.processId());
        if (owner == 0)
            break;
        QTest::qWait(50);
    }
    ASSERT_EQ(korvex.state(), QProcess::Running) << korvex.readAllStandardError().toStdString();
    EXPECT_EQ(owner, 0L) << "the program may be dumped (owner " << owner << ")";
    korvex.kill();
    korvex.waitForFinished(3000);
}
