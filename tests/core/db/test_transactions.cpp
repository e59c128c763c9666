// Transactions of one save: all or nothing, on their own session, reported
// after the rollback, retried after a deadlock, and a lost commit reply
// told apart from a failure.
#include "SvcDbFixture.h"
#include "support/CutRelay.h"
#include "support/FirmFixture.h"
#include "core/db/JobGuard.h"
#include "core/db/PrivateServer.h"
#include "core/db/DatabaseSetup.h"
#include "core/db/SqlDeferred.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Trans.h"
#include "support/LockWatch.h"
#include "support/RawValue.h"
#include "support/OwnServer.h"
#include "support/TableHold.h"
#include "support/TestEnv.h"
#include "core/util/ErrorReport.h"
#include <QCoreApplication>
#include <QFile>
#include <functional>
#include <QElapsedTimer>
#include <QDir>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mysql.h>
#include <thread>

namespace TestEnv { void Install(); }

class TransactionTest : public SvcDbTest {
protected:
    void SetUp() override
    {
        SvcDbTest::SetUp();
        REQUIRE_TEST_DB(db);
        SqlDeferred::Reset();
        Exec(QStringLiteral("CREATE TABLE tl (id INT PRIMARY KEY, memo VARCHAR(40)) ENGINE=InnoDB"));
        Exec(QStringLiteral("INSERT INTO tl VALUES (100, 'taken')"));
        AddCustomer(QStringLiteral("C1"));
    }
    void TearDown() override
    {
        TestEnv::Install();
        SvcDbTest::TearDown();
    }
    cMySQL& c() { return modMySQL_Func::MainConnection(); }
    QString balance() { return db.Scalar(QStringLiteral("SELECT curn_baln_sale FROM customer WHERE code = 'C1'")); }
};

TEST_F(TransactionTest, FailureInTheLastLineLeavesNothingAndIsReportedAfterTheRollback)
{
    const QString before = balance();
    // What the box saw of the database when it was shown.
    struct Seen { int openTx; bool rowFree; };
    std::vector<Seen> seen;
    modMsgBox::SetHandler([&](const modMsgBox::BoxRequest&) {
        seen.push_back({SqlDeferred::OpenTransactions(),
                        db.Exec(QStringLiteral("SELECT * FROM tl WHERE id = 1 FOR UPDATE NOWAIT"))});
        return modMsgBox::AnsOk;
    });
    bool committed = true;
    {
        SqlTransaction tx;
        EXPECT_TRUE(tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {1, QStringLiteral("header")}).Ok());
        EXPECT_TRUE(tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {2, QStringLiteral("line 1")}).Ok());
        // The posting services join the open transaction.
        modMain_SQL_Trans::UpdateCustBaln(QStringLiteral("C1"), 5000, 1);
        EXPECT_TRUE(tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {100, QStringLiteral("line 2")}).Failed());
        EXPECT_TRUE(seen.empty()) << "a box was shown while the locks were held";
        SqlResult r = tx.CommitResult();
        committed = r.Ok();
        EXPECT_EQ(r.ErrorNumber(), 1062);
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM tl")), QStringLiteral("1"));
    EXPECT_EQ(balance(), before);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].openTx, 0);
    EXPECT_TRUE(seen[0].rowFree);
}

// The same failure inside a posting service and a duplicate key, run in the
// default form and in the quiet one: the default reports it after the
// rollback, the quiet form shows nothing at all (the body even asked the
// default form for silence, which it does not give), and both keep nothing.
TEST_F(TransactionTest, TheQuietFormShowsNoBoxOfAnyStatement)
{
    TestEnv::Install();
    const QString before = balance();
    auto body = [&](SqlTransaction& tx) {
        tx.SetReport(false);
        modMain_SQL_Trans::UpdateCustBaln(QStringLiteral("C1"), 5000, 1);
        return tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {100, QStringLiteral("again")}).Ok();
    };
    Exec(QStringLiteral("CREATE TRIGGER tq BEFORE UPDATE ON customer FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no balance'"));
    struct Case {
        const char* what;
        bool quiet;
        bool boxes;
    } cases[] = {{"default", false, true}, {"quiet", true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestEnv::Clear();
        const SqlResult r = k.quiet ? SqlTransaction::RunQuiet(body) : SqlTransaction::Run(body);
        QCoreApplication::processEvents();
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.ErrorNumber(), 1644);
        EXPECT_EQ(!TestEnv::Boxes().isEmpty(), k.boxes);
        EXPECT_EQ(balance(), before);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM tl")), QStringLiteral("1"));
    }
    // Boxes are shown again once the quiet form has ended.
    TestEnv::Clear();
    EXPECT_FALSE(SqlTransaction::Run(body).Ok());
    EXPECT_FALSE(TestEnv::Boxes().isEmpty());
}

TEST_F(TransactionTest, StatementsAfterALostSessionFailInsteadOfRunningOnTheirOwn)
{
    const QString before = balance();
    const int reconnects = c().ReconnectCount();
    SqlResult r;
    {
        SqlTransaction tx;
        ASSERT_TRUE(tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {1, QStringLiteral("receipt")}).Ok());
        ASSERT_TRUE(db.Exec(QStringLiteral("KILL CONNECTION %1").arg(c().thread_id())));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Plain-text services and bound calls alike.
        modMain_SQL_Trans::UpdateCustBaln(QStringLiteral("C1"), 5000, 1);
        EXPECT_EQ(modMySQL_Func::ExecSql(QStringLiteral("UPDATE customer SET curn_baln_sale = 1 WHERE code = 'C1'")), 0);
        EXPECT_FALSE(modMain_SQL_Trans::PostMoneyLine(1, QStringLiteral("C1"), 1000, 0, 0, 1));
        EXPECT_TRUE(tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {2, QStringLiteral("x")}).Failed());
        EXPECT_EQ(c().ReconnectCount(), reconnects);
        r = tx.CommitResult();
    }
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(balance(), before);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM tl")), QStringLiteral("1"));
    // Once the transaction is over the connection is reopened as usual.
    EXPECT_TRUE(c().Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {3, QStringLiteral("later")}).Ok());
    EXPECT_EQ(c().ReconnectCount(), reconnects + 1);
}

TEST_F(TransactionTest, NestedTransactionsJoinAndAnInnerRollbackUndoesAll)
{
    {
        SqlTransaction outer;
        ASSERT_TRUE(outer.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {1, QStringLiteral("a")}).Ok());
        {
            SqlTransaction inner;
            EXPECT_TRUE(inner.Joined());
            inner.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {2, QStringLiteral("b")});
            inner.Rollback();
        }
        EXPECT_TRUE(outer.Failed());
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM tl")), QStringLiteral("1"));
    {
        SqlTransaction outer;
        {
            SqlTransaction inner;
            inner.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {2, QStringLiteral("b")});
            EXPECT_TRUE(inner.Commit());
        }
        // Joined work is not kept before the outermost commit.
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM tl")), QStringLiteral("1"));
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM tl")), QStringLiteral("2"));
}

TEST_F(TransactionTest, FollowUpsRunAfterTheOutermostCommitOnly)
{
    std::vector<QString> ran;
    {
        SqlTransaction tx;
        SqlDeferred::AfterCommit([&] { ran.push_back(QStringLiteral("alert")); });
        {
            SqlTransaction inner;
            inner.Commit();
        }
        EXPECT_TRUE(ran.empty());
        tx.Commit();
    }
    EXPECT_EQ(ran, std::vector<QString>{QStringLiteral("alert")});
    ran.clear();
    {
        SqlTransaction tx;
        SqlDeferred::AfterCommit([&] { ran.push_back(QStringLiteral("alert")); });
    }
    EXPECT_TRUE(ran.empty());
}

// A lock another workstation holds past the lock wait: one wait, then the
// clerk is told in Korean that the rows are in use and to save again; the
// server's words go to start.log, never the statement into the box, and
// nothing of the try is kept.
TEST_F(TransactionTest, ALockHeldPastTheLockWaitIsToldInKoreanAfterOneWait)
{
    ASSERT_TRUE(c().Execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1")).Ok());
    ASSERT_TRUE(db.Exec(QStringLiteral("START TRANSACTION")));
    ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE tl SET memo = 'held' WHERE id = 100")));
    int tries = 0;
    TestEnv::Clear();
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            ++tries;
            return tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {300 + tries, QStringLiteral("try")}).Ok() &&
                   tx.Execute(QStringLiteral("UPDATE tl SET memo = ? WHERE id = 100"), {QStringLiteral("mine")}).Ok();
        },
        8);
    QCoreApplication::processEvents();
    db.Exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(r.ErrorNumber(), 1205);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    const QString box = TestEnv::Boxes()[0].prompt;
    EXPECT_TRUE(box.contains(QStringLiteral("다른 작업장에서 같은 자료를 쓰고 있어"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("다시 저장하세요"))) << box.toStdString();
    for (const char* english : {"1205", "Lock wait", "UPDATE", "INSERT", "in procedure"})
        EXPECT_FALSE(box.contains(QLatin1String(english))) << english << " in " << box.toStdString();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM tl")), QStringLiteral("100"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT memo FROM tl WHERE id = 100")), QStringLiteral("taken"));
    QFile log(cMySQL::ConnectLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Error 1205 (Lock wait timeout exceeded")));
}

// A deadlock is run again: the other workstation's transaction, which did
// more, goes on, and the second try is kept.
TEST_F(TransactionTest, ADeadlockRunsTheWholeTransactionAgain)
{
    Exec(QStringLiteral("INSERT INTO tl VALUES (200, 'second')"));
    MYSQL* other = db.Raw();
    ASSERT_TRUE(db.Exec(QStringLiteral("START TRANSACTION")));
    // The other one's weight makes the server roll back this one's try.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO tl VALUES (%1, 'weight')").arg(1000 + i)));
    ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE tl SET memo = 'other' WHERE id = 100")));
    int tries = 0;
    std::thread crossing;
    std::atomic<int> otherRc{-1};
    TestEnv::Clear();
    SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        ++tries;
        if (!tx.Execute(QStringLiteral("UPDATE tl SET memo = ? WHERE id = 200"), {QStringLiteral("mine")}).Ok())
            return false;
        if (tries == 1) {
            // The other one now waits for row 200, which this one holds.
            crossing = std::thread([&] {
                otherRc = mysql_query(other, "UPDATE tl SET memo = 'other' WHERE id = 200");
                mysql_query(other, "COMMIT");
            });
            for (int i = 0; i < 500; ++i) {
                const QString waiting = tx.Query(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist "
                                                                "WHERE info LIKE 'UPDATE tl SET memo = ''other'' WHERE id = 200%'"))
                                            .Value();
                if (waiting == QStringLiteral("1"))
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return tx.Execute(QStringLiteral("UPDATE tl SET memo = ? WHERE id = 100"), {QStringLiteral("mine")}).Ok();
    });
    if (crossing.joinable())
        crossing.join();
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.Ok()) << r.ErrorNumber() << " " << r.ErrorText().toStdString();
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(otherRc.load(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(memo ORDER BY id) FROM tl WHERE id IN (100, 200)")),
              QStringLiteral("mine,mine"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

// Retries are bounded; the last failure is reported once, and a refusal
// that another try cannot mend runs once.
TEST_F(TransactionTest, RetriesAreBoundedAndTheLastFailureIsReportedOnce)
{
    int tries = 0;
    TestEnv::Clear();
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            ++tries;
            tx.RetryLater();
            return false;
        },
        2);
    EXPECT_EQ(tries, 2);
    EXPECT_FALSE(r.Ok());
    tries = 0;
    r = SqlTransaction::Run([&](SqlTransaction& tx) {
        ++tries;
        return tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {100, QStringLiteral("dup")}).Ok();
    });
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(r.ErrorNumber(), 1062);
    QCoreApplication::processEvents();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("1062")));
}

TEST_F(TransactionTest, LostCommitReplyIsUnknownNotFailed)
{
    CutRelay relay;
    relay.CutAt("COMMIT", CutRelay::When::Reply);  // the commit made, its reply lost
    cMySQL tcp;
    ASSERT_TRUE(tcp.real_connect(QStringLiteral("127.0.0.1"), TestDb::User(), TestDb::Password(), db.Name(),
                                 relay.Port(), QString(), 0, true));
    SqlResult r;
    {
        SqlTransaction tx(&tcp);
        ASSERT_TRUE(tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {1, QStringLiteral("receipt")}).Ok());
        r = tx.CommitResult();
    }
    EXPECT_TRUE(relay.Cut());
    EXPECT_TRUE(r.Unknown()) << int(r.status()) << " " << r.ErrorNumber();
    EXPECT_FALSE(r.Failed());
    // The server did commit: the caller reads back instead of saving again.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT memo FROM tl WHERE id = 1")), QStringLiteral("receipt"));
}

TEST(cMySQLKill, OldThreadIsKilledOnlyWhenTheServerRanSinceItBegan)
{
    struct Case { long long oldConnectedAt, serverStart; bool kill; };
    const Case cases[] = {
        {1000, 100, true},    // same server, long running
        {1000, 998, true},    // started two seconds before the old session
        {1000, 999, false},   // too close to tell
        {1000, 1000, false},
        {1000, 1500, false},  // restarted after the old session began: ids start again
        {0, 100, false},      // nothing recorded
        {1000, 0, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(cMySQL::SameServerStart(k.oldConnectedAt, k.serverStart), k.kill)
            << k.oldConnectedAt << " " << k.serverStart;
}

TEST_F(TransactionTest, ServerStartIsReadAtEveryConnect)
{
    const long long uptime = db.Scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                                      "WHERE VARIABLE_NAME = 'UPTIME'")).toLongLong();
    const long long now = db.Scalar(QStringLiteral("SELECT UNIX_TIMESTAMP()")).toLongLong();
    EXPECT_NEAR(double(c().ServerStart()), double(now - uptime), 2.0);
    EXPECT_GE(c().ConnectedAt(), c().ServerStart());
    EXPECT_LE(c().ConnectedAt(), now);
}

namespace {
using StockAlertTx = FirmTest;
}

TEST_F(StockAlertTx, AlertOfAPostingWaitsForTheOutermostCommit)
{
    REQUIRE_FIRM();
    // The product runs out with this posting.
    Exec("UPDATE invn_real SET qnt = 1 WHERE pcode='P00001' AND ocode=1 AND scode=1");
    Exec("UPDATE product_m SET bmanage = 1 WHERE code='P00001'");
    modMain::SafeStockAlarm = 3;
    int openWhenShown = -1;
    modMsgBox::SetHandler([&](const modMsgBox::BoxRequest&) {
        openWhenShown = SqlDeferred::OpenTransactions();
        return modMsgBox::AnsOk;
    });
    {
        SqlTransaction voucher;
        modMain_SQL_Trans::UpdateInvnReal(QStringLiteral("P00001"), -3, 1, 1, false);
        EXPECT_EQ(openWhenShown, -1) << "alert shown inside the transaction";
        EXPECT_TRUE(voucher.Commit());
    }
    EXPECT_EQ(openWhenShown, 0);
    // Rolled back: the stock never moved, so no alert.
    openWhenShown = -1;
    {
        SqlTransaction voucher;
        modMain_SQL_Trans::UpdateInvnReal(QStringLiteral("P00001"), -3, 1, 1, false);
        voucher.Rollback();
    }
    EXPECT_EQ(openWhenShown, -1);
    TestEnv::Install();
}

// The program's sessions wait a few seconds for a lock. A wait that runs
// out looks at the long jobs' guard: held by a job, the save is told within
// seconds in Korean and nothing is kept; free (another workstation's save
// holds the row a little longer), the statement waits on and goes through,
// inside a transaction or not, with no box.
TEST_F(TransactionTest, AWaitThatRunsOutLooksAtTheGuard)
{
    EXPECT_EQ(c().Query(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).Value(),
              QString::number(JobGuard::kWaitSeconds));
    struct Case {
        const char* what;
        bool job, inTransaction;
    } cases[] = {
        {"a job holds the guard", true, true},
        {"another save holds the row, in a transaction", false, true},
        {"another save holds the row, a change on its own", false, false},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString memo = QStringLiteral("save%1").arg(++n);
        ASSERT_TRUE(db.Exec(QStringLiteral("START TRANSACTION")));
        if (k.job) {
            ASSERT_EQ(db.Scalar(QStringLiteral("SELECT name FROM job_guard WHERE name = 'purge' FOR UPDATE")), QStringLiteral("purge"));
        }
        ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE tl SET memo = 'other' WHERE id = 100")));
        // A save ends once the session's short wait ran out and it waits on.
        const unsigned long session = (unsigned long)c().thread_id();
        std::atomic<bool> waitedOn{false};
        std::thread other;
        if (!k.job)
            other = std::thread([&] {
                LockWatch watch;
                waitedOn = watch.Until([&] { return watch.WaitingAgain(session); });
                mysql_query(db.Raw(), "COMMIT");
            });
        LockWatch watch;
        TestEnv::Clear();
        SqlResult r;
        if (k.inTransaction)
            r = SqlTransaction::Run([&](SqlTransaction& tx) {
                return tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {200 + n, memo}).Ok() &&
                       tx.Execute(QStringLiteral("UPDATE tl SET memo = ? WHERE id = 100"), {memo}).Ok();
            });
        else
            r = c().Execute(QStringLiteral("UPDATE tl SET memo = ? WHERE id = 100"), {memo});
        const bool holding = k.job && watch.InTransaction((unsigned long)mysql_thread_id(db.Raw()));
        QCoreApplication::processEvents();
        if (other.joinable())
            other.join();
        if (k.job) {
            EXPECT_EQ(r.ErrorNumber(), cMySQL::ErrJobRunning);
            EXPECT_TRUE(holding) << "told only once the job let go";
            EXPECT_EQ(TestEnv::Boxes().size(), 1);
            EXPECT_TRUE(TestEnv::HasBox(JobGuard::RunningText()));
            db.Exec(QStringLiteral("ROLLBACK"));
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM tl WHERE id = %1").arg(200 + n)), QStringLiteral("0"));
            EXPECT_NE(db.Scalar(QStringLiteral("SELECT memo FROM tl WHERE id = 100")), memo);
        } else {
            EXPECT_TRUE(r.Ok()) << r.ErrorText().toStdString();
            EXPECT_TRUE(waitedOn) << "the other save ended before the session's short wait ran out";
            EXPECT_TRUE(TestEnv::Boxes().isEmpty());
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT memo FROM tl WHERE id = 100")), memo);
        }
        // The session's wait is the short one again.
        EXPECT_EQ(c().Query(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).Value(),
                  QString::number(JobGuard::kWaitSeconds));
    }
}

// Every session the program opens waits for a table's lock no longer than
// for a row's: the program's own (a clerk's: both within the clerk's bound,
// the row's first wait the short one), and a worker's (the purge's, the
// closing's: the server's own row wait, their own waits set by the jobs).
TEST_F(TransactionTest, EverySessionWaitsForATableNoLongerThanForARow)
{
    const QString bound = db.Scalar(QStringLiteral("SELECT LEAST(@@GLOBAL.lock_wait_timeout, @@GLOBAL.innodb_lock_wait_timeout)"));
    ASSERT_FALSE(bound.isEmpty());
    ASSERT_NE(db.Scalar(QStringLiteral("SELECT @@GLOBAL.lock_wait_timeout")), bound) << "the server's waits tell nothing apart";
    ASSERT_GT(bound.toInt(), JobGuard::kClerkWaitSeconds) << "the server's waits are the clerk's";
    EXPECT_EQ(c().Query(QStringLiteral("SELECT @@SESSION.lock_wait_timeout")).Value(), QString::number(JobGuard::kClerkWaitSeconds));
    EXPECT_EQ(c().Query(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).Value(), QString::number(JobGuard::kWaitSeconds));
    const cMySQL::Settings s = cMySQL::SettingsOf(c());
    QString worker;
    std::thread([&] {
        if (std::unique_ptr<cMySQL> w = cMySQL::OpenWorker(s))
            worker = w->Query(QStringLiteral("SELECT @@SESSION.lock_wait_timeout")).Value();
    }).join();
    EXPECT_EQ(worker, bound);
}

// The program's own session, on a server at its default waits, at a year
// (the longest it takes) and at three seconds: a row, a table and a
// structure are waited for the clerk's bound at most, the server's where it
// is shorter; the row's first wait is the short one, the rest after the
// look at the jobs. On the year's server a read behind a held table is told
// within the bound.
TEST_F(TransactionTest, TheProgramsSessionWaitsTheClerksBoundWhateverTheServerSays)
{
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    ASSERT_TRUE(server.Admin("CREATE TABLE firm.tl (id INT PRIMARY KEY) ENGINE=InnoDB")) << server.Why().toStdString();
    const struct {
        const char* what;
        long long row, table;  // the server's own waits
        QString bound, first, whole;  // the session's for a table, a row's first wait, its whole
    } cases[] = {
        {"the server's defaults", 50, 86400, QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("10")},
        {"a year", 31536000, 31536000, QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("10")},
        {"three seconds", 3, 3, QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")},
        // A table waits no longer than the server's row: ours never lengthens it.
        {"three seconds for a row", 3, 86400, QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")},
        {"one second for a table", 50, 1, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        cMySQL::ReportScope::NewAction();
        ASSERT_TRUE(server.Admin("SET GLOBAL innodb_lock_wait_timeout = " + QByteArray::number(k.row) +
                                 ", GLOBAL lock_wait_timeout = " + QByteArray::number(k.table)))
            << server.Why().toStdString();
        std::unique_ptr<cMySQL> own = server.Connect();
        ASSERT_TRUE(own);
        EXPECT_EQ(own->Query(QStringLiteral("SELECT CONCAT_WS('|', @@SESSION.lock_wait_timeout, @@SESSION.innodb_lock_wait_timeout, "
                                            "@korvex_long_wait)"))
                      .Value(),
                  QStringList({k.bound, k.first, k.whole}).join(QLatin1Char('|')));
        if (k.table != 31536000)
            continue;
        MYSQL* holder = mysql_init(nullptr);
        const QByteArray so = QFile::encodeName(OwnServer::Socket());
        ASSERT_TRUE(mysql_real_connect(holder, "localhost", "root", nullptr, "firm", 0, so.constData(), 0));
        ASSERT_EQ(mysql_query(holder, "LOCK TABLES tl WRITE"), 0) << mysql_error(holder);
        cMySQL::ReportScope::NewAction();
        TestEnv::Clear();
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(own->Query(QStringLiteral("SELECT COUNT(*) FROM tl")).ErrorNumber(), cMySQL::ErrTableLocked);
        // A margin for a loaded machine: the server's own wait is a year.
        EXPECT_LT(t.elapsed(), (JobGuard::kClerkWaitSeconds + 8) * 1000);
        mysql_close(holder);
    }
}

// The start's own sessions (the database's set-up, and the private server's
// administrator session) wait for a table's or a structure's lock no
// longer than for a row's, however long the server's own wait for tables
// (a year here, two seconds for a row): each is watched, through the
// server's list of sessions, waiting behind a backup's lock, and gives up
// on its own while the backup still holds.
TEST_F(TransactionTest, TheStartsOwnSessionsWaitForATableNoLongerThanForARow)
{
    ASSERT_TRUE(QDir().mkpath(PrivateServer::Dir() + QStringLiteral("/conf.d")));
    {
        QFile f(PrivateServer::Dir() + QStringLiteral("/conf.d/waits.cnf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[mysqld]\nlock-wait-timeout=31536000\ninnodb-lock-wait-timeout=2\n");
    }
    const PrivateServer::Result started = PrivateServer::Start();
    ASSERT_TRUE(started.ok) << started.message.toStdString();
    struct Stop {
        ~Stop() { PrivateServer::Stop(); }
    } stop;
    ASSERT_EQ(OwnServer::AdminValue("SELECT CONCAT(@@GLOBAL.lock_wait_timeout, '|', @@GLOBAL.innodb_lock_wait_timeout)"),
              QStringLiteral("31536000|2"));
    // The firm's database as the first start makes it.
    const PrivateServer::Result first = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    const struct {
        const char* what;
        QByteArray hold, release;  // the other session's lock and its end
        std::function<bool()> step;
        bool refused;  // the step fails behind the lock
    } steps[] = {
        {"the database's set-up behind a backup", "FLUSH TABLES WITH READ LOCK", "UNLOCK TABLES",
         [] { return DatabaseSetup::ApplySchema(PrivateServer::SocketPath(), QStringLiteral("firmdb2")).ok; }, true},
        // The next start reads what the database records of itself first.
        {"the next start's administrator session, behind a held table", "LOCK TABLES firmdb.dbversion WRITE", "UNLOCK TABLES",
         [] { return PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal")).ok; }, false},
    };
    for (const auto& k : steps) {
        SCOPED_TRACE(k.what);
        // Another session (a backup) holds every change back until the
        // step's session has waited behind it and stopped waiting, or for
        // far longer than a row's wait.
        std::atomic<bool> held{false};
        QString why;
        bool waited = false, gaveUp = false;
        std::thread backup([&] {
            MYSQL* c = mysql_init(nullptr);
            const QByteArray so = QFile::encodeName(PrivateServer::SocketPath());
            if (!mysql_real_connect(c, "localhost", "root", nullptr, nullptr, 0, so.constData(), 0) ||
                mysql_query(c, k.hold.constData()) != 0) {
                why = QString::fromUtf8(mysql_error(c));
                held = true;
                mysql_close(c);
                return;
            }
            held = true;
            const QString waiting = QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE ID <> %1 AND STATE LIKE 'Waiting for%lock'")
                                        .arg(mysql_thread_id(c));
            QString session;
            QElapsedTimer t;
            t.start();
            while (session.isEmpty() && t.elapsed() < Patience::kMs) {
                session = RawValue(c, waiting);
                QThread::msleep(5);
            }
            waited = !session.isEmpty();
            t.restart();
            while (waited && !gaveUp && t.elapsed() < 30000) {
                gaveUp = RawValue(c, waiting + QStringLiteral(" AND ID = ") + session).isEmpty();
                QThread::msleep(20);
            }
            mysql_query(c, k.release.constData());
            mysql_close(c);
        });
        while (!held)
            QThread::msleep(1);
        const bool done = k.step();
        backup.join();
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        EXPECT_TRUE(waited) << "the step's session never waited behind the backup";
        EXPECT_TRUE(gaveUp) << "its wait for a table outlasted its wait for a row many times over";
        if (k.refused) {
            EXPECT_FALSE(done) << "the step went through behind the lock";
        }
    }
}

// A table another session holds (LOCK TABLES, or an ALTER queued behind an
// open transaction that read it), a read and a save behind it, the session
// waiting a second for a table: each waits once, is told once in Korean
// while the holder still holds, and nothing of the save is kept. The
// table let go, the next action goes through.
TEST_F(TransactionTest, ATableHeldPastTheWaitIsToldOnceAfterOneWait)
{
    int n = 0;
    for (const TableHold::Kind kind : TableHold::kEvery)
        for (const bool save : {false, true}) {
            SCOPED_TRACE(std::string(TableHold::Named(kind)) + (save ? ", a save" : ", a read"));
            ++n;
            ASSERT_TRUE(c().Execute(QStringLiteral("SET SESSION lock_wait_timeout = 1")).Ok());
            TableHold hold(db.Name(), QStringLiteral("tl"), kind);
            ASSERT_TRUE(hold.Holding()) << hold.Why().toStdString();
            long number = 0;
            int tries = 0;
            ExpectToldOnceBehind(hold, c(), [&] {
                if (save) {
                    number = SqlTransaction::Run([&](SqlTransaction& tx) {
                                 ++tries;
                                 return tx.Execute(QStringLiteral("UPDATE tl SET memo = ? WHERE id = 100"), {QStringLiteral("mine")}).Ok() &&
                                        tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {n, QStringLiteral("try")}).Ok();
                             }).ErrorNumber();
                } else {
                    EXPECT_EQ(c().query(QStringLiteral("SELECT memo FROM tl WHERE id = 100")), nullptr);
                    number = ErrorReport::LastNumber();
                }
            });
            EXPECT_EQ(number, cMySQL::ErrTableLocked);
            hold.Release();
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, memo) ORDER BY id) FROM tl")),
                      QStringLiteral("100taken"));
            if (save) {
                EXPECT_EQ(tries, 1);
            }
            TestEnv::Clear();
            EXPECT_TRUE(c().Execute(QStringLiteral("UPDATE tl SET memo = memo WHERE id = 100")).Ok());
            EXPECT_TRUE(TestEnv::Boxes().isEmpty());
        }
}

// One action of the user (a key, and every statement it runs) waits out a
// held table once: its later statements on the table fail at once, told by
// the first one's box only, and those on free tables go through. The next
// action waits for the table again.
TEST_F(TransactionTest, AnActionWaitsOutAHeldTableOnce)
{
    Exec(QStringLiteral("CREATE TABLE tm (id INT PRIMARY KEY) ENGINE=InnoDB"));
    Exec(QStringLiteral("INSERT INTO tm VALUES (7)"));
    ASSERT_TRUE(c().Execute(QStringLiteral("SET SESSION lock_wait_timeout = 1")).Ok());
    TableHold hold(db.Name(), QStringLiteral("tl"), TableHold::Kind::LockWrite);
    ASSERT_TRUE(hold.Holding()) << hold.Why().toStdString();
    ExpectToldOnceBehind(hold, c(), [&] {
        cMySQL::ReportScope watch(cMySQL::ReportScope::Hold::ServerLoss);
        EXPECT_EQ(c().query(QStringLiteral("SELECT memo FROM tl WHERE id = 100")), nullptr);
        EXPECT_TRUE(watch.TableLocked());
        EXPECT_EQ(c().Query(QStringLiteral("SELECT COUNT(*) FROM tl")).ErrorNumber(), cMySQL::ErrTableLocked);
        EXPECT_EQ(c().query(QStringLiteral("SELECT memo FROM tl WHERE id = 100")), nullptr);
        SqlResult inTx = SqlTransaction::Run([&](SqlTransaction& tx) {
            return tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {5, QStringLiteral("later")}).Ok();
        });
        EXPECT_EQ(inTx.ErrorNumber(), cMySQL::ErrTableLocked);
        EXPECT_EQ(c().Query(QStringLiteral("SELECT id FROM tm")).Value(), QStringLiteral("7"));
        cMySQL::ReportScope::TellTableLocked();
    });
    // A new action waits for the table again, and is told again.
    TestEnv::Clear();
    {
        TableWaitsSeen waits((unsigned long)c().thread_id());
        EXPECT_EQ(c().Query(QStringLiteral("SELECT COUNT(*) FROM tl")).ErrorNumber(), cMySQL::ErrTableLocked);
        EXPECT_EQ(waits.Count(), 1);
    }
    hold.Release();
    TestEnv::Clear();
    EXPECT_EQ(c().Query(QStringLiteral("SELECT COUNT(*) FROM tl")).Value(), QStringLiteral("1"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

// A backup's lock taken once the save's statements ran holds its commit:
// the commit that waited it out is rolled back by the server, so the save
// is told once as behind a held table and stores nothing, never sent again
// as a commit (that would end nothing and read as stored). The lock holds
// a whole server: the test's own.
TEST_F(TransactionTest, ACommitHeldByABackupLockIsToldOnceAndStoresNothing)
{
    struct Case {
        const char* name;
        std::vector<QByteArray> take;
        QByteArray release;
    };
    const Case cases[] = {
        {"FLUSH TABLES WITH READ LOCK", {"FLUSH TABLES WITH READ LOCK"}, "UNLOCK TABLES"},
        {"BACKUP STAGE BLOCK_COMMIT", {"BACKUP STAGE START", "BACKUP STAGE BLOCK_COMMIT"}, "BACKUP STAGE END"},
    };
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    ASSERT_TRUE(server.Admin("CREATE TABLE firm.tl (id INT PRIMARY KEY, memo VARCHAR(40)) ENGINE=InnoDB")) << server.Why().toStdString();
    std::unique_ptr<cMySQL> own = server.Connect();
    ASSERT_TRUE(own);
    ASSERT_TRUE(own->Execute(QStringLiteral("SET SESSION lock_wait_timeout = 1")).Ok());
    MYSQL* holder = mysql_init(nullptr);
    const QByteArray so = QFile::encodeName(OwnServer::Socket());
    ASSERT_TRUE(mysql_real_connect(holder, "localhost", "root", nullptr, "firm", 0, so.constData(), 0));
    auto hold = [&](const QByteArray& sql) {
        EXPECT_EQ(mysql_real_query(holder, sql.constData(), (unsigned long)sql.size()), 0) << sql.constData() << ": " << mysql_error(holder);
    };
    int id = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ++id;
        cMySQL::ReportScope::NewAction();
        TestEnv::Clear();
        int tries = 0;
        const SqlResult r = SqlTransaction::Run(
            [&](SqlTransaction& tx) {
                ++tries;
                if (!tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {id, QStringLiteral("held")}).Ok())
                    return false;
                for (const QByteArray& s : k.take)
                    hold(s);
                return true;
            },
            3, own.get());
        EXPECT_FALSE(r.Ok()) << "a rolled-back commit read as stored";
        EXPECT_EQ(r.ErrorNumber(), cMySQL::ErrTableLocked);
        EXPECT_EQ(tries, 1);
        hold(k.release);
        EXPECT_EQ(server.Value("SELECT COUNT(*) FROM firm.tl WHERE id = " + QByteArray::number(id)), QStringLiteral("0"));
        QStringList shown;
        for (const TestEnv::Box& b : TestEnv::Boxes())
            shown << b.prompt;
        ASSERT_EQ(shown.size(), 1) << shown.join(QStringLiteral("\n----\n")).toStdString();
        EXPECT_TRUE(shown[0].contains(cMySQL::TableLockedText())) << shown[0].toStdString();
        // The lock gone, the next save stores once.
        cMySQL::ReportScope::NewAction();
        TestEnv::Clear();
        EXPECT_TRUE(SqlTransaction::Run(
                        [&](SqlTransaction& tx) {
                            return tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {id, QStringLiteral("again")}).Ok();
                        },
                        3, own.get())
                        .Ok());
        EXPECT_EQ(server.Value("SELECT GROUP_CONCAT(memo) FROM firm.tl WHERE id = " + QByteArray::number(id)), QStringLiteral("again"));
        EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    }
    mysql_close(holder);
}

// Work beside a window: a connection of its own opened on the worker's
// thread reaches the same database as the program's, keeps its own
// transaction, and tells its failures to its caller only: no box, and
// nothing of the program's last error or open-transaction count moves.
TEST_F(TransactionTest, AWorkerConnectionServesItsThreadAndShowsNothing)
{
    TestEnv::Install();
    Exec(QStringLiteral("CREATE TRIGGER tw BEFORE INSERT ON tl FOR EACH ROW "
                        "IF NEW.id = 13 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'not thirteen'; END IF"));
    const cMySQL::Settings s = cMySQL::SettingsOf(c());
    ErrorReport::SetLast(0, QString());
    TestEnv::Clear();
    struct Seen {
        bool opened = false;
        QString schema, why;
        bool kept = false;
        long failure = 0;
        int openTxInside = -1;
        bool mainRefused = false;
    } seen;
    std::thread worker([&] {
        std::unique_ptr<cMySQL> w = cMySQL::OpenWorker(s, &seen.why);
        seen.opened = w != nullptr;
        if (!w)
            return;
        seen.schema = w->Query(QStringLiteral("SELECT DATABASE()")).Value();
        seen.kept = SqlTransaction::Run([](SqlTransaction& tx) {
                        return tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {7, QStringLiteral("beside")}).Ok();
                    }, 3, w.get()).Ok();
        const SqlResult r = SqlTransaction::Run(
            [&](SqlTransaction& tx) {
                seen.openTxInside = SqlDeferred::OpenTransactions();
                return tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {8, QStringLiteral("gone")}).Ok() &&
                       tx.Execute(QStringLiteral("INSERT INTO tl VALUES (?, ?)"), {13, QStringLiteral("refused")}).Ok();
            },
            3, w.get());
        seen.failure = r.ErrorNumber();
        // The program's own connection stays the main thread's.
        seen.mainRefused = c().Query(QStringLiteral("SELECT 1")).ErrorNumber() == cMySQL::ErrWrongThread;
    });
    worker.join();
    QCoreApplication::processEvents();
    ASSERT_TRUE(seen.opened) << seen.why.toStdString();
    EXPECT_EQ(seen.schema, db.Scalar(QStringLiteral("SELECT DATABASE()")));
    EXPECT_TRUE(seen.kept);
    EXPECT_EQ(seen.failure, 1644);
    EXPECT_EQ(seen.openTxInside, 0);
    EXPECT_TRUE(seen.mainRefused);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM tl")), QStringLiteral("7,100"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().first().prompt.toStdString();
    EXPECT_EQ(ErrorReport::LastNumber(), 0);

    // An account the server refuses: a Korean reason, no box.
    cMySQL::Settings bad = s;
    bad.user = QStringLiteral("no_such_account");
    bad.password = QStringLiteral("wrong-password");
    QString why;
    std::thread([&] { EXPECT_EQ(cMySQL::OpenWorker(bad, &why), nullptr); }).join();
    QCoreApplication::processEvents();
    EXPECT_TRUE(why.contains(QStringLiteral("계정")) || why.contains(QStringLiteral("접속"))) << why.toStdString();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}
