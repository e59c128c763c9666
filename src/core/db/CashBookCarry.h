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
//   if (!CashBookCarry::Make(conn, &told, &err)) ...
//   for (const QString& t : told) ...  // what it left, and why
#include <QString>
#include <QStringList>

typedef struct st_mysql MYSQL;

namespace CashBookCarry {
// Recorded in dbversion when the change is made.
inline constexpr char Record[] = "cashbook_carried";
// Whether the database still needs the change; false when it cannot be asked.
bool Pending(MYSQL* conn, bool* pending, QString* err);
// Makes it; false with the server's text (and the statement) in err. told:
// in Korean, the rows it left as they were, and why.
bool Make(MYSQL* conn, QStringList* told, QString* err);
// The purge archives it reads: every one in the program folder's DBS, the
// one the firm noted beside them, the newest first.
QStringList Archives(MYSQL* conn);
}
