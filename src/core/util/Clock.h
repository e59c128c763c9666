#pragma once
// The one clock of the program: the workstation's time and the database
// server's time. Everything that stamps a date or time asks here, so that a
// test can set the time once (SetFixed) and know every stamp.
//
//   QString today = Clock::Today().toString("yyyy-MM-dd");
//   QDateTime stamp = Clock::ServerNow();   // the firm's shared time
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>

namespace Clock {
// The workstation's local date and time.
QDateTime Now();
QDate Today();
QTime Time();
// Now() as "yyyy-MM-dd HH:mm:ss" (a row's stamp). Written once a second:
// each local time made looks at the time zone's file again.
QString NowStamp();

// The database server's date and time (the time the workstations share);
// invalid when the server cannot be asked. core/db installs the source.
QDateTime ServerNow();
QDate ServerToday();
void SetServerSource(std::function<QDateTime()> source);

// Tests: every call returns this time (the server's too) until ClearFixed.
void SetFixed(const QDateTime& t);
void ClearFixed();
bool IsFixed();
}
