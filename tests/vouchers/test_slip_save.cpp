// Saving a new voucher line: quantity defaults, the price chain, discounts,
// value-added tax, the line code and the notices of the save.
#include "SlipFixture.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include <functional>

namespace {
using SlipSave = SlipTest;

// One row of the price table: the customer and quantity to enter, an optional setup that changes
// data or settings first, and the values expected in the stored sale row. The expected total is
// not listed, since the test derives it from amount, tax and dc.
struct PriceCase {
    const char* what;
    const char* cust;
    const char* qnt;
    std::function<void(SlipTest&)> setup;
    double price, amount, tax, dc;
};
// GoogleTest finds this overload by argument type and prints the case's text for a failing row
// instead of its raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.what; }
class SlipPrice : public SlipTest, public ::testing::WithParamInterface<PriceCase> {};

// The product's list price is 1000 unless a setup changes it. A discount normally goes to dc and
// leaves price and amount alone. For the tax-added customer it is taken on amount plus tax: 10 %
// of 10000 + 1000 gives 1100.
const PriceCase kPriceCases[] = {
        {"list price, tax added", "C0000001", "10", {}, 1000, 10000, 1000, 0},
        {"tax included", "C0000002", "11", {}, 1000, 10000, 1000, 0},
        {"no tax", "C0000003", "10", {}, 1000, 10000, 0, 0},
        {"customer discount 10 %", "C0000003", "10",
         [](SlipTest& t) { t.Exec("UPDATE customer SET sale_dc = 10 WHERE code = 'C0000003'"); }, 1000, 10000, 0, 1000},
        {"discount lowers the price in batch mode", "C0000003", "10",
         [](SlipTest& t) {
             t.Exec("UPDATE customer SET sale_dc = 10 WHERE code = 'C0000003'");
             // With this setting the discount goes into the price instead of dc: 1000 less 10 % is
             // 900, times 10 is 9000, and dc stays 0 so that the discount is not counted twice.
             t.slip.Settings.batchDC = 1;
         },
         900, 9000, 0, 0},
        {"discount of a tax-added customer counts the tax", "C0000001", "10",
         [](SlipTest& t) { t.Exec("UPDATE customer SET sale_dc = 10 WHERE code = 'C0000001'"); }, 1000, 10000, 1000, 1100},
        {"class discount", "C0000003", "10",
         [](SlipTest& t) {
             // The discount row is matched by customer and product class, so the product must
             // carry the class 0101 that pclsdc names. 5 % of 10000 gives a dc of 500.
             t.Exec("UPDATE product_m SET classcode = '0101' WHERE code = 'P00001'");
             t.Exec("INSERT INTO pclsdc (ccode, clscode, dcrate) VALUES ('C0000003', '0101', 5)");
         },
         1000, 10000, 0, 500},
        {"material factor", "C0000003", "10",
         [](SlipTest& t) {
             modMain::UseMaterial = true;
             t.Exec("UPDATE product_m SET qcode = 4 WHERE code = 'P00001'");
             // The rate is a factor to multiply by, not a percentage to take off: 10000 x 0.9
             // leaves 9000, and the missing 1000 is stored as dc while the price stays 1000.
             t.Exec("INSERT INTO qltydc (ccode, qcode, dcrate) VALUES ('C0000003', 4, 0.9)");
         },
         1000, 10000, 0, 1000},
        {"special price as a percentage of the base price", "C0000003", "2",
         [](SlipTest& t) {
             modMain::UseSpecialPrice = 1;
             // In this mode an amount of 80 is read as 80 % of the base price: 1000 becomes 800,
             // and two units make 1600.
             modMain::SpecialPriceMode = 2;
             t.slip.Settings.priceInput = 1;
             t.Exec("INSERT INTO special_price (part, ccode, pcode, amount, sdate) VALUES (1, 'C0000003', 'P00001', 80, '2026-01-01')");
         },
         800, 1600, 0, 0},
        {"special price of 120 kept as a price", "C0000003", "2",
         [](SlipTest& t) {
             modMain::UseSpecialPrice = 1;
             modMain::SpecialPriceMode = 2;
             t.slip.Settings.priceInput = 1;
             t.Exec("INSERT INTO special_price (part, ccode, pcode, amount, sdate) VALUES (1, 'C0000003', 'P00001', 120, '2026-01-01')");
             // The answers are used in the order of the questions. Read as a percentage, 120 would
             // make the price 1200; the second Yes keeps it as 120, so two units cost 240.
             TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsYes});  // apply it; as an amount
         },
         120, 240, 0, 0},
        {"special price without the customer discount", "C0000003", "2", SpecialPriceBesideDiscount, 950, 1900, 0, 0},
        {"special discount per unit", "C0000003", "3",
         [](SlipTest& t) { t.Exec("INSERT INTO special_dc (pcode, ccode, part, amount) VALUES ('P00001', 'C0000003', 1, 500)"); },
         1000, 3000, 0, 1500},
        {"special discount as a percentage", "C0000003", "10",
         [](SlipTest& t) {
             // This mode turns the stored 50 into a percentage of the amount: half of 10000 is
             // 5000. In the case above, without the mode, the 500 is an amount per unit, so three
             // units give 1500.
             modMain::SlipDCMode = 1;
             t.Exec("INSERT INTO special_dc (pcode, ccode, part, amount) VALUES ('P00001', 'C0000003', 1, 50)");
         },
         1000, 10000, 0, 5000},
        {"special discount of 5000 kept as an amount", "C0000003", "10",
         [](SlipTest& t) {
             modMain::SlipDCMode = 1;
             // Too large for a percentage, 5000 is taken as it stands. It is the discount of the
             // whole line and is not multiplied by the quantity of 10, which would give 50000.
             t.Exec("INSERT INTO special_dc (pcode, ccode, part, amount) VALUES ('P00001', 'C0000003', 1, 5000)");
         },
         1000, 10000, 0, 5000},
        {"special discount declined", "C0000003", "3",
         [](SlipTest& t) {
             t.Exec("INSERT INTO special_dc (pcode, ccode, part, amount) VALUES ('P00001', 'C0000003', 1, 500)");
             // The special discount is offered as a question. After No the line is still saved,
             // with a dc of 0 instead of 3 x 500.
             TestEnv::QueueAnswers({modMsgBox::AnsNo});
         },
         1000, 3000, 0, 0},
        {"supply-price trade", "C0000003", "4", [](SlipTest&) { modMain::SpecialBizType = 3; }, 750, 3000, 0, 0},
        {"price grade of the customer", "C0000003", "1",
         [](SlipTest& t) {
             // The customer's grade number picks the multy_price row with the same pseq, so its
             // 870 replaces the list price of 1000.
             t.Exec("UPDATE customer SET multypriceno = 2 WHERE code = 'C0000003'");
             t.Exec("INSERT INTO multy_price (ocode, part, pcode, pseq, price) VALUES (1, 1, 'P00001', 2, 870)");
         },
         870, 870, 0, 0},
        {"tax rounded half away from zero", "C0000001", "1",
         [](SlipTest& t) {
             modMain::VatRounding = 1;
             // A price of 1005 makes the tax 100.5, right on the half: rounding gives 101 here,
             // truncation gives 100 in the next case.
             t.Exec("UPDATE product_d SET saleprice = 1005 WHERE pcode = 'P00001' AND ocode = 1");
         },
         1005, 1005, 101, 0},
        {"tax truncated", "C0000001", "1",
         [](SlipTest& t) { t.Exec("UPDATE product_d SET saleprice = 1005 WHERE pcode = 'P00001' AND ocode = 1"); },
         1005, 1005, 100, 0},
        {"unknown tax rounding truncates", "C0000001", "1",
         [](SlipTest& t) {
             modMain::VatRounding = 9;
             // The tax is 100.9, so a stored 100 can come from truncation but not from rounding.
             // The test also expects a box that names the setting.
             t.Exec("UPDATE product_d SET saleprice = 1009 WHERE pcode = 'P00001' AND ocode = 1");
         },
         1009, 1009, 100, 0},
};
}

// Saves one line for the table row, then checks the stored columns and the grid cells against the
// same expected values, so the two cannot drift apart.
TEST_P(SlipPrice, OfANewLine)
{
    REQUIRE_FIRM();
    const PriceCase& c = GetParam();
    SCOPED_TRACE(c.what);
    // Rows with {} hold an empty std::function, and calling one throws std::bad_function_call.
    if (c.setup)
        c.setup(*this);
    // Loaded after the setup, so that a discount or price grade just written to the customer's row
    // is there to be read.
    ASSERT_TRUE(slip.LoadCustomer(QString::fromLatin1(c.cust)));
    const QString code = NewLine(QStringLiteral("P00001"), QString::fromLatin1(c.qnt));
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(Col("sale", code, "price"), c.price);
    EXPECT_EQ(Col("sale", code, "amount"), c.amount);
    EXPECT_EQ(Col("sale", code, "tax"), c.tax);
    EXPECT_EQ(Col("sale", code, "dc"), c.dc);
    // For the discounted tax-added customer this is 10000 + 1000 - 1100 = 9900.
    EXPECT_EQ(Col("sale", code, "total"), c.amount + c.tax - c.dc);
    const int r = RowOf(code);
    EXPECT_EQ(grid.Num(SlipCol::Price, r), c.price);
    EXPECT_EQ(grid.Num(SlipCol::Dc, r), c.dc);
    EXPECT_EQ(grid.Num(SlipCol::Total, r), c.amount + c.tax - c.dc);
    // The check is tied to the start of the case's text, so rewording that case means changing
    // this prefix as well.
    if (QString::fromUtf8(c.what).startsWith(QStringLiteral("unknown tax"))) {
        EXPECT_TRUE(HasBox(QStringLiteral("[부가세소수처리]")));
    }
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(PriceChainDiscountsAndTax, SlipPrice, ::testing::ValuesIn(kPriceCases), CaseName<PriceCase>);

// The steps build on one another: the box lines use the cost set at the start, and the
// last-quantity step expects the 25 stored by the line before it.
TEST_F(SlipSave, QuantityDefaultsBoxesAndCost)
{
    REQUIRE_FIRM();
    // With a unit cost of 700 the stored cost shows which quantity it was worked out from.
    Exec("UPDATE product_d SET avecost = 700 WHERE pcode = 'P00001' AND ocode = 1");
    // Never typed: one unit, whose cost is stored (not the cost of 0 units).
    QString code = NewLine(QStringLiteral("P00001"), QString());
    EXPECT_EQ(Col("sale", code, "qnt"), 1);
    EXPECT_EQ(Col("sale", code, "cost"), 700);

    modMain::UseBoxQty = 1;
    slip.AddInputRow();
    int r = grid.MaxRows();
    grid.SetText(SlipCol::PackQnt, r, QStringLiteral("12"));
    grid.SetText(SlipCol::PCode, r, QStringLiteral("P00001"));
    grid.SetText(SlipCol::PName, r, QStringLiteral("볼트"));
    // The variable still holds the previous line's code. RecSave takes it by reference and puts
    // the new line's code in it, which the queries below use.
    code.clear();
    // No quantity was typed, so the pack size of 12 becomes the default: one full box and no loose
    // pieces.
    ASSERT_TRUE(slip.RecSave(code, SlipCol::PName, r, {}, QStringLiteral("볼트"), 1));
    EXPECT_EQ(Text("SELECT CONCAT(qnt, '/', boxqnt, '/', piceqnt) FROM sale WHERE code = '" + code + "'"),
              QStringLiteral("12/1/0"));
    EXPECT_EQ(Col("sale", code, "cost"), 8400);

    slip.AddInputRow();
    r = grid.MaxRows();
    grid.SetText(SlipCol::PackQnt, r, QStringLiteral("12"));
    grid.SetText(SlipCol::PCode, r, QStringLiteral("P00001"));
    grid.SetText(SlipCol::PName, r, QStringLiteral("볼트"));
    // 25 units in packs of 12 are two boxes and one piece.
    grid.SetText(SlipCol::Qnt, r, QStringLiteral("25"));
    code.clear();
    ASSERT_TRUE(slip.RecSave(code, SlipCol::Qnt, r, {}, QStringLiteral("25"), 1));
    EXPECT_EQ(Text("SELECT CONCAT(boxqnt, '/', piceqnt) FROM sale WHERE code = '" + code + "'"), QStringLiteral("2/1"));
    slip.CalcBoxQty(r);
    EXPECT_EQ(grid.Text(SlipCol::Boxes, r), QStringLiteral("2"));
    EXPECT_EQ(grid.Text(SlipCol::Pieces, r), QStringLiteral("1"));

    // The last quantity sold to the customer, when asked for.
    modMain::UseBoxQty = 0;
    slip.Settings.prevQnt = 1;
    // A quantity of 1 gives way to the last quantity sold, here 25. The 2 entered on the next line
    // is kept.
    code = NewLine(QStringLiteral("P00001"), QStringLiteral("1"));
    EXPECT_EQ(Col("sale", code, "qnt"), 25);
    code = NewLine(QStringLiteral("P00001"), QStringLiteral("2"));
    EXPECT_EQ(Col("sale", code, "qnt"), 2);

    // With the edit log on, a sales line saved before its quantity keeps 0,
    // and its first quantity on the last line writes no log row.
    slip.Settings.prevQnt = 0;
    slip.Settings.editLog = 1;
    code = NewLine(QStringLiteral("P00001"), QString());
    EXPECT_EQ(Col("sale", code, "qnt"), 0);
    ASSERT_TRUE(Edit(code, SlipCol::Qnt, QStringLiteral("4")));
    EXPECT_EQ(Col("sale", code, "qnt"), 4);
    EXPECT_EQ(Count("sale_log"), 0);
    ExpectConsistent();
}

// A code is the date as yymmdd, two digits for the user and a four-digit sequence: 261216, 01,
// 0001.
TEST_F(SlipSave, LineCodesDatesAndRefusals)
{
    REQUIRE_FIRM();
    // These lines of user 02 on the same date must not move the sequence of user 01, which still
    // starts at 0001.
    Exec("INSERT INTO sale (code, ccode, pcode, dealdate) VALUES ('261216020001', 'C0000002', 'P00002', '2026-12-16'), "
         "('261216020002', 'C0000002', 'P00002', '2026-12-16')");
    EXPECT_EQ(NewLine(QStringLiteral("P00001"), QStringLiteral("1")), QStringLiteral("261216010001"));
    EXPECT_EQ(NewLine(QStringLiteral("P00001"), QStringLiteral("1")), QStringLiteral("261216010002"));
    EXPECT_EQ(Text("SELECT dealdate FROM sale WHERE code = '261216010002'"), QStringLiteral("2026-12-16"));
    // A purchase line numbers in its own table.
    slip.SetBusiMode(0);
    // The same code as the first sales line is expected, because the purchase table does not hold
    // it yet.
    EXPECT_EQ(NewLine(QStringLiteral("P00001"), QStringLiteral("1")), QStringLiteral("261216010001"));
    slip.SetBusiMode(1);

    // The 9999 codes of a user and date are used up: nothing is stored.
    Exec("INSERT INTO sale (code, ccode, pcode, dealdate) VALUES ('261216019999', 'C0000002', 'P00002', '2026-12-16')");
    TestEnv::Clear();
    // Read before the attempt, to show that a refused line leaves the customer's balance alone.
    const double baln = SaleBaln(QStringLiteral("C0000001"));
    // Numbers from 0003 on are still free, but numbering goes on from the highest code, so the
    // 9999 alone is enough to block the next line.
    EXPECT_TRUE(NewLine(QStringLiteral("P00001"), QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(HasBox(QStringLiteral("해당 순번이 최대값을 넘어")));
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), baln);
    EXPECT_EQ(grid.Text(COL_SALENO, grid.MaxRows()), QString());
    // The refused row keeps its input mark and has no code, so it still stands as an unsaved
    // entry.
    EXPECT_EQ(grid.Text(SlipCol::InputMark, grid.MaxRows()), QStringLiteral("Y"));

}

namespace {
// The setup gets the grid row it is to spoil; box is a part of the expected message, not
// necessarily the whole of it.
struct RefusalCase {
    const char* what;
    std::function<void(SlipTest&, int)> setup;
    const char* box;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }
class SlipRefusal : public SlipTest, public ::testing::WithParamInterface<RefusalCase> {};
// Each setup breaks one thing in a line that is otherwise complete, so the refusal can be put down
// to that one cause.
const RefusalCase kRefusals[] = {
    {"no product", [](SlipTest& t, int r) { t.grid.SetText(SlipCol::PCode, r, {}); }, "상품은 공백이 허용되지 않습니다."},
    {"no customer", [](SlipTest& t, int) { t.slip.Cust.code.clear(); }, "거래처는 공백이 허용되지 않습니다."},
    {"no such day",
     [](SlipTest& t, int r) {
         t.grid.SetText(SlipCol::Day, r, QStringLiteral("31"));
         // November has 30 days, so day 31 does not exist in this month.
         t.slip.Month = QStringLiteral("2026-11");
     },
     "존재하지 않는 날짜입니다."},
    {"closed month", [](SlipTest& t, int) { t.Exec("UPDATE options SET optvalue = '202612' WHERE optname = '마감년월'"); },
     "마감된 월이기 때문에"},
};
}

TEST_P(SlipRefusal, StoresAndPostsNothing)
{
    REQUIRE_FIRM();
    const RefusalCase& c = GetParam();
    slip.AddInputRow();
    const int r = grid.MaxRows();
    grid.SetText(SlipCol::PCode, r, QStringLiteral("P00001"));
    grid.SetText(SlipCol::PName, r, QStringLiteral("볼트"));
    // Runs after the cells are filled; earlier, the product code it clears would be written back.
    c.setup(*this, r);
    QString code;
    EXPECT_FALSE(slip.RecSave(code, SlipCol::PName, r, {}, QStringLiteral("볼트"), 1));
    EXPECT_TRUE(HasBox(QString::fromUtf8(c.box))) << c.what;
    EXPECT_EQ(Count("sale"), 0);
    // The balance is still its starting 1000, so nothing was posted for the refused line.
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 1000);
}

INSTANTIATE_TEST_SUITE_P(NewLine, SlipRefusal, ::testing::ValuesIn(kRefusals), CaseName<RefusalCase>);

TEST_F(SlipSave, NoticesOfTheSave)
{
    REQUIRE_FIRM();
    // The balance starts 50,000 below the limit. 100 units at 1000 bring it to 1,050,000, so the
    // first save is the one that crosses 1,000,000.
    Exec("UPDATE customer SET limitbaln = 1000000, curn_baln_sale = 950000 WHERE code = 'C0000003'");
    Rebase();
    ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000003")));
    // First line of a product: the first-trade notice; the credit limit is passed.
    NewLine(QStringLiteral("P00001"), QStringLiteral("100"));
    EXPECT_TRUE(HasBox(QStringLiteral("해당 거래처에 처음 거래되는 상품입니다.")));
    EXPECT_TRUE(HasBox(QStringLiteral("『서해물산』의『한도(1,000,000)』가 초과되었습니다.")));
    EXPECT_EQ(view.sums.value(0), QStringLiteral("2026-12-16"));
    TestEnv::Clear();
    // Already above the limit, and no longer the first line: neither.
    NewLine(QStringLiteral("P00001"), QStringLiteral("10"));
    // This save takes the balance from 1,050,000 to 1,060,000. The limit notice belongs to the
    // save that crosses the limit, not to those after it.
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // The placeholder product never counts as a first trade; the notice can be off.
    NewLine(QStringLiteral("000000"), QStringLiteral("1"), QStringLiteral("운임"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // The next line uses a product this customer has not bought yet, so the silence comes from the
    // setting and not from an earlier trade.
    slip.Settings.firstTradeNotice = 0;
    NewLine(QStringLiteral("P00002"), QStringLiteral("1"), QStringLiteral("너트"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    ExpectConsistent();
}

TEST_F(SlipSave, SalesColumnsOfANewLine)
{
    REQUIRE_FIRM();
    // No cell supplies the recipient. The name is expected in decname, so it has to come from the
    // loaded customer.
    Exec("UPDATE customer SET recename = '김수취' WHERE code = 'C0000001'");
    ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000001")));
    slip.AddInputRow();
    const int r = grid.MaxRows();
    // Some texts are stored as codes: both 직거래 and 착불 become 2, and deliver code 0 becomes 1. The
    // quotes in the memo must reach the database unchanged.
    struct { int col; const char* text; } cells[] = {
        {SlipCol::PCode, "P00001"}, {SlipCol::PName, "볼트"}, {SlipCol::PNorm, "M6"}, {SlipCol::Qnt, "2"},
        {SlipCol::TradeType, "직거래"}, {SlipCol::ReceiptType, "착불"}, {SlipCol::Proof, "세금계산서"},
        {SlipCol::Message, "문 앞"}, {SlipCol::Bigo, "메모 'x'"}, {SlipCol::PrnBigo, "인쇄비고"},
        {SlipCol::PackageNo, "PK1"}, {SlipCol::CountRate, "90"}, {SlipCol::SetCode, "S1"}, {SlipCol::DeliverCode, "0"},
        {SlipCol::MarketCode, "3"}, {SlipCol::Site, "7"}, {SlipCol::Car, "2"}, {SlipCol::Cartage, "3000"},
    };
    for (const auto& c : cells)
        grid.SetText(c.col, r, QString::fromUtf8(c.text));
    QString code;
    ASSERT_TRUE(slip.RecSave(code, SlipCol::Qnt, r, {}, QStringLiteral("2"), 1));
    // CONCAT_WS leaves out NULL values, so a NULL column would shorten the list and fail the
    // comparison. The time is stored as four characters and shown in the grid as five.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', tradetype, receipttype, proof, message, bigo, prnbigo, packageno, countrate, "
                   "setcode, c_deliver, c_market, gcode, delcarcode, cartage, decname, charge, regucode, tcode, ocode, "
                   "scode, LENGTH(dealtime)) FROM sale WHERE code = '" + code + "'"),
              QStringLiteral("2|2|세금계산서|문 앞|메모 'x'|인쇄비고|PK1|90|S1|1|3|7|2|3000|김수취|01|01|1|1|1|4"));
    EXPECT_EQ(grid.Text(SlipCol::Time, r).size(), 5);
    EXPECT_EQ(grid.Text(SlipCol::SHouse, r), QStringLiteral("1"));

    // The product's sales person at the site, when that setting is on.
    slip.Settings.prodCharge = 1;
    code = NewLine(QStringLiteral("P00001"), QStringLiteral("1"));
    EXPECT_EQ(Text("SELECT charge FROM sale WHERE code = '" + code + "'"), QStringLiteral("02"));
    EXPECT_EQ(grid.Text(SlipCol::ChargeName, RowOf(code)), QStringLiteral("이영희"));
}
