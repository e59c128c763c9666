/*
 * Starts a program in a child process and follows it through a log file: the child is told the
 * log's path in its environment, the tests poll the log for texts and numbered boxes, and a box is
 * answered by creating a marker file beside the log. Screens lists the platforms to start it on
 * and owns the display server and window manager, so it must outlive a Started that uses its
 * display. The Root functions open a new database connection for each call and close it before
 * they return, sharing no state with the child.
 */
#pragma once
// The program's own start in a process of its own under the clerk
// (korvex_program_clerk), and the private server's database reached as its
// administrator, for the tests of the whole start.
#include "core/db/PrivateServer.h"
#include "core/util/Cp949.h"
#include "support/TestEnv.h"
#include "support/VirtualDisplay.h"
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <mysql.h>

namespace programstart {
// The program under the clerk, its log and what the log holds.
class Started {
public:
    Started(const QString& platform, const QString& display, const QByteArray& keys)
        : m_log(TestEnv::TempRoot() + QStringLiteral("/clerk-%1.log").arg(platform))
    {
        // The log's name depends on the platform alone, so a second start on the same platform
        // would find the texts and answers of the one before. Both are removed before the process
        // starts; answer files are cleared for boxes 1 to 9.
        QFile::remove(m_log);
        for (int n = 1; n <= 9; ++n)
            QFile::remove(m_log + QStringLiteral(".go%1").arg(n));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // With no display given, the child keeps whatever DISPLAY this process has.
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("KORVEX_CLERK_LOG"), m_log);
        env.insert(QStringLiteral("KORVEX_CLERK_KEYS"), QString::fromLatin1(keys));
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_p.start(QStringLiteral(KORVEX_PROGRAM_CLERK), {});
    }
    ~Started()
    {
        if (m_p.state() != QProcess::NotRunning) {
            // Killed without being asked to end first; the wait lets the process be gone before
            // the next start uses the same log.
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }
    QString Log() const
    {
        // Read afresh on each call. A log that does not exist yet reads as empty, so waiting may
        // begin before the child has written anything.
        QFile f(m_log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Waits until the log holds the text; false after the time.
    bool WaitFor(const QString& text, int ms) { return WaitForAny({text}, ms); }
    // Waits until the log holds one of the texts; false after the time.
    bool WaitForAny(const QStringList& texts, int ms)
    {
        QElapsedTimer t;
        t.start();
        auto seen = [&] {
            const QString log = Log();
            return std::any_of(texts.begin(), texts.end(), [&](const QString& text) { return log.contains(text); });
        };
        // The log is looked at before the clock, so a text already there is found even with a time
        // of 0. The end of the process does not end the wait.
        while (!seen()) {
            if (t.elapsed() > ms)
                return false;
            // Serves as the pause between looks, and takes in the child's output meanwhile so that
            // a full pipe does not block it.
            m_p.waitForFinished(100);
        }
        return true;
    }
    // The n-th box's text.
    QString Box(int n) const
    {
        const QString log = Log();
        // The line break in the pattern keeps BOX 1 from matching BOX 12. For a log of "BOX
        // 1\nSaved\nEND", at is 0, from is 6 and the end mark is found at 11, which gives the 5
        // characters "Saved". A box not logged yet gives an empty string.
        const qsizetype at = log.indexOf(QStringLiteral("BOX %1\n").arg(n));
        if (at < 0)
            return {};
        const qsizetype from = log.indexOf(QLatin1Char('\n'), at) + 1;
        return log.mid(from, log.indexOf(QStringLiteral("\nEND"), from) - from);
    }
    void Answer(int n)
    {
        // Opening for writing is enough to create the empty file; it is closed on return. The
        // number is the one Box() takes.
        QFile f(m_log + QStringLiteral(".go%1").arg(n));
        f.open(QIODevice::WriteOnly);
    }
    bool Running() { return m_p.state() == QProcess::Running; }
    // Takes what has arrived since the last call, standard output and errors together.
    QByteArray Output() { return m_p.readAll(); }
    QProcess& Process() { return m_p; }

private:
    QString m_log;
    QProcess m_p;
};

// The platforms the start is tried on: offscreen, and a virtual display
// under a window manager where both are installed (the display and the
// manager end with this).
struct Screen {
    QString platform, display;
};
class Screens {
public:
    ~Screens() { Stop(); }
    QList<Screen> All()
    {
        // Offscreen is in the list whatever happens next. Missing tools shorten the list silently,
        // while a display or manager that fails to start also fails the test.
        QList<Screen> d{{QStringLiteral("offscreen"), {}}};
        const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        if (wm.isEmpty() || xprop.isEmpty())
            return d;
        const QString display = StartVirtualDisplay(m_server, QSize(1280, 1024));
        if (display.isEmpty()) {
            ADD_FAILURE() << "the virtual display did not start";
            return d;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        m_manager.setProcessEnvironment(env);
        // On a loaded machine the manager may start before the display takes
        // clients and give up: started again until it names itself.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            if (m_manager.state() == QProcess::NotRunning) {
                m_manager.start(wm, {QStringLiteral("--sm-disable")});
                m_manager.waitForStarted(5000);
            }
            QProcess probe;
            probe.setProcessEnvironment(env);
            // The property holds the id of a window the manager owns, so "window id" is printed
            // once a manager has taken the screen.
            probe.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            probe.waitForFinished(3000);
            if (probe.readAllStandardOutput().contains("window id")) {
                d << Screen{QStringLiteral("xcb"), display};
                return d;
            }
            QTest::qWait(100);
        }
        ADD_FAILURE() << "the window manager did not take the display";
        return d;
    }
    void Stop()
    {
        // The manager is a client of the display, so it ends first. Processes already ended are
        // skipped, which lets the destructor run after an explicit Stop().
        for (QProcess* p : {&m_manager, &m_server})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) {
                    p->kill();
                    p->waitForFinished(3000);
                }
            }
    }

private:
    QProcess m_server, m_manager;
};

// The caller closes the connection; null means it could not be made. The client library reaches
// "localhost" through the socket given, and the character set matches the Cp949 conversions below.
inline MYSQL* ConnectRoot()
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    const QByteArray so = QFile::encodeName(PrivateServer::SocketPath());
    if (!mysql_real_connect(c, "localhost", "root", nullptr, "firmdb", 0, so.constData(), 0)) {
        // The handle comes from mysql_init and must be released even when connecting failed.
        mysql_close(c);
        return nullptr;
    }
    return c;
}

inline int CountRoot(const char* sql)
{
    MYSQL* c = ConnectRoot();
    // Stays -1 when the connection or the query fails or no row comes, which keeps a failure apart
    // from a count of 0.
    int n = -1;
    if (c && mysql_query(c, sql) == 0)
        if (MYSQL_RES* r = mysql_store_result(c)) {
            if (MYSQL_ROW row = mysql_fetch_row(r))
                n = std::atoi(row[0]);
            mysql_free_result(r);
        }
    if (c)
        mysql_close(c);
    return n;
}

// A failed connection or query, an empty result and a NULL value all give a null string, so the
// caller cannot tell them apart.
inline QString ScalarRoot(const QString& sql)
{
    MYSQL* c = ConnectRoot();
    QString v;
    const QByteArray q = Cp949::FromUnicode(sql);
    if (c && mysql_real_query(c, q.constData(), q.size()) == 0)
        if (MYSQL_RES* r = mysql_store_result(c)) {
            if (MYSQL_ROW row = mysql_fetch_row(r))
                v = row[0] ? Cp949::ToUnicode(QByteArray(row[0])) : QString();
            mysql_free_result(r);
        }
    if (c)
        mysql_close(c);
    return v;
}

// True means the server accepted the statement, not that it changed a row.
inline bool ExecRoot(const QString& sql)
{
    MYSQL* c = ConnectRoot();
    const QByteArray q = Cp949::FromUnicode(sql);
    const bool ok = c && mysql_real_query(c, q.constData(), q.size()) == 0;
    if (c)
        mysql_close(c);
    return ok;
}
}
