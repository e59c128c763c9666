#pragma once
// What the server says of another session's transaction and lock waits,
// asked on a session of its own (the administrator, through the socket).
// A test states the order of events with it: the answer came while the
// holder still held; the holder let go only once the save waited for it,
// or once the save waited again past its short wait. Never how long a step
// took, which a loaded machine stretches.
//
//   LockWatch watch;
//   const SqlResult r = save();                 // beside a holder
//   EXPECT_TRUE(watch.InTransaction(holder)) << "told only once the holder let go";
#include "support/Patience.h"
#include "support/RawValue.h"
#include "support/TestDb.h"
#include <QElapsedTimer>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QThread>
#include <atomic>
#include <mysql.h>
#include <thread>

class LockWatch {
public:
    LockWatch()
    {
        m_c = mysql_init(nullptr);
        const QByteArray sock = TestDb::Socket().toLocal8Bit();
        if (!mysql_real_connect(m_c, "localhost", "root", "", nullptr, 0, sock.constData(), 0)) {
            mysql_close(m_c);
            m_c = nullptr;
        }
    }
    ~LockWatch()
    {
        if (m_c)
            mysql_close(m_c);
    }
    LockWatch(const LockWatch&) = delete;
    LockWatch& operator=(const LockWatch&) = delete;
    bool Ok() const { return m_c != nullptr; }

    // The session's transaction is still open.
    bool InTransaction(unsigned long session)
    {
        for (const Trx& t : transactions())
            if (t.session == session)
                return true;
        return false;
    }
    // The session waits for a row's lock or a table's.
    bool Waiting(unsigned long session)
    {
        for (const Trx& t : transactions())
            if (t.session == session && t.waiting)
                return true;
        return count(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND "
                                    "STATE LIKE 'Waiting for%lock%'")
                         .arg(session)) > 0;
    }
    // Another session on the session's database waits for a row's lock:
    // the session's, where the test holds no other.
    bool Blocking(unsigned long session)
    {
        const QString db = database(session);
        for (const Trx& t : transactions())
            if (t.waiting && t.session != session && !db.isEmpty() && database(t.session) == db)
                return true;
        return false;
    }
    // The program's session runs its statement again after its short wait
    // ran out beside another save (its second wait, the rest of its own).
    bool WaitingAgain(unsigned long session)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND "
                                    "INFO LIKE 'SET STATEMENT innodb_lock_wait_timeout%'")
                         .arg(session)) > 0;
    }
    // The session's statement waiting for a table's lock now, as "time in
    // the state (ms)|statement"; empty when it waits for none.
    QString TableWait(unsigned long session)
    {
        // A statement sent with no table wait (the program's probe of a held
        // table, an action's later statements) is in that state for an instant
        // only, and is seen there on a loaded machine: no wait.
        return RawValue(m_c, QStringLiteral("SELECT CONCAT(TIME_MS, '|', INFO) FROM information_schema.PROCESSLIST WHERE ID = %1 "
                                            "AND STATE LIKE 'Waiting for%lock%' AND INFO NOT LIKE '%lock_wait_timeout = 0 FOR %'")
                                 .arg(session));
    }
    bool Run(const QByteArray& sql) { return m_c && mysql_real_query(m_c, sql.constData(), sql.size()) == 0; }
    // Asks pred until it holds; false when it never did within Patience.
    template <class P>
    bool Until(P pred)
    {
        QElapsedTimer t;
        t.start();
        while (!pred()) {
            if (!m_c || t.elapsed() > Patience::kMs)
                return false;
            QThread::msleep(5);
        }
        return true;
    }

private:
    // The server's transactions as its engine lists them (information
    // schema's list leaves out some that wait in a locking read).
    struct Trx {
        unsigned long session;
        bool waiting;
    };
    QList<Trx> transactions()
    {
        QList<Trx> out;
        const QString status = RawValue(m_c, QStringLiteral("SHOW ENGINE INNODB STATUS"), 2);
        static const QRegularExpression thread(QStringLiteral("thread id (\\d+),"));
        for (const QString& block : status.split(QStringLiteral("\n---TRANSACTION ")).mid(1)) {
            const QString head = block.section(QStringLiteral("\n---"), 0, 0);
            const QRegularExpressionMatch m = thread.match(head);
            if (m.hasMatch())
                out << Trx{m.captured(1).toULong(), head.contains(QStringLiteral("LOCK WAIT"))};
        }
        return out;
    }
    QString database(unsigned long session)
    {
        return RawValue(m_c, QStringLiteral("SELECT DB FROM information_schema.PROCESSLIST WHERE ID = %1").arg(session));
    }
    long long count(const QString& sql)
    {
        bool ok = false;
        const long long n = RawValue(m_c, sql).toLongLong(&ok);
        return ok ? n : -1;
    }
    MYSQL* m_c = nullptr;
};

// Whether a session waited for a lock while the test ran a statement on
// it: watched from a thread and a session of its own until Waited() is
// asked. A wait the program's short one runs out of lasts seconds and is
// seen whatever the load.
class LockWaitSeen {
public:
    explicit LockWaitSeen(unsigned long session)
        : m_thread([this, session] {
              LockWatch watch;
              m_ok = watch.Ok();
              while (!m_stop && watch.Ok()) {
                  if (watch.Waiting(session))
                      m_seen = true;
                  QThread::msleep(2);
              }
          })
    {
    }
    ~LockWaitSeen() { Waited(); }
    LockWaitSeen(const LockWaitSeen&) = delete;
    LockWaitSeen& operator=(const LockWaitSeen&) = delete;
    // Stops watching; whether it waited.
    bool Waited()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_seen;
    }
    // The watch had its session (asked after Waited()).
    bool Watched() const { return m_ok; }

private:
    std::atomic<bool> m_stop{false}, m_seen{false}, m_ok{false};
    std::thread m_thread;
};

// How many statements of a session waited for a table's lock (another
// session's LOCK TABLES, an ALTER's metadata lock, a backup's read lock)
// while the test ran its step, watched from a thread and a session of
// their own until Count() is asked. A statement counts once however long
// it waits; the next one counts again, the same statement sent again too
// (the time in its state starts anew). A wait the program's bound runs out
// of lasts a second or more and is seen whatever the load.
class TableWaitsSeen {
public:
    explicit TableWaitsSeen(unsigned long session)
        : m_thread([this, session] {
              LockWatch watch;
              m_ok = watch.Ok();
              QString last;
              double lastMs = 0;
              while (!m_stop && watch.Ok()) {
                  const QString now = watch.TableWait(session);
                  if (now.isEmpty()) {
                      last.clear();
                  } else {
                      const double ms = now.section(QLatin1Char('|'), 0, 0).toDouble();
                      const QString info = now.section(QLatin1Char('|'), 1);
                      if (last.isEmpty() || info != last || ms < lastMs)
                          ++m_count;
                      last = info;
                      lastMs = ms;
                  }
                  QThread::msleep(2);
              }
          })
    {
    }
    ~TableWaitsSeen() { Count(); }
    TableWaitsSeen(const TableWaitsSeen&) = delete;
    TableWaitsSeen& operator=(const TableWaitsSeen&) = delete;
    // Stops watching; the statements that waited.
    int Count()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_count;
    }
    bool Watched() const { return m_ok; }

private:
    std::atomic<bool> m_stop{false}, m_ok{false};
    std::atomic<int> m_count{0};
    std::thread m_thread;
};
