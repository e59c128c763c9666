#pragma once
// A long job beside which the other workstations' saves must not wait in
// silence (the purge before a date), or that must not run twice at once
// (the month-end closing): the job holds its row of `job_guard` locked for
// the whole of its transaction.
//
// The program's connections (cMySQL, not a worker) wait kWaitSeconds for
// a lock (less where the server waits less). A wait that runs out (or a deadlock) looks at the purge's row
// without waiting: held by a job, the statement fails as
// cMySQL::ErrJobRunning with RunningText() (rolled back, never retried,
// told in Korean instead of the statement's box); free, the statement is
// sent again to wait the rest of the session's own wait. A save that meets
// none of the job's locks goes through. A save begun before the job is met
// by the job's own reads (it reads what it changes FOR UPDATE): holding
// those rows it fails the job within kWaitSeconds (SavingText()), and
// reaching them after the job took them it is told as above.
//
//   JobGuard::ShortWaits waits(db);                                  // the job's own waits short too
//   SqlTransaction::RunQuiet([&](SqlTransaction& tx) {
//       if (!JobGuard::Take(tx, JobGuard::kPurge)) return false;     // first, in the job
//       ...
//   }, 1, &db);
//   if (JobGuard::MetAnother(r.ErrorNumber())) ...SavingText()...
#include <QString>
#include <QStringList>

#include "core/db/SqlResult.h"
#include "core/db/SqlValue.h"
#include "core/db/cMySQL.h"

class SqlTransaction;

namespace JobGuard {
inline const QString kPurge = QStringLiteral("purge");
inline const QString kClosing = QStringLiteral("closing");
inline constexpr int kWaitSeconds = 3;
// The longest a clerk's action (a window's read or save, the counter, the
// front desk, a handheld's upload: the program's own sessions) waits for a
// row, a table or a structure another session holds, whatever the server's
// own waits (50 s, a year); a server set to less is taken at its word. The
// purge, the month-end closing and the start's set-up keep their own.
inline constexpr int kClerkWaitSeconds = 10;

// Inside the job's transaction, before its first change: takes the job's
// row (made when missing), waiting kWaitSeconds at most for the same job on
// another workstation (or a save that looked at the row) to end; false
// then, the transaction failed with 1205. True also on a database without the table
// (nothing to guard with there).
bool Take(SqlTransaction& tx, const QString& job);

// For a job's run on its connection (made before its transaction, gone
// after it): each of its lock waits lasts kWaitSeconds at most, so a
// workstation frozen in the middle of a save fails the job within seconds
// instead of holding it.
class ShortWaits {
public:
    explicit ShortWaits(cMySQL& db);
    ~ShortWaits();
    ShortWaits(const ShortWaits&) = delete;
    ShortWaits& operator=(const ShortWaits&) = delete;

private:
    cMySQL& m_db;
    cMySQL::OwnWaits m_own;
    bool m_set = false;
};

// Whether a job's failure is a wait on another workstation that ran out (or
// a deadlock with it): nothing of the job was kept.
inline bool MetAnother(long errorNumber) { return errorNumber == 1205 || errorNumber == 1213; }

// After a job's transaction met a lock (MetAnother) and was rolled back:
// whether no session holds any of the tables (the job's own and those its
// run reaches), so that the lock is the server's rollback of a transaction
// it was running when it stopped (a job killed with it): that rollback
// keeps its row locks, without a session, until it ends. False when a
// session holds one of them, or the look failed.
bool HeldByNoSession(cMySQL& db, const QStringList& tables);

// Before a job changes anything: the metadata lock of each table it
// changes (written) and of each it only reads, taken by a read of no row,
// each waiting kWaitSeconds at most. In the job's transaction they are
// held to its end, so no one takes a table from it half-way; before the
// transaction it is a look only. A table that another workstation or a
// tool holds (LOCK TABLES, a long ALTER, an ALTER waiting behind an open
// transaction) fails it there, nothing changed: *held names the table
// (empty for any other failure). Tables the database lacks are left out.
SqlResult HoldTables(cMySQL& db, const QStringList& written, const QStringList& read, QString* held);
// What a job is told then: that another workstation or a tool holds a
// table, that `undone` ("자료정리를 하지 못했습니다"), then `after` (what
// stayed as it was and what to do).
QString HeldTableText(const QString& undone, const QString& after);
// A job's own sentence for a server failure that cMySQL::FailureText
// knows, with where the server's words went, written there now (where
// names the job, as in ToldText).
QString Logged(const QString& said, const SqlResult& failure, const QString& where);

// The statement the program's connections look at a job's row with (fails
// at once with 1205 while the job holds it).
QByteArray LookSql(const QString& job = kPurge);

// The month-end closing holds, besides its own row, a row for each month
// it closes ("closing 202506", made and committed before its transaction),
// from before its first read to its commit, and stores the closing month
// inside that transaction. A save whose lines are (or were) dated before
// the current month looks, inside its own transaction and before its
// commit, at the row of its earliest month and at the closing month (one
// statement, without waiting, where it is the transaction's first read; a
// later one reads the closing month locked by a second statement):
// - a closing that builds that month holds its row: the save fails as
//   cMySQL::ErrJobRunning with ClosingText(), nothing kept;
// - the month is closed: it fails the same way with the closed month's
//   text;
// - else the save holds the month's row shared (or, when no closing ever
//   made it, the place where it would be: the gap a repeatable read locks)
//   to its commit, so a closing that would count the line waits until it is
//   stored. A closing of other months neither refuses the save nor is held
//   by it, and saves hold only shared locks here: two saves never refuse
//   each other. Only a closing makes the months' rows.
// Holding the earliest month covers every later one: a closing always
// builds from the first open month on. A transaction looks once: a later
// look of the same or a later month is answered at once.
QString ClosingMonthRow(const QString& sYYYYMM);
// False when the save must not go on (the transaction is failed then).
bool MeetClosing(SqlTransaction& tx, const QString& earliestDate);
// A change that reaches every month (an opening) meets every running
// closing, whatever months it builds: refused with ClosingText() while one
// runs, else the closing's own row is held shared to the commit so that a
// closing that comes waits; the closing month is read locked. Once a month
// is closed, Refuse fails it with the closed month's text and Skip lets it
// go without a look (the bases no longer start from it).
enum class WhenClosed { Meet, Refuse, Skip };
bool MeetClosingOfEveryMonth(SqlTransaction& tx, WhenClosed whenClosed = WhenClosed::Meet);

// The same look as columns of a read the save sends anyway (its first in
// the transaction, say): two scalar reads of a one-row select without a
// table, the month's row locked shared without waiting, then the closing
// month read locked (the statement's snapshot is taken before its locks):
//   JobGuard::ClosingLook look(tx, date);
//   QString sql = "SELECT " + look.Columns(0);  SqlValues v;  look.Bind(v);
//   sql += ", (SELECT MAX(code) FROM sale WHERE ...) AS c2";  v.push_back(...);
//   SqlResult r = look.Read(sql, v);
//   if (!look.Answer(r, 0)) return false;                         // refused, tx failed
class ClosingLook {
public:
    ClosingLook(SqlTransaction& tx, const QString& earliestDate);
    // False for the current month or later, or when the transaction met the
    // closing of this month or of an earlier one already.
    bool Needed() const { return !m_month.isEmpty(); }
    // Its two columns, named c<first> and c<first + 1> (empty when not
    // needed); then their values, in order.
    QString Columns(int first) const;
    void Bind(SqlValues& values) const;
    // Sends the read in tx (kept prepared by the session: a save's first
    // read has one shape), the look's lock refusal left to Answer.
    SqlResult Read(const QString& sql, const SqlValues& values);
    // Reads the look's columns (from first on) of the read's one row (or
    // its failure); false when the save must not go on (the transaction is
    // failed then).
    bool Answer(const SqlResult& r, int first);

private:
    SqlTransaction& m_tx;
    QString m_month;
    bool m_fresh = false;
};

QString ClosingText();
QString ClosedMonthText();

// A refusal told in a job's own words (RunningText(), ClosingText(),
// ClosedMonthText(), as cMySQL::ErrJobRunning): that one box says it, so
// the caller adds none. Of a result, or of the transaction's failure.
inline bool Told(const SqlResult& r) { return r.ErrorNumber() == cMySQL::ErrJobRunning; }
bool Told(const SqlTransaction& tx);

// What a save that met the job is told.
QString RunningText();
// What the purge is told when a save of another workstation held it.
QString SavingText();
// What it is told when the server's rollback after its restart outlasted
// the purge's wait for it.
QString RecoveringText();
}
