#pragma once
// Another workstation's save on its own session and thread: its body runs
// inside a transaction that stays open (its rows locked, nothing committed)
// until told, as a save of another workstation that is still running.
//
//   HeldSave other(settings, [](SqlTransaction& tx) { return batch.StoreIn(tx); });
//   ASSERT_TRUE(other.Holding()) << other.why.toStdString();
//   other.CommitOnceWaitedFor();   // from a thread of its own
//   ...this workstation's save waits for it...
//   ASSERT_TRUE(other.Committed());
//   EXPECT_TRUE(other.WaitedFor()) << "the save went on without waiting";
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "support/LockWatch.h"
#include "support/Patience.h"
#include <QElapsedTimer>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class HeldSave {
public:
    HeldSave(const cMySQL::Settings& s, std::function<bool(SqlTransaction&)> body)
        : m_thread([this, s, body = std::move(body)] { run(s, body); })
    {
    }
    ~HeldSave()
    {
        Commit();
        if (m_later.joinable())
            m_later.join();
        if (m_thread.joinable())
            m_thread.join();
    }
    HeldSave(const HeldSave&) = delete;
    HeldSave& operator=(const HeldSave&) = delete;
    // Waits until its body has run, not yet committed.
    bool Holding()
    {
        QElapsedTimer t;
        t.start();
        while (!m_holding && !m_done && t.elapsed() < Patience::kMs)
            QThread::msleep(2);
        return m_holding;
    }
    void Commit() { m_go = true; }
    // Rolls back instead, as a save that failed after its statements.
    void Rollback()
    {
        m_rollBack = true;
        m_go = true;
    }
    void RollbackAfter(int ms)
    {
        m_later = std::thread([this, ms] {
            QThread::msleep(ms);
            Rollback();
        });
    }
    // The server's number of its session (for a KILL), 0 before it opened.
    unsigned long Session() const { return m_session; }
    // Commits after ms, from a thread of its own (the test's is waiting then).
    void CommitAfter(int ms)
    {
        m_later = std::thread([this, ms] {
            QThread::msleep(ms);
            Commit();
        });
    }
    // How its transaction ends once another session waits for one of its
    // locks (seen from the server): the order of events the test states,
    // where a wait of a time would be passed by a slow save that never
    // waited. Kill ends its session as a workstation that went away.
    enum class End { Commit, Rollback, Kill };
    void EndOnceWaitedFor(End end)
    {
        m_later = std::thread([this, end] {
            LockWatch watch;
            while (!m_session && !m_done)
                QThread::msleep(2);
            // Watched until the test's save is back (Committed, WaitedFor).
            watch.Until([&] { return m_stopWatch || m_done || (m_waitedFor = watch.Blocking(m_session)); });
            if (end == End::Kill)
                watch.Run("KILL " + QByteArray::number(qulonglong(m_session.load())));
            if (end == End::Rollback)
                Rollback();
            else
                Commit();
        });
    }
    void CommitOnceWaitedFor() { EndOnceWaitedFor(End::Commit); }
    // Whether another session waited for it before it ended; asked once
    // the test's save is back (a save that never waited stops the watch).
    bool WaitedFor()
    {
        m_stopWatch = true;
        if (m_later.joinable())
            m_later.join();
        return m_waitedFor;
    }
    bool Committed()
    {
        m_stopWatch = true;
        if (m_later.joinable())
            m_later.join();
        if (m_thread.joinable())
            m_thread.join();
        return m_committed;
    }
    QString why;

private:
    void run(const cMySQL::Settings& s, const std::function<bool(SqlTransaction&)>& body)
    {
        std::unique_ptr<cMySQL> db = cMySQL::OpenWorker(s, &why);
        if (db) {
            m_session = (unsigned long)db->thread_id();
            SqlTransaction tx(db.get());
            if (body(tx) && !tx.Failed()) {
                m_holding = true;
                while (!m_go)
                    QThread::msleep(2);
                if (m_rollBack)
                    tx.Rollback();
                else
                    m_committed = tx.Commit();
            } else if (why.isEmpty()) {
                why = QStringLiteral("the other workstation's save was not stored");
            }
        }
        m_done = true;
    }
    std::atomic<bool> m_holding{false}, m_go{false}, m_done{false}, m_rollBack{false}, m_stopWatch{false}, m_waitedFor{false};
    std::atomic<unsigned long> m_session{0};
    bool m_committed = false;
    std::thread m_later;
    std::thread m_thread;
};
