// The program's own start on the workstation of the firm's server, in a
// process of its own as the desktop entry starts it, offscreen and on a
// virtual display under a window manager: a start that cannot end (the
// server unable to start, another workstation connected to an older
// database) says why in its box and stays, [예] tries again, and the start
// that can goes on to the login.
#include "ProgramStarted.h"
#include "ShellFixture.h"
#include "core/db/PrivateServer.h"
#include "core/util/Cp949.h"
#include "support/OlderDatabase.h"
#include "support/VirtualDisplay.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <csignal>
#include <mysql.h>

using namespace programstart;
using namespace shelltest;

namespace {
// Kills the private server at once, as a machine that dies would leave it.
void KillServer()
{
    QFile f(PrivateServer::Dir() + QStringLiteral("/mysqld.pid"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const pid_t pid = pid_t(f.readAll().trimmed().toLong());
    if (pid <= 0 || ::kill(pid, SIGKILL) != 0)
        return;
    for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i)
        QThread::msleep(20);
}

// The platforms the start is tried on: offscreen, and a virtual display
// under a window manager where both are installed.
struct Screen {
    QString platform, display;
};

class ProgramStart : public ShellTest {
protected:
    void TearDown() override
    {
        PrivateServer::Stop();
        for (QProcess* p : {&m_manager, &m_server})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) {
                    p->kill();
                    p->waitForFinished(3000);
                }
            }
        ShellTest::TearDown();
    }
    QList<Screen> Displays()
    {
        QList<Screen> d{{QStringLiteral("offscreen"), {}}};
        const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        if (wm.isEmpty() || xprop.isEmpty())
            return d;
        const QString display = StartVirtualDisplay(m_server, QSize(1280, 1024));
        if (display.isEmpty())
            return d;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        m_manager.setProcessEnvironment(env);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            if (m_manager.state() == QProcess::NotRunning) {
                m_manager.start(wm, {QStringLiteral("--sm-disable")});
                m_manager.waitForStarted(5000);
            }
            QProcess probe;
            probe.setProcessEnvironment(env);
            probe.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            probe.waitForFinished(3000);
            if (probe.readAllStandardOutput().contains("window id")) {
                d << Screen{QStringLiteral("xcb"), display};
                break;
            }
            QTest::qWait(100);
        }
        return d;
    }

    QProcess m_server, m_manager;
};
}

// The private server cannot start (another program holds its port): the
// box says so with the reason and stays; [예] tries again and the box comes
// again; once the port is free [예] starts the server and the program goes
// on to the login.
TEST_F(ProgramStart, AServerThatCannotStartIsToldAndTriedAgain)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        ASSERT_TRUE(PrivateServer::Stop().ok);
        QTcpServer holder;
        ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, quint16(PrivateServer::Port())));
        Started korvex(d.platform, d.display, "yy");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 1\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        for (const QString& part : {QStringLiteral("데이터베이스 서버를 준비하지 못했습니다."),
                                    QStringLiteral("포트 %1 을(를) 다른 프로그램이 쓰고 있습니다").arg(PrivateServer::Port()),
                                    QStringLiteral("지금 다시 시도할까요?")})
            EXPECT_TRUE(korvex.Box(1).contains(part)) << part.toStdString() << " in " << korvex.Box(1).toStdString();
        // The box stays, and so does the program.
        QTest::qWait(2500);
        EXPECT_TRUE(korvex.Running()) << korvex.Output().toStdString();
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("EXIT")));
        korvex.Answer(1);
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 2\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_EQ(korvex.Box(2), korvex.Box(1));
        EXPECT_TRUE(korvex.Running());
        holder.close();
        korvex.Answer(2);
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_TRUE(PrivateServer::Running());
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 3\n"))) << korvex.Log().toStdString();
        EXPECT_FALSE(korvex.Output().contains("future_error"));
    }
}

// An older database (a table without its row numbers) and another
// workstation connected: the box names it and stays, [예] with it still
// there leaves the database as it was and asks again, [예] once it has
// closed changes the table and the program goes on to the login.
TEST_F(ProgramStart, AnotherWorkstationConnectedIsToldAndTriedAgain)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    for (const Screen& d : Displays()) {
        SCOPED_TRACE(d.platform.toStdString());
        std::printf("[ started on %s ]\n", qPrintable(d.platform));
        ASSERT_TRUE(PrivateServer::Start().ok);
        {
            MYSQL* c = ConnectRoot();
            ASSERT_TRUE(c);
            ASSERT_EQ(mysql_query(c, "ALTER TABLE sale DROP INDEX uq_sale_rowno, DROP COLUMN rowno"), 0) << mysql_error(c);
            mysql_close(c);
        }
        const char* numbered = "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'firmdb' AND "
                               "TABLE_NAME = 'sale' AND COLUMN_NAME = 'rowno'";
        ASSERT_TRUE(QFile::remove(PrivateServer::Dir() + QStringLiteral("/schema-done")));
        MYSQL* other = ConnectRoot();
        ASSERT_TRUE(other);
        Started korvex(d.platform, d.display, "yy");
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 1\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        for (const QString& part : {QStringLiteral("다른 작업장이 회사 데이터베이스에 접속해 있는 동안에는 바꾸지 않았습니다"),
                                    QStringLiteral("접속해 있는 작업장: root (localhost)"), QStringLiteral("매출 자료"),
                                    QStringLiteral("지금 다시 시도할까요?")})
            EXPECT_TRUE(korvex.Box(1).contains(part)) << part.toStdString() << " in " << korvex.Box(1).toStdString();
        QTest::qWait(2500);
        EXPECT_TRUE(korvex.Running()) << korvex.Output().toStdString();
        EXPECT_EQ(CountRoot(numbered), 0);
        korvex.Answer(1);
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("BOX 2\n"), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_TRUE(korvex.Box(2).contains(QStringLiteral("접속해 있는 작업장: root (localhost)")));
        EXPECT_TRUE(korvex.Running());
        EXPECT_EQ(CountRoot(numbered), 0);
        // The other workstation ends; the server lets its session go.
        const unsigned long otherId = mysql_thread_id(other);
        mysql_close(other);
        const QByteArray gone = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = " + QByteArray::number(qulonglong(otherId));
        for (int i = 0; i < 100 && CountRoot(gone.constData()) != 0; ++i)
            QThread::msleep(20);
        korvex.Answer(2);
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 60000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_EQ(CountRoot(numbered), 1);
        EXPECT_FALSE(korvex.Log().contains(QStringLiteral("BOX 3\n"))) << korvex.Log().toStdString();
        EXPECT_FALSE(korvex.Output().contains("future_error"));
    }
}

// An older database whose every change is still to make, its server killed
// as each change begins, one start after the other: each start says in
// Korean that the connection was lost during the change and that what was
// changed stays (the statement and the server's text only in the log), and
// the next start makes that change; the start after the last makes the
// rest, the purge's carried rows marked and a clerk's own "전기이월" line of
// the cut-off day left a line.
TEST_F(ProgramStart, AnOlderDatabaseWhoseServerDiesAtEachChangeIsMadeWholeByTheNextStarts)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    for (const QString& sql : OlderDatabase::Statements())
        ASSERT_TRUE(ExecRoot(sql)) << sql.toStdString();
    const QString log = PrivateServer::Dir() + QStringLiteral("/schema.log");
    for (const OlderDatabase::Change& c : OlderDatabase::kChanges) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::remove(PrivateServer::Dir() + QStringLiteral("/schema-done")) ||
                    !QFile::exists(PrivateServer::Dir() + QStringLiteral("/schema-done")));
        QStringList told;
        const PrivateServer::Result r =
            PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"), [&](const QString& step) {
                told << step;
                if (step.contains(QStringLiteral("): ") + QString::fromUtf8(c.what) + QLatin1Char('\n')))
                    KillServer();
            });
        EXPECT_FALSE(r.ok);
        ASSERT_FALSE(told.isEmpty());
        EXPECT_TRUE(told.last().contains(QString::fromUtf8(c.what))) << told.last().toStdString();
        for (const QString& part : {QStringLiteral("데이터베이스의 구조를 바꾸는 동안 (%1) 데이터베이스 서버와의 연결이 끊어졌습니다.")
                                        .arg(QString::fromUtf8(c.what)),
                                    QStringLiteral("이미 바꾼 것은 그대로 두고, 다음 시작 때 나머지를 바꿉니다.")})
            EXPECT_TRUE(r.message.contains(part)) << part.toStdString() << " in " << r.message.toStdString();
        // Korean only: no server text, no statement, no Latin-1 reading of the database's text.
        for (QChar ch : r.message)
            EXPECT_FALSE(ch.unicode() >= 0x80 && ch.unicode() < 0x100) << r.message.toStdString();
        EXPECT_FALSE(r.message.contains(QStringLiteral("server"), Qt::CaseInsensitive)) << r.message.toStdString();
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("server"), Qt::CaseInsensitive));
    }
    ASSERT_TRUE(QFile::remove(PrivateServer::Dir() + QStringLiteral("/schema-done")) ||
                !QFile::exists(PrivateServer::Dir() + QStringLiteral("/schema-done")));
    QStringList told;
    const PrivateServer::Result r =
        PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"), [&](const QString& step) { told << step; });
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ScalarRoot(OlderDatabase::ShapeQuery().replace(QStringLiteral("DATABASE()"), QStringLiteral("'firmdb'"))),
              OlderDatabase::Made());
    EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT GROUP_CONCAT(regucode, ':', income) FROM cashbook WHERE acntname = '전기이월' "
                                    "AND carried = 0")),
              QStringLiteral("02:5000"));
}
