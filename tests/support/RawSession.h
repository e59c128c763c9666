#pragma once
// A session of its own on the test server (the administrator, through the
// socket), on a database or on none: a workstation, a report connection or
// a tool beside the code under test.
#include "core/util/Cp949.h"
#include "support/RawValue.h"
#include "support/TestDb.h"
#include <QThread>
#include <mysql.h>

// On the database (as the program's sessions are), or on none, naming the
// tables with it.
class Session {
public:
    explicit Session(const QString& db = {})
    {
        m_c = mysql_init(nullptr);
        mysql_options(m_c, MYSQL_SET_CHARSET_NAME, "euckr");
        const QByteArray sock = TestDb::Socket().toLocal8Bit(), name = db.toLatin1();
        if (!mysql_real_connect(m_c, "localhost", "root", "", db.isEmpty() ? nullptr : name.constData(), 0, sock.constData(), 0))
            Close();
    }
    ~Session() { Close(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    bool Ok() const { return m_c != nullptr; }
    MYSQL* Raw() const { return m_c; }
    bool Exec(const QString& sql)
    {
        const QByteArray q = Cp949::FromUnicode(sql);
        if (!m_c || mysql_real_query(m_c, q.constData(), q.size()) != 0)
            return false;
        if (MYSQL_RES* r = mysql_store_result(m_c))
            mysql_free_result(r);
        return true;
    }
    QString Error() const { return m_c ? Cp949::ToUnicode(QByteArray(mysql_error(m_c))) : QStringLiteral("closed"); }
    QString Scalar(const QString& sql) { return RawValue(m_c, sql); }
    // Ended, and gone from the server's list of sessions.
    void Close(TestDb* on = nullptr)
    {
        if (!m_c)
            return;
        const unsigned long id = mysql_thread_id(m_c);
        mysql_close(m_c);
        m_c = nullptr;
        for (int i = 0; on && i < 100; ++i) {
            if (on->Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(id)) ==
                QStringLiteral("0"))
                return;
            QThread::msleep(20);
        }
    }

private:
    MYSQL* m_c = nullptr;
};
