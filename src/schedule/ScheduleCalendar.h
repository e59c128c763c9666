#pragma once
// The date arithmetic of the schedule calendar, the day editor and the
// weekly plan, apart from their windows so that it can be checked by itself.
#include <QDate>
#include <QString>

namespace ScheduleCalendar {
// A month shown as six weeks, Sunday first.
struct Month {
    int year = 0, month = 0;
    int firstWeekday = 1;  // of the 1st: 1 Sunday .. 7 Saturday
    int days = 0;
    int trailing = 0;      // cells after the last day in six weeks
    bool sixthWeekHidden() const { return trailing > 6; }
};
Month Layout(int year, int month);
// The date of a cell: column 1..7 and a week 1..6 (days before the 1st and
// after the month's end roll into the neighbouring months).
QDate CellDate(const Month& m, int col, int week);
// Where a day of the month stands: column 1..7 and week 1..6.
void DayCell(const Month& m, int day, int& col, int& week);
// The day a stored entry takes in the shown month; null when it is not shown
// there. cyclic 0 once, 1 monthly (a missing day: the month's last day for
// the 29th or later), 2 yearly (only in its own month; 29 February falls on
// the 28th in other years), 3 weekly (on its weekday from its date on).
QDate PlacingDate(int cyclic, const QString& sdate, int year, int month);
// Whether an entry is listed on a day of the day editor.
bool ListedOn(int cyclic, const QString& sdate, const QDate& day);
// The calendar's line of an entry: "-" and the text, or "+" and the text cut
// to 19 bytes when it is longer or has further lines.
QString EntryLine(const QString& stime, const QString& note);
// The Sunday of a date's week.
QDate WeekSunday(const QDate& d);
QString Iso(const QDate& d);
// The one-letter Korean weekday: 일, 월 … 토.
QString WeekdayShort(const QDate& d);
// A repetition's name and code: 0 "없음", 1 "매월", 2 "매년", 3 "매주".
QString CycleName(int code);
int CycleCode(const QString& name);
}
