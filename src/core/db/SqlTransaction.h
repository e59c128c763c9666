#pragma once
// One transaction on the firm's database (slot 0) for a change that takes
// several statements: either every statement is kept or none.
//
//   SqlTransaction tx;                       // START TRANSACTION
//   tx.Exec("UPDATE customer SET ...");
//   tx.Exec("INSERT INTO invn_real ... ON DUPLICATE KEY UPDATE ...");
//   if (!tx.Commit()) ...                    // false: nothing was kept
//
// A statement the server refuses is reported by the query services as usual;
// the transaction then runs no further statement and rolls back. Statements
// go only to the server session that began the transaction: a lost session
// (which ends the transaction on the server) fails every later statement, so
// nothing is sent on a reopened connection and kept on its own. Leaving the
// scope without Commit rolls back. Transactions do not nest: an inner one joins the outer one, and only
// the outermost Commit or rollback acts on the server.
#include <QString>

class SqlTransaction {
public:
    SqlTransaction();
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    // Runs one statement inside the transaction; returns the changed-row
    // count, 0 after a failure (and for every statement after it).
    int Exec(const QString& sql);
    // Marks the transaction as failed (a caller's own check).
    void Fail() { m_failed = true; }
    bool Failed() const { return m_failed; }
    // Commits when nothing failed, else rolls back; true when committed.
    bool Commit();
    void Rollback();

private:
    bool m_outer = false;   // this object opened the server transaction
    bool m_done = false;
    bool m_failed = false;
};
