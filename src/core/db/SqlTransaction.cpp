#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbError.h"
#include "core/util/modMsgBox.h"
#include <mysql.h>

namespace {
int s_depth = 0;
bool s_outerFailed = false;   // an inner transaction failed: the outer must not commit
unsigned long s_threadId = 0;  // server session of the open transaction

// Sends one statement on the session of the transaction, never on a
// reopened connection: a lost session ends the transaction on the server,
// and a statement sent after it would be kept on its own. Returns the
// changed-row count, or -1 after a failure (reported like the query
// services report it, unless quiet).
long long sendInSession(const QString& sql, bool quiet)
{
    if (!modMySQL_Func::g_oMySQL[0])
        return -1;
    cMySQL& c = modMySQL_Func::MainConnection();
    MYSQL* h = c.Handle();
    if (!h || mysql_thread_id(h) != s_threadId)
        return -1;
    QByteArray q = Cp949::FromUnicode(sql);
    const qsizetype z = q.indexOf('\0');
    if (z >= 0)
        q.truncate(z);
    if (mysql_real_query(h, q.constData(), (unsigned long)q.size()) != 0) {
        if (!quiet) {
            const long num = long(mysql_errno(h));
            const QString desc = cMySQL::CStrToBstr(mysql_error(h));
            ErrorReport::SetLast(num, desc);
            modMsgBox::ShowBox(QStringLiteral("Error ") + QString::number(num) + QStringLiteral(" (") + desc +
                                   QStringLiteral(") in procedure query of Module cMySQL\r\n\r\n") + sql,
                               QString(), modMsgBox::StyleOkOnly);
        }
        return -1;
    }
    if (MYSQL_RES* r = mysql_store_result(h))
        mysql_free_result(r);
    const my_ulonglong n = mysql_affected_rows(h);
    if (modMySQL_Func::g_bSQLLog)
        modMySQL_Func::AppendSqlLog(sql);
    return n == (my_ulonglong)-1 ? 0 : (long long)n;
}
}

SqlTransaction::SqlTransaction()
{
    if (s_depth++ > 0)
        return;
    m_outer = true;
    s_outerFailed = false;
    try {
        cMySQL& c = modMySQL_Func::MainConnection();
        modMySQL_Func::ExecSql(QStringLiteral("START TRANSACTION"));
        m_failed = c.err_no() != 0 || !c.Handle();
        s_threadId = c.Handle() ? mysql_thread_id(c.Handle()) : 0;
    } catch (const VbError&) {
        m_failed = true;
    }
}

SqlTransaction::~SqlTransaction()
{
    if (!m_done)
        Rollback();
}

int SqlTransaction::Exec(const QString& sql)
{
    if (m_failed || m_done || s_outerFailed)
        return 0;
    const long long n = sendInSession(sql, false);
    if (n < 0) {
        m_failed = true;
        return 0;
    }
    return int(n);
}

bool SqlTransaction::Commit()
{
    if (m_done)
        return !m_failed;
    if (m_failed || s_outerFailed) {
        Rollback();
        return false;
    }
    m_done = true;
    --s_depth;
    if (!m_outer)
        return true;
    if (sendInSession(QStringLiteral("COMMIT"), false) < 0) {
        m_failed = true;
        return false;
    }
    return true;
}

void SqlTransaction::Rollback()
{
    if (m_done)
        return;
    m_done = true;
    m_failed = true;
    --s_depth;
    if (!m_outer) {
        s_outerFailed = true;
        return;
    }
    s_outerFailed = false;
    sendInSession(QStringLiteral("ROLLBACK"), true);
}
