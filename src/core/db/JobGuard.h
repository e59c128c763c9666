#pragma once
// A long job beside which the other workstations' saves must not wait in
// silence (the purge before a date), or that must not run twice at once
// (the month-end closing): the job holds its row of `job_guard` locked for
// the whole of its transaction.
//
// The program's connections (cMySQL, not a worker) look at the purge's row
// without waiting when a transaction begins and before a change outside
// one. While the row is free that look keeps a shared lock on it to the end
// of the transaction, so a job cannot begin under a save that is under way.
// While a job holds it, every lock wait of that transaction or statement
// lasts JobGuard::kWaitSeconds at most, and one that runs out (or a
// deadlock with the job) fails as cMySQL::ErrJobRunning with RunningText():
// rolled back, never retried, told in Korean instead of the statement's
// box. A save that meets none of the job's locks goes through.
//
//   JobGuard::ShortWaits waits(db);                                  // the job's own waits short too
//   SqlTransaction::RunQuiet([&](SqlTransaction& tx) {
//       if (!JobGuard::Take(tx, JobGuard::kPurge)) return false;     // first, in the job
//       ...
//   }, 1, &db);
//   if (JobGuard::MetAnother(r.ErrorNumber())) ...SavingText()...
#include <QString>

class SqlTransaction;
class cMySQL;

namespace JobGuard {
inline const QString kPurge = QStringLiteral("purge");
inline const QString kClosing = QStringLiteral("closing");
inline constexpr int kWaitSeconds = 3;

// Inside the job's transaction, before its first change: takes the job's
// row (made when missing), waiting kWaitSeconds at most for the saves under
// way (or the same job on another workstation) to end; false then, the
// transaction failed with 1205. True also on a database without the table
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
    bool m_set = false;
};

// Whether a job's failure is a wait on another workstation that ran out (or
// a deadlock with it): nothing of the job was kept.
inline bool MetAnother(long errorNumber) { return errorNumber == 1205 || errorNumber == 1213; }

// The statement the program's connections look with (fails at once with
// 1205 while a job holds its row).
QByteArray LookSql();

// What a save that met the job is told.
QString RunningText();
// What the purge is told when a save of another workstation held it.
QString SavingText();
}
