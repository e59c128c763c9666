#pragma once
// A table of the firm held by other real clients as a tool or another
// workstation holds it: LOCK TABLES ... WRITE (an administrator's repair),
// LOCK TABLES ... READ (a backup), or an ALTER waiting behind a transaction
// that read the table (the ALTER's metadata lock then holds every later
// statement on it). Let go by Release, by the destructor, or on the
// window's event loop after Patience::kMs, so that a job that waits for it
// instead of telling it ends (and fails its test: Released() says so).
//
//   HeldTable held(db.Name(), QStringLiteral("sale"), HeldTable::Write);
//   ASSERT_TRUE(held.Holding()) << held.Why().toStdString();
//   ... the job, told at once ...
//   EXPECT_TRUE(held.StillHeld()) << "told only once the holder let go";
//   held.Release();
#include "core/util/Cp949.h"
#include "support/LockWatch.h"
#include "support/Patience.h"
#include "support/RawValue.h"
#include "support/TestDb.h"
#include <QString>
#include <QTimer>
#include <mysql.h>
#include <thread>

class HeldTable {
public:
    enum Kind { Write, Read, AlterBehindReader };
    HeldTable(const QString& database, const QString& table, Kind kind) : m_kind(kind)
    {
        m_holder = open(database);
        const QByteArray t = table.toLatin1();
        if (!m_holder)
            return;
        if (kind != AlterBehindReader) {
            m_holding = run(m_holder, "LOCK TABLES `" + t + (kind == Write ? "` WRITE" : "` READ"));
        } else {
            // The table's own comment again: the ALTER changes nothing once
            // it runs.
            const QString comment = RawValue(m_holder, QStringLiteral("SELECT table_comment FROM information_schema.tables WHERE "
                                                                      "table_schema = DATABASE() AND table_name = '%1'")
                                                           .arg(table));
            m_alter = open(database);
            if (!m_alter || !run(m_holder, "START TRANSACTION") || !run(m_holder, "SELECT COUNT(*) FROM `" + t + "`"))
                return;
            const QByteArray alter = "ALTER TABLE `" + t + "` COMMENT = '" + Cp949::FromUnicode(comment).replace('\'', "''") + "'";
            MYSQL* c = m_alter;
            m_thread = std::thread([c, alter] { run(c, alter); });
            LockWatch watch;
            const unsigned long id = mysql_thread_id(m_alter);
            m_holding = watch.Until([&] { return watch.Waiting(id); });
        }
        if (!m_holding)
            m_why = QString::fromUtf8(mysql_error(m_holder));
        m_patience.setSingleShot(true);
        QObject::connect(&m_patience, &QTimer::timeout, [this] {
            m_expired = true;
            Release();
        });
        m_patience.start(Patience::kMs);
    }
    ~HeldTable()
    {
        Release();
        for (MYSQL* c : {m_holder, m_alter})
            if (c)
                mysql_close(c);
    }
    HeldTable(const HeldTable&) = delete;
    HeldTable& operator=(const HeldTable&) = delete;

    bool Holding() const { return m_holding; }
    QString Why() const { return m_why; }
    // Not let go yet: the ALTER still waits behind the reader, or the lock
    // is still taken.
    bool StillHeld()
    {
        if (!m_holding || m_released)
            return false;
        if (m_kind != AlterBehindReader)
            return true;
        LockWatch watch;
        return watch.Waiting(mysql_thread_id(m_alter));
    }
    // Let go by the patience, not by the test.
    bool Expired() const { return m_expired; }
    void Release()
    {
        m_patience.stop();
        if (m_released || !m_holder)
            return;
        m_released = true;
        run(m_holder, m_kind == AlterBehindReader ? "COMMIT" : "UNLOCK TABLES");
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    static MYSQL* open(const QString& database)
    {
        MYSQL* c = mysql_init(nullptr);
        mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
        const QByteArray sock = TestDb::Socket().toLocal8Bit(), name = database.toLatin1();
        if (mysql_real_connect(c, "localhost", "root", "", name.constData(), 0, sock.constData(), 0))
            return c;
        mysql_close(c);
        return nullptr;
    }
    static bool run(MYSQL* c, const QByteArray& sql)
    {
        if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0)
            return false;
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
        return true;
    }

    Kind m_kind;
    MYSQL* m_holder = nullptr;
    MYSQL* m_alter = nullptr;
    std::thread m_thread;
    QTimer m_patience;
    QString m_why;
    bool m_holding = false, m_released = false, m_expired = false;
};
