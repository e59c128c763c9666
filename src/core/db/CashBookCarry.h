#pragma once
// The cash book's change an older database gets at its first start: the
// mark (carried) of the rows its purges carried, each found by what its
// purge left (the cut-off it noted, its archive), and an older purge's
// carried rows (one a site, kind and account, the cash receipts' own lines
// left out) made as this version's purge makes them: one a site, kind,
// account and account of the cash book, the receipts' own lines carried
// apart or kept with the receipts kept, from the purge's archive.
//
// It reads the cash book once along its code in short batches and writes
// one short transaction that commits with the record of the change, so a
// start stopped anywhere leaves it to the next, which reads again.
//   QStringList told;
//   RawSql::Error err;
//   if (!CashBookCarry::Make(conn, &told, &err)) ...  // err.number: the server's
//   for (const QString& t : told) ...  // what it left, and why
#include "core/db/RawSql.h"
#include <QString>
#include <QStringList>

typedef struct st_mysql MYSQL;

namespace CashBookCarry {
// Recorded in dbversion when the change is made.
inline constexpr char Record[] = "cashbook_carried";
// Whether the database still needs the change; false when it cannot be asked.
bool Pending(MYSQL* conn, bool* pending, RawSql::Error* err);
// Makes it; false with the server's number and text (and the statement) in
// err, a lock wait's number when rows it read changed under it at every
// read. told: in Korean, the rows it left as they were, and why. It leaves
// the marks as MakeMarks does, and records that too.
bool Make(MYSQL* conn, QStringList* told, RawSql::Error* err);

// The later change of a database whose purges' rows are marked (by the
// change above or a release before it): a day's carried rows that no
// account or receipt names (as only an older purge wrote them) are made of
// their purge's archive by account, or marked CarriedRow::Unsplit where no
// archive in DBS splits them, so that a row without an account in its
// detail is this version's carry of the lines without one. Read, written
// and recorded as the change above.
inline constexpr char MarksRecord[] = "cashbook_carry_marks";
bool MarksPending(MYSQL* conn, bool* pending, RawSql::Error* err);
bool MakeMarks(MYSQL* conn, QStringList* told, RawSql::Error* err);
// The purge archives it reads: every one in the data folder's DBS
// ($KORVEX_HOME/DBS), the one the firm noted beside them, the newest first.
QStringList Archives(MYSQL* conn);
}
