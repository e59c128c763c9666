#pragma once
// A virtual X display of a test's own: the server picks a free display
// itself and names it, so tests that start displays at the same moment
// never share one.
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>

// One try of StartVirtualDisplay.
inline QString StartVirtualDisplayOnce(QProcess& server, const QSize& screen)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return {};
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    if (!server.waitForStarted(5000))
        return {};
    QByteArray named;
    for (int i = 0; i < 200 && server.state() == QProcess::Running && !named.contains('\n'); ++i) {
        server.waitForReadyRead(50);
        named += server.readAllStandardOutput();
    }
    bool number = false;
    const int n = named.trimmed().toInt(&number);
    if (number && QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
        return QStringLiteral(":%1").arg(n);
    server.terminate();
    server.waitForFinished(3000);
    return {};
}

// Starts Xvfb as server with a screen of that size; the display (":N"), or
// empty when it did not start (server then stopped). Servers started at
// the same moment can race for one display's lock, and the loser gives up:
// it is tried again.
inline QString StartVirtualDisplay(QProcess& server, const QSize& screen)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString display = StartVirtualDisplayOnce(server, screen);
        if (!display.isEmpty())
            return display;
    }
    return {};
}
