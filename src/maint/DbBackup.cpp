#include "maint/DbBackup.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace DbBackup {
Target FromConnection()
{
    cMySQL& c = modMySQL_Func::MainConnection();
    Target t;
    t.host = c.host().isEmpty() ? modMain::DBHost : c.host();
    t.user = c.user().isEmpty() ? modMain::DBUser : c.user();
    t.password = c.password().isEmpty() ? modMain::DBPassword : c.password();
    t.schema = c.db().isEmpty() ? modMain::DBSchema : c.db();
    t.socket = c.unix_socket();
    t.port = c.port();
    t.charset = cMySQL::WireCharSet();
    t.tls = cMySQL::Tls().required && t.socket.isEmpty();
    t.caFile = cMySQL::Tls().caFile;
    return t;
}

QString DumpProgram()
{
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

QString FileName(const QString& user, const QDateTime& t)
{
    return user + t.toString(QStringLiteral("yyMMddhhmmss")) + QStringLiteral(".dat");
}

QStringList Arguments(const Target& t, const QString& optionFile, const QString& resultFile)
{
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
    a << QStringLiteral("--result-file=") + resultFile << t.schema;
    return a;
}

QString OptionText(const Target& t)
{
    QString pw = t.password;
    pw.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral("[client]\npassword=\"") + pw + QStringLiteral("\"\n");
}

Result Run(const Target& t, const QString& folder, const std::function<void(const QString&)>& log, const QString& program)
{
    auto say = [&](const QString& s) {
        if (log)
            log(s);
    };
    Result r;
    const QString exe = program.isEmpty() ? DumpProgram() : program;
    if (exe.isEmpty() || !QFileInfo(exe).isExecutable()) {
        r.error = QStringLiteral("mariadb-dump 파일을 찾을 수 없습니다.");
        return r;
    }
    // A name that the program would take for a switch is no database of ours.
    if (t.schema.isEmpty() || t.schema.startsWith(QLatin1Char('-'))) {
        r.error = QStringLiteral("백업할 데이터베이스가 지정되지 않았습니다.");
        return r;
    }
    if (!QDir().mkpath(folder)) {
        r.error = QStringLiteral("백업 폴더를 만들 수 없습니다.\n") + folder;
        return r;
    }
    // A free name: a second backup within the same second keeps the first.
    QDateTime at = Clock::Now();
    QString target;
    for (int i = 0; i < 60; ++i, at = at.addSecs(1)) {
        target = QDir(folder).filePath(FileName(t.user, at));
        if (!QFileInfo::exists(target) && !QFileInfo::exists(target + QStringLiteral(".part")))
            break;
    }
    if (QFileInfo::exists(target)) {
        r.error = QStringLiteral("백업파일을 저장할 수 없습니다.\n") + target;
        return r;
    }
    const QString part = target + QStringLiteral(".part");
    say(QStringLiteral("백업경로: ") + QDir::toNativeSeparators(target));
    say(QStringLiteral("시작시각: ") + Clock::Now().toString(QStringLiteral("hh:mm:ss")));
    say(QString());
    say(QStringLiteral("백업 진행중..."));

    // The password's file: made readable by its owner only, removed at the end.
    QTemporaryFile options(QDir::temp().filePath(QStringLiteral("korvex-dump-XXXXXX.cnf")));
    if (!options.open()) {
        r.error = QStringLiteral("임시 설정파일을 만들 수 없습니다.");
        return r;
    }
    options.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    options.write(OptionText(t).toUtf8());
    options.flush();

    QFile::remove(part);
    QProcess p;
    p.setProgram(exe);
    p.setArguments(Arguments(t, options.fileName(), part));
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start();
    bool started = p.waitForStarted(-1);
    if (started)
        p.waitForFinished(-1);
    options.remove();
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    const bool exitedWell = started && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!exitedWell || !QFileInfo(part).isFile() || QFileInfo(part).size() == 0) {
        QFile::remove(part);
        r.error = QStringLiteral("백업을 실패하였습니다.");
        if (!started)
            r.error += QStringLiteral("\n백업 프로그램을 실행할 수 없습니다.");
        else if (!err.isEmpty())
            r.error += QLatin1Char('\n') + err;
        else
            r.error += QStringLiteral("\n종료코드: ") + QString::number(p.exitCode());
        say(QString());
        say(r.error);
        return r;
    }
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        r.error = QStringLiteral("백업파일을 저장할 수 없습니다.\n") + target;
        return r;
    }
    say(QString());
    say(QStringLiteral("종료시각: ") + Clock::Now().toString(QStringLiteral("hh:mm:ss")));
    r.ok = true;
    r.file = target;
    return r;
}
}
