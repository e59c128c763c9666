/*
 * Ties a connection's transaction to an object that rolls back when destroyed unless it was ended
 * before, and runs a caller's body inside one, with further tries after a deadlock or on request.
 * Failure is kept both in the object and on the connection; once either shows it, later statements
 * come back as failures without being sent. Transactions may nest on one connection: the outermost
 * one alone reports a failure and tries again.
 */
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"

namespace {
// A retry asked for inside the attempt that the outermost Run is making
// (on this thread: work beside a window runs its own).
thread_local bool s_retryAsked = false;
}

SqlTransaction::SqlTransaction(cMySQL* conn)
{
    if (!conn && modMySQL_Func::g_oMySQL[0])
        conn = modMySQL_Func::g_oMySQL[0].get();
    m_c = conn;
    if (!m_c) {
        m_failed = true;
        m_done = true;
        return;
    }
    // Must be read before BeginTransaction, which opens a transaction itself and would hide
    // whether one was open already.
    m_outer = !m_c->InTransaction();
    if (!m_c->BeginTransaction()) {
        m_failed = true;
        m_done = true;
    }
}

SqlTransaction::~SqlTransaction()
{
    if (!m_done)
        Rollback();
}

bool SqlTransaction::Failed() const
{
    return m_failed || (!m_done && m_c && m_c->TransactionFailed());
}

void SqlTransaction::Fail()
{
    m_failed = true;
    // Error number 0 marks a rollback that was asked for; finish and Run report non-zero numbers
    // alone.
    if (!m_done && m_c)
        m_c->FailTransaction(SqlResult::Failure(0, QStringLiteral("rolled back")));
}

void SqlTransaction::RetryLater()
{
    // The flag outlives this object, so a request made in a nested transaction still reaches the
    // outermost Run of the thread.
    s_retryAsked = true;
    Fail();
}

void SqlTransaction::RetryLaterTold(const QString& said)
{
    if (!m_done && m_c)
        m_c->FailTransactionAs(SqlResult::Failure(cMySQL::ErrJobRunning, said));
    RetryLater();
}

SqlResult SqlTransaction::Execute(const QString& sql, const SqlValues& values)
{
    if (m_done || Failed())
        return SqlResult::Failure(0, QStringLiteral("transaction already failed"), sql);
    SqlResult r = m_c->Execute(sql, values);
    if (r.Ok() && modMySQL_Func::g_bSQLLog)
        modMySQL_Func::AppendSqlLog(r.Sql().isEmpty() ? SqlBind::Text(sql, values) : r.Sql());
    return r;
}

SqlResult SqlTransaction::Query(const QString& sql, const SqlValues& values)
{
    if (m_done || Failed())
        return SqlResult::Failure(0, QStringLiteral("transaction already failed"), sql);
    return m_c->Query(sql, values);
}

SqlResult SqlTransaction::QueryPrepared(const QString& sql, const SqlValues& values)
{
    if (m_done || Failed())
        return SqlResult::Failure(0, QStringLiteral("transaction already failed"), sql);
    return m_c->QueryPrepared(sql, values);
}

SqlResult SqlTransaction::LockFirst(const QString& sql, const SqlValues& values, const QStringList& keys, Shape shape)
{
    // Taken before the read, so it tells the state the read started from. The keys are noted only
    // if the transaction was fresh then and the read succeeded.
    const bool first = !m_done && m_c && m_c->TransactionFresh();
    SqlResult r = shape == Shape::Kept ? QueryPrepared(sql, values) : Query(sql, values);
    if (r.Ok() && first)
        m_c->NoteLockedFirst(keys);
    return r;
}

int SqlTransaction::Exec(const QString& sql)
{
    // A return of 0 can mean a failure as well as no row changed; Execute tells the two apart.
    if (m_done || Failed())
        return 0;
    SqlResult r = m_c->ExecuteText(sql);
    if (!r.Ok())
        return 0;
    if (modMySQL_Func::g_bSQLLog)
        modMySQL_Func::AppendSqlLog(sql);
    return int(r.Affected());
}

void SqlTransaction::finish(bool committed, const SqlResult& r)
{
    // The statement's failure is shown once, now that no lock is held (an
    // inner one leaves it to the outermost).
    if (!committed && m_outer && m_report && r.ErrorNumber() != 0 && !m_c->IsWorker())
        cMySQL::ReportStatementFailure(r.ErrorNumber(), r.ErrorText(), r.Sql());
}

SqlResult SqlTransaction::CommitResult()
{
    if (m_done)
        return m_failed ? SqlResult::Failure(0, QStringLiteral("rolled back")) : SqlResult::Failure(0, QStringLiteral("already committed"));
    // Set before the commit, so the destructor does not roll back afterwards, whatever the commit
    // answers.
    m_done = true;
    SqlResult r = m_c->CommitTransaction();
    m_failed = !r.Ok();
    finish(r.Ok(), r);
    return r;
}

void SqlTransaction::Rollback()
{
    if (m_done)
        return;
    m_done = true;
    m_failed = true;
    // The reason is copied before the rollback, so that finish still has it once the transaction
    // is gone.
    SqlResult why = m_c->TransactionFailure().StatusCopy();
    m_c->RollbackTransaction();
    finish(false, why);
}

SqlResult SqlTransaction::Run(const std::function<bool(SqlTransaction&)>& body, int tries, cMySQL* conn)
{
    SqlResult last;
    for (int attempt = 1; attempt <= std::max(1, tries); ++attempt) {
        SqlTransaction tx(conn);
        // CommitResult would otherwise report each failed try; Run reports once, when it gives up.
        tx.SetReport(false);
        // A nested Run leaves the flag alone, as it may carry a request made earlier in the outer
        // attempt.
        if (tx.m_outer)
            s_retryAsked = false;
        if (tx.m_done)
            return SqlResult::Failure(tx.m_c ? tx.m_c->err_no() : 0, QStringLiteral("transaction could not begin"));
        const bool ok = body(tx);
        // CommitResult ends the attempt in either case, so a body that returned false must be
        // marked as failed first.
        if (!ok && !tx.Failed())
            tx.Fail();
        SqlResult why = tx.m_c->TransactionFailure().StatusCopy();
        last = tx.CommitResult();
        // An Unknown commit may have gone through, and running the body again could make the
        // change twice.
        if (last.Ok() || last.Unknown())
            return last;
        // The cause noted before the commit replaces the commit's own answer, so that a deadlock
        // (1213) in a statement is seen by Retryable.
        if (why.ErrorNumber() != 0)
            last = std::move(why);
        const bool again = last.Retryable() || s_retryAsked;
        // A deadlock undoes the whole transaction, so an inner Run cannot repeat its part alone
        // and returns. With tries 3, a deadlock in attempts 1 and 2 goes round again; in attempt 3
        // it is reported and returned.
        if (!tx.m_outer || !again || attempt == tries) {
            if (tx.m_outer && last.ErrorNumber() != 0 && !tx.m_c->IsWorker())
                cMySQL::ReportStatementFailure(last.ErrorNumber(), last.ErrorText(), last.Sql());
            return last;
        }
    }
    return last;
}

SqlResult SqlTransaction::RunQuiet(const std::function<bool(SqlTransaction&)>& body, int tries, cMySQL* conn)
{
    // In force for all of Run, its final report included, so the caller has to look at the result
    // to learn of a failure.
    cMySQL::ReportScope quiet(cMySQL::ReportScope::Hold::All);
    return Run(body, tries, conn);
}
