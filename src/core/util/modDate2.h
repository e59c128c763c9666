#pragma once
// Dates as users type them and as they are stored ("YYYY-MM-DD").
#include <QDate>
#include <QString>

namespace modDate2 {
// Normalises a typed date: a day alone ("5", "28"), month and day ("315",
// "0315"), yymmdd ("040101", always 20yy), yyyymmdd, or a full date such as
// "2004-01-01". On success the text becomes "YYYY-MM-DD" and the result is
// true; otherwise the text stays, an information box lists the accepted
// forms and the result is false.
bool MyFormatDate(QString& text);
// The same, with `today` in place of the workstation's date.
bool MyFormatDate(QString& text, const QDate& today);

// Last day of the month as "YYYY-MM-DD"; both arguments are read as numbers
// (month 12 gives 31 December; a two-digit year is 1930 to 2029; a year
// outside 100 to 9999 gives an empty text).
QString GetMonthEnd(const QString& year, const QString& month);

// Weekday name in the language of the locale (일요일 … 토요일, or 일 … 토).
QString GetWeekdayName(const QDate& date, bool abbreviated);

// Sunday-based week of the month: "03월 2주차", or "03-2" in the short
// form. The last days of a month that share their week with the first of
// the next month belong to week 1 of that month. A text that is no date
// shows a box and gives "?".
QString GetWeekOfMonth(const QString& dateText, bool shortForm);

// Called after a voucher line has been edited; it has nothing to do.
void SlipLineHook(const QString& text, double number);

// Reads a date the way the platform's date parser does in the Korean date
// order: year, month and day separated by "-", "/" or ".", a year of one
// or two digits taken as 1930 to 2029. Invalid dates give a null QDate.
QDate ParseDateText(const QString& text);
}
