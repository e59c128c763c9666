// Voucher lines made by a delivery carry the time they were made, as a
// line typed into the voucher does.
#include "OrderFixture.h"
#include "core/util/Clock.h"
#include <QDateTime>

namespace {
using OrderSaleTimeTest = OrderTest;
// Holds Clock at a given time on 2026-12-17 for one scope. The destructor frees it even when a
// failed ASSERT returns early, so later tests do not run on a stopped clock. It clears rather than
// restores, so two must not be nested.
struct FixedClock {
    explicit FixedClock(const QTime& t) { Clock::SetFixed(QDateTime(QDate(2026, 12, 17), t)); }
    ~FixedClock() { Clock::ClearFixed(); }
};
}

TEST_F(OrderSaleTimeTest, DeliveredLinesCarryTheTimeOfTheirMaking)
{
    REQUIRE_FIRM();
    long n = 0;
    const int whole = Line(n, QStringLiteral("P00001"), 30, 1000);
    const int part = Line(n, QStringLiteral("P00002"), 10, 150);
    DeliveryResult r1, r2;
    {
        // The block ends this fixed time before the next one starts. The seconds show that they
        // are cut: 16:02:40 gives 1602.
        FixedClock at(QTime(16, 2, 40));
        ASSERT_TRUE(Deliver(n, whole, 30, 0, 0, true, 1, &r1));
    }
    {
        // One digit for the hour shows that the leading zero is kept: 0859.
        FixedClock at(QTime(8, 59));
        ASSERT_TRUE(Deliver(n, part, 4, 0, 0, true, 1, &r2));
    }
    EXPECT_EQ(Text("SELECT dealtime FROM sale WHERE code = '" + r1.slipCode + "'"), QStringLiteral("1602"));
    EXPECT_EQ(Text("SELECT dealtime FROM sale WHERE code = '" + r2.slipCode + "'"), QStringLiteral("0859"));

    // The batch delivery, and a purchase order's delivery into a purchase line.
    const int open = Line(n, QStringLiteral("P00002"), 6, 150);
    OrderDelivery::BatchLine l;
    l.seq = open;
    l.pcode = QStringLiteral("P00002");
    l.pname = QStringLiteral("너트");
    l.qnt = 6;
    l.price = 150;
    l.amount = 900;
    // A second order, as the part (0, purchase) belongs to the header.
    long m = 0;
    const int bought = Line(m, QStringLiteral("P00001"), 20, 800, 0);
    QString batch;
    DeliveryResult r3;
    {
        FixedClock at(QTime(23, 10));
        EXPECT_EQ(OrderDelivery::DeliverWhole(n, 1, QStringLiteral("C0000001"), 0, l, QStringLiteral("2026-12-17"), 1, &batch),
                  OrderDelivery::BatchOutcome::Done);
        ASSERT_TRUE(Deliver(m, bought, 20, 0, 0, true, 0, &r3));
    }
    EXPECT_EQ(Text("SELECT dealtime FROM sale WHERE code = '" + batch + "'"), QStringLiteral("2310"));
    EXPECT_EQ(Text("SELECT dealtime FROM buy WHERE code = '" + r3.slipCode + "'"), QStringLiteral("2310"));
    // Looks at the whole sale table, so neither way of delivering may leave the time at 0000.
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("dealtime = '0000'")), 0);
    ExpectConsistent();
}
