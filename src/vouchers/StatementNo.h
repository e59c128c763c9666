#pragma once
// The next statement number of a day and user (prefix "yyMMdd" + user, then
// four digits): one above the highest of the program's own form among the
// lines' numbers and, for the sales, the free statements' (deallist_m),
// since both number one series. Every road that numbers a statement asks
// here: 번호부여, the free statement, the counter's slip. The sales' reads
// lock the range (FOR UPDATE; both columns are keys): a number the counter
// of another workstation took and has not yet committed is waited for and
// passed, and a save of the same prefix beside waits for this one's
// transaction. Other tables are numbered by 번호부여 alone, under its lock.
//
//   bool ok = true;
//   const QString no = StatementNo::Next(&tx, QStringLiteral("sale"), prefix, ok);
//   // ok false: a read failed; no empty: the serial ran out
#include <QString>

class SqlTransaction;

namespace StatementNo {
// tx null: read on the query connection (in the transaction it runs, if any).
QString Next(SqlTransaction* tx, const QString& table, const QString& prefix, bool& ok);
}
