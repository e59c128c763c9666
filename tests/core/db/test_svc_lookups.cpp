/*
 * Checks the lookup, tax and sale-price services of modMain_SQL against known firm data. Tests
 * that need stored rows call REQUIRE_FIRM first; those that only split an amount into supply and
 * tax work from their arguments and the modMain globals VatRounding and AmountDecimals. Results
 * arrive as return values, output parameters or recorded message boxes, so output variables often
 * start at a marker such as -1 or "untouched" to show whether a call wrote them.
 */
#include "support/FirmFixture.h"
#include "core/db/modMain_SQL.h"

using namespace modMain_SQL;

namespace {
using SvcLookups = FirmTest;
}

TEST_F(SvcLookups, NamesBalancesAndPrices)
{
    REQUIRE_FIRM();
    EXPECT_EQ(GetLUserName(QStringLiteral("02")), QStringLiteral("이영희"));
    EXPECT_EQ(GetLUserName(QStringLiteral("99")), QString());
    EXPECT_EQ(GetCustName(QStringLiteral("C0000001"), false), QStringLiteral("(주)한빛상사"));
    EXPECT_EQ(GetCustName(QStringLiteral("C0000001"), true), QStringLiteral("한빛"));
    EXPECT_EQ(GetSHouseName(2), QStringLiteral("제2창고"));
    EXPECT_EQ(GetName_Prod(QStringLiteral("P00001"), true), QStringLiteral("볼트(M6)"));
    EXPECT_EQ(GetName_Prod(QStringLiteral("P00002"), true), QStringLiteral("너트"));
    EXPECT_EQ(GetName_Prod(QStringLiteral("P00001"), false), QStringLiteral("볼트"));
    EXPECT_EQ(GetPCodeByName(QStringLiteral("볼트"), QStringLiteral("M6")), QStringLiteral("P00001"));
    // The norm is part of the match: 볼트 without M6 does not find P00001. A miss gives the
    // free-line code 000000, not an empty string.
    EXPECT_EQ(GetPCodeByName(QStringLiteral("볼트"), QString()), QStringLiteral("000000"));
    EXPECT_EQ(GetPCodeByName(QStringLiteral("x' OR '1'='1"), QString()), QStringLiteral("000000"));

    // Mode 0 reads the purchase balance, 1 the sales balance, and 2 their difference: 1000 - 300 =
    // 700.
    EXPECT_EQ(GetCustBaln(QStringLiteral("C0000001"), 0), 300);
    EXPECT_EQ(GetCustBaln(QStringLiteral("C0000001"), 1), 1000);
    EXPECT_EQ(GetCustBaln(QStringLiteral("C0000001"), 2), 700);
    EXPECT_EQ(GetCustBaln(QStringLiteral("NONE"), 1), 0);
    EXPECT_EQ(GetCustPoint(QStringLiteral("C0000001")), 50);

    double sale = -1, base = -1;
    // Kind 1 returns the sale price and leaves sale at -1; kind 2 returns the purchase price and
    // fills both outputs as well.
    EXPECT_EQ(GetProdPrice(QStringLiteral("P00001"), 1, sale, base), 1500);
    EXPECT_EQ(sale, -1);
    EXPECT_EQ(GetProdPrice(QStringLiteral("P00001"), 2, sale, base), 1000);
    EXPECT_EQ(sale, 1500);
    EXPECT_EQ(base, 900);
    // Prices follow the current site: at site 2 the sale price of P00001 is 1600, against 1500 at
    // site 1.
    modMain::CurSiteCode = 2;
    EXPECT_EQ(GetProdPrice(QStringLiteral("P00001"), 0, sale, base), 1100);
    EXPECT_EQ(GetProdDValue(QStringLiteral("P00001"), QStringLiteral("saleprice")), 1600);
    EXPECT_EQ(GetProdPrice(QStringLiteral("NONE"), 2, sale, base), 0);
    // The second argument names a column, so text that is more than a column name ends in VbError.
    EXPECT_THROW(GetProdDValue(QStringLiteral("P00001"), QStringLiteral("saleprice FROM product_d; --")), VbError);
}

TEST_F(SvcLookups, LineNameOfSaleOrBuy)
{
    REQUIRE_FIRM();
    // Both tables hold the same code under different names, which shows that the first argument
    // picks the table: 1 for sale, 0 for buy. The empty pnorm checks that no empty brackets are
    // added.
    Exec("INSERT INTO sale (code, pname, pnorm) VALUES ('261216010001', '볼트', 'M8')");
    Exec("INSERT INTO buy (code, pname, pnorm) VALUES ('261216010001', '너트', '')");
    QString out = QStringLiteral("untouched");
    GetPnameInSale(1, QStringLiteral("261216010001"), out);
    EXPECT_EQ(out, QStringLiteral("볼트(M8)"));
    GetPnameInSale(0, QStringLiteral("261216010001"), out);
    EXPECT_EQ(out, QStringLiteral("너트"));
    // A code that is not found clears out, while the unknown kind 2 below leaves it as it was.
    GetPnameInSale(0, QStringLiteral("999999999999"), out);
    EXPECT_EQ(out, QString());
    out = QStringLiteral("untouched");
    GetPnameInSale(2, QStringLiteral("261216010001"), out);
    EXPECT_EQ(out, QStringLiteral("untouched"));
}

TEST_F(SvcLookups, VatTypeFromProductAndCustomer)
{
    REQUIRE_FIRM();
    // Type 0 means no tax, 1 tax contained in the price, 2 tax added on top.
    struct Case { const char* cust; const char* prod; int type; } cases[] = {
        {"C0000001", "P00001", 2},  // taxable product: the customer's mode
        {"C0000002", "P00001", 1},
        {"C0000003", "P00001", 0},
        {"C0000001", "P00002", 0},  // tax-free product overrides the customer
        {"C0000001", "000000", 2},  // a free line takes the customer's mode
        {"C0000001", "NOPROD", 0},  // an unknown product counts as tax-free
        {"NOCUST", "P00001", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetVATType(QString::fromLatin1(c.cust), QString::fromLatin1(c.prod)), c.type) << c.cust << c.prod;
}

TEST_F(SvcLookups, SupplyAndTaxSplitByTypeAndRounding)
{
    // The amount is quantity times price, rounded to the given decimals. Type 1 divides it by 1.1
    // for the supply and leaves the rest as tax: 1005 / 1.1 = 913.6, so 914 and 91. Type 2 keeps
    // the amount as supply and takes a tenth as tax, where rounding 0 cuts, 1 rounds half away
    // from zero and 2 goes up in size: 100.5 gives 100, 101, 101 and 233.1 gives 233, 233, 234.
    struct Case { int type; int rounding; int decimals; double qnt, price; double supply, vat; } cases[] = {
        {1, 0, 0, 1, 1005, 914, 91},
        {2, 0, 0, 1, 1005, 1005, 100},
        {2, 1, 0, 1, 1005, 1005, 101},
        {2, 2, 0, 1, 1005, 1005, 101},
        {2, 0, 0, 7, 333, 2331, 233},
        {2, 1, 0, 7, 333, 2331, 233},
        {2, 2, 0, 7, 333, 2331, 234},
        {2, 0, 0, -1, 1005, -1005, -100},  // a returned line
        {2, 1, 0, -1, 1005, -1005, -101},
        {2, 2, 0, -1, 1005, -1005, -101},
        {1, 0, 0, 1, 110, 100, 10},
        {1, 0, 0, -1, 110, -100, -10},
        {0, 2, 0, 3, 333.3, 1000, 0},      // amount rounded to whole units first
        {1, 0, 2, 1, 1005.55, 914, 91.55}, // supply whole, tax keeps the fraction
        {2, 0, 2, 1.5, 1.15, 1.73, 0},     // 1.725 rounds half away to 1.73
        {2, 0, -1, 1, 1234, 1230, 123},    // amounts in tens
    };
    for (const Case& c : cases) {
        // CalcVATByType takes these two settings from globals, so they must be set before each
        // call.
        modMain::VatRounding = c.rounding;
        modMain::AmountDecimals = c.decimals;
        int type = c.type;
        double supply = -1, vat = -1;
        CalcVATByType(type, c.qnt, c.price, supply, vat);
        EXPECT_DOUBLE_EQ(supply, c.supply) << c.type << "/" << c.rounding << " " << c.qnt << "x" << c.price;
        EXPECT_DOUBLE_EQ(vat, c.vat) << c.type << "/" << c.rounding << " " << c.qnt << "x" << c.price;
    }
}

TEST_F(SvcLookups, UnknownTypeLeavesResults)
{
    // With a type outside 0 to 2 both outputs keep what the caller put there, so they need a value
    // beforehand.
    int type = 5;
    double supply = -1, vat = -1;
    CalcVATByType(type, 1, 100, supply, vat);
    EXPECT_EQ(supply, -1);
    EXPECT_EQ(vat, -1);
}

TEST_F(SvcLookups, UnknownTaxRoundingTruncatesAndSaysSoOnce)
{
    // An unknown rounding setting never leaves the tax unset.
    modMain::VatRounding = 7;
    int type = 2;
    double supply = -1, vat = -1;
    // The tax of 10.5 is cut to 10. The 10.9 of the next call would round to 11, so its 10 proves
    // truncation, and the single box proves that the message is not repeated.
    CalcVATByType(type, 1, 105, supply, vat);
    EXPECT_EQ(supply, 105);
    EXPECT_EQ(vat, 10);
    CalcVATByType(type, 1, 109, supply, vat);
    EXPECT_EQ(vat, 10);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("[부가세소수처리] 값(7)")));
    EXPECT_EQ(CutVAT(10.9), 10);
}

TEST_F(SvcLookups, SupplyVatOfATaxFreeProductForAnAddedTaxCustomer)
{
    REQUIRE_FIRM();
    double supply = 0, vat = -1;
    // The customer adds tax, but the product is tax-free, so 3 x 200 stays 600 with no tax. The
    // taxable product below gets 60.
    CalcSupplyVAT(QStringLiteral("C0000001"), QStringLiteral("P00002"), 3, 200, supply, vat);
    EXPECT_EQ(supply, 600);
    EXPECT_EQ(vat, 0);
    CalcSupplyVAT(QStringLiteral("C0000001"), QStringLiteral("P00001"), 3, 200, supply, vat);
    EXPECT_EQ(vat, 60);
}

// ---------------------------------------------------------------- sale-price check

TEST_F(SvcLookups, SalePriceAtOrBelowPurchasePrice)
{
    REQUIRE_FIRM();
    const QString bolt = QStringLiteral("P00001");  // purchase price 1000 at site 1
    // Above the purchase price, the free line and a product without a site row pass silently.
    EXPECT_TRUE(CheckSaleToBuyPrice(bolt, 1000.01));
    EXPECT_TRUE(CheckSaleToBuyPrice(QStringLiteral("000000"), 1));
    // Without this row there is no purchase price to compare with, so even a price of 1 passes.
    Exec("DELETE FROM product_d WHERE pcode='P00002' AND ocode=1");
    EXPECT_TRUE(CheckSaleToBuyPrice(QStringLiteral("P00002"), 1));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // Without the right: told and refused; the right is registered for granting.
    EXPECT_FALSE(CheckSaleToBuyPrice(bolt, 1000));
    // A price equal to the purchase price is already refused; 1000.01 above was the first to pass.
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("[볼트]의 매입가는 1,000입니다."));
    EXPECT_EQ(Text("SELECT bigo FROM app_menu WHERE menuname='SALETOBUYPRICE'"), QStringLiteral("매입가 이하 매출 가능"));
    EXPECT_EQ(Count("userlog"), 0);

    // With the right: asked, No is the default.
    Exec("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '01' FROM app_menu WHERE menuname='SALETOBUYPRICE'");
    TestEnv::Clear();
    EXPECT_FALSE(CheckSaleToBuyPrice(bolt, 900));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("[볼트]의 매입가는 1,000입니다. 그래도 등록하시겠습니까?"));
    // Answer 6 is Yes in a Windows message box. With no answer queued, the call before took the
    // default No and returned false.
    TestEnv::QueueAnswers({6});
    EXPECT_TRUE(CheckSaleToBuyPrice(bolt, 900));

    // The product's own flag frees it from the check.
    Exec("UPDATE product_m SET downprice_ox = 1 WHERE code='P00001'");
    TestEnv::Clear();
    EXPECT_TRUE(CheckSaleToBuyPrice(bolt, 1));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(SvcLookups, SalePriceCheckShowsTheAmountDecimals)
{
    REQUIRE_FIRM();
    // The message formats the price with this setting, so 1000.5 appears as 1,000.50.
    modMain::AmountDecimals = 2;
    Exec("UPDATE product_d SET buyprice = 1000.5 WHERE pcode='P00001' AND ocode=1");
    EXPECT_FALSE(CheckSaleToBuyPrice(QStringLiteral("P00001"), 1000));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("[볼트]의 매입가는 1,000.50입니다."));
}
