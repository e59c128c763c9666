#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbError.h"

namespace {
int s_depth = 0;
bool s_outerFailed = false;  // an inner transaction failed: the outer must not commit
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
        m_reconnects = c.ReconnectCount();
        m_failed = c.err_no() != 0;
    } catch (const VbError&) {
        m_failed = true;
    }
}

SqlTransaction::~SqlTransaction()
{
    if (!m_done)
        Rollback();
}

bool SqlTransaction::statementFailed(int reconnectsBefore) const
{
    cMySQL& c = modMySQL_Func::MainConnection();
    return c.err_no() != 0 || c.ReconnectCount() != reconnectsBefore;
}

int SqlTransaction::Exec(const QString& sql)
{
    if (m_failed || m_done || s_outerFailed)
        return 0;
    try {
        cMySQL& c = modMySQL_Func::MainConnection();
        const int before = m_outer ? m_reconnects : c.ReconnectCount();
        const int n = modMySQL_Func::ExecSql(sql);
        if (statementFailed(before)) {
            m_failed = true;
            return 0;
        }
        return n;
    } catch (const VbError&) {
        m_failed = true;
        return 0;
    }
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
    try {
        modMySQL_Func::ExecSql(QStringLiteral("COMMIT"));
        if (statementFailed(m_reconnects)) {
            m_failed = true;
            return false;
        }
        return true;
    } catch (const VbError&) {
        m_failed = true;
        return false;
    }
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
    try {
        cMySQL& c = modMySQL_Func::MainConnection();
        if (c.IsConnected())
            c.query(QStringLiteral("ROLLBACK"), true);
    } catch (const VbError&) {
    }
}
