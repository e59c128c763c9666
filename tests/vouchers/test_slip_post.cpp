// Posting of saved lines (each kind of line, sets, returns, purchases) and
// edits of stored lines: what the balance, the stock, the set making, the
// average cost and the last trade date hold afterwards.
#include "core/db/JobGuard.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "SlipFixture.h"
#include "core/util/Clock.h"
#include "vouchers/SlipStore.h"
#include "support/SmallDisk.h"
#include <QApplication>
#include <QTcpServer>
#include <QThread>
#include <functional>

namespace {
using SlipPost = SlipTest;

struct KindCase {
    const char* what;
    int mode;      // 0 purchase, 1 sale
    const char* pcode;
    const char* qnt;
    int gatype;
    double balance;  // change of the customer's balance of the side
    double stock;    // change of the stock of the product, site 1, warehouse 1
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.what; }
class SlipPostKind : public SlipTest, public ::testing::WithParamInterface<KindCase> {};
const KindCase kKinds[] = {
    {"sale", 1, "P00001", "5", 0, 5500, -5},
    {"return of a sale", 1, "P00001", "-2", 0, -2200, 2},
    {"provisional sale", 1, "P00001", "4", 1, 4400, 0},
    {"delivery of a provisional sale", 1, "P00001", "4", 2, 0, -4},
    {"free line", 1, "000000", "1", 0, 0, 0},
    {"purchase", 0, "P00001", "5", 0, 4400, 5},
    {"purchase return", 0, "P00001", "-1", 0, -880, -1},
};
}

TEST_P(SlipPostKind, NewLine)
{
    REQUIRE_FIRM();
    const KindCase& c = GetParam();
    SCOPED_TRACE(c.what);
    modMain::UseGaSale = true;
    slip.SetBusiMode(c.mode);
    if (QString::fromLatin1(c.pcode) == QLatin1String("000000"))
        Exec("UPDATE product_d SET saleprice = 0 WHERE pcode = 'P00001'");
    slip.AddInputRow();
    const int r = grid.MaxRows();
    static const char* kinds[] = {"일반", "가출", "가대"};
    grid.SetText(SlipCol::GaType, r, QString::fromUtf8(kinds[c.gatype]));
    grid.SetText(SlipCol::PCode, r, QString::fromLatin1(c.pcode));
    grid.SetText(SlipCol::PName, r, QStringLiteral("볼트"));
    grid.SetText(SlipCol::Qnt, r, QString::fromLatin1(c.qnt));
    if (QString::fromLatin1(c.pcode) == QLatin1String("000000"))
        grid.SetText(SlipCol::Price, r, QStringLiteral("0"));
    QString code;
    ASSERT_TRUE(slip.RecSave(code, SlipCol::Qnt, r, {}, QString::fromLatin1(c.qnt), 1));
    const double baln = c.mode == 1 ? SaleBaln(QStringLiteral("C0000001")) - 1000 : BuyBaln(QStringLiteral("C0000001")) - 300;
    EXPECT_EQ(baln, c.balance);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), c.stock);
    EXPECT_EQ(Text("SELECT lasttrade FROM customer WHERE code = 'C0000001'"), QStringLiteral("2026-12-16"));
    EXPECT_EQ(Text("SELECT gatype FROM " + slip.Table() + " WHERE code = '" + code + "'").toInt(), c.gatype);
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(EachKind, SlipPostKind, ::testing::ValuesIn(kKinds), CaseName<KindCase>);

TEST_F(SlipPost, PurchaseRecomputesTheAverageCost)
{
    REQUIRE_FIRM();
    slip.SetBusiMode(0);
    ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000003")));
    // 10 at 800, then 10 at 1000 typed as the price: the stock of 20 costs 900.
    const QString a = NewLine(QStringLiteral("P00001"), QStringLiteral("10"));
    EXPECT_EQ(Num("SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), 800);
    const QString b = NewLine(QStringLiteral("P00001"), QStringLiteral("10"));
    ASSERT_TRUE(Edit(b, SlipCol::Price, QStringLiteral("1000")));
    EXPECT_EQ(Col("buy", b, "total"), 10000);
    EXPECT_EQ(Num("SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), 900);
    // Deleting the dearer line brings it back.
    ASSERT_TRUE(slip.RecDeleteDB(b));
    EXPECT_EQ(Num("SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), 800);
    ExpectConsistent();
}

TEST_F(SlipPost, SetsAreMadeFromTheirComponents)
{
    REQUIRE_FIRM();
    modMain::UseSetProd = true;
    modMain::SetProdMode = 1;
    ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000003")));
    const QString code = NewLine(QStringLiteral("P00003"), QStringLiteral("2"), QStringLiteral("공구세트"));
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(Stock(QStringLiteral("P00003"), 1, 1), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), -4);
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 1, 1), -8);
    EXPECT_EQ(Text("SELECT CONCAT(dealdate, ':', qnt, ':', maketype) FROM makelist_m"), QStringLiteral("2026-12-16:2:3"));
    // More of it, on another day, and back.
    ASSERT_TRUE(Edit(code, SlipCol::Qnt, QStringLiteral("3")));
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), -6);
    ASSERT_TRUE(Edit(code, SlipCol::Day, QStringLiteral("20")));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(dealdate, ':', qnt)) FROM makelist_m"), QStringLiteral("2026-12-20:3"));
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), -6);
    ExpectConsistent();
    ASSERT_TRUE(slip.RecDeleteDB(grid.Text(COL_SALENO, 1)));
    EXPECT_EQ(Count("makelist_m"), 0);
    EXPECT_EQ(Count("makelist_d"), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 1, 1), 0);
    ExpectConsistent();
}

namespace {
struct EditCase {
    const char* what;
    int col;
    const char* text;
    std::function<void(SlipTest&, int)> before;  // the cell edit's own work
    double balance, stock1, stock2;              // sales balance change, stock of P00001 / P00002 (warehouse 1)
    std::function<void(SlipTest&, const QString&)> check;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }
class SlipEdit : public SlipTest, public ::testing::WithParamInterface<EditCase> {};
const EditCase kEdits[] = {
    {"quantity 3 to 5", SlipCol::Qnt, "5", {}, 5500, -5, 0,
     [](SlipTest& t, const QString& c) {
         EXPECT_EQ(t.Text("SELECT CONCAT(qnt, '/', amount, '/', tax) FROM sale WHERE code = '" + c + "'"),
                   QStringLiteral("5/5000/500"));
     }},
    {"price assigned", SlipCol::Price, "1200", {}, 3960, -3, 0,
     [](SlipTest& t, const QString& c) { EXPECT_EQ(t.Num("SELECT price FROM sale WHERE code = '" + c + "'"), 1200); }},
    {"product changed", SlipCol::PName, "너트",
     [](SlipTest& t, int r) { t.grid.SetText(SlipCol::PCode, r, QStringLiteral("P00002")); }, 900, 0, -3,
     [](SlipTest& t, const QString& c) {
         EXPECT_EQ(t.Text("SELECT CONCAT(pcode, pname, price, tax) FROM sale WHERE code = '" + c + "'"),
                   QStringLiteral("P00002너트3000"));
     }},
    {"remark only", SlipCol::Bigo, "메모", {}, 3300, -3, 0,
     [](SlipTest& t, const QString& c) { EXPECT_EQ(t.Text("SELECT bigo FROM sale WHERE code = '" + c + "'"), QStringLiteral("메모")); }},
    {"kind to provisional sale", SlipCol::GaType, "가출", {}, 3300, 0, 0, {}},
    {"kind to delivery", SlipCol::GaType, "가대", {}, 0, -3, 0, {}},
    {"supply typed", SlipCol::Amount, "4000", {}, 4300, -3, 0,
     [](SlipTest& t, const QString& c) {
         EXPECT_EQ(t.Text("SELECT CONCAT(amount, '/', tax, '/', total) FROM sale WHERE code = '" + c + "'"),
                   QStringLiteral("4000/300/4300"));
     }},
    {"discount typed", SlipCol::Dc, "300", {}, 3000, -3, 0, {}},
    {"discount of the whole line", SlipCol::Dc, "3300", {}, 0, -3, 0, {}},
};
}

TEST_P(SlipEdit, OfAStoredLine)
{
    REQUIRE_FIRM();
    const EditCase& e = GetParam();
    SCOPED_TRACE(e.what);
    modMain::UseGaSale = true;
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    ASSERT_EQ(SaleBaln(QStringLiteral("C0000001")), 1000 + 3300);
    if (e.before)
        e.before(*this, RowOf(code));
    ASSERT_TRUE(Edit(code, e.col, QString::fromUtf8(e.text)));
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")) - 1000, e.balance);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), e.stock1);
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 1, 1), e.stock2);
    if (e.check)
        e.check(*this, code);
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(EachColumn, SlipEdit, ::testing::ValuesIn(kEdits), CaseName<EditCase>);

// A discount over the line's own amount (supply and tax) on a sale of
// positive quantity is refused in Korean, the cell and the stored line as
// they were; a return's discount is not measured so.
TEST_F(SlipPost, ADiscountOverTheLinesOwnAmountIsRefused)
{
    REQUIRE_FIRM();
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    const QString shown = grid.Text(SlipCol::Dc, RowOf(code));
    TestEnv::Clear();
    EXPECT_FALSE(Edit(code, SlipCol::Dc, QStringLiteral("3301")));
    EXPECT_TRUE(HasBox(QStringLiteral("할인금액이 금액보다 클 수 없습니다.")));
    EXPECT_EQ(grid.Text(SlipCol::Dc, RowOf(code)), shown);
    EXPECT_EQ(Text("SELECT CONCAT(dc, '/', total) FROM sale WHERE code = '" + code + "'"), QStringLiteral("0/3300"));
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 1000 + 3300);
    const QString back = NewLine(QStringLiteral("P00001"), QStringLiteral("-1"));
    ASSERT_FALSE(back.isEmpty());
    // A return's discount is stored with the return's sign: a sale's is refused.
    TestEnv::Clear();
    EXPECT_FALSE(Edit(back, SlipCol::Dc, QStringLiteral("100")));
    EXPECT_TRUE(HasBox(QStringLiteral("반품의 할인금액은 0보다 클 수 없습니다.")));
    EXPECT_EQ(Num("SELECT dc FROM sale WHERE code = '" + back + "'"), 0);
    EXPECT_TRUE(Edit(back, SlipCol::Dc, QStringLiteral("-100")));
    EXPECT_EQ(Text("SELECT CONCAT(dc, '/', total) FROM sale WHERE code = '" + back + "'"), QStringLiteral("-100/-1000"));
    ExpectConsistent();
}

// The voucher store takes no new line whose discount breaks the rule,
// whatever road sends it, alone or inside the road's own transaction: the
// lines of the save are stored together or not at all, the refusal is said
// once with the product, and the caller is told it was said.
TEST_F(SlipPost, TheStoreRefusesANewLineWhoseDiscountBreaksTheRule)
{
    REQUIRE_FIRM();
    const QString day = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    const struct {
        const char* what;
        double qnt, amount, tax, dc;
        const char* why;  // nullptr: stored
    } cases[] = {
        {"a sale within", 3, 3000, 300, 300, nullptr},
        {"a sale in full", 3, 3000, 300, 3300, nullptr},
        {"a sale over", 3, 3000, 300, 3301, "할인금액이 금액보다 클 수 없습니다."},
        {"a sale of the wrong sign", 3, 3000, 300, -300, "할인금액은 0보다 작을 수 없습니다."},
        {"a return within", -3, -3000, -300, -300, nullptr},
        {"a return over", -3, -3000, -300, -3301, "할인금액이 금액보다 클 수 없습니다."},
        {"a return of the wrong sign", -3, -3000, -300, 300, "반품의 할인금액은 0보다 클 수 없습니다."},
        {"nothing to discount", 0, 0, 0, 100, "할인금액이 금액보다 클 수 없습니다."},
    };
    for (bool inCallers : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inCallers ? ", in the caller's transaction" : ""));
            Exec("DELETE FROM sale");
            Exec("UPDATE invn_real SET qnt = 0");
            Rebase();
            const double start = SaleBaln(QStringLiteral("C0000001"));
            SlipBatch batch(1);
            const QString prefix = SlipBatch::CodePrefix(day, QStringLiteral("01"));
            batch.Add(SqlRecord{{"ocode", 1}, {"ccode", "C0000001"}, {"scode", 1}, {"pcode", "P00002"}, {"pname", "너트"},
                                {"qnt", 1}, {"price", 300}, {"amount", 300}, {"tax", 0}, {"dc", 0}, {"total", 300},
                                {"dealdate", day}, {"tcode", 1}},
                      prefix);
            batch.Add(SqlRecord{{"ocode", 1}, {"ccode", "C0000001"}, {"scode", 1}, {"pcode", "P00001"}, {"pname", "볼트"},
                                {"qnt", c.qnt}, {"price", 1000}, {"amount", c.amount}, {"tax", c.tax}, {"dc", c.dc},
                                {"total", c.amount + c.tax - c.dc}, {"dealdate", day}, {"tcode", 1}},
                      prefix);
            TestEnv::Clear();
            SqlResult r;
            if (inCallers)
                r = SqlTransaction::Run([&](SqlTransaction& tx) { return batch.StoreIn(tx); });
            else
                r = batch.Store();
            QApplication::processEvents();
            if (!c.why) {
                EXPECT_TRUE(r.Ok()) << r.ErrorText().toStdString();
                EXPECT_EQ(Count("sale"), 2);
                EXPECT_TRUE(TestEnv::Boxes().isEmpty());
            } else {
                EXPECT_FALSE(r.Ok());
                EXPECT_TRUE(JobGuard::Told(r)) << "the caller adds no box of its own";
                EXPECT_EQ(Count("sale"), 0);
                ASSERT_EQ(TestEnv::Boxes().size(), 1);
                EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QString::fromUtf8(c.why)));
                EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("상품명: 볼트")));
            }
            EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), start + Num("SELECT COALESCE(SUM(total), 0) FROM sale"));
            ExpectConsistent();
        }
    }
}

TEST_F(SlipPost, DateChangeMakesANewCodeAndMovesNothing)
{
    REQUIRE_FIRM();
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    modMain::CurUserCode = QStringLiteral("02");
    const int r = RowOf(code);
    QString c = code;
    const QString old = grid.Text(SlipCol::Day, r);
    grid.SetText(SlipCol::Day, r, QStringLiteral("20"));
    ASSERT_TRUE(slip.RecSave(c, SlipCol::Day, r, old, QStringLiteral("20"), 2));
    EXPECT_EQ(c, QStringLiteral("261220020001"));
    EXPECT_EQ(grid.Text(COL_SALENO, r), c);
    EXPECT_EQ(Count("sale", "code = '" + code + "'"), 0);
    EXPECT_EQ(Text("SELECT dealdate FROM sale WHERE code = '" + c + "'"), QStringLiteral("2026-12-20"));
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 4300);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), -3);
    EXPECT_EQ(Text("SELECT lasttrade FROM customer WHERE code = 'C0000001'"), QStringLiteral("2026-12-20"));
    ExpectConsistent();
}

namespace {
// An edit typed on the stale row.
struct StaleCase {
    const char* what;
    int col;
    const char* typed;
};
}

// Workstation A changes a line's quantity 3 -> 5 on a connection of its
// own; B still shows 3. Whatever B then edits on its stale row is refused
// with the stored line shown in its place: no amount is ever computed from
// a quantity or price the table no longer holds. Edited again from the
// shown line, the change is stored with amounts that fit it.
TEST_F(SlipPost, AnEditFromAStaleRowIsRefusedAndShowsTheStoredLine)
{
    REQUIRE_FIRM();
    const StaleCase cases[] = {
        {"price", SlipCol::Price, "2000"},
        {"quantity", SlipCol::Qnt, "4"},
        {"discount", SlipCol::Dc, "100"},
        {"tax", SlipCol::Tax, "0"},
        {"note", SlipCol::Bigo, "memo"},
    };
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
        const int row = RowOf(code);
        {
            // Workstation A: its own grid and its own server session.
            auto own = std::make_unique<cMySQL>();
            ASSERT_TRUE(own->real_connect(TestDb::Host(), TestDb::User(), TestDb::Password(), db.Name(), 0,
                                          TestDb::Socket(), 0, false));
            std::swap(modMySQL_Func::g_oMySQL[0], own);
            QString other = code;
            SlipGridRows g2;
            SlipLines ws2(g2);
            ws2.SetBusiMode(1);
            ws2.Month = slip.Month;
            ws2.Day = slip.Day;
            ws2.LoadCustomer(QStringLiteral("C0000001"));
            g2.AppendRow();
            for (int col = 1; col <= SlipCol::Count; ++col)
                g2.SetText(col, 1, grid.Text(col, row));
            g2.SetText(SlipCol::Qnt, 1, QStringLiteral("5"));
            const bool saved = ws2.RecSave(other, SlipCol::Qnt, 1, QStringLiteral("3"), QStringLiteral("5"), 2);
            std::swap(modMySQL_Func::g_oMySQL[0], own);
            ASSERT_TRUE(saved);
        }
        const QString storedBefore = Text("SELECT CONCAT(qnt, '|', price, '|', amount, '|', tax, '|', dc, '|', total, '|', bigo) "
                                          "FROM sale WHERE code = '" + code + "'");
        EXPECT_EQ(storedBefore, QStringLiteral("5|1000|5000|500|0|5500|"));
        TestEnv::Clear();
        EXPECT_FALSE(Edit(code, c.col, QString::fromLatin1(c.typed)));
        EXPECT_TRUE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
        EXPECT_EQ(Text("SELECT CONCAT(qnt, '|', price, '|', amount, '|', tax, '|', dc, '|', total, '|', bigo) "
                       "FROM sale WHERE code = '" + code + "'"),
                  storedBefore);
        // The row shows the stored line.
        EXPECT_EQ(grid.Num(SlipCol::Qnt, row), 5);
        EXPECT_EQ(grid.Num(SlipCol::Price, row), 1000);
        EXPECT_EQ(grid.Num(SlipCol::Amount, row), 5000);
        EXPECT_EQ(grid.Num(SlipCol::Total, row), 5500);
        ExpectConsistent();
    }
    // The bill of the example: A's change made by hand on another
    // connection, B's price edit refused, then made again on the shown line.
    const double stock0 = Stock(QStringLiteral("P00001"), 1, 1), baln0 = SaleBaln(QStringLiteral("C0000001"));
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    Exec("UPDATE sale SET qnt = 5, amount = 5000, tax = 500, total = 5500 WHERE code = '" + code + "'");
    Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale + 2200 WHERE code = 'C0000001'");
    Exec("UPDATE invn_real SET qnt = qnt - 2 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    EXPECT_FALSE(Edit(code, SlipCol::Price, QStringLiteral("2000")));
    ASSERT_TRUE(Edit(code, SlipCol::Price, QStringLiteral("2000")));
    EXPECT_EQ(Text("SELECT CONCAT(qnt, '|', price, '|', amount, '|', tax, '|', total) FROM sale WHERE code = '" + code + "'"),
              QStringLiteral("5|2000|10000|1000|11000"));
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), stock0 - 5);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), baln0 + 11000);
    ExpectConsistent();
}

TEST_F(SlipPost, EditsThatCannotBeStored)
{
    REQUIRE_FIRM();
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    // A column without an assignment.
    TestEnv::Clear();
    EXPECT_FALSE(Edit(code, SlipCol::Unit, QStringLiteral("BOX")));
    EXPECT_TRUE(HasBox(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
    // A line another workstation deleted.
    Exec("DELETE FROM sale WHERE code = '" + code + "'");
    TestEnv::Clear();
    EXPECT_FALSE(Edit(code, SlipCol::Qnt, QStringLiteral("4")));
    EXPECT_TRUE(HasBox(QStringLiteral("수정된 내용이 없거나")));
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), -3);
    // A line of a month closed meanwhile.
    const QString other = NewLine(QStringLiteral("P00001"), QStringLiteral("1"));
    Exec("UPDATE options SET optvalue = '202612' WHERE optname = '마감년월'");
    TestEnv::Clear();
    EXPECT_FALSE(Edit(other, SlipCol::Qnt, QStringLiteral("9")));
    EXPECT_TRUE(HasBox(QStringLiteral("마감된 월이기 때문에")));
    EXPECT_EQ(Col("sale", other, "qnt"), 1);
    // A failing statement rolls the change back with its posting.
    Exec("UPDATE options SET optvalue = '000000' WHERE optname = '마감년월'");
    Exec("ALTER TABLE invn_real ADD CONSTRAINT chk_slip CHECK (qnt > -50)");
    TestEnv::Clear();
    EXPECT_FALSE(Edit(other, SlipCol::Qnt, QStringLiteral("100")));
    EXPECT_EQ(Col("sale", other, "qnt"), 1);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), -4);
    EXPECT_EQ(Text("SELECT @@in_transaction"), QStringLiteral("0"));
}

TEST_F(SlipPost, WarehouseChangeMovesTheStoredQuantity)
{
    REQUIRE_FIRM();
    modMain::UseGaSale = true;
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("5"));
    ASSERT_TRUE(slip.ChangeLineSHouse(code, RowOf(code), QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_TRUE(HasBox(QStringLiteral("창고를 변경하였습니다.")));
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 2), -5);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 6500);
    // Guards of a cell edit: a closed month is refused.
    Exec("UPDATE options SET optvalue = '202612' WHERE optname = '마감년월'");
    TestEnv::Clear();
    EXPECT_FALSE(slip.ChangeLineSHouse(code, RowOf(code), QStringLiteral("2"), QStringLiteral("1")));
    EXPECT_TRUE(HasBox(QStringLiteral("마감된 월이기 때문에")));
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 2), -5);
    ExpectConsistent();

    // A purchase line moves the other way; a provisional sale not at all.
    Exec("UPDATE options SET optvalue = '000000' WHERE optname = '마감년월'");
    slip.SetBusiMode(0);
    const QString b = NewLine(QStringLiteral("P00001"), QStringLiteral("5"));
    ASSERT_TRUE(slip.ChangeLineSHouse(b, RowOf(b), QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 2), 0);
    slip.SetBusiMode(1);
    ExpectConsistent();
}

// The server goes away under an open voucher: a new line and an edit each
// end in one box that says the server cannot be reached and nothing was
// saved, and nothing of either is stored.
TEST_F(SlipPost, ASaveWithTheServerGoneSaysSoOnceAndStoresNothing)
{
    REQUIRE_FIRM();
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    ASSERT_FALSE(code.isEmpty());
    const double stock0 = Stock(QStringLiteral("P00001"), 1, 1), baln0 = SaleBaln(QStringLiteral("C0000001"));
    // Its session is killed and a reopened one finds no server: a port on
    // this computer where nothing listens.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 nowhere = closed.serverPort();
    closed.close();
    cMySQL& c = *modMySQL_Func::g_oMySQL[0];
    c.host(QStringLiteral("127.0.0.1"));
    c.port(nowhere);
    Exec(QStringLiteral("KILL %1").arg(c.thread_id()));
    QThread::msleep(100);

    struct Case {
        const char* what;
        std::function<bool()> save;
    } cases[] = {
        {"new line", [&] { return !NewLine(QStringLiteral("P00001"), QStringLiteral("2")).isEmpty(); }},
        {"edit", [&] { return Edit(code, SlipCol::Qnt, QStringLiteral("7")); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestEnv::Clear();
        EXPECT_FALSE(k.save());
        const QList<TestEnv::Box> boxes = TestEnv::Boxes();
        QStringList shown;
        for (const TestEnv::Box& b : boxes)
            shown << b.prompt;
        ASSERT_EQ(boxes.size(), 1) << shown.join(QStringLiteral("\n----\n")).toStdString();
        EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("서버에 연결할 수 없어 저장하지 못했습니다")))
            << boxes[0].prompt.toStdString();
        EXPECT_FALSE(boxes[0].prompt.contains(QStringLiteral("Error")));
    }
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
    EXPECT_EQ(Col("sale", code, "qnt"), 3);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), stock0);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), baln0);
    EXPECT_EQ(Text("SELECT @@in_transaction"), QStringLiteral("0"));
}

// The server's disk is full (the lines' table on a small file system of the
// test's own, filled): a new line ends in one box that says the disk is full
// and nothing was saved, never the server's English or the statement, and
// nothing of it is stored (its stock and balance moves neither).
class SlipOnAFullDisk : protected FullDiskServer, public SlipTest {};

TEST_F(SlipOnAFullDisk, ASaveSaysSoOnceAndStoresNothing)
{
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    REQUIRE_FIRM();
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    ASSERT_FALSE(code.isEmpty());
    SmallDisk disk(2);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    // Lines of the voucher's own day up to the full disk: the next line's
    // code follows them.
    QString why;
    ASSERT_TRUE(disk.Hold(db.Raw(), "sale", "code", "ccode", &why, code.left(8).toLatin1(), 1000)) << why.toStdString();
    const int lines = Count(QStringLiteral("sale"));
    const double stock0 = Stock(QStringLiteral("P00001"), 1, 1), baln0 = SaleBaln(QStringLiteral("C0000001"));
    {
        TestEnv::Clear();
        QFile::remove(cMySQL::ConnectLogPath());
        EXPECT_TRUE(NewLine(QStringLiteral("P00001"), QStringLiteral("2")).isEmpty());
        QStringList shown;
        for (const TestEnv::Box& b : TestEnv::Boxes())
            shown << b.prompt;
        ASSERT_EQ(shown.size(), 1) << shown.join(QStringLiteral("\n----\n")).toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("데이터베이스 서버의 디스크가 가득 차서 저장하지 못했습니다.")))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("아무것도 저장되지 않았습니다."))) << shown[0].toStdString();
        for (const char* english : {"Error", "1114", "is full", "INSERT", "UPDATE", "sale"})
            EXPECT_FALSE(shown[0].contains(QLatin1String(english))) << english << " in " << shown[0].toStdString();
        QFile log(cMySQL::ConnectLogPath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Error 1114 (The table 'sale' is full)")));
    }
    EXPECT_EQ(Count(QStringLiteral("sale")), lines);
    EXPECT_EQ(Col("sale", code, "qnt"), 3);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), stock0);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), baln0);
    EXPECT_EQ(Text("SELECT @@in_transaction"), QStringLiteral("0"));
    EXPECT_TRUE(server.Alive());
}

namespace {
// A save of new lines, as the server counts what it was sent: the begin,
// the products' site rows locked (the lines' cost is their average cost as
// held), two reads (the month-end closing's look with the day's highest
// code, then the lines' recipient and boxes), the lines, the customer, the
// stock, the commit. A round trip added anywhere shows here.
struct SentCase {
    const char* what;
    int monthsBack;  // the lines' day: this many months before today
    int lines;
};
void PrintTo(const SentCase& c, std::ostream* os) { *os << c.what; }
class SlipStatements : public SlipTest, public ::testing::WithParamInterface<SentCase> {};
const SentCase kSent[] = {
    {"one line of this month", 0, 1},
    {"one line of an earlier month", 1, 1},
    {"three lines of an earlier year", 14, 3},
};

long long questions()
{
    const SqlResult r = modMySQL_Func::Query(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
    return r.Ok() && !r.Empty() ? r.Row(0).Text(1).toLongLong() : -1;
}
}

TEST_P(SlipStatements, ASaveOfNewLinesSendsEightStatementsAtMost)
{
    REQUIRE_FIRM();
    const SentCase& c = GetParam();
    const QString day = Clock::Today().addMonths(-c.monthsBack).toString(QStringLiteral("yyyy-MM-dd"));
    Exec("UPDATE product_d SET avecost = 700 WHERE pcode = 'P00001' AND ocode = 1");
    Exec("UPDATE customer SET recename = '동해 물류팀' WHERE code = 'C0000002'");
    // A save of the day before it: the one counted is like every later one.
    SlipBatch first(1);
    first.Add(SqlRecord{{"ocode", 1}, {"ccode", "C0000001"}, {"pcode", "P00001"}, {"qnt", 1}, {"total", 1100}, {"dealdate", day}},
              SlipBatch::CodePrefix(day, QStringLiteral("02")));
    ASSERT_TRUE(first.Store().Ok());
    SlipBatch batch(1);
    for (int i = 0; i < c.lines; ++i)
        batch.Add(SqlRecord{{"ocode", 1}, {"ccode", "C0000002"}, {"scode", 1}, {"pcode", "P00001"}, {"pname", "볼트"},
                            {"qnt", 3}, {"price", 1000}, {"amount", 2727}, {"tax", 273}, {"dc", 0}, {"total", 3000},
                            {"dealdate", day}, {"charge", "01"}, {"regucode", "01"}, {"tcode", 1}, {"gatype", 0}},
                  SlipBatch::CodePrefix(day, QStringLiteral("01")));
    const long long before = questions();
    ASSERT_GE(before, 0);
    QStringList codes;
    const SqlResult r = batch.Store(&codes);
    ASSERT_TRUE(r.Ok()) << r.ErrorText().toStdString() << "\n" << r.Sql().toStdString();
    // At most that: a statement added to the save shows here.
    EXPECT_LE(questions() - before - 1, 8);
    ASSERT_EQ(codes.size(), c.lines);
    // What the read inside the save gave the lines.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS('|', cost, countrate, decname)) FROM sale WHERE code IN ('" +
                   codes.join(QStringLiteral("', '")) + "')"),
              QStringLiteral("2100|100|동해 물류팀"));
}

INSTANTIATE_TEST_SUITE_P(Sent, SlipStatements, ::testing::ValuesIn(kSent), CaseName<SentCase>);

// The session keeps its first read prepared from save to save: what another
// workstation stored or deleted under the same prefix between two saves is
// what the next save numbers after, this month and in one a closing may
// still reach.
TEST_F(SlipTest, EachSaveNumbersAfterTheDaysLinesAsTheyStandThen)
{
    REQUIRE_FIRM();
    for (const int monthsBack : {0, 1}) {
        const QString day = Clock::Today().addMonths(-monthsBack).toString(QStringLiteral("yyyy-MM-dd"));
        SCOPED_TRACE(day.toStdString());
        const QString prefix = SlipBatch::CodePrefix(day, QStringLiteral("01"));
        auto save = [&] {
            SlipBatch b(1);
            b.Add(SqlRecord{{"ocode", 1}, {"ccode", "C0000001"}, {"pcode", "P00001"}, {"qnt", 1}, {"total", 1100}, {"dealdate", day}},
                  prefix);
            QStringList codes;
            const SqlResult r = b.Store(&codes);
            EXPECT_TRUE(r.Ok()) << r.ErrorText().toStdString();
            return codes.value(0).mid(prefix.size());
        };
        // Another workstation's session, between two saves of this one.
        auto store = [&](const char* serial) {
            Exec("INSERT INTO sale (code, ccode, pcode, dealdate) VALUES ('" + prefix + serial + "', 'C0000002', 'P00002', '" + day + "')");
        };
        EXPECT_EQ(save(), QStringLiteral("0001"));
        // Its line past a gap, then one it stores and takes back.
        store("0007");
        EXPECT_EQ(save(), QStringLiteral("0008"));
        store("0020");
        Exec("DELETE FROM sale WHERE code = '" + prefix + "0020'");
        EXPECT_EQ(save(), QStringLiteral("0009"));
    }
}

namespace {
// What the read inside a save gives each line it derives from: the cost at
// the product's average cost of the line's site, full settlement, the
// customer's recipient and, with box quantities in use, the split of the
// pack; whichever form the read takes (one customer at one site, several,
// a customer or a site row that is not there).
struct DerivedLine {
    const char* ccode;
    int ocode;
    const char* pcode;
    double qnt;
    const char* stored;  // cost|countrate|decname|boxqnt|piceqnt (a purchase: boxqnt|piceqnt)
};
struct DerivedCase {
    const char* what;
    int mode;  // 1 sale, 0 purchase
    bool boxes;
    std::vector<DerivedLine> lines;
};
void PrintTo(const DerivedCase& c, std::ostream* os) { *os << c.what; }
class SlipDerivedRead : public SlipTest, public ::testing::WithParamInterface<DerivedCase> {};
const DerivedCase kDerived[] = {
    {"one customer at one site", 1, false,
     {{"C0000002", 1, "P00001", 3, "2100|100|동해 물류팀|0|0"}, {"C0000002", 1, "P00002", 4, "1200|100|동해 물류팀|0|0"}}},
    {"one customer at one site, boxes split", 1, true,
     {{"C0000002", 1, "P00001", 3, "2100|100|동해 물류팀|1|1"}, {"C0000002", 1, "P00002", 4, "1200|100|동해 물류팀|0|0"}}},
    {"two customers", 1, false,
     {{"C0000002", 1, "P00001", 3, "2100|100|동해 물류팀|0|0"}, {"C0000003", 1, "P00001", 1, "700|100|서해 창고|0|0"}}},
    {"two sites", 1, true,
     {{"C0000002", 1, "P00001", 3, "2100|100|동해 물류팀|1|1"}, {"C0000002", 2, "P00001", 2, "1000|100|동해 물류팀|1|0"}}},
    {"a product without its site row", 1, true,
     {{"C0000002", 2, "P00002", 4, "0|100|동해 물류팀|0|0"}, {"C0000002", 2, "P00001", 5, "2500|100|동해 물류팀|2|1"}}},
    {"a product without its site row, boxes not split", 1, false,
     {{"C0000002", 2, "P00002", 4, "0|100|동해 물류팀|0|0"}, {"C0000002", 2, "P00001", 5, "2500|100|동해 물류팀|0|0"}}},
    {"a customer that is not there", 1, true, {{"C0000099", 1, "P00001", 3, "2100|100||1|1"}}},
    {"lines without a customer", 1, false, {{"", 1, "P00001", 3, "2100|100||0|0"}, {"", 1, "P00002", 1, "300|100||0|0"}}},
    {"lines without a customer, boxes split", 1, true, {{"", 2, "P00002", 4, "0|100||0|0"}, {"", 2, "P00001", 5, "2500|100||2|1"}}},
    {"a purchase", 0, false, {{"C0000002", 1, "P00001", 3, "0|0"}}},
    {"a purchase, boxes split", 0, true, {{"C0000002", 1, "P00001", 3, "1|1"}, {"C0000002", 2, "P00002", 4, "0|0"}}},
    {"a purchase at one site, boxes split", 0, true, {{"C0000002", 2, "P00002", 4, "0|0"}, {"C0000002", 2, "P00001", 5, "2|1"}}},
};
}

TEST_P(SlipDerivedRead, EachLineGetsWhatItsProductSiteAndCustomerGive)
{
    REQUIRE_FIRM();
    const DerivedCase& c = GetParam();
    Exec("UPDATE product_d SET avecost = 700 WHERE pcode = 'P00001' AND ocode = 1");
    Exec("UPDATE product_d SET avecost = 500 WHERE pcode = 'P00001' AND ocode = 2");
    Exec("UPDATE product_d SET avecost = 300 WHERE pcode = 'P00002' AND ocode = 1");
    Exec("DELETE FROM product_d WHERE pcode = 'P00002' AND ocode = 2");
    Exec("UPDATE product_m SET packqnt = 2 WHERE code = 'P00001'");
    Exec("UPDATE customer SET recename = '동해 물류팀' WHERE code = 'C0000002'");
    Exec("UPDATE customer SET recename = '서해 창고' WHERE code = 'C0000003'");
    const int was = modMain::UseBoxQty;
    modMain::UseBoxQty = c.boxes ? 1 : 0;
    struct Restore {
        int v;
        ~Restore() { modMain::UseBoxQty = v; }
    } restore{was};
    // A day of this month, and one a closing may still reach.
    for (const QDate d : {Clock::Today(), Clock::Today().addMonths(-2)}) {
        const QString day = d.toString(QStringLiteral("yyyy-MM-dd"));
        SCOPED_TRACE(day.toStdString());
        SlipBatch batch(c.mode);
        for (const DerivedLine& l : c.lines)
            batch.Add(SqlRecord{{"ocode", l.ocode}, {"ccode", l.ccode}, {"scode", 1}, {"pcode", l.pcode}, {"qnt", l.qnt},
                                {"total", 1000 * l.qnt}, {"dealdate", day}},
                      SlipBatch::CodePrefix(day, QStringLiteral("01")));
        QStringList codes;
        const SqlResult r = batch.Store(&codes);
        ASSERT_TRUE(r.Ok()) << r.ErrorText().toStdString() << "\n" << r.Sql().toStdString();
        ASSERT_EQ(codes.size(), qsizetype(c.lines.size()));
        const QString columns = c.mode != 0 ? QStringLiteral("CONCAT_WS('|', ROUND(cost), ROUND(countrate), decname, ROUND(boxqnt), ROUND(piceqnt))")
                                           : QStringLiteral("CONCAT_WS('|', ROUND(boxqnt), ROUND(piceqnt))");
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM %2 WHERE code = '%3'")
                               .arg(columns, c.mode != 0 ? QStringLiteral("sale") : QStringLiteral("buy"), codes[qsizetype(i)])),
                      QString::fromUtf8(c.lines[i].stored))
                << c.lines[i].pcode << " at " << c.lines[i].ocode;
    }
}

INSTANTIATE_TEST_SUITE_P(Read, SlipDerivedRead, ::testing::ValuesIn(kDerived), CaseName<DerivedCase>);
