#pragma once
// What the messaging tests share: a fake sending program in a folder of the
// test (a shell script that records its parameter, working folder, standard
// input and the hand-off files), and waiting for it.
#include "messaging/MailSetup.h"
#include "support/TestEnv.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

namespace MsgTest {
// Writes program as a script that copies what it got into folder/got/.
inline void FakeProgram(const QString& program, int exitCode = 0, bool readInput = false)
{
    QDir().mkpath(QFileInfo(program).absolutePath());
    QFile f(program);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\nmkdir -p got\n%2"
                           "for x in ExternTelNo.txt ExternSMSMsg.txt NrEmailSender_Data.dat NrEmailSender_Body.dat; do\n"
                           "  [ -f \"$x\" ] && cp \"$x\" got/\ndone\n"
                           "printf '%s' \"$1\" > got/param.tmp && mv got/param.tmp got/param.txt\nexit %1\n")
                .arg(exitCode)
                .arg(readInput ? QStringLiteral("cat > got/stdin.txt\n") : QString())
                .toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// The parameter the program got, once it has run; null after 10 seconds.
inline QString WaitParam(const QString& folder)
{
    QElapsedTimer t;
    t.start();
    const QString path = folder + QStringLiteral("/got/param.txt");
    while (!QFileInfo::exists(path) && t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

inline QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A server script of this folder on the loopback address; port empty when it did not start.
class PyServer {
public:
    PyServer(const char* script, const QString& folder) : out(folder)
    {
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        const QString py = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        proc.start(py, {QStringLiteral(KORVEX_TEST_SOURCE_DIR "/tests/messaging/") + QString::fromLatin1(script), out});
        if (proc.waitForReadyRead(15000))
            port = QString::fromLatin1(proc.readLine()).trimmed();
    }
    ~PyServer()
    {
        proc.kill();
        proc.waitForFinished(3000);
    }
    QJsonObject Json(const QString& file) const { return QJsonDocument::fromJson(Read(out + QLatin1Char('/') + file)).object(); }
    QString out;
    QProcess proc;
    QString port;
};

// The SMTP server: accepts kim / secret, refuses "refuse@..." recipients.
class SmtpServer : public PyServer {
public:
    SmtpServer() : PyServer("smtp_server.py", TestEnv::TempRoot() + QStringLiteral("/smtp")) {}
    QJsonObject Mail(int n) const { return Json(QStringLiteral("mail%1.json").arg(n)); }
    int Count() const { return int(QDir(out).entryList({QStringLiteral("mail*.json")}).size()); }
};

// The maker's web server (member check, web form), set as the maker's.
class WebServer : public PyServer {
public:
    WebServer() : PyServer("web_server.py", TestEnv::TempRoot() + QStringLiteral("/web"))
    {
        if (port.isEmpty())
            return;
        MailSetup::Maker m;
        m.webServer = QStringLiteral("http://127.0.0.1:") + port;
        m.memberCheckUrl = m.webServer + QStringLiteral("/member/check");
        MailSetup::SaveMaker(m);
    }
};
}
