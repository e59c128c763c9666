// One sales line of the same product, quantity and price stored by every
// road that stores lines besides the voucher window's product code: its
// barcode, the handheld over its
// TCP link, the counter, the waiting sales, the rent billing, an order's
// delivery and an estimate turned into sales. Each stored row carries what
// the voucher's typed line carries in the columns a line derives from its
// product and customer, so no report tells the road by a zero.
#include "LineRoads.h"

namespace {
class EveryRoad : public LineRoads, public ::testing::WithParamInterface<Road> {};
}

TEST_P(EveryRoad, StoresTheDerivedColumnsOfTheTypedLine)
{
    REQUIRE_FIRM();
    const QString typed = Typed();
    ASSERT_FALSE(typed.isEmpty());
    // What the voucher stores: the cost at the average cost, full settlement.
    EXPECT_EQ(Derived(typed), QStringLiteral("54000|100|0|0|동해 물류팀|0|0"));
    const QString code = GetParam().store(*this);
    ASSERT_FALSE(code.isEmpty());
    ASSERT_NE(code, typed);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', pcode, qnt, price) FROM sale WHERE code = '%1'").arg(code)),
              QStringLiteral("P00001|3|1000"));
    EXPECT_EQ(Derived(code), Derived(typed));
}

// Imported lines numbered in another form under the day's prefix beside
// the program's own top, one above the prefix's range of serials
// ("26121601A001") and one inside it ("2612160100A1"): every road's line
// takes the serial after its own top, never one after the other form's.
TEST_P(EveryRoad, TakesTheSerialAfterItsOwnTopPastACodeOfAnotherForm)
{
    REQUIRE_FIRM();
    const QString seeded =
        QStringLiteral("'261216000007', '26121600A001', '2612160000A1', '261216010007', '26121601A001', '2612160100A1'");
    Exec(QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, pname, qnt, price, amount, total, dealdate) "
                        "SELECT c, 1, 1, 'C0000001', 'P00002', '너트', 1, 10, 10, 10, '2026-12-16' FROM (SELECT '261216000007' AS c "
                        "UNION ALL SELECT '26121600A001' UNION ALL SELECT '2612160000A1' UNION ALL SELECT '261216010007' "
                        "UNION ALL SELECT '26121601A001' UNION ALL SELECT '2612160100A1') x"));
    const QString code = GetParam().store(*this);
    const QString made = Text(QStringLiteral("SELECT GROUP_CONCAT(code ORDER BY code) FROM sale WHERE code NOT IN (%1)").arg(seeded));
    EXPECT_TRUE(made == QLatin1String("261216000008") || made == QLatin1String("261216010008")) << made.toStdString();
    EXPECT_EQ(code, made);
}

INSTANTIATE_TEST_SUITE_P(Sale, EveryRoad,
                         ::testing::Values(Road{"voucherByBarcode", byBarcode}, Road{"handheld", byHandheld}, Road{"counter", atTheCounter},
                                           Road{"waitingSales", fromWaiting}, Road{"rentBilling", byRentBilling},
                                           Road{"orderDelivery", byDelivery}, Road{"estimate", fromEstimate}),
                         CaseName<Road>);

// With box quantities in use, a line of 3 in packs of 2 is one box and one
// piece whichever road stored it, as the voucher splits it.
TEST_F(LineRoads, BoxesAndPiecesComeFromThePackOnEveryRoad)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_m SET packqnt = 2 WHERE code = 'P00001'");
    const int was = modMain::UseBoxQty;
    modMain::UseBoxQty = 1;
    struct Restore {
        int v;
        ~Restore() { modMain::UseBoxQty = v; }
    } restore{was};
    for (const Road& r : {Road{"handheld", byHandheld}, Road{"rentBilling", byRentBilling}, Road{"counter", atTheCounter}}) {
        const QString code = r.store(*this);
        EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', boxqnt, piceqnt) FROM sale WHERE code = '%1'").arg(code)),
                  QStringLiteral("1|1"))
            << r.what;
    }
}
