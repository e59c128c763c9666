#include "core/util/modDate2.h"
#include "core/util/modMsgBox.h"
#include "core/util/modVerifyRule.h"
#include "support/TestEnv.h"
#include <QLocale>
#include <gtest/gtest.h>

TEST(TypedDate, ShortFormsAgainstToday)
{
    struct Case {
        QDate today;
        const char* typed;
        const char* stored;  // nullptr: not a date
    };
    const Case cases[] = {
        // A day alone: late days early in the month belong to last month.
        {QDate(2024, 3, 3), "28", "2024-02-28"},
        {QDate(2024, 3, 6), "28", "2024-03-28"},
        {QDate(2024, 3, 3), "24", "2024-03-24"},
        {QDate(2024, 3, 5), "25", "2024-02-25"},
        {QDate(2025, 1, 2), "30", "2024-12-30"},
        {QDate(2024, 3, 3), "30", nullptr},  // no 30 February
        {QDate(2024, 3, 3), "29", "2024-02-29"},
        {QDate(2023, 3, 3), "29", nullptr},
        {QDate(2024, 3, 20), "5", "2024-03-05"},
        {QDate(2024, 3, 20), "00", nullptr},
        {QDate(2024, 3, 20), "x", nullptr},
        // Month and day: always this year, also for a month ahead.
        {QDate(2024, 3, 20), "0315", "2024-03-15"},
        {QDate(2024, 3, 20), "315", "2024-03-15"},
        {QDate(2024, 3, 20), "101", "2024-01-01"},
        {QDate(2024, 3, 20), "1001", "2024-10-01"},
        {QDate(2024, 3, 20), "1231", "2024-12-31"},
        {QDate(2024, 3, 20), "0230", nullptr},
        {QDate(2024, 3, 20), "1301", nullptr},
        // Six digits are always 20yy.
        {QDate(2024, 3, 20), "040101", "2004-01-01"},
        {QDate(2024, 3, 20), "990101", "2099-01-01"},
        {QDate(2024, 3, 20), "000229", "2000-02-29"},
        {QDate(2024, 3, 20), "010229", nullptr},
        // Eight characters: yyyymmdd, or yy-mm-dd as the platform reads it.
        {QDate(2024, 3, 20), "20040101", "2004-01-01"},
        {QDate(2024, 3, 20), "19991231", "1999-12-31"},
        {QDate(2024, 3, 20), "04-01-01", "2004-01-01"},
        {QDate(2024, 3, 20), "99-01-01", "1999-01-01"},
        {QDate(2024, 3, 20), "20041301", nullptr},
        // Whole dates as typed.
        {QDate(2024, 3, 20), "2004-01-01", "2004-01-01"},
        {QDate(2024, 3, 20), "2004/1/5", "2004-01-05"},
        {QDate(2024, 3, 20), "2004.12.05", "2004-12-05"},
        {QDate(2024, 3, 20), "2100-02-29", nullptr},
        {QDate(2024, 3, 20), "2004-01-01x", nullptr},
        {QDate(2024, 3, 20), "", nullptr},
    };
    for (const auto& c : cases) {
        TestEnv::Clear();
        QString text = QString::fromLatin1(c.typed);
        const bool ok = modDate2::MyFormatDate(text, c.today);
        if (c.stored) {
            EXPECT_TRUE(ok) << c.typed << " on " << c.today.toString().toStdString();
            EXPECT_EQ(text, QString::fromLatin1(c.stored)) << c.typed;
            EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << c.typed;
        } else {
            EXPECT_FALSE(ok) << c.typed;
            EXPECT_EQ(text, QString::fromLatin1(c.typed)) << "the typed text stays";
            ASSERT_EQ(TestEnv::Boxes().size(), 1) << c.typed;
        }
    }
}

TEST(TypedDate, RefusalListsTheAcceptedForms)
{
    QString text = QStringLiteral("0230");
    EXPECT_FALSE(modDate2::MyFormatDate(text, QDate(2024, 3, 20)));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    const auto& box = TestEnv::Boxes().front();
    EXPECT_EQ(box.style & 0xF0, modMsgBox::StyleInformation);
    const QStringList lines = box.prompt.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("[0230]는 날짜형식이 아닙니다.             "));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral(" 가능한 형식은 아래와 같습니다."));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], QStringLiteral("   * 2004-01-01"));
    EXPECT_EQ(lines[8], QStringLiteral("   * 101 (※10월1일은 1001)"));
    EXPECT_EQ(lines[9], QStringLiteral("   * 1 (당월의 일자지정시)"));
}

TEST(TypedTime, Forms)
{
    const struct { const char* typed; const char* stored; bool box; } cases[] = {
        {"9", "09:00", false},
        {"09", "09:00", false},
        {"23", "23:00", false},
        {"105", "01:05", false},
        {"0105", "01:05", false},
        {"1425", "14:25", false},
        {"14:25", "14:25", false},
        {"00:00", "00:00", false},
        {"2359", "23:59", false},
        {"2460", nullptr, true},
        {"24", nullptr, true},
        {"160", nullptr, true},
        {"ab", nullptr, true},
        {"14-25", "14:25", false},  // five characters without ":" read as hhmm
        {"1:255", nullptr, true},
        {"123456", nullptr, false},
        {"", nullptr, false},
    };
    for (const auto& c : cases) {
        TestEnv::Clear();
        QString text = QString::fromLatin1(c.typed);
        const bool ok = modVerifyRule::MyFormatTime(text);
        EXPECT_EQ(ok, c.stored != nullptr) << c.typed;
        EXPECT_EQ(text, QString::fromLatin1(c.stored ? c.stored : c.typed)) << c.typed;
        EXPECT_EQ(TestEnv::Boxes().size(), c.box ? 1 : 0) << c.typed;
    }
    TestEnv::Clear();
    QString text = QStringLiteral("2460");
    modVerifyRule::MyFormatTime(text, 5);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes().front().prompt,
              QStringLiteral("[24:60]는 시간형식이 아닙니다.\r\n시:분 방식으로 입력하세요.\r\n"
                             "예) 14:25 또는 1425\r\n     01:05 또는 0105 또는 105"));
}

TEST(TelephoneNumber, DashedForms)
{
    const struct { const char* typed; const char* dashed; const char* local; } cases[] = {
        {"0212345678", "02-1234-5678", "1234-5678"},
        {"021234567", "02-123-4567", "123-4567"},
        {"0311234567", "031-123-4567", "123-4567"},
        {"01012345678", "010-1234-5678", "1234-5678"},
        {"010-1234-5678", "010-1234-5678", "1234-5678"},
        {"(02) 1234 5678", "02-1234-5678", "1234-5678"},
        {"12345678", "1234-5678", "1234-5678"},
        {"01234567", "0123-4567", "0123-4567"},
        {"15881234", "1588-1234", "1588-1234"},
        {"1-2-3-4-5", "1-2345", "1-2345"},
        {"023456", "02--3456", "-3456"},
        // Left alone: the local part keeps what the caller had.
        {"12345", "12345", "keep"},
        {"02-34", "02-34", "keep"},
        {"1-2-3-4", "1234", "keep"},
        {"02-345", "02345", "keep"},
        {"abcdef", "", "keep"},
    };
    for (const auto& c : cases) {
        QString local = QStringLiteral("keep");
        EXPECT_EQ(modVerifyRule::MyFormatTelNo(QString::fromLatin1(c.typed), local),
                  QString::fromLatin1(c.dashed)) << c.typed;
        EXPECT_EQ(local, QString::fromLatin1(c.local)) << c.typed;
    }
}

TEST(CalendarServices, MonthEnd)
{
    const struct { const char* year; const char* month; const char* end; } cases[] = {
        {"2024", "2", "2024-02-29"}, {"2023", "2", "2023-02-28"}, {"2023", "12", "2023-12-31"},
        {"1900", "02", "1900-02-28"}, {"2000", "2", "2000-02-29"}, {"2024", "04", "2024-04-30"},
        {"2024", "13", "2025-01-31"}, {"24", "2", "2024-02-29"}, {"abc", "2", "2000-02-29"},
        {"-5", "1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modDate2::GetMonthEnd(QString::fromLatin1(c.year), QString::fromLatin1(c.month)),
                  QString::fromLatin1(c.end)) << c.year << "-" << c.month;
}

TEST(CalendarServices, WeekdayNames)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    EXPECT_EQ(modDate2::GetWeekdayName(QDate(2024, 3, 3), false), QStringLiteral("일요일"));
    EXPECT_EQ(modDate2::GetWeekdayName(QDate(2024, 3, 3), true), QStringLiteral("일"));
    EXPECT_EQ(modDate2::GetWeekdayName(QDate(2024, 3, 9), false), QStringLiteral("토요일"));
    EXPECT_EQ(modDate2::GetWeekdayName(QDate(2024, 3, 4), true), QStringLiteral("월"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(modDate2::GetWeekdayName(QDate(2024, 3, 3), false), QStringLiteral("Sunday"));
    QLocale::setDefault(saved);
}

TEST(CalendarServices, WeekOfMonth)
{
    const struct { const char* date; const char* longForm; const char* shortForm; } cases[] = {
        {"2024-06-01", "06월 1주차", "06-1"},  // June 2024 starts on a Saturday
        {"2024-06-02", "06월 2주차", "06-2"},
        {"2024-06-29", "06월 5주차", "06-5"},
        {"2024-06-30", "07월 1주차", "07-1"},  // 1 July is the Monday after
        {"2024-03-31", "04월 1주차", "04-1"},
        {"2024-03-30", "03월 5주차", "03-5"},
        {"2026-12-31", "01월 1주차", "01-1"},
        {"2024-09-01", "09월 1주차", "09-1"},
        {"2024-09-29", "10월 1주차", "10-1"},
        {"2024-09-28", "09월 4주차", "09-4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modDate2::GetWeekOfMonth(QString::fromLatin1(c.date), false), QString::fromUtf8(c.longForm)) << c.date;
        EXPECT_EQ(modDate2::GetWeekOfMonth(QString::fromLatin1(c.date), true), QString::fromUtf8(c.shortForm)) << c.date;
    }
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(modDate2::GetWeekOfMonth(QStringLiteral("2024-02-30"), false), QStringLiteral("?"));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes().front().prompt, QStringLiteral("2024-02-30는 올바른 날짜형식이 아닙니다."));
}

TEST(CalendarServices, ParseDateText)
{
    const struct { const char* text; QDate date; } cases[] = {
        {"2024-02-29", QDate(2024, 2, 29)}, {" 2024-2-9 ", QDate(2024, 2, 9)},
        {"29-12-31", QDate(2029, 12, 31)}, {"30-01-01", QDate(1930, 1, 1)},
        {"2024/03/04", QDate(2024, 3, 4)}, {"2024-03/04", QDate()}, {"2023-02-29", QDate()},
        {"20240229", QDate()}, {"２０２４-01-01", QDate()}, {"", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modDate2::ParseDateText(QString::fromUtf8(c.text)), c.date) << c.text;
}
