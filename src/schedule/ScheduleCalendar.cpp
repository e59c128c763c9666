/*
 * Turns dates into calendar cells and back, and decides on which days a repeated entry appears.
 * Layout computes the month's figures once, and CellDate and DayCell are inverse to each other
 * within that month. ListedOn relies on PlacingDate for everything but weekly entries, so the
 * month view and the day editor agree. No state is kept between calls.
 */
#include "schedule/ScheduleCalendar.h"
#include "core/util/modString.h"

namespace ScheduleCalendar {
Month Layout(int year, int month)
{
    Month m;
    m.year = year;
    m.month = month;
    const QDate first(year, month, 1);
    // Qt counts Monday 1 to Sunday 7; the remainder moves Sunday to the front. December 2026
    // starts on a Tuesday: 2 % 7 + 1 = 3.
    m.firstWeekday = first.dayOfWeek() % 7 + 1;
    m.days = first.daysInMonth();
    // 42 cells less the firstWeekday - 1 before the 1st and the days themselves: 43 - 31 - 3 = 9
    // for December 2026, so the sixth week is hidden.
    m.trailing = 43 - m.days - m.firstWeekday;
    return m;
}

QDate CellDate(const Month& m, int col, int week)
{
    // May be zero or negative: with firstWeekday 3, column 1 of week 1 gives -1, and addDays(-2)
    // from 1 December lands on 29 November.
    const int day = (week - 1) * 7 + col - m.firstWeekday + 1;
    return QDate(m.year, m.month, 1).addDays(day - 1);
}

void DayCell(const Month& m, int day, int& col, int& week)
{
    // Zero-based cell number: the 13th with firstWeekday 3 gives 14, hence column 1 of week 3.
    const int g = m.firstWeekday + day - 2;
    col = g % 7 + 1;
    week = g / 7 + 1;
}

QDate PlacingDate(int cyclic, const QString& sdate, int year, int month)
{
    const QDate own = QDate::fromString(sdate, QStringLiteral("yyyy-MM-dd"));
    switch (cyclic) {
    case 0:
        // Returned whatever month is asked for, so the caller must compare the full date, as
        // ListedOn does.
        return own;
    case 1: {
        const int day = sdate.right(2).toInt();
        const QDate d(year, month, day);
        if (d.isValid())
            return d;
        // A 31st falls on 30 April; an unreadable day converts to 0 and gives a null date.
        if (day >= 29 && day <= 31)
            return QDate(year, month, 1).addMonths(1).addDays(-1);
        return {};
    }
    case 2: {
        if (sdate.mid(5, 2).toInt() != month)
            return {};
        const int day = sdate.right(2).toInt();
        const QDate d(year, month, day);
        if (d.isValid())
            return d;
        // 29 February in a year without it.
        if (month == 2 && day == 29)
            return QDate(year, 2, 28);
        return {};
    }
    case 3:
        return {};  // placed day by day by the caller
    default:
        return {};
    }
}

bool ListedOn(int cyclic, const QString& sdate, const QDate& day)
{
    switch (cyclic) {
    case 0:
    case 1:
    case 2: {
        // Listed where the month shows it (a 31st on the month's last day,
        // 29 February on the 28th), so what a cell shows can be edited there.
        const QDate placed = PlacingDate(cyclic, sdate, day.year(), day.month());
        return placed.isValid() && placed == day;
    }
    case 3: {
        const QDate own = QDate::fromString(sdate, QStringLiteral("yyyy-MM-dd"));
        // An entry from Wednesday 2 December 2026 is listed on the 9th but not on 25 November.
        return own.isValid() && own <= day && own.dayOfWeek() == day.dayOfWeek();
    }
    default: return false;
    }
}

QString EntryLine(const QString& stime, const QString& note)
{
    QString text = stime.isEmpty() ? note : stime + QLatin1Char(' ') + note;
    bool cut = false;
    const qsizetype cr = text.indexOf(QLatin1Char('\r')) >= 1 ? text.indexOf(QLatin1Char('\r')) : text.indexOf(QLatin1Char('\n'));
    if (cr >= 1) {
        text = text.left(cr);
        cut = true;
    }
    // Further lines force the "+" even when the first is short: "09:30 Visit\nroom 2" becomes
    // "+09:30 Visit".
    if (cut || modString::LenByte(text) > 19)
        return QLatin1Char('+') + modString::CutByte(text, 19);
    return QLatin1Char('-') + text;
}

// Sunday's 7 % 7 is 0, so a Sunday stays itself; Wednesday 16 December 2026 goes back 3 days to
// the 13th.
QDate WeekSunday(const QDate& d) { return d.addDays(-(d.dayOfWeek() % 7)); }

QString Iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString WeekdayShort(const QDate& d) { return QString(QStringLiteral("일월화수목금토").at(d.dayOfWeek() % 7)); }

QString CycleName(int code)
{
    switch (code) {
    case 0: return QStringLiteral("없음");
    case 1: return QStringLiteral("매월");
    case 2: return QStringLiteral("매년");
    case 3: return QStringLiteral("매주");
    default: return {};
    }
}

int CycleCode(const QString& name)
{
    for (int c = 0; c <= 3; ++c)
        if (CycleName(c) == name)
            return c;
    // An unknown or empty name counts as no repetition.
    return 0;
}
}
