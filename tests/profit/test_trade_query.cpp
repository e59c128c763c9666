// The trade-analysis statement per grouping against the fixture's lines,
// the scope rules between customer, person, site and product, the week
// totals across a month end, and the labels the windows show.
#include "ProfitFixture.h"
#include "profit/TradeQuery.h"
#include <QLocale>
#include <QMap>

namespace {
using TradeQuery::Choice;

// Sets only the period and the grouping. Direction, measure and aggregate keep their defaults,
// under which the tests below expect summed sales amounts with tax.
Choice period(int grouping)
{
    Choice c;
    c.from = QStringLiteral("2024-03-01");
    c.to = QStringLiteral("2024-04-30");
    c.grouping = grouping;
    return c;
}
}

// Takes a choice the whole way through TradeQuery: Build makes the statement, the database runs
// it, Read turns the rows into groups. The tests therefore judge results and never the SQL text.
class TradeQueryTest : public ProfitTest {
protected:
    // The values travel beside the statement and not inside it, which the case with a quote in a
    // code relies on. A failed query marks the test as failed with its SQL, yet still goes on to
    // Read.
    std::vector<TradeQuery::Group> Run(const Choice& c)
    {
        const TradeQuery::Statement st = TradeQuery::Build(c);
        const SqlResult rows = modMySQL_Func::Query(st.sql, st.values);
        EXPECT_FALSE(rows.Failed()) << st.sql.toStdString();
        return TradeQuery::Read(c, rows);
    }
    // Adds up groups that share a label, so persons who all show as "미지정" end in one entry. The
    // map sorts by label and loses the order of the groups, which is why order has a test of its
    // own.
    QMap<QString, double> ByLabel(const Choice& c)
    {
        QMap<QString, double> m;
        for (const TradeQuery::Group& g : Run(c))
            m[g.label] += g.value;
        return m;
    }
    // No groups give 0, which is how the cases that must match nothing are told.
    double Total(const Choice& c)
    {
        double t = 0;
        for (const TradeQuery::Group& g : Run(c))
            t += g.value;
        return t;
    }
};

TEST_F(TradeQueryTest, EveryGroupingTotalsTheCountedLines)
{
    REQUIRE_FIRM();
    // Weekdays count from 0 for Sunday. 2024-03-31 is a Sunday, 04-02 a Tuesday, and 04-06, 04-13
    // and 04-20 are Saturdays: 16500 + 600 + 1000 = 18100.
    const QString sun = TradeQuery::WeekdayName(0), tue = TradeQuery::WeekdayName(2), sat = TradeQuery::WeekdayName(6);
    const QString un = QStringLiteral("미지정");
    struct Case {
        int grouping;
        QMap<QString, double> expected;
    };
    // Each map adds up to 28400, so a grouping that drops or doubles a line shows at once. A line
    // lacking the grouped value keeps its place under "미지정", "기타" or, by hour, an empty label.
    const Case cases[] = {
        {TradeQuery::Day, {{"03-31", 11000}, {"04-02", -700}, {"04-06", 16500}, {"04-13", 600}, {"04-20", 1000}}},
        {TradeQuery::Month, {{"2024-03", 11000}, {"2024-04", 17400}}},
        {TradeQuery::Year, {{"2024", 28400}}},
        {TradeQuery::SmallClass, {{"체결", 9800}, {"소모품", 18600}}},
        {TradeQuery::Weekday, {{sun, 11000}, {tue, -700}, {sat, 18100}}},
        {TradeQuery::Customer, {{"한빛", 13500}, {"동해", -1600}, {"서해", 16500}}},
        {TradeQuery::Product, {{"볼트 M6", 9800}, {"너트", 2100}, {"공구세트", 16500}}},
        // No person and a person who is no user both stay, under "미지정".
        {TradeQuery::Person, {{"김철수", 13500}, {un, 14900}}},
        {TradeQuery::Week, {{"04-1", 26800}, {"04-2", 600}, {"04-3", 1000}}},
        {TradeQuery::Region, {{"서울", 30000}, {un, -1600}}},
        {TradeQuery::MiddleClass, {{"체결류", 9800}, {"기타", 18600}}},
        {TradeQuery::LargeClass, {{"공구", 9800}, {"부품", 18600}}},
        {TradeQuery::Hour, {{"", 16500}, {"09", 11000}, {"11", 1000}, {"14", -700}, {"16", 600}}},
    };
    for (const Case& k : cases) {
        const QMap<QString, double> got = ByLabel(period(k.grouping));
        EXPECT_EQ(got, k.expected) << "grouping " << k.grouping << ": " << QStringList(got.keys()).join(',').toStdString();
    }
}

// Looks at what ByLabel hides: the order of the groups and the two keys beside each label.
TEST_F(TradeQueryTest, DateGroupingsComeInOrderWithTheirKeys)
{
    REQUIRE_FIRM();
    const auto days = Run(period(TradeQuery::Day));
    ASSERT_EQ(days.size(), 5u);
    EXPECT_EQ(days[0].key1, "2024-03");
    // Qt numbers Sunday as 7, whereas WeekdayName numbers it 0. The name comes from the current
    // locale, so the expectation holds in any language.
    EXPECT_EQ(days[0].key2, QStringLiteral("31 (") + QLocale().dayName(7, QLocale::LongFormat) + QLatin1Char(')'));
    EXPECT_EQ(days[1].label, "04-02");
    const auto hours = Run(period(TradeQuery::Hour));
    QStringList order;
    for (const auto& g : hours)
        order << g.label;
    // The group without an hour sorts before the first real hour.
    EXPECT_EQ(order, QStringList({"", "09", "11", "14", "16"}));
    const auto months = Run(period(TradeQuery::Month));
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[1].key1, "2024");
    EXPECT_EQ(months[1].key2, "04");
    const auto products = Run(period(TradeQuery::Product));
    // The second key of a product sets its size in brackets, unlike the label "볼트 M6". The flag
    // stays false if the product is not found at all.
    bool named = false;
    for (const auto& g : products)
        if (g.key1 == "P00001")
            named = g.key2 == QStringLiteral("볼트(M6)");
    EXPECT_TRUE(named);
}

// Each case sets conflicting or unusual filters and compares one sum, which shows which filter
// wins. The first case gives person 02 and site 2 as well, yet returns the customer's full 13500.
TEST_F(TradeQueryTest, ScopeRulesBetweenCustomerPersonSiteAndProduct)
{
    REQUIRE_FIRM();
    struct Case {
        const char* what;
        std::function<void(Choice&)> set;
        double total;
    };
    const Case cases[] = {
        {"customer wins over person and site", [](Choice& c) { c.custCode = "C0000001"; c.person = "02"; c.site = 2; }, 13500},
        {"customer's person wins over site", [](Choice& c) { c.person = "01"; c.site = 2; }, 13500},
        {"line's person", [](Choice& c) { c.person = "01"; c.chargeKind = 1; }, 12600},
        {"site alone: the line's site", [](Choice& c) { c.site = 2; }, 16500},
        {"product always applies", [](Choice& c) { c.custCode = "C0000002"; c.pcode = "P00002"; }, 600},
        {"a multiple selection", [](Choice& c) { c.custCodes = {"C0000002", "C0000003"}; }, 14900},
        {"a single selection", [](Choice& c) { c.custCodes = {"C0000003"}; }, 16500},
        {"purchases: provisional counts, other kinds do not", [](Choice& c) { c.direction = 0; }, 11130},
        {"quantities", [](Choice& c) { c.measure = 0; }, 10 + 5 - 2 + 3 + 2 + 1},
        {"a quote in a code is only text", [](Choice& c) { c.custCode = "x' OR '1'='1"; }, 0},
        {"an empty period matches nothing", [](Choice& c) { c.from.clear(); }, 0},
    };
    for (const Case& k : cases) {
        // All the lines lie in 2024, so grouping by year gives at most one group and the sum
        // depends on the filters alone.
        Choice c = period(TradeQuery::Year);
        k.set(c);
        EXPECT_DOUBLE_EQ(Total(c), k.total) << k.what;
    }
    // The person on the customer narrows the class groupings as well.
    Choice c = period(TradeQuery::SmallClass);
    c.person = QStringLiteral("01");
    // 12000 + 1500 is the same 13500 that the customer's person gives by year. The joins for the
    // classes must neither lose nor repeat a line.
    EXPECT_EQ(ByLabel(c), (QMap<QString, double>{{"체결", 12000}, {"소모품", 1500}}));
}

// A week that crosses a month end is one group, and its average must be taken over lines, not over
// days.
TEST_F(TradeQueryTest, WeeksSpanTheMonthEndAndAverageTheirOwnLines)
{
    REQUIRE_FIRM();
    Choice c = period(TradeQuery::Week);
    c.measure = 0;
    c.aggregate = 1;
    // Week of Sunday 03-31: quantities 10, 5, -2, 3 average 4 (the days'
    // averages 10, 1.5 and 3 would add up to 14.5).
    const auto weeks = Run(c);
    ASSERT_EQ(weeks.size(), 3u);
    EXPECT_EQ(weeks[0].label, "04-1");
    EXPECT_DOUBLE_EQ(weeks[0].value, 4);
    // A week of a lone Saturday.
    EXPECT_EQ(weeks[1].label, "04-2");
    EXPECT_DOUBLE_EQ(weeks[1].value, 2);
    // Both labels fit a count of the Saturdays on which weeks end: the week from 03-31 ends on
    // 04-06, the first in April, while 03-30 is itself the fifth Saturday of March.
    EXPECT_EQ(TradeQuery::WeekLabel(QStringLiteral("2024-03-31")), "04-1");
    EXPECT_EQ(TradeQuery::WeekLabel(QStringLiteral("2024-03-30")), "03-5");
}

// Ties go to the even whole number, so 2.5 becomes 2 but 3.5 becomes 4, and the sign makes no
// difference. Away from a tie the nearest number wins: 7.4 gives 7. It needs no database.
TEST(TradeQueryRules, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, double> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {1234.5, 1234}, {1235.5, 1236}, {7.4, 7}};
    for (auto [in, out] : cases)
        EXPECT_DOUBLE_EQ(TradeQuery::RoundEven(in), out) << in;
}
