// Sales lines made from an estimate carry the time they were made, as a
// line typed into the voucher does.
#include "EstimateFixture.h"
#include "core/util/Clock.h"
#include <QDateTime>

namespace {
struct FixedClock {
    explicit FixedClock(const QTime& t) { Clock::SetFixed(QDateTime(QDate(2026, 12, 17), t)); }
    ~FixedClock() { Clock::ClearFixed(); }
};
}

TEST_F(EstimateTest, SalesFromAnEstimateCarryTheTimeOfTheirMaking)
{
    REQUIRE_FIRM();
    QString code;
    Line(code, "P00001", 3, 1000);
    Line(code, "000000", 2, 500);
    EstimateBook::SalesInput in{code, QStringLiteral("2026-12-17"), 1, false};
    EstimateBook::SalesResult out;
    {
        FixedClock at(QTime(14, 37, 59));
        ASSERT_TRUE(EstimateBook::ToSales(in, out));
    }
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(dealtime ORDER BY code) FROM sale"), QStringLiteral("1437,1437"));
    // Turned again in the morning: the new lines have the morning's time,
    // the earlier ones keep theirs.
    {
        FixedClock at(QTime(9, 5));
        ASSERT_TRUE(EstimateBook::ToSales(in, out));
    }
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(dealtime ORDER BY code) FROM sale"), QStringLiteral("1437,1437,0905,0905"));
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), ExpectedBaln("C0000001"));
}
