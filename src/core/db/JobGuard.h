#pragma once
// A long job beside which the other workstations' saves must not wait in
// silence (the purge before a date): the job holds its row of `job_guard`
// locked for the whole of its transaction.
//
// The program's connections (cMySQL, not a worker) look at the row without
// waiting when a transaction begins and before a change outside one. While
// the row is free that look keeps a shared lock on it to the end of the
// transaction, so a job cannot begin under a save that is under way. While
// a job holds it, every lock wait of that transaction or statement lasts
// JobGuard::kWaitSeconds at most, and one that runs out (or a deadlock with
// the job) fails as
// cMySQL::ErrJobRunning with RunningText(): rolled back, never retried,
// told in Korean instead of the statement's box. A save that meets none of
// the job's locks goes through.
//
//   SqlTransaction::Run([&](SqlTransaction& tx) {
//       if (!JobGuard::Take(tx, JobGuard::kPurge)) return false;   // first, in the job
//       ...
//   }, 3, &worker);
#include <QString>

class SqlTransaction;

namespace JobGuard {
inline const QString kPurge = QStringLiteral("purge");
inline constexpr int kWaitSeconds = 3;

// Inside the job's transaction, before its first change: takes the job's
// row (made when missing), waiting for the saves under way to end. True
// also on a database without the table (nothing to guard with there).
bool Take(SqlTransaction& tx, const QString& job);

// The statement the program's connections look with (fails at once with
// 1205 while a job holds its row).
QByteArray LookSql();

// What a save that met the job is told.
QString RunningText();
}
