#pragma once
// Runs a test again on a virtual display of its own under a window manager:
// the test, started as usual, starts the display and the manager and this
// program on them with only itself selected, and checks that it passed there.
#include "support/VirtualDisplay.h"
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QStandardPaths>
#include <QTest>
#include <random>
#include <vector>
#include <sched.h>
#include <string>

namespace ondisplay {
inline const char* const kChild = "KORVEX_WM_CHILD";

inline std::string Rect(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

inline void Stop(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

// A machine under load, as the run on the display meets it: the test's
// program shares one processor with a busy process beside it, and the
// windows' own searches, boxes and cell moves pause that long (ms).
struct Load {
    int slowMs = 0;
};
// The load the clerks' key tables run under on a display.
inline const Load kLoaded{150};

// One processor of those this process may use, picked at random so that
// tests run side by side load different ones.
inline int OneProcessor()
{
    cpu_set_t may;
    CPU_ZERO(&may);
    if (sched_getaffinity(0, sizeof may, &may) != 0)
        return -1;
    std::vector<int> cpus;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &may))
            cpus.push_back(i);
    if (cpus.empty())
        return -1;
    std::random_device r;
    return cpus[r() % cpus.size()];
}

// A process started on that processor alone.
inline void TieTo(QProcess& p, int cpu)
{
    if (cpu < 0)
        return;
    p.setChildProcessModifier([cpu] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    });
}

// Runs that test of this program again on a virtual display of that size
// under a window manager, and checks that it passed there; with a load, on
// a machine under that load.
inline void RunOnDisplay(const std::string& test, const QSize& screen, const Load* load = nullptr)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xvfb.isEmpty() || wm.isEmpty() || xprop.isEmpty())
        GTEST_SKIP() << "needs Xvfb, openbox and xprop (packages xvfb, openbox, x11-utils)";
    QProcess server, manager, child;
    const QString display = StartVirtualDisplay(server, screen);
    ASSERT_FALSE(display.isEmpty()) << "the virtual display did not start";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    manager.setProcessEnvironment(env);
    // The window manager has taken the screen once it names itself on the
    // root window. On a loaded machine it may start before the display
    // takes clients and give up: it is started again until it holds.
    bool managed = false;
    QElapsedTimer waited;
    waited.start();
    while (!managed && waited.elapsed() < 60000) {
        if (manager.state() == QProcess::NotRunning) {
            manager.start(wm, {QStringLiteral("--sm-disable")});
            ASSERT_TRUE(manager.waitForStarted(5000));
        }
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        probe.waitForFinished(3000);
        managed = probe.readAllStandardOutput().contains("window id");
        if (!managed)
            QTest::qWait(100);
    }
    EXPECT_TRUE(managed) << "the window manager did not take the display";
    env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
    env.insert(QStringLiteral("KORVEX_TEST_PLATFORM"), QStringLiteral("xcb"));
    QProcess hog;
    if (load) {
        env.insert(QStringLiteral("KORVEX_SLOW_WINDOWS_MS"), QString::number(load->slowMs));
        const int cpu = OneProcessor();
        TieTo(hog, cpu);
        TieTo(child, cpu);
        hog.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        EXPECT_TRUE(hog.waitForStarted(5000)) << "the busy process beside the test";
    }
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromStdString(test)});
    ASSERT_TRUE(child.waitForStarted(5000));
    const bool done = child.waitForFinished(200000);
    const QByteArray out = child.readAll();
    hog.kill();
    hog.waitForFinished(3000);
    Stop(child);
    Stop(manager);
    Stop(server);
    ASSERT_TRUE(done) << "the run on the display did not end:\n" << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

// True in the run on the display.
inline bool OnTheDisplay() { return qEnvironmentVariableIsSet(kChild); }

// The running test's full name, as --gtest_filter takes it.
inline std::string CurrentTest()
{
    const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(t->test_suite_name()) + "." + t->name();
}
}
