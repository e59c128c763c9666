#pragma once
// The test server's log of every statement (mysql.general_log), on while one
// lives. It is the whole server's: one test of the run has it at a time (the
// server's named lock korvex_general_log; the others wait for it), and it
// is emptied when it goes.
//
//   StatementLog log;
//   ASSERT_TRUE(log.On()) << log.Why().toStdString();
//   ...the program's session sends...
//   const QStringList sent = log.Sent(session);
#include "support/Patience.h"
#include "support/RawSession.h"
#include "core/util/Cp949.h"
#include <QStringList>
#include <memory>
#include <mysql.h>

class StatementLog {
public:
    StatementLog() : m_own(std::make_unique<Session>())
    {
        m_on = m_own->Ok() &&
               m_own->Scalar(QStringLiteral("SELECT GET_LOCK('korvex_general_log', %1)").arg(Patience::kSeconds)) == QLatin1String("1") &&
               m_own->Exec(QStringLiteral("SET GLOBAL log_output = 'TABLE'")) && m_own->Exec(QStringLiteral("SET GLOBAL general_log = 1"));
        if (!m_on)
            m_why = m_own->Error();
    }
    ~StatementLog()
    {
        if (!m_own->Ok())
            return;
        m_own->Exec(QStringLiteral("SET GLOBAL general_log = 0"));
        m_own->Exec(QStringLiteral("TRUNCATE TABLE mysql.general_log"));
        m_own->Exec(QStringLiteral("DO RELEASE_LOCK('korvex_general_log')"));
    }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;
    bool On() const { return m_on; }
    QString Why() const { return m_why; }

    // The statements the session sent since the log went on, in the order
    // the server took them (the log's rows are kept in that order).
    QStringList Sent(unsigned long session) const
    {
        QStringList out;
        const QByteArray q = "SELECT argument FROM mysql.general_log WHERE thread_id = " + QByteArray::number(qulonglong(session)) +
                             " AND command_type IN ('Query', 'Execute')";
        if (mysql_real_query(m_own->Raw(), q.constData(), (unsigned long)q.size()) != 0)
            return out;
        if (MYSQL_RES* r = mysql_store_result(m_own->Raw())) {
            while (MYSQL_ROW row = mysql_fetch_row(r)) {
                const unsigned long* len = mysql_fetch_lengths(r);
                out << Cp949::ToUnicode(QByteArray(row[0], qsizetype(len[0])));
            }
            mysql_free_result(r);
        }
        return out;
    }

private:
    std::unique_ptr<Session> m_own;
    bool m_on = false;
    QString m_why;
};
