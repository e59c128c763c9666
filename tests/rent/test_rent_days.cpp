// Which days of a range bill a contract day: the month wrap, short months
// and ranges over several months.
#include "rent/RentStore.h"
#include <gtest/gtest.h>

namespace {
QDate D(const char* s) { return QDate::fromString(QString::fromLatin1(s), QStringLiteral("yyyy-MM-dd")); }

QString Dates(const QList<QDate>& l)
{
    QStringList out;
    for (const QDate& d : l)
        out << d.toString(QStringLiteral("yyyy-MM-dd"));
    return out.join(QLatin1Char(' '));
}
}

TEST(RentDays, BillingDatesOfAContractDay)
{
    struct Case {
        const char *from, *to;
        int day;
        const char* want;
    };
    const Case cases[] = {
        {"2024-05-01", "2024-05-10", 5, "2024-05-05"},
        {"2024-05-01", "2024-05-10", 11, ""},
        {"2024-05-01", "2024-05-10", 1, "2024-05-01"},
        {"2024-05-01", "2024-05-10", 10, "2024-05-10"},
        // Across the month's end: the end of May and the start of June.
        {"2024-05-25", "2024-06-05", 28, "2024-05-28"},
        {"2024-05-25", "2024-06-05", 3, "2024-06-03"},
        {"2024-05-25", "2024-06-05", 10, ""},
        // Short months bill the days beyond their end on their last day.
        {"2024-02-20", "2024-02-29", 31, "2024-02-29"},
        {"2024-02-20", "2024-02-29", 30, "2024-02-29"},
        {"2023-02-20", "2023-02-28", 29, "2023-02-28"},
        {"2024-04-30", "2024-04-30", 31, "2024-04-30"},
        {"2024-02-20", "2024-02-28", 31, ""},
        {"2024-05-31", "2024-05-31", 31, "2024-05-31"},
        // Over several months, once in each.
        {"2024-01-15", "2024-03-14", 20, "2024-01-20 2024-02-20"},
        {"2024-01-31", "2024-03-31", 31, "2024-01-31 2024-02-29 2024-03-31"},
        {"2024-12-20", "2025-01-10", 5, "2025-01-05"},
        // Nothing for no day or a range the wrong way round.
        {"2024-05-01", "2024-05-31", 0, ""},
        {"2024-05-10", "2024-05-01", 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dates(RentStore::BillingDates(D(c.from), D(c.to), c.day)), QString::fromLatin1(c.want))
            << c.from << ".." << c.to << " day " << c.day;
}

TEST(RentDays, ContractDayOfAContractDate)
{
    const std::pair<const char*, int> cases[] = {{"2023-03-07", 7}, {"2023-03-31", 31}, {"", 0},        {"abc", 0},
                                                 {"2023-03-00", 0}, {"2023-03-32", 0},  {" 2023-03-15 ", 15}};
    for (const auto& [text, day] : cases)
        EXPECT_EQ(RentStore::ContractDay(QString::fromLatin1(text)), day) << text;
}
