// The grid's arithmetic: row amounts after a changed money cell, the
// load-place letters of shipments, and a settlement spread over lines.
#include "waiting/WaitingCalc.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {
// Supply and tax as the customer's tax mode gives them (amount decimals 0,
// tax cut toward zero).
WaitingCalc::Split byMode(int mode)
{
    return [mode](double q, double p, double& a, double& t) {
        const double g = std::round(q * p);
        if (mode == 0) {
            a = g;
            t = 0;
        } else if (mode == 1) {
            a = std::round(g / 1.1);
            t = g - a;
        } else {
            a = g;
            t = std::trunc(g * 0.1);
        }
    };
}
}

TEST(WaitingCalc, RowAmountsFollowTheChangedCell)
{
    using namespace ReadyMoney;
    struct Case {
        const char* what;
        int col, mode;
        RowMoney in;
        RowMoney out;
    };
    const Case cases[] = {
        {"quantity x price, tax added", Qnt, 2, {3, 1000, 0, 0, 0, 0, 0, 0}, {3, 1000, 3000, 300, 0, 3300, 0, 0}},
        {"price includes tax", Price, 1, {3, 1000, 0, 0, 0, 0, 0, 0}, {3, 1000, 2727, 273, 0, 3000, 0, 0}},
        {"tax-free", Qnt, 0, {3, 1000, 0, 0, 0, 0, 0, 0}, {3, 1000, 3000, 0, 0, 3000, 0, 0}},
        {"discount comes off", Qnt, 2, {2, 500, 0, 0, 100, 0, 0, 0}, {2, 500, 1000, 100, 100, 1000, 0, 0}},
        // A typed total is kept, also when the tax comes on top.
        {"typed total, tax added", Total, 2, {3, 0, 0, 0, 0, 3300, 0, 0}, {3, 1000, 3000, 300, 0, 3300, 0, 0}},
        {"typed total that rounds", Total, 2, {3, 0, 0, 0, 0, 1000, 0, 0}, {3, 1000.0 / 3.3, 909, 91, 0, 1000, 0, 0}},
        {"typed total, tax included", Total, 1, {2, 0, 0, 0, 0, 3000, 0, 0}, {2, 1500, 2727, 273, 0, 3000, 0, 0}},
        {"typed total with discount", Total, 0, {4, 0, 0, 0, 200, 1800, 0, 0}, {4, 500, 2000, 0, 200, 1800, 0, 0}},
        {"typed total on quantity 0 snaps back", Total, 2, {0, 0, 500, 50, 0, 9999, 0, 0}, {0, 0, 500, 50, 0, 550, 0, 0}},
        {"typed supply keeps the tax", Amount, 2, {3, 1000, 2500, 300, 0, 3300, 0, 0}, {3, 1000, 2500, 300, 0, 2800, 0, 0}},
        {"settlement above the total", CountAmt, 2, {1, 0, 10000, 0, 0, 10000, 0, 12000}, {1, 0, 10000, 0, 0, 10000, 120, 12000}},
        {"no settlement amount, rate 0", CountAmt, 2, {1, 0, 10000, 0, 0, 10000, 55, 0}, {1, 0, 10000, 0, 0, 10000, 0, 0}},
        {"total 0, rate 0", Amount, 2, {1, 0, 0, 0, 0, 10, 40, 500}, {1, 0, 0, 0, 0, 0, 0, 500}},
        // A line settled in full stays so when its quantity changes; its
        // settlement amount is the total that the rate names.
        {"100 % line, quantity", Qnt, 0, {3, 3000, 0, 0, 0, 6000, 100, 6000}, {3, 3000, 9000, 0, 0, 9000, 100, 9000}},
        {"100 % line, price", Price, 0, {2, 4000, 0, 0, 0, 6000, 100, 6000}, {2, 4000, 8000, 0, 0, 8000, 75, 6000}},
    };
    for (const Case& c : cases) {
        RowMoney m = c.in;
        WaitingCalc::CalcRowAmounts(c.col, m, byMode(c.mode));
        EXPECT_NEAR(m.price, c.out.price, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(m.amount, c.out.amount) << c.what;
        EXPECT_DOUBLE_EQ(m.tax, c.out.tax) << c.what;
        EXPECT_DOUBLE_EQ(m.total, c.out.total) << c.what;
        EXPECT_DOUBLE_EQ(m.total, m.amount + m.tax - m.dc) << c.what;
        EXPECT_NEAR(m.rate, c.out.rate, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(m.countamt, c.out.countamt) << c.what;
    }
}

TEST(WaitingCalc, LoadPlaceLettersJoinEachShipment)
{
    using R = WaitingCalc::PlaceRow;
    // Rows 3 to 5 one customer, 6 unmarked, 7 the same customer again, 8 alone.
    const std::vector<R> rows = {{false, "C1", "a", "Z-1"}, {true, "C2", "a", "B-2"}, {true, "C1", "a", "A-03"},
                                 {true, "C1", "a", "C-11"}, {true, "C1", "b", "A-07"}, {false, "C1", "a", "D-1"},
                                 {true, "C1", "a", "E-5"},  {true, "C3", "a", ""}};
    EXPECT_EQ(WaitingCalc::PlaceLetters(rows, false),
              (std::vector<QString>{"Z-1", "B", "ACA", "ACA", "ACA", "D-1", "E", ""}));
    // By delivery address the third row of the run starts a shipment of its own.
    EXPECT_EQ(WaitingCalc::PlaceLetters(rows, true), (std::vector<QString>{"Z-1", "B", "AC", "AC", "A", "D-1", "E", ""}));
    // The last row of the list closes its group like any other.
    EXPECT_EQ(WaitingCalc::PlaceLetters({{true, "C1", "", "A-1"}, {true, "C1", "", "B-1"}}, false),
              (std::vector<QString>{"AB", "AB"}));
}

TEST(WaitingCalc, SettlementSpreadsInProportionToTheTotals)
{
    double rate = 0;
    std::vector<double> amounts;
    ASSERT_TRUE(WaitingCalc::SpreadSettlement({10000, 30000}, {0, 36000}, rate, amounts));
    EXPECT_DOUBLE_EQ(rate, 90);
    EXPECT_EQ(amounts, (std::vector<double>{9000, 27000}));
    EXPECT_FALSE(WaitingCalc::SpreadSettlement({1000, -1000}, {500, 0}, rate, amounts));
    EXPECT_TRUE(amounts.empty());
    EXPECT_DOUBLE_EQ(WaitingCalc::RateOf(15000, 10000), 150);
    EXPECT_DOUBLE_EQ(WaitingCalc::RateOf(0, 10000), 0);
    EXPECT_DOUBLE_EQ(WaitingCalc::RateOf(500, 0), 0);
}
