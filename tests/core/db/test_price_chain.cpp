// The price chain of a new voucher line: special prices, numbered prices,
// site prices and the class and material discounts.
#include "SvcDbFixture.h"
#include "core/db/modMain_SQL_Price.h"
#include "core/db/modMain_SQL_Trans_Price.h"
#include "core/util/VbSettings.h"

namespace {
// Stands in for the history picker: rows is what the search claims to find, price what a choice
// yields. The count goes through a pointer because the registered factory hands the object over as
// a unique_ptr, so the test keeps the counter itself. Set shown before ShowModal can run, as it is
// dereferenced without a check.
struct FakeHistory : PricePickers::SPriceList {
    long rows = 0;
    double price = 0;
    int* shown = nullptr;
    long FindRecords(const QString&, const QString&, long, short) override { return rows; }
    void ShowModal() override { ++*shown; }
    double Result() const override { return price; }
};
struct FakeNumbered : PricePickers::MPriceSel {
    long rows = 0;
    double price = 0;
    int* shown = nullptr;
    long FindRecords(long, const QString&, long) override { return rows; }
    void ShowModal() override { ++*shown; }
    double Result() const override { return price; }
};
}

// Two products, four customers and their discounts, chosen so that each step of the chain gives a
// figure of its own. K1 has a rate of its own, K2 a class rate, K3 a material factor and K4 a
// price number, so a wrong step shows up as a wrong price.
class PriceChainTest : public SvcDbTest {
protected:
    void SetUp() override
    {
        SvcDbTest::SetUp();
        // Without a database no statement is sent here; the REQUIRE_TEST_DB at the head of each
        // test deals with that case.
        if (!db.Ok())
            return;
        product(QStringLiteral("P1"), QStringLiteral("0101"), 3, 1000, 1250, 900);
        product(QStringLiteral("P2"), QStringLiteral("0102"), 0, 1234, 2000, 0);
        // The second site's prices are far from the first's, so a read from the wrong site cannot
        // pass for the right one. P2 gets no row there.
        Exec("INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES ('P1', 2, 5, 6)");
        customer(QStringLiteral("K1"), 7, 0);
        customer(QStringLiteral("K2"), 0, 0);
        customer(QStringLiteral("K3"), 0, 0);
        customer(QStringLiteral("K4"), 0, 2);
        // K1 has both its own 7 percent and a class rate of 20. The class rate would make P1 cost
        // 1000 instead of 1162, which tells the two apart.
        Exec("INSERT INTO pclsdc (ccode, clscode, dcrate) VALUES ('K2', '0101', 10), ('K1', '0101', 20)");
        Exec("INSERT INTO qltydc (ccode, qcode, dcrate) VALUES ('K3', 3, 0.9)");
        // These are globals that outlive a test, and tests below change them (site 2, other price
        // modes), so they are set again before each one. Mode 2 takes the price from the
        // special_price table.
        modMain::CurSiteCode = 1;
        modMain::UseSpecialPrice = 1;
        modMain::SpecialPriceMode = 2;
    }
    void TearDown() override
    {
        // The factories the tests register capture local variables by reference. They have to be
        // dropped here, or a later price lookup could call one whose variables are gone.
        PricePickers::RegisterSPriceList({});
        PricePickers::RegisterMPriceSel({});
        SvcDbTest::TearDown();
    }
    // Writes the product and its price row for site 1. The code serves as the name too, since arg
    // replaces both %1 markers. Each arg call fills the lowest markers left, so the chain has to
    // follow the order of the columns.
    void product(const QString& code, const QString& cls, int qcode, double buy, double sale, double base)
    {
        Exec(QStringLiteral("INSERT INTO product_m (code, name, classcode, qcode) VALUES ('%1', '%1', '%2', %3)")
                 .arg(code, cls).arg(qcode));
        Exec(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, baseprice) "
                            "VALUES ('%1', 1, %2, %3, %4)").arg(code).arg(buy).arg(sale).arg(base));
    }
    void customer(const QString& code, double dc, int priceNo)
    {
        Exec(QStringLiteral("INSERT INTO customer (code, compname, sale_dc, multypriceno) VALUES ('%1', '%1', %2, %3)")
                 .arg(code).arg(dc).arg(priceNo));
    }
    // part is the side, 1 for sales and 0 for purchases. An empty to leaves the period without an
    // end.
    void special(const QString& c, const QString& p, int part, double amount, const QString& from, const QString& to)
    {
        Exec(QStringLiteral("INSERT INTO special_price (ccode, pcode, part, amount, sdate, edate) "
                            "VALUES ('%1', '%2', %3, %4, '%5', '%6')").arg(c, p).arg(part).arg(amount).arg(from, to));
    }
    // Asks the whole chain for a price. The defaults are no rate given (-1), discounts on, no
    // boxes and no numbered prices. Mind the order: multi comes last here but goes before dc in
    // the call.
    static double slip(const char* p, const char* date, long kind, const char* c, double rate = -1, bool dc = true,
                       bool silent = true, bool multi = false)
    {
        return modMain_SQL::GetSlipUnitPrice(QString::fromLatin1(p), QString::fromLatin1(date), kind,
                                             QString::fromLatin1(c), multi, dc, rate, silent);
    }
};

TEST_F(PriceChainTest, ListPriceLessDiscounts)
{
    REQUIRE_TEST_DB(db);
    // rate is the one passed by the caller, dc whether discounts are asked for at all, and
    // material the switch for the material factor.
    struct Case { const char* what; const char* c; long kind; double rate; bool dc; bool material; double want; };
    const Case cases[] = {
        {"customer rate 7: 87.5 rounds to 88", "K1", 1, -1, true, false, 1162},
        {"purchase side uses the buy price", "K1", 0, -1, true, false, 930},
        {"a given rate hides the class rate", "K2", 1, 5, true, false, 1250 - 63},
        {"rate 0 looks up the class rate", "K2", 1, 0, true, false, 1125},
        {"the customer's own rate hides its class rate", "K1", 1, -1, true, false, 1162},
        {"no discount asked", "K1", 1, -1, false, false, 1250},
        {"material factor 0.9", "K3", 1, -1, true, true, 1125},
        {"material step off", "K3", 1, -1, true, false, 1250},
        {"no discount anywhere", "K4", 1, -1, true, true, 1250},
    };
    // The discount is rounded first and then taken off. For K2 at 5 percent, 1250 gives 62.5,
    // rounded to 63, so the price is 1187.
    for (const Case& k : cases) {
        modMain::UseMaterial = k.material;
        EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", k.kind, k.c, k.rate, k.dc), k.want) << k.what;
    }
    // One digit left of the point: 87.5 becomes 90 and the price 1160. UseMaterial is still on
    // from the last case, but K1 has no material factor, so it changes nothing.
    modMain::AmountDecimals = -1;
    EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", 1, "K1"), 1250 - 90) << "discount rounded to tens";
    // The free-line product and an empty code give 0; the site's row decides.
    EXPECT_EQ(slip("000000", "2024-03-10", 1, "K1"), 0);
    EXPECT_EQ(slip("", "2024-03-10", 1, "K1"), 0);
    // At site 2 the price of P1 comes from that site's row, 6. P2 has no row there, and the price
    // of site 1 is not used in its place.
    modMain::CurSiteCode = 2;
    EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", 1, "K4"), 6);
    EXPECT_EQ(slip("P2", "2024-03-10", 1, "K4"), 0) << "no site row";
}

TEST_F(PriceChainTest, ClassRateWithEmptyTableReadsNothing)
{
    REQUIRE_TEST_DB(db);
    EXPECT_DOUBLE_EQ(modMain_SQL::GetClassDCRate(QStringLiteral("K2"), QStringLiteral("P1")), 10);
    // A class passed in replaces the product's own. K2 has a rate for 0101 but none for 0102, so
    // the answer is 0 although P1 itself is in 0101.
    EXPECT_DOUBLE_EQ(modMain_SQL::GetClassDCRate(QStringLiteral("K2"), QStringLiteral("P1"), QStringLiteral("0102")), 0);
    Exec("DELETE FROM pclsdc");
    EXPECT_EQ(modMain_SQL::GetClassDCRate(QStringLiteral("K2"), QStringLiteral("P1")), 0);
    EXPECT_DOUBLE_EQ(modMain_SQL::GetQltyDCRate(QStringLiteral("K3"), QStringLiteral("P1")), 0.9);
    // P2 has material code 0, but the 3 passed in is looked up instead and finds the factor of K3.
    EXPECT_DOUBLE_EQ(modMain_SQL::GetQltyDCRate(QStringLiteral("K3"), QStringLiteral("P2"), 3), 0.9);
}

TEST_F(PriceChainTest, SpecialPriceTestsOnlyTheNewestRow)
{
    REQUIRE_TEST_DB(db);
    // Three sales periods for K1, of which the one starting 2025-01-01 is the newest; one purchase
    // price; and for K2 a special price of zero.
    special(QStringLiteral("K1"), QStringLiteral("P1"), 1, 800, QStringLiteral("2024-01-01"), QStringLiteral("2024-06-30"));
    special(QStringLiteral("K1"), QStringLiteral("P1"), 1, 700, QStringLiteral("2024-07-01"), QStringLiteral("2024-07-31"));
    special(QStringLiteral("K1"), QStringLiteral("P1"), 1, 650, QStringLiteral("2025-01-01"), {});
    special(QStringLiteral("K1"), QStringLiteral("P1"), 0, 500, QStringLiteral("2024-01-01"), {});
    special(QStringLiteral("K2"), QStringLiteral("P1"), 1, 0, QStringLiteral("2024-01-01"), {});
    // special is the answer of GetSpecialPrice alone, slip that of the whole chain. 0 means no
    // special price, so a real price of zero comes back as -1, and the chain turns that into 0
    // instead of going on to the list price.
    struct Case { const char* c; long side; const char* date; double special; double slip; };
    const Case cases[] = {
        {"K1", 1, "2024-03-10", 0, 1162},      // an older row's period is never consulted
        {"K1", 1, "2024-07-10", 0, 1162},
        {"K1", 1, "2024-12-31", 0, 1162},      // before the newest row: list price less discount
        {"K1", 1, "2025-01-01", 650, 650},     // the start belongs to the period
        {"K1", 1, "2025-03-01", 650, 650},     // open end
        {"K1", 0, "2024-03-10", 500, 500},     // sides apart
        {"K2", 1, "2024-03-10", -1, 0},        // a special price of zero
        {"K2", 1, "2023-01-01", 0, 1125},
        {"K1", 0, "2024-1-5", 500, 500},       // compared as text: later than 2024-01-31
    };
    for (const Case& k : cases) {
        EXPECT_DOUBLE_EQ(modMain_SQL::GetSpecialPrice(QString::fromLatin1(k.c), QStringLiteral("P1"),
                                                      QString::fromLatin1(k.date), k.side, {}, true),
                         k.special)
            << k.c << " " << k.date;
        EXPECT_DOUBLE_EQ(slip("P1", k.date, k.side, k.c), k.slip) << k.c << " " << k.date;
    }
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << "silent calls show nothing";
    // Asked aloud, a date of an older row gets the notice of the newest period.
    EXPECT_DOUBLE_EQ(modMain_SQL::GetSpecialPrice(QStringLiteral("K1"), QStringLiteral("P1"),
                                                  QStringLiteral("2024-03-10"), 1, {}, false), 0);
    // The date lies in the first period, yet the box names the newest one. That period has no end,
    // so nothing follows the tilde.
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("적용기간:2025-01-01 ~ \r\n")));
    TestEnv::Clear();
    // An empty date finds nothing; the switch off skips the step.
    EXPECT_EQ(modMain_SQL::GetSpecialPrice(QStringLiteral("K1"), QStringLiteral("P1"), {}, 1, {}, true), 0);
    modMain::UseSpecialPrice = 0;
    EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", 1, "K1"), 1162);
}

TEST_F(PriceChainTest, SpecialPriceQuestionAndNotice)
{
    REQUIRE_TEST_DB(db);
    special(QStringLiteral("K1"), QStringLiteral("P1"), 1, 1800, QStringLiteral("2024-01-01"), QStringLiteral("2024-06-30"));
    // The answer has to be queued before the call, since the box is asked during it. The special
    // price is above the list price of 1250, so 1800 can only come from the special row.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", 1, "K1", -1, true, false), 1800);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt,
              QStringLiteral("특별단가 관리 품목입니다.\r\n특별단가【 1,800 】을 적용하시겠습니까?\r\n\r\n"
                             "※특별단가 해제는 [보고서]-[기타보고서]-[특별단가 리스트]\r\n\r\n"
                             "또는 [기초등록]-[특별단가 관리(표형태)]에서\r\n[삭제]를 하시면 됩니다."));
    EXPECT_EQ(TestEnv::Boxes()[0].style & modMsgBox::StyleYesNo, modMsgBox::StyleYesNo);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", 1, "K1", -1, true, false), 1162) << "No goes on to the list price";
    TestEnv::Clear();
    // Past the end of the period there is nothing to choose: one notice, no answer queued, and the
    // list price less 7 percent.
    EXPECT_DOUBLE_EQ(slip("P1", "2024-08-01", 1, "K1", -1, true, false), 1162);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt,
              QStringLiteral("특별단가 적용기간이 지났거나, 기간전입니다.\r\n적용기간:2024-01-01 ~ 2024-06-30\r\n"
                             "처리일자:2024-08-01\r\n\r\n※특별단가 해제는 [보고서]-[기타보고서]-[특별단가 리스트]\r\n"
                             "또는 [기초등록]-[특별단가 관리(표형태)]에서\r\n[삭제]를 하시면 됩니다."));
    // The workstation switch skips both boxes.
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("특별단가MSGSKIP"),
                            QStringLiteral("1"));
    TestEnv::Clear();
    EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", 1, "K1", -1, true, false), 1800);
    EXPECT_DOUBLE_EQ(slip("P1", "2024-08-01", 1, "K1", -1, true, false), 1162);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(PriceChainTest, LastTradePriceAndHistoryPicker)
{
    REQUIRE_TEST_DB(db);
    // Mode 0 takes the price of the last trade, so the special price of 800 added next must not
    // appear.
    modMain::SpecialPriceMode = 0;
    special(QStringLiteral("K1"), QStringLiteral("P1"), 1, 800, QStringLiteral("2024-01-01"), {});
    // Two lines share the newest date, and the higher code wins with 1122. The line of January, at
    // 999, is older and loses.
    AddLine(1, "240201010001", "K1", "2024-02-01", 0, 0, {}, "P1", 1, 1111, 2);
    AddLine(1, "240201010002", "K1", "2024-02-01", 0, 0, {}, "P1", 1, 1122, 2);
    AddLine(1, "240115010001", "K1", "2024-01-15", 0, 0, {}, "P1", 1, 999);
    EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", 1, "K1"), 1122) << "newest line of any site";
    Exec("UPDATE sale SET price = 0 WHERE code = '240201010002'");
    // The search does not go back to the line before it, which would give 1111.
    EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", 1, "K1"), 1162) << "a last price of 0 leads to the list price";

    modMain::SpecialPriceMode = 1;
    int shown = 0;
    long rows = 1;
    // The factory runs anew for each lookup and reads rows by reference, so changing rows below
    // changes what the next picker finds.
    PricePickers::RegisterSPriceList([&] {
        auto p = std::make_unique<FakeHistory>();
        p->rows = rows;
        p->price = 1050;
        p->shown = &shown;
        return p;
    });
    EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", 1, "K1", -1, true, false), 1050);
    EXPECT_EQ(shown, 0) << "one line is taken without showing the picker";
    rows = 3;
    EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", 1, "K1", -1, true, false), 1050);
    EXPECT_EQ(shown, 1);
    EXPECT_DOUBLE_EQ(slip("P1", "2024-03-10", 1, "K1", -1, true, true), 1162) << "silent: no picker";
}

TEST_F(PriceChainTest, NumberedPrices)
{
    REQUIRE_TEST_DB(db);
    // Leaves a single numbered price in the table: site 1, sales side, P2, number 2, which is the
    // price number of K4.
    auto numbered = [&](double price, int type) {
        Exec("DELETE FROM multy_price");
        Exec(QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price, pricetype) "
                            "VALUES (1, 1, 'P2', 2, %1, %2)").arg(price).arg(type));
    };
    // type 0 is the price itself, 1 an amount added to the basis, 2 a percentage of it. basis 0 is
    // the buy price, 1 the sale price, 2 the base price. won picks the way of rounding, and digits
    // -1 means tens.
    struct Case { double price; int type; int basis; int won; int digits; double want; };
    const Case cases[] = {
        {1500, 0, 0, 0, 0, 1500},   // the price itself
        {90, 2, 0, 0, 0, 1111},     // 1,110.6 rounded by the price decimals
        {-100, 1, 0, 0, 0, 1134},   // basis plus the value
        {90, 2, 1, 0, 0, 1800},     // basis: sale price
        {90, 2, 2, 0, 0, 2000},     // basis 0, read again still 0: no numbered price
        {1234, 0, 0, 1, -1, 1230},  // won rounding half away from zero
        {1234, 0, 0, 2, -1, 1240},  // upward
        {1239, 0, 0, 3, -1, 1230},  // truncation
        {1500, 7, 0, 0, 0, 2000},   // unknown type: no numbered price, the site price
    };
    for (const Case& k : cases) {
        numbered(k.price, k.type);
        modMain::MultiPriceBasis = short(k.basis);
        modMain::WonUnitMode = k.won;
        modMain::WonUnitDigits = k.digits;
        // Discounts are off, so a case that finds no numbered price ends at the plain sale price
        // of 2000.
        EXPECT_DOUBLE_EQ(slip("P2", "2024-03-10", 1, "K4", -1, false, true, true), k.want)
            << k.price << "/" << k.type << "/" << k.basis << "/" << k.won;
    }
    modMain::MultiPriceBasis = 0;
    modMain::WonUnitMode = 1;
    modMain::WonUnitDigits = -1;
    numbered(1500, 0);
    EXPECT_DOUBLE_EQ(slip("P2", "2024-03-10", 1, "K1", -1, false, true, true), 2000) << "no price number";
    // Rounding to tens is on here, yet 1234 stays as it is: a site price does not go through the
    // rounding of numbered prices.
    EXPECT_DOUBLE_EQ(slip("P2", "2024-03-10", 0, "K4", -1, false, true, true), 1234) << "other side";

    modMain::MultiPricePicker = 1;
    int shown = 0;
    PricePickers::RegisterMPriceSel([&] {
        auto p = std::make_unique<FakeNumbered>();
        p->rows = 1;
        p->price = 1555;
        p->shown = &shown;
        return p;
    });
    // Rounded to tens it would be 1560. Unlike the history picker, this one is shown for a single
    // row and in a silent call.
    EXPECT_DOUBLE_EQ(slip("P2", "2024-03-10", 1, "K4", -1, false, true, true), 1555) << "picked: not rounded";
    EXPECT_EQ(shown, 1);
    TestEnv::Clear();
    // An unknown customer gives 0 and a box that names the function. The last box is the one
    // looked at, so others may come before it.
    EXPECT_EQ(modMain_SQL::GetMultyPrice(1, QStringLiteral("NOBODY"), QStringLiteral("P2"), 1, 2, 3), 0);
    ASSERT_FALSE(TestEnv::Boxes().isEmpty());
    EXPECT_TRUE(TestEnv::Boxes().last().prompt.contains(QStringLiteral("GetMultyPrice of Module modMain_SQL")));
}

TEST_F(PriceChainTest, PriceMemory)
{
    REQUIRE_TEST_DB(db);
    using modMain_SQL_Trans::SaveSpecialPrice;
    // With no period there yet, the save adds one with an open end. The end is stored as an empty
    // text: with NULL, the CONCAT below would be NULL as a whole.
    SaveSpecialPrice(QStringLiteral("2024-01-01"), 900, QStringLiteral("P1"), QStringLiteral("K1"), 1);
    EXPECT_EQ(db.Scalar("SELECT CONCAT(COUNT(*), '/', MAX(amount), '/', MAX(sdate), '/', MAX(edate)) FROM special_price"),
              QStringLiteral("1/900/2024-01-01/"));
    Exec("UPDATE special_price SET edate = '2024-12-31'");
    // The date falls in the period from 2024-01-01 to 2024-12-31, so that row is changed in place:
    // new amount, start moved to the date, end kept.
    SaveSpecialPrice(QStringLiteral("2024-02-01"), 950, QStringLiteral("P1"), QStringLiteral("K1"), 1);
    EXPECT_EQ(db.Scalar("SELECT CONCAT(COUNT(*), '/', amount, '/', sdate, '/', edate) FROM special_price"),
              QStringLiteral("1/950/2024-02-01/2024-12-31"));
    SaveSpecialPrice(QStringLiteral("2024-02-01"), 400, QStringLiteral("P1"), QStringLiteral("K1"), 0);
    EXPECT_EQ(Num("SELECT amount FROM special_price WHERE part = 1"), 950) << "other side untouched";
    special(QStringLiteral("K1"), QStringLiteral("P1"), 1, 1, QStringLiteral("2025-01-01"), {});
    SaveSpecialPrice(QStringLiteral("2024-03-01"), 960, QStringLiteral("P1"), QStringLiteral("K1"), 1);
    // Only the period that holds the date moves; the later one keeps its start.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CONCAT(amount, '@', sdate) ORDER BY sdate) FROM special_price WHERE part = 1"),
              QStringLiteral("960@2024-03-01,1@2025-01-01"));
    // A date that no period holds adds a period of its own.
    Exec("UPDATE special_price SET edate = '2025-06-30' WHERE sdate = '2025-01-01'");
    SaveSpecialPrice(QStringLiteral("2025-07-01"), 970, QStringLiteral("P1"), QStringLiteral("K1"), 1);
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CONCAT(amount, '@', sdate, '~', edate) ORDER BY sdate) FROM special_price "
                        "WHERE part = 1"),
              QStringLiteral("960@2024-03-01~2024-12-31,1@2025-01-01~2025-06-30,970@2025-07-01~"));

    using modMain_SQL_Trans::UpdateProdPrice;
    // Cleared first, so that a stamp found afterwards can only come from UpdateProdPrice.
    Exec("UPDATE product_m SET lastmodify = ''");
    // Side 1 writes the sale price of the current site. The buy price there and the 6 of site 2
    // must stay as they were.
    UpdateProdPrice(1300, QStringLiteral("P1"), 1);
    EXPECT_EQ(db.Scalar("SELECT CONCAT(buyprice, '/', saleprice) FROM product_d WHERE pcode = 'P1' AND ocode = 1"),
              QStringLiteral("1000/1300"));
    EXPECT_EQ(db.Scalar("SELECT saleprice FROM product_d WHERE pcode = 'P1' AND ocode = 2"), QStringLiteral("6"));
    EXPECT_EQ(db.Scalar("SELECT lastmodify FROM product_m WHERE code = 'P1'"),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    UpdateProdPrice(990, QStringLiteral("P1"), 0);
    EXPECT_EQ(db.Scalar("SELECT buyprice FROM product_d WHERE pcode = 'P1' AND ocode = 1"), QStringLiteral("990"));
    // P9 has no price row at any site, so there is nothing to update.
    Exec("INSERT INTO product_m (code, name) VALUES ('P9', 'P9')");
    UpdateProdPrice(5, QStringLiteral("P9"), 1);
    EXPECT_EQ(db.Scalar("SELECT lastmodify FROM product_m WHERE code = 'P9'"), QString()) << "no site row: not stamped";
}
