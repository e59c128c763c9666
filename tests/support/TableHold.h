#pragma once
// Another session holding a whole table of the test's database, as a
// backup tool, an administrator's repair or a long ALTER does, until the
// hold goes (or the test ends):
//  - Kind::LockWrite: LOCK TABLES t WRITE;
//  - Kind::PendingAlter: a transaction that read t stays open and an ALTER
//    TABLE t waits behind it for the table's metadata lock, so that every
//    other session's statement on t queues behind the ALTER.
//
//   TableHold hold(db.Name(), QStringLiteral("sale"), TableHold::Kind::LockWrite);
//   ASSERT_TRUE(hold.Holding()) << hold.Why().toStdString();
//   ...the save...
//   EXPECT_TRUE(hold.Holding()) << "told only once the holder let go";
//   hold.Release();
#include "core/db/cMySQL.h"
#include "support/LockWatch.h"
#include "support/Patience.h"
#include "support/RawSession.h"
#include "support/TestEnv.h"
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

class TableHold {
public:
    enum class Kind { LockWrite, PendingAlter };
    static constexpr Kind kEvery[] = {Kind::LockWrite, Kind::PendingAlter};
    static const char* Named(Kind k) { return k == Kind::LockWrite ? "LOCK TABLES WRITE" : "an ALTER behind an open transaction"; }
    TableHold(const QString& db, const QString& table, Kind kind) : m_db(db), m_table(table), m_kind(kind)
    {
        m_holder = std::make_unique<Session>(db);
        if (!m_holder->Ok()) {
            m_why = QStringLiteral("no session for the holder");
            return;
        }
        if (kind == Kind::LockWrite) {
            if (!m_holder->Exec(QStringLiteral("LOCK TABLES %1 WRITE").arg(table)))
                m_why = m_holder->Error();
            return;
        }
        if (!m_holder->Exec(QStringLiteral("START TRANSACTION")) ||
            !m_holder->Exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))) {
            m_why = m_holder->Error();
            return;
        }
        m_alter = std::make_unique<Session>(db);
        if (!m_alter->Ok()) {
            m_why = QStringLiteral("no session for the ALTER");
            return;
        }
        const unsigned long alterId = mysql_thread_id(m_alter->Raw());
        m_alterThread = std::thread([this] {
            m_alter->Exec(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(Patience::kSeconds));
            m_alter->Exec(QStringLiteral("ALTER TABLE %1 COMMENT = 'held'").arg(m_table));
        });
        LockWatch watch;
        if (!watch.Until([&] { return watch.Waiting(alterId); }))
            m_why = QStringLiteral("the ALTER never waited behind the open transaction");
    }
    ~TableHold() { Release(); }
    TableHold(const TableHold&) = delete;
    TableHold& operator=(const TableHold&) = delete;

    const QString& Why() const { return m_why; }
    // Another session's statement on the table is refused at once: the
    // table is held (and, behind an open transaction, the ALTER waits still).
    bool Holding()
    {
        if (!m_why.isEmpty() || !m_holder || !m_holder->Ok())
            return false;
        Session probe(m_db);
        return probe.Ok() &&
               !probe.Exec(QStringLiteral("SET STATEMENT lock_wait_timeout = 0 FOR SELECT 1 FROM %1 LIMIT 0").arg(m_table)) &&
               mysql_errno(probe.Raw()) == 1205;
    }
    // The holder lets go (behind an open transaction, the ALTER then runs).
    void Release()
    {
        if (m_holder && m_holder->Ok())
            m_holder->Exec(m_kind == Kind::LockWrite ? QStringLiteral("UNLOCK TABLES") : QStringLiteral("ROLLBACK"));
        if (m_alterThread.joinable())
            m_alterThread.join();
        m_holder.reset();
        m_alter.reset();
    }

private:
    QString m_db, m_table, m_why;
    Kind m_kind;
    std::unique_ptr<Session> m_holder, m_alter;
    std::thread m_alterThread;
};

// Runs a step of the clerk's (a key, a save) behind the hold, as a new
// action, and checks how it was told: the program's session waited for the
// table once, the step ended while the table was still held, and one box
// said so in Korean (the server's words in the log, no statement, no
// English).
inline void ExpectToldOnceBehind(TableHold& hold, cMySQL& session, const std::function<void()>& step)
{
    TestEnv::Clear();
    QFile::remove(cMySQL::ConnectLogPath());
    {
        TableWaitsSeen waits((unsigned long)session.thread_id());
        step();
        QCoreApplication::processEvents();
        EXPECT_TRUE(hold.Holding()) << "told only once the table was let go";
        EXPECT_EQ(waits.Count(), 1) << "the step waited for the table again";
        EXPECT_TRUE(waits.Watched());
    }
    QStringList shown;
    for (const TestEnv::Box& b : TestEnv::Boxes())
        shown << b.prompt;
    ASSERT_EQ(shown.size(), 1) << shown.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_TRUE(shown[0].contains(cMySQL::TableLockedText())) << shown[0].toStdString();
    for (const char* english : {"Error", "1205", "9206", "Lock wait", "SELECT", "INSERT", "UPDATE", "in procedure"})
        EXPECT_FALSE(shown[0].contains(QLatin1String(english))) << english << " in " << shown[0].toStdString();
    QFile log(cMySQL::ConnectLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Error 1205 (Lock wait timeout exceeded")));
}
