// The calendar's arithmetic: month layouts, week numbers, where repeating
// entries fall and how an entry's line reads.
#include "core/util/modDate2.h"
#include "schedule/ScheduleCalendar.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace ScheduleCalendar;

TEST(ScheduleCalendar, MonthLayoutsAsATable)
{
    struct Case {
        int year, month, firstWeekday, days, trailing;
        bool sixthHidden;
    };
    const Case cases[] = {
        {2015, 2, 1, 28, 14, true},   // starts on Sunday, four weeks
        {2026, 2, 1, 28, 14, true},
        {2024, 2, 5, 29, 9, true},    // leap year
        {2000, 2, 3, 29, 11, true},   // leap by the 400-year rule
        {1900, 2, 5, 28, 10, true},   // no leap by the 100-year rule
        {2025, 3, 7, 31, 5, false},   // starts on Saturday with 31 days: six weeks
        {2026, 11, 1, 30, 12, true},  // starts on Sunday, five weeks
        {2027, 1, 6, 31, 6, false},
    };
    for (const Case& c : cases) {
        const Month m = Layout(c.year, c.month);
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.year).arg(c.month).toStdString());
        EXPECT_EQ(m.firstWeekday, c.firstWeekday);
        EXPECT_EQ(m.days, c.days);
        EXPECT_EQ(m.trailing, c.trailing);
        EXPECT_EQ(m.sixthWeekHidden(), c.sixthHidden);
        // The grid's first and last cells: 42 days from the Sunday on or before the 1st.
        const QDate first = CellDate(m, 1, 1), last = CellDate(m, 7, 6);
        EXPECT_EQ(first.dayOfWeek(), 7);
        EXPECT_EQ(first.daysTo(QDate(c.year, c.month, 1)), c.firstWeekday - 1);
        EXPECT_EQ(first.daysTo(last), 41);
        int col, week;
        DayCell(m, c.days, col, week);
        EXPECT_EQ(CellDate(m, col, week), QDate(c.year, c.month, c.days));
    }
}

TEST(ScheduleCalendar, WeekNumbersAsATable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-16", "12월 3주차"}, {"2026-12-31", "01월 1주차"},  // shares its week with 1 January
        {"2026-02-01", "02월 1주차"}, {"2026-02-28", "02월 4주차"},  // a month from Sunday to Saturday
        {"2024-02-29", "03월 1주차"}, {"2000-02-29", "03월 1주차"},  // leap days
        {"2025-03-01", "03월 1주차"}, {"2025-03-29", "03월 5주차"}, {"2025-03-31", "04월 1주차"},
    };
    for (const auto& [date, label] : cases)
        EXPECT_EQ(modDate2::GetWeekOfMonth(QString::fromLatin1(date), false), QString::fromUtf8(label)) << date;
    EXPECT_EQ(WeekSunday(QDate(2026, 12, 16)), QDate(2026, 12, 13));
    EXPECT_EQ(WeekSunday(QDate(2026, 12, 13)), QDate(2026, 12, 13));
}

TEST(ScheduleCalendar, RepeatingEntriesFallOnTheirDay)
{
    struct Case {
        int cyclic;
        const char* sdate;
        int year, month;
        QDate placed;
    };
    const Case cases[] = {
        {0, "2026-12-05", 2026, 12, QDate(2026, 12, 5)},
        {1, "2015-03-31", 2026, 4, QDate(2026, 4, 30)},  // the month's last day
        {1, "2015-03-31", 2026, 2, QDate(2026, 2, 28)},
        {1, "2015-03-31", 2024, 2, QDate(2024, 2, 29)},
        {1, "2015-03-31", 2026, 5, QDate(2026, 5, 31)},
        {1, "2027-06-15", 2026, 1, QDate(2026, 1, 15)},  // before its own date too
        {2, "2015-03-12", 2030, 3, QDate(2030, 3, 12)},
        {2, "2015-03-12", 2030, 4, QDate()},
        {2, "2024-02-29", 2026, 2, QDate(2026, 2, 28)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacingDate(c.cyclic, QString::fromLatin1(c.sdate), c.year, c.month), c.placed) << c.cyclic << " " << c.sdate;
    // The day editor lists an entry on the day the month places it.
    struct Listed {
        int cyclic;
        const char* sdate;
        QDate day;
        bool listed;
    };
    const Listed listed[] = {
        {0, "2026-12-05", QDate(2026, 12, 5), true},   {0, "2026-12-05", QDate(2025, 12, 5), false},
        {1, "2015-03-31", QDate(2026, 5, 31), true},   {1, "2015-03-31", QDate(2026, 4, 30), true},
        {1, "2015-03-31", QDate(2026, 5, 30), false},  {1, "2015-01-30", QDate(2026, 2, 28), true},
        {1, "2015-01-30", QDate(2024, 2, 28), false},  {1, "2015-01-30", QDate(2024, 2, 29), true},
        {2, "2015-03-12", QDate(2031, 3, 12), true},   {2, "2015-03-12", QDate(2031, 4, 12), false},
        {2, "2024-02-29", QDate(2026, 2, 28), true},   {2, "2024-02-29", QDate(2028, 2, 28), false},
        {2, "2024-02-29", QDate(2028, 2, 29), true},
    };
    for (const Listed& c : listed) {
        EXPECT_EQ(ListedOn(c.cyclic, QString::fromLatin1(c.sdate), c.day), c.listed)
            << c.cyclic << " " << c.sdate << " " << c.day.toString(Qt::ISODate).toStdString();
        const QDate placed = PlacingDate(c.cyclic, QString::fromLatin1(c.sdate), c.day.year(), c.day.month());
        EXPECT_EQ(placed == c.day, c.listed) << "calendar and day editor agree";
    }
    EXPECT_TRUE(ListedOn(3, QStringLiteral("2026-12-02"), QDate(2026, 12, 16)));
    EXPECT_FALSE(ListedOn(3, QStringLiteral("2026-12-02"), QDate(2026, 11, 25)));
}

TEST(ScheduleCalendar, EntryLines)
{
    EXPECT_EQ(EntryLine(QStringLiteral("09:30"), QStringLiteral("회의")), QStringLiteral("-09:30 회의"));
    EXPECT_EQ(EntryLine(QString(), QStringLiteral("첫줄\r\n둘째줄")), QStringLiteral("+첫줄"));
    // 19 bytes at most, a Korean letter counting two.
    EXPECT_EQ(EntryLine(QString(), QStringLiteral("가나다라마바사아자차")), QStringLiteral("+가나다라마바사아자 "));
    EXPECT_EQ(EntryLine(QString(), QStringLiteral("abcdefghijklmnopqrs")), QStringLiteral("-abcdefghijklmnopqrs"));
    EXPECT_EQ(CycleName(2), QStringLiteral("매년"));
    EXPECT_EQ(CycleCode(QStringLiteral("매월")), 1);
    EXPECT_EQ(CycleCode(QStringLiteral("?")), 0);
}
