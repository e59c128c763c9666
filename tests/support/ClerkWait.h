#pragma once
// A clerk's step behind another session's lock, the program's session at its
// own waits on the test server at its defaults (50 s for a row, a day for a
// table or a structure): the lock held, as a backup tool, an administrator or
// another workstation holds it, far past the clerk's bound (until the test
// lets go), and what the clerk meets meanwhile.
//
//   OtherSessionsLock lock(db.Name(), OtherSessionsLock::Kind::Row, "customer", "code = 'C0000001'");
//   ASSERT_TRUE(lock.Holding()) << lock.Why().toStdString();
//   const ClerkWaitSeen seen = StepBehind([&] { ...the keys... }, [] { return TestEnv::WaitWords().join(""); });
//   ExpectToldWithinTheClerksBound(seen);
//   EXPECT_TRUE(lock.Holding()) << "told only once the lock was let go";
#include "core/db/JobGuard.h"
#include "core/db/StatementWait.h"
#include "support/LockWatch.h"
#include "support/RawSession.h"
#include "support/TableHold.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class OtherSessionsLock {
public:
    // Table: LOCK TABLES t WRITE. Structure: a reader's open transaction with
    // an ALTER TABLE t queued behind it (every other statement on t queues
    // behind the ALTER's metadata lock). Row: an open transaction that
    // locked the rows of t that where names.
    enum class Kind { Table, Structure, Row };
    static constexpr Kind kEvery[] = {Kind::Table, Kind::Structure, Kind::Row};
    static const char* Named(Kind k)
    {
        return k == Kind::Table ? "LOCK TABLES WRITE" : k == Kind::Structure ? "an ALTER behind a reader" : "a row in an open transaction";
    }
    OtherSessionsLock(const QString& db, Kind kind, const QString& table, const QString& where = QStringLiteral("1"))
    {
        if (kind != Kind::Row) {
            m_table = std::make_unique<TableHold>(db, table, kind == Kind::Table ? TableHold::Kind::LockWrite : TableHold::Kind::PendingAlter);
            return;
        }
        m_row = std::make_unique<Session>(db);
        if (!m_row->Ok() || !m_row->Exec(QStringLiteral("START TRANSACTION")) ||
            m_row->Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 FOR UPDATE").arg(table, where)).toInt() == 0)
            m_why = m_row->Ok() ? QStringLiteral("no row of %1 locked: ").arg(table) + m_row->Error() : QStringLiteral("no session");
    }
    ~OtherSessionsLock() { Release(); }
    OtherSessionsLock(const OtherSessionsLock&) = delete;
    OtherSessionsLock& operator=(const OtherSessionsLock&) = delete;

    QString Why() const { return m_table ? m_table->Why() : m_why; }
    // Still held: the table refuses another session at once, or the row's
    // transaction is open.
    bool Holding()
    {
        if (m_table)
            return m_table->Holding();
        LockWatch watch;
        return m_why.isEmpty() && m_row && m_row->Ok() && watch.InTransaction((unsigned long)mysql_thread_id(m_row->Raw()));
    }
    void Release()
    {
        if (m_table)
            m_table->Release();
        if (m_row && m_row->Ok())
            m_row->Exec(QStringLiteral("ROLLBACK"));
        m_row.reset();
    }

private:
    std::unique_ptr<TableHold> m_table;
    std::unique_ptr<Session> m_row;
    QString m_why;
};

// What the clerk met during a step.
struct ClerkWaitSeen {
    qint64 ms = -1;            // the step, from its first key to its end
    bool waitingAt1s = false;  // a statement of the step waited for the server a second in
    QString wordsAt1s;         // what the program said then
    bool timerRan = false;     // a timer of the thread, due 1.5 s in, ran while the step waited
};

// Runs the step (keys typed, a save) with the thread's timers due a second
// and a second and a half in; words() is what the program shows then.
inline ClerkWaitSeen StepBehind(const std::function<void()>& step, const std::function<QString()>& words,
                                const std::function<void()>& atOneAndAHalf = {})
{
    ClerkWaitSeen seen;
    bool stepping = true;
    QTimer at1, at15;
    at1.setSingleShot(true);
    at15.setSingleShot(true);
    QObject::connect(&at1, &QTimer::timeout, [&] {
        seen.waitingAt1s = stepping && StatementWait::Waiting();
        seen.wordsAt1s = words();
    });
    QObject::connect(&at15, &QTimer::timeout, [&] {
        seen.timerRan = stepping && StatementWait::Waiting();
        if (atOneAndAHalf)
            atOneAndAHalf();
    });
    at1.start(1000);
    at15.start(1500);
    QElapsedTimer t;
    t.start();
    step();
    seen.ms = t.elapsed();
    stepping = false;
    return seen;
}

// The clerk's bound held, and the clerk saw the program wait: the step
// ended within JobGuard::kClerkWaitSeconds and a margin for the step's own
// work on a loaded machine, where the server's own wait is 50 s for a row and
// a day for a table; the thread's timer ran meanwhile and the waiting words
// were up a second in.
inline void ExpectToldWithinTheClerksBound(const ClerkWaitSeen& seen)
{
    constexpr qint64 kMarginMs = 8000;
    EXPECT_TRUE(seen.waitingAt1s) << "the step did not wait for the server";
    EXPECT_TRUE(seen.timerRan) << "the thread's timer due at 1.5 s did not run while the step waited";
    EXPECT_TRUE(seen.wordsAt1s.contains(QStringLiteral("기다리고 있습니다"))) << seen.wordsAt1s.toStdString();
    EXPECT_LT(seen.ms, JobGuard::kClerkWaitSeconds * 1000 + kMarginMs) << "the clerk waited past the bound";
}
