#pragma once
// What the messaging tests share: a fake sending program in a folder of the
// test (a shell script that records its parameter, working folder, standard
// input and the hand-off files), and waiting for it.
#include "support/TestEnv.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
}
