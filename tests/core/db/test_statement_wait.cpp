// A statement of the program's session that the server keeps waiting lets
// the thread's events run (timers, painting) without letting anything send
// on the session meanwhile, nest into its transaction or delete what the
// statement stands on.
#include "SvcDbFixture.h"
#include "core/db/SqlTransaction.h"
#include "core/db/StatementWait.h"
#include "core/db/cMySQL.h"
#include "support/LockWatch.h"
#include "support/TestEnv.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>
#include <unistd.h>

namespace TestEnv { void Install(); }

namespace {
// Runs fn once, ms after now, on the thread's event loop (as a window's
// timer does); gone with the scope.
class At {
public:
    At(int ms, std::function<void()> fn) : m_fn(std::move(fn))
    {
        m_t.setSingleShot(true);
        QObject::connect(&m_t, &QTimer::timeout, [this] {
            m_ran = true;
            m_fn();
        });
        m_t.start(ms);
    }
    bool Ran() const { return m_ran; }

private:
    QTimer m_t;
    std::function<void()> m_fn;
    bool m_ran = false;
};
}

class StatementWaitTest : public SvcDbTest {
protected:
    void SetUp() override
    {
        SvcDbTest::SetUp();
        REQUIRE_TEST_DB(db);
        Exec(QStringLiteral("CREATE TABLE tw (id INT PRIMARY KEY, memo VARCHAR(40)) ENGINE=InnoDB"));
        Exec(QStringLiteral("INSERT INTO tw VALUES (1, 'taken')"));
    }
    void TearDown() override
    {
        db.Exec(QStringLiteral("ROLLBACK"));
        TestEnv::Install();
        SvcDbTest::TearDown();
    }
    cMySQL& c() { return modMySQL_Func::MainConnection(); }
    QString rows() { return db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, memo) ORDER BY id) FROM tw")); }
};

// A save whose change waits for a row another workstation holds: the
// thread's timers run meanwhile. One of them asks the waiting session for a
// read and for a transaction of its own: refused at once, without a box,
// neither sent nor joined to the save's transaction; one asks another
// session of the program, which waits in turn and answers; an object
// deleted meanwhile stays until the save's statement is answered. The
// other workstation lets go, and the save is kept whole.
TEST_F(StatementWaitTest, AHandlerDuringTheWaitNeverSendsOnTheWaitingSession)
{
    ASSERT_TRUE(db.Exec(QStringLiteral("START TRANSACTION")));
    ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE tw SET memo = 'other' WHERE id = 1")));
    const cMySQL::Settings s = cMySQL::SettingsOf(c());
    cMySQL other;
    ASSERT_TRUE(other.real_connect(s.host, s.user, s.password, s.db, s.port, s.socket, 0, true, s.charSet));
    const unsigned long holder = (unsigned long)mysql_thread_id(db.Raw());

    SqlResult asked, theirs;
    bool joined = true, bodyRan = false, inSave = false;
    QString otherAnswer;
    QPointer<QObject> doomed = new QObject;
    bool doomedDuringWait = false;
    // A socket's handler (a handheld's bytes, a caller's number) has bytes
    // waiting all along: it runs once the statement is answered.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    int socketRuns = 0, socketRunsDuringWait = -1;
    QSocketNotifier bytes(fds[0], QSocketNotifier::Read);
    QObject::connect(&bytes, &QSocketNotifier::activated, [&] {
        char ch;
        if (::read(fds[0], &ch, 1) == 1)
            ++socketRuns;
    });
    At ask(300, [&] {
        asked = c().Query(QStringLiteral("SELECT COUNT(*) FROM tw"));
        inSave = c().InTransaction();
        theirs = SqlTransaction::Run([&](SqlTransaction& tx) {
            bodyRan = true;
            joined = tx.Joined();
            return tx.Execute(QStringLiteral("INSERT INTO tw VALUES (50, 'timer')")).Ok();
        });
    });
    At drop(400, [&] { doomed->deleteLater(); });
    At nested(500, [&] { otherAnswer = other.Query(QStringLiteral("SELECT SLEEP(0.5)")).Value(); });
    At letGo(1500, [&] {
        doomedDuringWait = !doomed.isNull();
        socketRunsDuringWait = socketRuns;
        db.Exec(QStringLiteral("COMMIT"));
    });
    TestEnv::Clear();
    LockWatch watch;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        return tx.Execute(QStringLiteral("INSERT INTO tw VALUES (2, 'mine')")).Ok() &&
               tx.Execute(QStringLiteral("UPDATE tw SET memo = 'mine' WHERE id = 1")).Ok();
    });
    const bool heldToTheEnd = letGo.Ran();
    EXPECT_TRUE(r.Ok()) << r.ErrorText().toStdString();
    EXPECT_TRUE(heldToTheEnd) << "the save ended before the other workstation let go";
    EXPECT_FALSE(watch.InTransaction(holder));
    ASSERT_TRUE(ask.Ran() && drop.Ran() && nested.Ran()) << "the thread's timers did not run while the save waited";

    EXPECT_EQ(asked.ErrorNumber(), cMySQL::ErrSessionWaiting);
    EXPECT_TRUE(inSave);
    EXPECT_FALSE(theirs.Ok());
    EXPECT_FALSE(bodyRan) << "a transaction was begun (or joined: " << joined << ") beside the waiting statement";
    EXPECT_EQ(otherAnswer, QStringLiteral("0")) << "another session of the program waits in turn";
    EXPECT_TRUE(doomedDuringWait) << "an object was deleted while the statement waited";
    EXPECT_EQ(socketRunsDuringWait, 0) << "a socket's handler ran while the statement waited";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(doomed.isNull()) << "the deletion put off was never done";
    EXPECT_EQ(socketRuns, 1) << "the socket's handler did not run after the wait";
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_EQ(rows(), QStringLiteral("1mine,2mine"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes()[0].prompt.toStdString();
    EXPECT_FALSE(StatementWait::Waiting());
    // The session serves the next statement as ever.
    EXPECT_EQ(c().Query(QStringLiteral("SELECT COUNT(*) FROM tw")).Value(), QStringLiteral("2"));
}

// A statement answered at once lets no event run: a timer due meanwhile
// runs only once the program is back in its loop, and nothing is told.
TEST_F(StatementWaitTest, AStatementAnsweredAtOnceRunsNoEvent)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    TestEnv::Clear();
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(c().Query(QStringLiteral("SELECT COUNT(*) FROM tw")).Ok());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(TestEnv::WaitWords().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

// A read whose first row comes at once and whose next ones the server
// keeps back (a long read, a locked row further on): the thread's timers run
// and the clerk is told while the rest of the rows are waited for, and the
// read ends whole.
TEST_F(StatementWaitTest, ARowsWaitInsideAReadLetsTheEventsRun)
{
    // A row larger than the server's send buffer leaves the server at once.
    const QString read = QStringLiteral("SELECT seq, REPEAT('x', 40000), IF(seq = 2, SLEEP(2), 0) FROM seq_1_to_3");
    bool ranDuringRead = false;
    QElapsedTimer t;
    At during(1000, [&] { ranDuringRead = StatementWait::Waiting(); });
    TestEnv::Clear();
    t.start();
    const SqlResult r = c().Query(read);
    const qint64 took = t.elapsed();
    ASSERT_TRUE(r.Ok()) << r.ErrorText().toStdString();
    ASSERT_TRUE(r.Records());
    EXPECT_EQ(r.Records()->TotalRows(), size_t(3));
    ASSERT_GE(took, 1500) << "the server did not keep the rows back";
    EXPECT_TRUE(during.Ran() && ranDuringRead) << "the timer did not run while the read's rows were waited for";
    EXPECT_FALSE(TestEnv::WaitWords().isEmpty()) << "the clerk was not told that the program waits";
}
