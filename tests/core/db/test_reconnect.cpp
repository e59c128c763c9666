// A server that goes away and comes back: a restart between two statements
// is mended without a word, a server that is down gives the connect box for
// each statement (never a "gone away" one), and the first statement after
// it is back works, on the program's connection and on a worker's.
#include "core/db/WorkerJob.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "support/OwnServer.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include "support/Patience.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace {
const QString kCannotConnect = QStringLiteral("데이터베이스 서버에 접속할 수 없습니다.");

// The boxes shown since the last Clear, one line each.
QString boxes()
{
    QStringList l;
    for (const auto& b : TestEnv::Boxes())
        l << b.prompt.section(QLatin1Char('\n'), 0, 0).trimmed();
    return l.join(QStringLiteral(" | "));
}

QString count(cMySQL& c)
{
    RecordsetPtr rs = c.query(QStringLiteral("SELECT COUNT(*) FROM t"));
    return rs && !rs->Eof() ? rs->Fields(0) : QStringLiteral("none");
}
}

TEST(Reconnect, MainConnectionTriesAgainUntilTheServerIsBack)
{
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    std::unique_ptr<cMySQL> c = server.Connect();
    ASSERT_TRUE(c);
    c->query(QStringLiteral("CREATE TABLE t (n INT)"));
    c->query(QStringLiteral("INSERT INTO t VALUES (1)"));

    // Restarted between two statements: the next one reopens, says nothing.
    ASSERT_TRUE(server.Stop());
    ASSERT_TRUE(server.Start());
    TestEnv::Clear();
    EXPECT_EQ(count(*c), QStringLiteral("1"));
    EXPECT_EQ(boxes(), QString());
    EXPECT_EQ(c->ReconnectCount(), 1);

    // Down: each statement tries again and shows the connect box alone,
    // whether it reports itself or leaves the report to its caller.
    ASSERT_TRUE(server.Stop());
    for (int i = 0; i < 2; ++i) {
        TestEnv::Clear();
        EXPECT_EQ(count(*c), QStringLiteral("none"));
        ASSERT_EQ(TestEnv::Boxes().size(), 1) << boxes().toStdString();
        // In Korean, with what to do; the library's words go to the log.
        EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(kCannotConnect)) << boxes().toStdString();
        EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("프로그램을 끝내고 다시 시작해 주세요"))) << boxes().toStdString();
        EXPECT_FALSE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("Error 2002"))) << boxes().toStdString();
    }
    TestEnv::Clear();
    const SqlResult bound = c->Execute(QStringLiteral("UPDATE t SET n = ?"), {2});
    EXPECT_TRUE(bound.Failed());
    EXPECT_TRUE(bound.Told());
    bound.Report(QStringLiteral("Save"), ErrObjKind::Module, QStringLiteral("modTest"));
    EXPECT_EQ(TestEnv::Boxes().size(), 1) << boxes().toStdString();
    EXPECT_TRUE(TestEnv::HasBox(kCannotConnect));
    // A service that raises for its caller's handler: that handler says nothing more.
    modMySQL_Func::g_oMySQL[0] = std::move(c);
    TestEnv::Clear();
    try {
        modMySQL_Func::GetSqlValue(QStringLiteral("SELECT COUNT(*) FROM t"));
        ADD_FAILURE() << "a read of a server that is down gave a value";
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("Look"), ErrObjKind::Module, QStringLiteral("modTest"));
    }
    EXPECT_EQ(TestEnv::Boxes().size(), 1) << boxes().toStdString();
    c = std::move(modMySQL_Func::g_oMySQL[0]);

    // Back: the next statement of either kind reaches it, without a box.
    ASSERT_TRUE(server.Start());
    TestEnv::Clear();
    EXPECT_EQ(count(*c), QStringLiteral("1"));
    EXPECT_TRUE(c->Execute(QStringLiteral("UPDATE t SET n = ?"), {3}).Ok());
    EXPECT_EQ(boxes(), QString());
    EXPECT_EQ(c->Query(QStringLiteral("SELECT n FROM t")).Value(), QStringLiteral("3"));
}

// The worker's statements run on its own thread while the test stops and
// starts the server between them.
TEST(Reconnect, WorkerConnectionTriesAgainUntilTheServerIsBack)
{
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    modMySQL_Func::g_oMySQL[0] = server.Connect();
    ASSERT_TRUE(modMySQL_Func::g_oMySQL[0]);
    modMySQL_Func::g_oMySQL[0]->query(QStringLiteral("CREATE TABLE t (n INT)"));
    modMySQL_Func::g_oMySQL[0]->query(QStringLiteral("INSERT INTO t VALUES (1), (2)"));

    std::atomic<int> done{0}, allowed{0};
    QStringList seen;  // written by the worker before it counts a step done
    WorkerJob job;
    ASSERT_TRUE(job.Start([&](cMySQL* db, const QString& why) {
        for (int step = 0; step < 4; ++step) {
            while (allowed.load() < step)
                QThread::msleep(20);
            if (!db) {
                seen << QStringLiteral("no connection: ") + why;
            } else {
                const SqlResult r = db->Query(QStringLiteral("SELECT COUNT(*) FROM t"));
                // A failure names what the connect said, for the window to show.
                seen << (r.Ok() ? r.Value() : r.ErrorText().contains(kCannotConnect) ? QStringLiteral("cannot connect") : r.ErrorText());
            }
            done = step + 1;
        }
    }));
    auto waitFor = [&](int step) {
        QElapsedTimer t;
        t.start();
        while (done.load() < step && t.elapsed() < Patience::kMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return done.load() >= step;
    };
    ASSERT_TRUE(waitFor(1));
    ASSERT_TRUE(server.Stop());
    allowed = 1;  // the server went away under the idle connection
    ASSERT_TRUE(waitFor(2));
    allowed = 2;  // still down: tried again
    ASSERT_TRUE(waitFor(3));
    ASSERT_TRUE(server.Start());
    allowed = 3;  // back
    ASSERT_TRUE(waitFor(4));
    while (!job.Done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(seen, (QStringList{"2", "cannot connect", "cannot connect", "2"}));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << boxes().toStdString();
}

// A second workstation whose account was locked while its session ended:
// refused with the locked account's sentence, then used as soon as the
// account is unlocked.
TEST(Reconnect, LockedAccountIsUsedAgainOnceUnlocked)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE USER IF NOT EXISTS 'kvx_ws2'@'localhost' IDENTIFIED BY 'ws2-pw'")));
    ASSERT_TRUE(db.Exec(QStringLiteral("GRANT SELECT ON `%1`.* TO 'kvx_ws2'@'localhost'").arg(db.Name())));
    struct Drop {
        TestDb& db;
        ~Drop() { db.Exec(QStringLiteral("DROP USER IF EXISTS 'kvx_ws2'@'localhost'")); }
    } drop{db};
    cMySQL ws2;
    ASSERT_TRUE(ws2.real_connect(TestDb::Host(), QStringLiteral("kvx_ws2"), QStringLiteral("ws2-pw"), db.Name(), 0,
                                 TestDb::Socket()));
    const QString read = QStringLiteral("SELECT COUNT(*) FROM office");
    ASSERT_TRUE(ws2.query(read));

    ASSERT_TRUE(db.Exec(QStringLiteral("ALTER USER 'kvx_ws2'@'localhost' ACCOUNT LOCK")));
    ASSERT_TRUE(db.Exec(QStringLiteral("KILL CONNECTION %1").arg(ws2.thread_id())));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int i = 0; i < 2; ++i) {
        TestEnv::Clear();
        EXPECT_EQ(ws2.query(read), nullptr);
        ASSERT_EQ(TestEnv::Boxes().size(), 1) << boxes().toStdString();
        EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("계정은 잠겨 있습니다"))) << boxes().toStdString();
    }

    // One action that reads several things tells the refusal once.
    {
        TestEnv::Clear();
        cMySQL::ReportScope once(cMySQL::ReportScope::Hold::RepeatedConnect);
        EXPECT_FALSE(once.ConnectFailed());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ws2.query(read), nullptr);
        EXPECT_FALSE(ws2.Query(read).Ok());
        EXPECT_TRUE(once.ConnectFailed());
        EXPECT_TRUE(cMySQL::ReportScope::Holds(2006));
        ASSERT_EQ(TestEnv::Boxes().size(), 1) << boxes().toStdString();
        EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("계정은 잠겨 있습니다")));
    }
    EXPECT_FALSE(cMySQL::ReportScope::Holds(2006));
    TestEnv::Clear();
    EXPECT_EQ(ws2.query(read), nullptr);
    EXPECT_EQ(TestEnv::Boxes().size(), 1) << boxes().toStdString();

    ASSERT_TRUE(db.Exec(QStringLiteral("ALTER USER 'kvx_ws2'@'localhost' ACCOUNT UNLOCK")));
    TestEnv::Clear();
    EXPECT_TRUE(ws2.query(read));
    EXPECT_TRUE(ws2.Query(read).Ok());
    EXPECT_EQ(boxes(), QString());
}
