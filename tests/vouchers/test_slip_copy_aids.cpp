// Copying voucher lines, receiving at a site, and the line aids of the grid.
#include "SlipFixture.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "ui/grid/fpSpread.h"

namespace {
using SlipCopy = SlipTest;
using SlipAids = SlipTest;

// A flag that was never written reads as "0", so a test can tell a setting stored by the copy from
// one left alone.
QString setting(const char* key)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QString::fromUtf8(key), QStringLiteral("0"));
}
}

TEST_F(SlipCopy, NothingTickedAsksNothing)
{
    REQUIRE_FIRM();
    NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    slip.AddInputRow();
    slip.CopySelectedLines(0);
    EXPECT_TRUE(HasBox(QStringLiteral("복사할 자료의 선택칼럼에 체크 후 [거래복사]를 클릭하세요.")));
    // The refusal comes before the view is asked for a target, so the count of questions stays at
    // 0.
    EXPECT_EQ(view.copyAsked, 0);
    // Receiving at a site ticks the lines of the active line's day.
    slip.Link = SlipSiteLink{2, QStringLiteral("C0000002"), QStringLiteral("동해유통")};
    // The target question is answered with a cancel. The line is ticked and the preset handed over
    // by then, but no purchase may be stored.
    view.confirmCopy = false;
    // The active row decides which day's lines get ticked, so it has to point at the stored line
    // and not at the input row below it.
    grid.SetActiveRow(1);
    slip.CopySelectedLines(1);
    EXPECT_EQ(view.copyAsked, 1);
    EXPECT_EQ(grid.Text(SlipCol::Check, 1), QStringLiteral("1"));
    // Receiving turns a sale into a purchase: side 0 is preset although the voucher is a sale,
    // with the customer and site 2 taken from Link.
    EXPECT_EQ(view.presetSeen.side, 0);
    EXPECT_EQ(view.presetSeen.ccode, QStringLiteral("C0000002"));
    EXPECT_EQ(view.presetSeen.ocode, 2);
    EXPECT_EQ(Count("buy"), 0);
}

TEST_F(SlipCopy, AReturnNegatesTheLineAndItsPosting)
{
    REQUIRE_FIRM();
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    // The discount makes the total 3000 + 300 - 100 = 3200, so the return has a value in each
    // money column whose sign can be checked.
    ASSERT_TRUE(Edit(code, SlipCol::Dc, QStringLiteral("100")));
    slip.AddInputRow();
    grid.SetText(SlipCol::Check, RowOf(code), QStringLiteral("1"));
    // The last member, true here and false in the other copies, asks for a return. The three
    // numbers after the side are the price method, then the site and stock place.
    view.copyTo = SlipCopyTarget{QStringLiteral("C0000001"), QStringLiteral("(주)한빛상사"), QStringLiteral("2026-12-16"), 1, 0, 1, 1, true};
    const double baln = SaleBaln(QStringLiteral("C0000001"));
    slip.CopySelectedLines(0);
    ASSERT_EQ(Count("sale"), 2);
    const QString copy = Text("SELECT code FROM sale WHERE code <> '" + code + "'");
    // Quantity, amount, tax, discount and total change sign while the unit price stays 1000: -3 x
    // 1000 = -3000, and -3000 - 300 + 100 = -3200.
    EXPECT_EQ(Text("SELECT CONCAT_WS('/', qnt, price, amount, tax, dc, total) FROM sale WHERE code = '" + copy + "'"),
              QStringLiteral("-3/1000/-3000/-300/-100/-3200"));
    // The balance was read after the sale, so the return takes the whole 3200 off again. In stock,
    // the 3 sold and the 3 returned cancel out to 0.
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), baln - 3200);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    EXPECT_EQ(Count("sale_log"), 0);
    EXPECT_EQ(TestEnv::Notices().value(0).text, QStringLiteral("복사가 완료되었습니다."));
    EXPECT_TRUE(HasBox(QStringLiteral("복사된 자료로 이동하시겠습니까?")));
    EXPECT_EQ(view.shown, 1);
    ExpectConsistent();
}

namespace {
// One way of pricing a copy of two pieces at 1000. The price type is 0 for the price as it stands,
// 1 for the customer's price and 2 for the base price; the last four numbers are expected in the
// copied row.
struct CopyCase {
    const char* what;
    const char* target;
    int priceType;
    std::function<void(SlipTest&)> setup;
    double price, amount, tax, dc;
};
// Found by GoogleTest through argument-dependent lookup, so a failing case is shown by its words
// instead of its raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.what; }
class SlipCopyPrice : public SlipTest, public ::testing::WithParamInterface<CopyCase> {};
// All copies start from the same sale of 2 x 1000. For C0000002 the 2000 is split as tax included,
// 2000 / 1.1 = 1818 and 182 of tax; for C0000003 no tax is booked.
const CopyCase kCopies[] = {
    {"as is, same tax treatment", "C0000001", 0, {}, 1000, 2000, 200, 0},
    {"as is, another tax treatment is worked out again", "C0000002", 0, {}, 1000, 1818, 182, 0},
    {"customer price: special price without discount", "C0000003", 1, SpecialPriceBesideDiscount, 950, 1900, 0, 0},
    {"customer price: a percentage special price", "C0000003", 1,
     [](SlipTest& t) {
         modMain::UseSpecialPrice = 1;
         // In this mode the stored amount of 90 is a percentage and not a price: 90 % of 1000
         // gives 900, and two pieces 1800.
         modMain::SpecialPriceMode = 2;
         t.slip.Settings.priceInput = 1;
         t.Exec("INSERT INTO special_price (part, ccode, pcode, amount, sdate) VALUES (1, 'C0000003', 'P00001', 90, '2026-01-01')");
     },
     900, 1800, 0, 0},
    {"customer price: list price less the discount", "C0000003", 1,
     [](SlipTest& t) { t.Exec("UPDATE customer SET sale_dc = 10 WHERE code = 'C0000003'"); }, 1000, 2000, 0, 200},
    {"customer price: discount in the price", "C0000003", 1,
     [](SlipTest& t) {
         t.Exec("UPDATE customer SET sale_dc = 10 WHERE code = 'C0000003'");
         // With this setting the 10 % goes into the unit price, 1000 to 900, and the discount
         // column stays 0. The case before keeps 1000 and books 200 as discount.
         t.slip.Settings.batchDC = 1;
     },
     900, 1800, 0, 0},
    {"base price", "C0000003", 2, [](SlipTest& t) { t.Exec("UPDATE product_d SET saleprice = 1234 WHERE pcode = 'P00001' AND ocode = 1"); },
     1234, 2468, 0, 0},
};
}

TEST_P(SlipCopyPrice, ByPriceMethod)
{
    REQUIRE_FIRM();
    const CopyCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("2"));
    slip.AddInputRow();
    grid.SetText(SlipCol::Check, RowOf(code), QStringLiteral("1"));
    // Runs after the source line is stored, so only the copy meets the changed prices and
    // settings. Cases without a setup hold an empty std::function, and calling that would throw.
    if (c.setup)
        c.setup(*this);
    view.copyTo = SlipCopyTarget{QString::fromLatin1(c.target), {}, QStringLiteral("2026-12-16"), 1, c.priceType, 1, 1, false};
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsNo});  // the special price; no move
    slip.CopySelectedLines(0);
    // The copy is found as the one sale with another code, which works only while the table holds
    // just the source and its copy.
    const QString copy = Text("SELECT code FROM sale WHERE code <> '" + code + "'");
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(Col("sale", copy, "price"), c.price);
    EXPECT_EQ(Col("sale", copy, "amount"), c.amount);
    EXPECT_EQ(Col("sale", copy, "tax"), c.tax);
    EXPECT_EQ(Col("sale", copy, "dc"), c.dc);
    EXPECT_EQ(Text("SELECT ccode FROM sale WHERE code = '" + copy + "'"), QString::fromLatin1(c.target));
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Copy, SlipCopyPrice, ::testing::ValuesIn(kCopies), CaseName<CopyCase>);

TEST_F(SlipCopy, IntoAnotherSideAndSite)
{
    REQUIRE_FIRM();
    const QString a = NewLine(QStringLiteral("P00001"), QStringLiteral("2"));
    const QString z = NewLine(QStringLiteral("P00002"), QStringLiteral("0"), QStringLiteral("너트"));
    // Makes a stored line of quantity 0 by hand. The customer's balance and the stock row are
    // changed along with it, because ExpectConsistent compares them with the lines at the end.
    Exec("UPDATE sale SET qnt = 0, amount = 0, tax = 0, total = 0 WHERE code = '" + z + "'");
    Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale - 300 WHERE code = 'C0000001'");
    Exec("UPDATE invn_real SET qnt = 0 WHERE pcode = 'P00002'");
    // The copy takes its values from the grid cells, so the zeros have to stand there as well as
    // in the table.
    grid.SetText(SlipCol::Qnt, RowOf(z), QStringLiteral("0"));
    grid.SetText(SlipCol::Amount, RowOf(z), QStringLiteral("0"));
    grid.SetText(SlipCol::Tax, RowOf(z), QStringLiteral("0"));
    slip.AddInputRow();
    grid.SetText(SlipCol::Check, RowOf(a), QStringLiteral("1"));
    grid.SetText(SlipCol::Check, RowOf(z), QStringLiteral("1"));
    // Received as purchases at site 2: no question about moving there.
    view.copyTo = SlipCopyTarget{QStringLiteral("C0000002"), {}, QStringLiteral("2026-12-16"), 0, 0, 2, 2, false};
    slip.CopySelectedLines(1);
    EXPECT_EQ(Count("buy"), 2);
    // The line of quantity 0 is copied too, and both rows carry the target's site and stock place
    // instead of those of the source.
    EXPECT_EQ(Count("buy", "ocode = 2 AND scode = 2"), 2);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 2, 2), 2);
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 2, 2), 0);
    EXPECT_EQ(BuyBaln(QStringLiteral("C0000002")), Num("SELECT SUM(total) FROM buy"));
    EXPECT_FALSE(HasBox(QStringLiteral("복사된 자료로 이동하시겠습니까?")));
    EXPECT_EQ(view.shown, 0);

    // Into the purchase side of the own site: asked once about the switch.
    view.copyTo = SlipCopyTarget{QStringLiteral("C0000003"), {}, QStringLiteral("2026-12-16"), 0, 0, 1, 1, false};
    // The first copy to the other side uses two answers. It also stores the setting checked below,
    // which keeps the switch notice away next time, so the second copy is given only one.
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsYes});
    slip.CopySelectedLines(0);
    EXPECT_TRUE(HasBox(QStringLiteral("거래구분이 달라 해당 전표로 전환됩니다.")));
    EXPECT_EQ(setting("전표복사후멘트1생략"), QStringLiteral("1"));
    EXPECT_EQ(view.shown, 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    slip.CopySelectedLines(0);
    EXPECT_FALSE(HasBox(QStringLiteral("거래구분이 달라")));
    // Leaving out the notice does not leave out the move: the purchase voucher is shown a second
    // time.
    EXPECT_EQ(view.shown, 2);
    // A closed target month copies nothing.
    Exec("UPDATE options SET optvalue = '202612' WHERE optname = '마감년월'");
    // Earlier copies already fill the table, so the refused one is measured against this count.
    // The month closed above, 202612, is the one the target date 2026-12-16 falls in.
    const int before = Count("buy");
    slip.CopySelectedLines(0);
    EXPECT_EQ(Count("buy"), before);
    EXPECT_TRUE(HasBox(QStringLiteral("마감된 월이기 때문에")));
    ExpectConsistent();
}

// ---------------------------------------------------------------- line aids

TEST(SlipWeight, FromTheSize)
{
    // Thickness, width and length may be parted by x, X or *, with blanks around them. A missing
    // dimension, an empty size or a quantity of 0 weighs 0, and ten pieces weigh ten times the
    // rounded single piece, 28.1 to 281.
    struct Case { const char* norm; double qnt; double weight; } cases[] = {
        {"1.2x1219x2438", 1, 28.1}, {"1.2x1219x2438", 10, 281}, {"3*1000*2000", 1, 47.2}, {"2x1000", 1, 0},
        {"", 1, 0}, {"3x1000x2000", 0, 0}, {"0.5x100x100", 1, 0.04}, {" 3 X 1000 x 2000 ", 1, 47.2},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SlipLines::WeightOf(QString::fromLatin1(c.norm), c.qnt), c.weight) << c.norm << " x" << c.qnt;
}

TEST_F(SlipAids, PaidTodayOfTheWindowsSide)
{
    REQUIRE_FIRM();
    NewLine(QStringLiteral("P00001"), QStringLiteral("3"));  // 3300 today
    // The sale comes to 3 x 1000 plus 300 tax, so 3000 received is not enough and 3300 is. KIM
    // gets the result without a question; ADMIN is asked, and a Yes turns the paid day back into
    // an unpaid one.
    struct Case { const char* money; double amount; const char* login; int answer; bool paid; } cases[] = {
        {"receive", 0, "KIM", 0, false},
        {"receive", 3000, "KIM", 0, false},
        {"receive", 3300, "KIM", 0, true},
        {"receive", 3300, "ADMIN", modMsgBox::AnsYes, false},
        {"receive", 3300, "ADMIN", modMsgBox::AnsNo, true},
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM receive");
        // Amount 0 inserts no row at all, so the first case covers a day without any receipt.
        if (c.amount != 0)
            Exec(QStringLiteral("INSERT INTO receive (ccode, dealdate, amount) VALUES ('C0000001', '2026-12-16', %1)").arg(c.amount));
        modMain::CurLoginID = QString::fromLatin1(c.login);
        if (c.answer)
            TestEnv::QueueAnswers({c.answer});
        EXPECT_EQ(slip.IsPaidToday(QStringLiteral("C0000001"), QStringLiteral("2026-12-16")), c.paid) << c.amount << c.login;
    }
    // Purchases compare payments with purchases.
    modMain::CurLoginID = QStringLiteral("KIM");
    slip.SetBusiMode(0);
    // The last loop pass left a receipt that covers the sale, so a true here would mean the sales
    // side was still being read. With neither purchases nor payments, nothing counts as paid.
    EXPECT_FALSE(slip.IsPaidToday(QStringLiteral("C0000001"), QStringLiteral("2026-12-16")));
    NewLine(QStringLiteral("P00001"), QStringLiteral("1"));
    Exec("INSERT INTO payment (ccode, dealdate, amount) VALUES ('C0000001', '2026-12-16', 880)");
    EXPECT_TRUE(slip.IsPaidToday(QStringLiteral("C0000001"), QStringLiteral("2026-12-16")));
}

TEST_F(SlipAids, StockProfitAndLastQuantity)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_d SET avecost = 600 WHERE pcode = 'P00001' AND ocode = 1");
    slip.Settings.showProfit = 1;
    const QString a = NewLine(QStringLiteral("P00001"), QStringLiteral("4"));
    const QString b = NewLine(QStringLiteral("P00001"), QStringLiteral("2"));
    // The newest sale counts, 2 and not the 4 before it. An unknown product or a customer who
    // never bought it gives 0.
    EXPECT_EQ(slip.GetLastSaleQnt(QStringLiteral("C0000001"), QStringLiteral("P00001")), 2);
    EXPECT_EQ(slip.GetLastSaleQnt(QStringLiteral("C0000001"), QStringLiteral("000000")), 0);
    EXPECT_EQ(slip.GetLastSaleQnt(QStringLiteral("C0000003"), QStringLiteral("P00001")), 0);

    slip.DispStockInfo(RowOf(a));
    EXPECT_EQ(view.stock, QStringLiteral("-6"));
    // Only the grid cell changes, which shows that the stock is looked up by the code standing in
    // the row. The sales of 4 and 2 had brought P00001 to -6.
    grid.SetText(SlipCol::PCode, RowOf(b), QStringLiteral("000000"));
    slip.DispStockInfo(RowOf(b));
    EXPECT_EQ(view.stock, QStringLiteral("0"));

    // Cost 2400 of a total of 4400: unit cost 600, margin 45.45 %; the day:
    // cost 3600 of 6600.
    slip.DispLineProfit(RowOf(a), true);
    EXPECT_EQ(view.labels, (QStringList{QStringLiteral("600"), QStringLiteral("45.45"), QStringLiteral("45.45")}));
    slip.Settings.showProfit = 0;
    // The labels are blanked first, because the figures of the earlier call would otherwise still
    // stand there and hide whether this call wrote anything.
    view.labels = QStringList{QString(), QString(), QString()};
    slip.DispLineProfit(RowOf(a), true);
    EXPECT_EQ(view.labels, (QStringList{QString(), QString(), QString()}));
}

TEST_F(SlipAids, RowsLocksFramesAndDates)
{
    REQUIRE_FIRM();
    // An empty grid's day never passes the month's end.
    ASSERT_TRUE(modMySQL_Func::Execute(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('2026-12-31 10:00:00')")).Ok());
    slip.Month = QStringLiteral("2026-11");
    // The server's day is the 31st, which November lacks, so the date is cut back to the 30th;
    // December below keeps the 31st.
    EXPECT_EQ(slip.GetRowDate(-2), QStringLiteral("2026-11-30"));
    slip.Month = QStringLiteral("2026-12");
    EXPECT_EQ(slip.GetRowDate(-2), QStringLiteral("2026-12-31"));

    slip.AddInputRow();
    EXPECT_EQ(grid.Text(SlipCol::InputMark, 1), QStringLiteral("Y"));
    // The input row takes the voucher's day 16, not the 31st that the server's clock was set to
    // above.
    EXPECT_EQ(grid.Text(SlipCol::Day, 1), QStringLiteral("16"));
    EXPECT_EQ(grid.Text(SlipCol::Charge, 1), QStringLiteral("01"));
    EXPECT_TRUE(grid.Locked(SlipCol::Check, 1));
    grid.SetText(SlipCol::Day, 1, QStringLiteral("5"));
    // The day may be typed with one digit; the date built from the month and the cell pads it to
    // two.
    EXPECT_EQ(slip.GetRowDate(1), QStringLiteral("2026-12-05"));
    grid.SetText(SlipCol::GaType, 1, QStringLiteral("가대"));
    EXPECT_EQ(slip.GetRowGaType(1), 0);  // provisional sales are off
    modMain::UseGaSale = true;
    EXPECT_EQ(slip.GetRowGaType(1), 2);

    // A second input row turns the first into an ordinary row, and its tick box, locked until now,
    // opens.
    slip.AddInputRow();
    EXPECT_FALSE(grid.Locked(SlipCol::Check, 1));
    // Hidden before the row is locked, as Width is among the columns expected to stay open below.
    grid.SetColHidden(SlipCol::Width, true);
    slip.LockSaleRow(1);
    for (int c : {SlipCol::PCode, SlipCol::Qnt, SlipCol::Price, SlipCol::PrnBigo, SlipCol::SetCode})
        EXPECT_TRUE(grid.Locked(c, 1)) << c;
    for (int c : {SlipCol::Check, SlipCol::ShelfLife, SlipCol::Deliver, SlipCol::Market, SlipCol::PackageNo,
                  SlipCol::ReceiptType, SlipCol::Proof, SlipCol::Message, SlipCol::Bigo, SlipCol::Width})
        EXPECT_FALSE(grid.Locked(c, 1)) << c;

    // Both sides of each limit: perimeters from 116 to 699 keep colour 0, while 115 and 700 just
    // outside are coloured.
    struct Frame { const char* perimeter; unsigned color; } frames[] = {{"115", 0xFF0000u}, {"116", 0u}, {"699", 0u}, {"700", 0xFF0000u}};
    for (const auto& f : frames) {
        grid.SetText(SlipCol::Perimeter, 1, QString::fromLatin1(f.perimeter));
        slip.CheckFrameSize(1);
        EXPECT_EQ(grid.ForeColor(SlipCol::Perimeter, 1), f.color) << f.perimeter;
    }
}

TEST_F(SlipAids, TheWindowsGridWorksTheSame)
{
    REQUIRE_FIRM();
    fpSpread sp;
    sp.SetMaxCols(SlipCol::Count);
    sp.SetMaxRows(0);
    // The adapter lets the same SlipLines code work on a real spread instead of the fixture's
    // grid, so this test covers what the other tests cannot see of the spread itself.
    SpreadSlipGrid g(sp);
    SlipLines w(g, &view);
    w.SetBusiMode(1);
    w.Month = QStringLiteral("2026-12");
    w.Day = QStringLiteral("16");
    ASSERT_TRUE(w.LoadCustomer(QStringLiteral("C0000002")));
    w.AddInputRow();
    ASSERT_EQ(sp.MaxRows(), 1);
    // The total is worked out by the spread here, so 2000 appears below only if the save puts its
    // amounts into columns 32 to 34.
    sp.SetFormula(SlipCol::Total, 1, QStringLiteral("RC32+RC33-RC34"));
    sp.SetText(SlipCol::PCode, 1, QStringLiteral("P00001"));
    sp.SetText(SlipCol::PName, 1, QStringLiteral("볼트"));
    sp.SetText(SlipCol::Qnt, 1, QStringLiteral("2"));
    QString code;
    ASSERT_TRUE(w.RecSave(code, SlipCol::Qnt, 1, {}, QStringLiteral("2"), 1));
    EXPECT_EQ(sp.GetText(COL_SALENO, 1), code);
    EXPECT_EQ(VbVal(sp.GetText(SlipCol::Total, 1)), 2000);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), 2000);
    // With an input row underneath, deleting row 1 must remove just the stored line: two rows
    // become one, and the balance of 2000 goes back to 0.
    w.AddInputRow();
    ASSERT_TRUE(w.RecDelete(1));
    EXPECT_EQ(sp.MaxRows(), 1);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), 0);
}

TEST_F(SlipCopy, AllLinesOfACopyInOneTransactionWithOneStockAlert)
{
    REQUIRE_FIRM();
    const QString a = NewLine(QStringLiteral("P00001"), QStringLiteral("2"));
    const QString b = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    slip.AddInputRow();
    grid.SetText(SlipCol::Check, RowOf(a), QStringLiteral("1"));
    grid.SetText(SlipCol::Check, RowOf(b), QStringLiteral("1"));
    modMain::SafeStockAlarm = 2;  // tell when the stock has run out
    // Drops the boxes shown while the lines were typed, so the alerts counted below come from the
    // copy alone.
    TestEnv::Clear();
    view.copyTo = SlipCopyTarget{QStringLiteral("C0000003"), {}, QStringLiteral("2026-12-16"), 1, 0, 1, 1, false};
    // The first answer closes the stock alert, the second declines the move to the copied voucher.
    TestEnv::QueueAnswers({modMsgBox::AnsOk, modMsgBox::AnsNo});
    slip.CopySelectedLines(0);
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 2);
    int alerts = 0;
    for (const auto& box : TestEnv::Boxes())
        alerts += box.prompt.contains(QStringLiteral("의 재고가 없습니다!"));
    EXPECT_EQ(alerts, 1);  // once for the stock row, after the commit

    // A line that cannot be stored keeps the whole copy out.
    Exec("ALTER TABLE sale ADD CONSTRAINT chk_copy CHECK (pnorm <> 'X')");
    // Only the second ticked line breaks the constraint. The first could be stored by itself, so a
    // count still at 2 shows that it was rolled back along with the other.
    grid.SetText(SlipCol::PNorm, RowOf(b), QStringLiteral("X"));
    modMain::SafeStockAlarm = 0;
    TestEnv::Clear();
    slip.CopySelectedLines(0);
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 2);
    // Told once, by the report of the refused statement: the save's own
    // "not saved" box says nothing more.
    EXPECT_FALSE(HasBox(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
    EXPECT_TRUE(HasBox(QStringLiteral("Error ")));
    ExpectConsistent();
}

namespace {
class SlipCopyRate : public SlipTest, public ::testing::WithParamInterface<const char*> {};
}

// A line copied (전표 복사) keeps the settlement rate it was stored with,
// 0 as well as 80; the line typed without one is settled in full.
TEST_P(SlipCopyRate, TheCopyKeepsTheRate)
{
    REQUIRE_FIRM();
    const QString rate = QString::fromLatin1(GetParam());
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("2"));
    // A line typed without a rate is stored with 100, which differs from both rates tested and so
    // cannot pass for a copied one.
    EXPECT_EQ(Text("SELECT countrate FROM sale WHERE code = '" + code + "'"), QStringLiteral("100"));
    // The rate the clerk gave the line, as the window shows it once stored.
    Exec("UPDATE sale SET countrate = " + rate + " WHERE code = '" + code + "'");
    // The cell is set as well as the row, since the copy reads the grid; otherwise it would carry
    // the old rate.
    grid.SetText(SlipCol::CountRate, RowOf(code), rate);
    slip.AddInputRow();
    grid.SetText(SlipCol::Check, RowOf(code), QStringLiteral("1"));
    view.copyTo = SlipCopyTarget{QStringLiteral("C0000001"), QStringLiteral("(주)한빛상사"), QStringLiteral("2026-12-16"), 1, 0, 1, 1, false};
    TestEnv::QueueAnswers({modMsgBox::AnsNo});  // stays on this voucher
    slip.CopySelectedLines(0);
    const QString copy = Text("SELECT code FROM sale WHERE code <> '" + code + "'");
    ASSERT_FALSE(copy.isEmpty());
    // For "0" this tells a rate that was kept from one taken as missing, which would come out as
    // the default 100.
    EXPECT_EQ(Text("SELECT countrate FROM sale WHERE code = '" + copy + "'"), rate);
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Rates, SlipCopyRate, ::testing::Values("0", "80"));
