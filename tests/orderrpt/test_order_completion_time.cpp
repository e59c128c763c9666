// Voucher lines made by completing an order carry the time they were made
// (the fixture's clock stands at 10:30), as a line typed into the voucher does.
#include "OrderRptFixture.h"
#include "orderrpt/OrderCompletion.h"

class OrderCompletionTimeTest : public OrderRptTest {};

TEST_F(OrderCompletionTimeTest, CompletedLinesCarryTheTimeOfTheirMaking)
{
    REQUIRE_FIRM();
    const long s = Order(1, QStringLiteral("C0000002"));
    Line(s, 1, QStringLiteral("P00001"), 2, 1100);
    Line(s, 2, QStringLiteral("P00002"), 3, 150, 0, QStringLiteral("너트"));
    OrderCompletion::Options o;
    o.busiMode = 1;
    o.autoBuy = true;  // P00001 is bought from its supplier too
    EXPECT_EQ(OrderCompletion::Complete(s, o, QStringLiteral("2026-12-17")).written, 2);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(dealtime ORDER BY code) FROM sale"), QStringLiteral("1030,1030"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(dealtime) FROM buy"), QStringLiteral("1030"));
    ExpectBooksAgree();
}
