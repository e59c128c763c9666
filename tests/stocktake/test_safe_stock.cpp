// The safety-stock lists: suggested quantities, run-out dates and the
// queries behind the full and the reduced list.
#include "StocktakeFixture.h"
#include "stocktake/SafeStock.h"

// Checks the safety-stock calculations first with plain numbers and then through the queries on a
// test database. The first two tests pass fixed values, including the current day, so they need
// neither a database nor the clock. The fixture then gives P00001 and P00002 minimums, stock per
// warehouse and suppliers, and leaves P00005 without a minimum as the contrast. The query tests
// fill one options object, change it from case to case and compare the rows that come back, for
// the full and the reduced list or for the two directions of the expected-use window.
TEST(SafeStockOrder, SuggestedQuantities)
{
    struct Case {
        const char* name;
        int basis;
        double min, max, expected, stock;
        double order, maxAfter;
    } cases[] = {
        {"no maximum: up to the minimum", SafeStock::MinMax, 10, 0, 0, 4, 6, 10},
        {"stock at the minimum: none", SafeStock::MinMax, 10, 30, 0, 10, 0, 30},
        {"below the minimum: up to the maximum", SafeStock::MinMax, 10, 30, 0, 9.5, 20.5, 30},
        {"negative stock", SafeStock::MinMax, 10, 30, 0, -5, 35, 30},
        {"between minimum and maximum: none", SafeStock::MinMax, 10, 30, 0, 15, 0, 30},
        {"expected use 0, stock 3", SafeStock::Expected, 10, 30, 0, 3, 0, 30},
        {"expected use 0, stock -2", SafeStock::Expected, 10, 30, 0, -2, 2, 30},
        {"expected use 12, stock 5", SafeStock::Expected, 0, 0, 12, 5, 7, 0},
        {"unknown basis", 9, 10, 30, 0, 0, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // OrderQnt may change its maximum argument, so it gets a copy of the constant case. With
        // minimum 10, maximum 0 and stock 4 it returns 6 and leaves 10 in the copy; the Expected
        // basis leaves a maximum of 0 as it is.
        double max = c.max;
        EXPECT_DOUBLE_EQ(SafeStock::OrderQnt(c.basis, c.min, max, c.expected, c.stock), c.order);
        EXPECT_DOUBLE_EQ(max, c.maxAfter);
    }
    // The reduced list fills up to the target without a minimum test.
    EXPECT_DOUBLE_EQ(SafeStock::SubOrderQnt(10, 30, 15), 15);
    // Without a maximum the minimum is the target: 10 - 4 = 6.
    EXPECT_DOUBLE_EQ(SafeStock::SubOrderQnt(10, 0, 4), 6);
    EXPECT_DOUBLE_EQ(SafeStock::SubTarget(10, 0), 10);
    // Stock above the target gives 0, not -1.
    EXPECT_DOUBLE_EQ(SafeStock::SubOrderQnt(10, 30, 31), 0);
}

TEST(SafeStockOrder, RunOutDates)
{
    // Both end days count: 2024-02-01 to 2024-03-01 is 30 days in a leap year, so 90 sold is 3 a
    // day. Stock 10 lasts 3.33 days, rounded up to 4, which gives 2024-03-14. Where no daily use
    // or stock exists the result is an empty string.
    const QDate today(2024, 3, 10);
    struct Case {
        const char* name;
        double stock, sold;
        const char *from, *to, *date;
    } cases[] = {
        {"daily use 3, stock 10: 4 days", 10, 90, "2024-02-01", "2024-03-01", "2024-03-14"},
        {"stock 9: 3 days", 9, 90, "2024-02-01", "2024-03-01", "2024-03-13"},
        {"period ends before it starts", 10, 90, "2024-03-01", "2024-02-01", ""},
        {"no sales", 10, 0, "2024-02-01", "2024-03-01", ""},
        {"no stock", 0, 90, "2024-02-01", "2024-03-01", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SafeStock::RunOutDate(c.stock, c.sold, QString::fromLatin1(c.from), QString::fromLatin1(c.to), today),
                  QString::fromLatin1(c.date));
    }
    EXPECT_FALSE(SafeStock::ShelfLifeNear(QStringLiteral("2024-05-09"), today));  // exactly 60 days
    // 59 days ahead counts as near; the limit itself does not, and neither does an empty date.
    EXPECT_TRUE(SafeStock::ShelfLifeNear(QStringLiteral("2024-05-08"), today));
    EXPECT_FALSE(SafeStock::ShelfLifeNear(QString(), today));
}

class SafeStockTest : public StocktakeTest {
protected:
    void SetUp() override
    {
        StocktakeTest::SetUp();
        // The return in the base SetUp leaves only that function, so the check is needed again
        // before the updates.
        if (!db.Ok())
            return;
        // P00001: minimum 10 at site 1, 12 in warehouse 1 and 3 in warehouse 2.
        // P00002: minimum 5, 20 in warehouse 1. P00005: no safety stock.
        Exec("UPDATE product_d SET safeqnt = 10, safeqntmax = 30 WHERE pcode = 'P00001'");
        Exec("UPDATE product_d SET safeqnt = 5 WHERE pcode = 'P00002'");
        Exec("UPDATE invn_real SET qnt = 12 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
        // Together the warehouses hold 15, above the minimum of 10, while warehouse 2 alone is
        // below it. The BelowSafety cases rely on this difference.
        Exec("UPDATE invn_real SET qnt = 3 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 2");
        Exec("UPDATE invn_real SET qnt = 20 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
        Exec("UPDATE product_m SET ccode = 'C0000001', ccode2 = '' WHERE code = 'P00001'");
        // C0000001 is only the second supplier here, so a search for it finds P00002 in the
        // reduced list but not in the full one.
        Exec("UPDATE product_m SET ccode = 'C0000003', ccode2 = 'C0000001' WHERE code = 'P00002'");
    }
    QStringList Codes(const SafeStock::Options& o, bool sub = false)
    {
        std::vector<SafeStock::Row> rows;
        EXPECT_TRUE(sub ? SafeStock::QuerySub(o, rows) : SafeStock::Query(o, rows));
        QStringList out;
        // Rows are kept in query order, so the comparisons check the sorting as well as the stock.
        for (const SafeStock::Row& r : rows)
            out << r.pcode + QLatin1Char('=') + QString::number(r.stock);
        return out;
    }
};

TEST_F(SafeStockTest, ListKindsWarehousesAndSuppliers)
{
    REQUIRE_FIRM();
    SafeStock::Options o;
    o.site = 1;
    o.from = o.to = o.reference = QStringLiteral("2024-03-10");
    struct Case {
        const char* name;
        int kind, scode;
        const char* supplier;
        QStringList full, sub;
    } cases[] = {
        {"every product", SafeStock::AllProducts, 0, "", {"P00002=20", "P00001=15", "P00005=0"}, {"P00002=20", "P00001=15", "P00005=0"}},
        {"with a safety stock", SafeStock::WithSafety, 0, "", {"P00002=20", "P00001=15"}, {"P00002=20", "P00001=15"}},
        {"below it over all warehouses", SafeStock::BelowSafety, 0, "", {}, {}},
        {"below it in warehouse 2", SafeStock::BelowSafety, 2, "", {"P00002=0", "P00001=3"}, {"P00002=0", "P00001=3"}},
        {"main supplier only in the full list", SafeStock::AllProducts, 0, "C0000001", {"P00001=15"}, {"P00002=20", "P00001=15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kind, warehouse and supplier are all set in each round, so no filter carries over from
        // the case before.
        o.kind = c.kind;
        o.scode = c.scode;
        o.supplier = QString::fromLatin1(c.supplier);
        EXPECT_EQ(Codes(o), c.full);
        EXPECT_EQ(Codes(o, true), c.sub);
    }
}

TEST_F(SafeStockTest, PeriodFiguresAndExpectedUseLeaveProvisionalLinesOut)
{
    REQUIRE_FIRM();
    // The 7 sets the length of the expected-use window, with the reference day included: 03-04 to
    // 03-10 for UpTo and 03-10 to 03-16 for From. The sales of 100 and 200 lie one day outside, so
    // a window one day too long shows at once.
    Exec("UPDATE product_m SET stockuseup = 7 WHERE code = 'P00001'");
    Sale("2024-03-03", "P00001", 1, 1, 100);  // before both windows
    Sale("2024-03-04", "P00001", 1, 1, 1);
    Sale("2024-03-10", "P00001", 1, 1, 2);
    Sale("2024-03-10", "P00001", 1, 1, 40, 1);  // provisional
    Sale("2024-03-10", "P00001", 1, 1, 40, 2);  // its delivery
    Sale("2024-03-16", "P00001", 1, 1, 4);
    Sale("2024-03-17", "P00001", 1, 1, 200);
    Buy("2024-03-05", "P00001", 1, 1, 8, 100);
    SafeStock::Options o;
    o.kind = SafeStock::AllProducts;
    o.site = 1;
    o.from = QStringLiteral("2024-03-01");
    o.to = QStringLiteral("2024-03-31");
    o.reference = QStringLiteral("2024-03-10");
    struct Case {
        int window;
        // Only one line of the provisional pair counts: 1 + 2 + 40 = 43 up to the reference day, 2
        // + 40 + 4 = 46 from it.
        double expected;
    } cases[] = {{SafeStock::UpTo, 43}, {SafeStock::From, 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        o.window = c.window;
        std::vector<SafeStock::Row> rows;
        ASSERT_TRUE(SafeStock::Query(o, rows));
        const auto p = std::find_if(rows.begin(), rows.end(), [](const SafeStock::Row& r) { return r.pcode == QLatin1String("P00001"); });
        ASSERT_NE(p, rows.end());
        // Sales follow the period from..to, not the window, so both rounds expect 100 + 1 + 2 + 40
        // + 4 + 200 = 347.
        EXPECT_DOUBLE_EQ(p->sold, 347);
        EXPECT_DOUBLE_EQ(p->bought, 8);
        EXPECT_DOUBLE_EQ(p->expected, c.expected);
    }
}
