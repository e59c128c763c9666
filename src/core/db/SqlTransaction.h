#pragma once
// One transaction for a change that takes several statements (a voucher's
// header, its lines and their postings): either every statement is kept or
// none.
//
//   SqlTransaction tx;                                    // START TRANSACTION on slot 0
//   tx.Execute("UPDATE customer SET baln = baln + ? WHERE code = ?", {amount, code});
//   tx.Exec("INSERT INTO invn_real ...");                 // plain text, as before
//   SqlResult r = tx.CommitResult();                      // Done, Failed or Unknown
//   if (r.Unknown()) ...read back before saving again...
//
//   // A deadlock runs the whole body again (3 tries); a lock held past the
//   // lock wait is told at once (another try would wait it all again):
//   SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
//       return tx.Execute("UPDATE ...", {...}).Ok() && PostSlipLine(...);
//   });
//
// Statements go only to the server session that began the transaction,
// also those of the query services (ExecSql, OpenRecordset) and of the
// posting services, which join it: a lost session fails every later one, so
// nothing is kept on a reopened connection on its own. After a failure no
// further statement is sent and the commit rolls back. A failure is
// reported (the standard box, once) after the rollback, never while the
// locks are held; Run reports only the last try. Leaving the scope without
// a commit rolls back. Transactions nest: an inner one joins the outer, and
// only the outermost commit or rollback acts on the server.
// On a worker connection (cMySQL::OpenWorker) nothing is ever shown: the
// caller tells its window what failed.
#include "core/db/SqlResult.h"
#include "core/db/SqlValue.h"
#include <QString>
#include <QStringList>
#include <functional>

class cMySQL;

class SqlTransaction {
public:
    // On the given connection, else on the firm's (slot 0).
    explicit SqlTransaction(cMySQL* conn = nullptr);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    // Runs one statement inside the transaction; returns the changed-row
    // count, 0 after a failure (and for every statement after it).
    int Exec(const QString& sql);
    SqlResult Execute(const QString& sql, const SqlValues& values = {});
    SqlResult Query(const QString& sql, const SqlValues& values = {});
    // A read of a shape sent in every such transaction, kept prepared by the
    // session (cMySQL::QueryPrepared).
    SqlResult QueryPrepared(const QString& sql, const SqlValues& values);
    // Locks rows by a locking read (FOR UPDATE) sent before any other
    // statement of the transaction: its snapshot is then taken after the
    // locks, so the plain reads of what those rows guard see every change
    // committed before (the keys name them: cMySQL::LockedFirst). Sent
    // later it still locks, naming nothing. The rows it read (a locking
    // read sees them as committed, whatever the snapshot).
    // A shape sent in every such transaction goes kept prepared (QueryPrepared).
    enum class Shape { Varies, Kept };
    SqlResult LockFirst(const QString& sql, const SqlValues& values, const QStringList& keys, Shape shape = Shape::Varies);
    // Marks the transaction as failed (a caller's own check).
    void Fail();
    // Marks it as failed and asks Run to run the whole body again, as after
    // a deadlock: a key the body made collided with one that another
    // workstation stored meanwhile (duplicate key 1062), say.
    void RetryLater();
    // The same, and should the last try fail so too, the refusal is told
    // in `said` (cMySQL::ErrJobRunning) instead of the server's text.
    void RetryLaterTold(const QString& said);
    bool Failed() const;
    // True when this one joined an open transaction.
    bool Joined() const { return !m_outer; }
    // Commits when nothing failed, else rolls back; true when committed.
    bool Commit() { return CommitResult().Ok(); }
    SqlResult CommitResult();
    void Rollback();
    // Whether a failure shows the standard box after the rollback (default).
    void SetReport(bool b) { m_report = b; }
    // The connection it runs on (null when there is none).
    cMySQL* Connection() const { return m_c; }

    // Runs body inside a transaction (false from body rolls back) and
    // commits; a deadlock (1213) or a RetryLater rolls back and runs body
    // again, at most `tries` times in all. Joined to an open transaction it
    // runs once and leaves the retry to the outermost.
    static SqlResult Run(const std::function<bool(SqlTransaction&)>& body, int tries = 3, cMySQL* conn = nullptr);
    // The same without any box: neither the transaction's failure nor the
    // failures of the statements and services inside it are shown; the
    // caller says what went wrong (a link that serves unattended).
    static SqlResult RunQuiet(const std::function<bool(SqlTransaction&)>& body, int tries = 3, cMySQL* conn = nullptr);

private:
    void finish(bool committed, const SqlResult& r);
    cMySQL* m_c = nullptr;
    bool m_outer = false;   // this object opened the server transaction
    bool m_done = false;
    bool m_failed = false;
    bool m_report = true;
};
