// Amount and tax of a free-form statement line: the VAT mode a line's own
// figures show, the split under each mode and the tax rounding settings.
#include "core/util/LoginState.h"
#include "deallist/DealListCalc.h"

#include <gtest/gtest.h>

namespace {
// The rounding settings are globals. The member initializers copy them when the object is made and
// the destructor writes them back, on whatever path the test is left.
struct Restore {
    int amount = modMain::AmountDecimals, vat = modMain::VatRounding;
    ~Restore()
    {
        modMain::AmountDecimals = amount;
        modMain::VatRounding = vat;
    }
};
}

TEST(DealListCalc, LineModeAndSplitByCase)
{
    // Has to stand before the loop, which overwrites both settings for each case.
    Restore keep;
    struct Case {
        const char* what;
        // The order is old quantity, old price, new quantity, new price, then the stored amount
        // and tax. The stored figures show the mode: for 3 x 1,000, 3000 with 300 is separate,
        // 2727 with 273 adds up to 3000 and is included, and 3000 with 0 is exempt.
        DealListCalc::LineInput in;
        // Rounding 0 cuts the tax and 2 rounds it up. Included amounts are cut from total / 1.1
        // and the tax is the rest: 3000 gives 2727 and 273.
        int option, rounding, decimals;
        bool changed;
        double amount, tax;
    } cases[] = {
        {"included, 3 x 1,000", {0, 0, 3, 1000, 0, 0}, DealVat::Included, 0, 0, true, 2727, 273},
        {"separate, 3 x 1,000", {0, 0, 3, 1000, 0, 0}, DealVat::Separate, 0, 0, true, 3000, 300},
        {"exempt, 3 x 1,000", {0, 0, 3, 1000, 0, 0}, DealVat::Exempt, 0, 0, true, 3000, 0},
        {"included, 1 x 11,000", {0, 0, 1, 11000, 0, 0}, DealVat::Included, 0, 0, true, 10000, 1000},
        {"0.5 rounds to a total of 1, tax cut", {0, 0, 1, 0.5, 0, 0}, DealVat::Separate, 0, 0, true, 1, 0},
        {"0.5 rounds to a total of 1, tax up", {0, 0, 1, 0.5, 0, 0}, DealVat::Separate, 2, 0, true, 1, 1},
        {"separate 1,234 halves away", {0, 0, 1, 1235, 0, 0}, DealVat::Separate, 1, 0, true, 1235, 124},
        {"separate 1,234 cut", {0, 0, 1, 1235, 0, 0}, DealVat::Separate, 0, 0, true, 1235, 123},
        {"included with two amount decimals", {0, 0, 1, 1000, 0, 0}, DealVat::Included, 0, 2, true, 909.09, 90.91},
        // A stored line keeps its own mode whatever the option shows now.
        {"separate line, option included", {3, 1000, 4, 1000, 3000, 300}, DealVat::Included, 0, 0, true, 4000, 400},
        {"exempt line, option separate", {3, 1000, 4, 1000, 3000, 0}, DealVat::Separate, 0, 0, true, 4000, 0},
        {"included line, option exempt", {3, 1000, 4, 1000, 2727, 273}, DealVat::Exempt, 0, 0, true, 3636, 364},
        // Nothing changed: the line is left alone.
        {"same quantity and price", {3, 1000, 3, 1000, 3000, 300}, DealVat::Included, 0, 0, false, -1, -1},
        {"price typed again after a quantity", {2, 500, 2, 600, 1000, 100}, DealVat::Exempt, 0, 0, true, 1200, 120},
    };
    for (const Case& c : cases) {
        modMain::VatRounding = c.rounding;
        modMain::AmountDecimals = c.decimals;
        // The preset -1 is what the unchanged line expects back: with nothing to calculate, both
        // outputs stay untouched.
        double a = -1, t = -1;
        EXPECT_EQ(DealListCalc::CalcLineAmount(c.in, c.option, a, t), c.changed) << c.what;
        EXPECT_DOUBLE_EQ(a, c.amount) << c.what;
        EXPECT_DOUBLE_EQ(t, c.tax) << c.what;
    }
}

TEST(DealListCalc, CustomerTaxModeChoosesTheOption)
{
    EXPECT_EQ(DealVat::FromTaxMode(0), DealVat::Exempt);
    EXPECT_EQ(DealVat::FromTaxMode(1), DealVat::Included);
    EXPECT_EQ(DealVat::FromTaxMode(2), DealVat::Separate);
    // A tax mode outside 0 to 2 gives -1 rather than falling back to one of the options.
    EXPECT_EQ(DealVat::FromTaxMode(7), -1);
}
