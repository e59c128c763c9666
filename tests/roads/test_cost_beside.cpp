// What a save stores from rows another workstation's save is changing at
// that moment: a sale's cost beside a purchase of its product that is
// stored and not yet committed, on every road that stores sales lines, and
// the prices and averages other saves take beside a change of the rows they
// come from. Each save waits for the other one, goes on once it commits,
// and stores what the two saves give one after the other.
#include "LineRoads.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/modMain_SQL_Trans.h"
#include "orderrpt/OrderCompletion.h"
#include "products/ProductCost.h"
#include "profit/ProfitReport.h"
#include "stockmove/StockMoveStore.h"
#include "stocktake/BookStock.h"
#include "stocktake/FrmRPT_InvnChk.h"
#include "stocktake/StocktakeForms.h"
#include "stocktake/StocktakeStore.h"
#include "support/GridTyping.h"
#include "support/HeldSave.h"
#include "ui/controls/HCDate.h"
#include "vouchers/SlipStore.h"
#include <QPushButton>
#include <atomic>
#include <cmath>
#include <thread>

namespace {
// Stock 10 bought at 1,000; the other workstation buys 12 at 2,500: the
// average before it and after it, with `sold` of the 10 sold before it.
constexpr double kBefore = 1000;
constexpr double After(double sold = 0) { return ((10 - sold) * 1000.0 + 12 * 2500.0) / (22 - sold); }
constexpr double kAfter = After();
const int kCommitAfter = 700;

class CostBeside : public LineRoads {
protected:
    void SetUp() override
    {
        LineRoads::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        m_settings = cMySQL::SettingsOf(modMySQL_Func::MainConnection());
        Reset();
    }
    // No line stored; P00001 has 10 in stock at warehouse 1, bought at 1,000.
    void Reset()
    {
        FormRegistry::UnloadAll();
        Exec("DELETE FROM makelist_d");
        Exec("DELETE FROM makelist_m");
        Restart();
        // The purchase with what it posted.
        Exec("INSERT INTO buy (code, ocode, scode, ccode, pcode, pname, dealdate, dealtime, qnt, price, amount, total) "
             "VALUES ('261215020001', 1, 1, 'C0000003', 'P00001', '볼트', '2026-12-15', '0900', 10, 1000, 10000, 10000)");
        Exec("UPDATE invn_real SET qnt = 10 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
        Exec("UPDATE customer SET curn_baln_buy = curn_baln_buy + 10000 WHERE code = 'C0000003'");
        Exec("UPDATE product_d SET avecost = 1000 WHERE pcode = 'P00001' AND ocode = 1");
        TestEnv::Clear();
    }
    // Another workstation's purchase of P00001, 12 at 2,500 unless told,
    // stored by the voucher store and not committed; aveCost false: stored
    // as a copy into purchases stores it (no average of its own).
    std::unique_ptr<HeldSave> Purchase(double qnt = 12, double price = 2500, bool aveCost = true)
    {
        return std::make_unique<HeldSave>(m_settings, [=](SqlTransaction& tx) {
            SlipBatch batch(0);
            batch.SetAveCost(aveCost);
            batch.Add(SqlRecord{{"ocode", 1},          {"ccode", QStringLiteral("C0000003")},
                                {"scode", 1},          {"pcode", QStringLiteral("P00001")},
                                {"pname", QStringLiteral("볼트")},
                                {"qnt", qnt},          {"price", price},
                                {"amount", qnt * price}, {"tax", 0.0},
                                {"dc", 0.0},           {"total", qnt * price},
                                {"dealdate", kDate},   {"regucode", QStringLiteral("02")},
                                {"dealtime", QStringLiteral("0900")}},
                      SlipBatch::CodePrefix(kDate, QStringLiteral("02")));
            return batch.StoreIn(tx);
        });
    }
    // Another workstation's change of rows, not committed.
    std::unique_ptr<HeldSave> Change(const QString& sql)
    {
        return std::make_unique<HeldSave>(m_settings, [sql](SqlTransaction& tx) { return tx.Execute(sql).Ok(); });
    }
    // Runs a save of this workstation while the other one holds, the other
    // committing once the save waits for one of its locks; the save must
    // have waited.
    void Beside(std::unique_ptr<HeldSave> other, const std::function<void()>& save)
    {
        ASSERT_TRUE(other->Holding()) << other->why.toStdString();
        other->CommitOnceWaitedFor();
        save();
        EXPECT_TRUE(other->WaitedFor()) << "the save went on without waiting for the other one";
        ASSERT_TRUE(other->Committed()) << other->why.toStdString();
    }
    // The sales line's cost: its quantity at the average after the
    // purchase (sold: what was sold before it); the purchase's own average
    // as it stored it.
    void ExpectCostAfterThePurchase(const QString& code, double sold = 0)
    {
        const double qnt = Num("SELECT qnt FROM sale WHERE code = '" + code + "'");
        EXPECT_NE(qnt, 0) << code.toStdString();
        EXPECT_NEAR(Num("SELECT cost FROM sale WHERE code = '" + code + "'"), qnt * After(sold), 1e-6) << code.toStdString();
        EXPECT_NEAR(Num("SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), After(sold), 1e-6);
    }
    // A set of two P00001 and one P00002 under barcode 8809.
    void SetOfTwo()
    {
        Exec("INSERT INTO product_m (code, name, norm, bcode, bmanage, unit) VALUES ('P00009', '볼트세트', '', '8809', 2, 'EA')");
        Exec("INSERT INTO product_d (pcode, ocode, saleprice, buyprice) SELECT 'P00009', code, 5000, 0 FROM office");
        Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) SELECT 'P00009', o.code, s.code, 0 FROM office o, storehouse s");
        Exec("INSERT INTO prodset (pcode, seq, pscode, qnt) VALUES ('P00009', 1, 'P00001', 2), ('P00009', 2, 'P00002', 1)");
    }
    void Option(const char* name, const char* value)
    {
        Exec(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('%1', '%2') ON DUPLICATE KEY UPDATE optvalue = '%2'")
                 .arg(QString::fromUtf8(name), QString::fromLatin1(value)));
    }

    cMySQL::Settings m_settings;
};
}

// The sale typed in the voucher window as a clerk types it (the customer
// typed and taken by Enter, the product, the quantity) while the purchase
// is stored and not committed: the new line (stored as the product is
// taken, its quantity typed next), a set whose parts are stored as its
// barcode is taken, a stored line's quantity changed and one turned into a
// return. The operating profit then counts the line at that cost.
TEST_F(CostBeside, TheVoucherWindowsSaleTakesTheAverageOfThePurchaseItWaitedFor)
{
    REQUIRE_FIRM();
    enum class Road { NewLine, SetParts, Edit, Return };
    const struct {
        const char* what;
        Road road;
    } cases[] = {
        {"a new line", Road::NewLine},
        {"a set's parts", Road::SetParts},
        {"a stored line's quantity", Road::Edit},
        {"a stored line made a return", Road::Return},
    };
    SetOfTwo();
    Option("세트상품처리방식", "2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("동해"));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->fbCust()->CODE(), kCust);
        fpSpread* sp = f->spList();
        if (c.road == Road::Edit || c.road == Road::Return) {
            TypeIntoFocus(QStringLiteral("P00001"));
            TypeIntoFocus(QStringLiteral("3"));
            ASSERT_EQ(Count("sale"), 1);
            EXPECT_NEAR(Num("SELECT cost FROM sale"), 3 * kBefore, 1e-6);
        }
        Beside(Purchase(), [&] {
            switch (c.road) {
            case Road::NewLine: TypeIntoFocus(QStringLiteral("P00001")); break;
            case Road::SetParts: TypeIntoFocus(QStringLiteral("8809")); break;
            case Road::Edit: TypeCell(sp, SlipCol::Qnt, 1, QStringLiteral("5")); break;
            case Road::Return: TypeCell(sp, SlipCol::Qnt, 1, QStringLiteral("-5")); break;
            }
        });
        if (HasFatalFailure())
            return;
        const QString line = Text("SELECT code FROM sale WHERE pcode = 'P00001'");
        ASSERT_FALSE(line.isEmpty());
        const double sold = c.road == Road::Edit || c.road == Road::Return ? 3 : 0;
        ExpectCostAfterThePurchase(line, sold);
        switch (c.road) {
        case Road::NewLine:
            TypeIntoFocus(QStringLiteral("5"));
            EXPECT_EQ(Num("SELECT qnt FROM sale"), 5);
            ExpectCostAfterThePurchase(line);
            break;
        case Road::SetParts:
            EXPECT_EQ(Num("SELECT qnt FROM sale WHERE code = '" + line + "'"), 2);
            EXPECT_EQ(Count("sale", "pcode = 'P00002'"), 1);
            break;
        case Road::Edit: EXPECT_EQ(Num("SELECT qnt FROM sale"), 5); break;
        case Road::Return: EXPECT_EQ(Num("SELECT qnt FROM sale"), -5); break;
        }
        ExpectConsistent();
        if (c.road == Road::NewLine) {
            // 영업이익 현황 counts the line at that cost.
            fpSpread report;
            ProfitReport::Choice ch;
            ch.filter.from = ch.filter.to = Text("SELECT dealdate FROM sale");  // the window's day
            ch.sumType = ProfitReport::Detail;
            ch.withVat = false;
            ProfitReport::Design(&report);
            ProfitReport::Run(&report, ch, QStringLiteral("FrmRPT_profit"));
            int row = 1;
            while (row < report.MaxRows() && VbVal(report.GetText(ProfitReport::Col::Qty, row)) != 5)
                ++row;
            EXPECT_NEAR(VbVal(report.GetText(ProfitReport::Col::Profit, row)), Num("SELECT total - tax FROM sale") - 5 * kAfter,
                        1e-6);
        }
        f->Unload();
        QApplication::processEvents();
    }
}

// Every other road that stores sales lines, beside the same purchase: the
// handheld over its link, the counter's slip and the counter's quantity
// changed, a waiting sale turned into a sale, the rent billing, an order's
// delivery and an estimate turned into sales.
TEST_F(CostBeside, EveryRoadsSaleTakesTheAverageOfThePurchaseItWaitedFor)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        std::function<QString(LineRoads&)> before;  // stored before the purchase (3 sold)
        std::function<QString(LineRoads&)> store;
    } cases[] = {
        {"handheld", {}, byHandheld},
        {"counter", {}, atTheCounter},
        {"counter's quantity", atTheCounter,
         [this](LineRoads&) {
             PosLine l = CounterLine(5);
             l.code = Text("SELECT code FROM sale");
             EXPECT_TRUE(PosStore::UpdateLine(l));
             return l.code;
         }},
        {"waiting sale", {}, fromWaiting},
        {"rent billing", {}, byRentBilling},
        {"order delivery", {}, byDelivery},
        {"estimate", {}, fromEstimate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.before)
            ASSERT_FALSE(c.before(*this).isEmpty());
        QString code;
        Beside(Purchase(), [&] { code = c.store(*this); });
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(code.isEmpty());
        ExpectCostAfterThePurchase(code, c.before ? 3 : 0);
    }
}

// Saves that take a figure from a row another save is changing: a
// transfer's and a count's price (the purchase price), an issue's (the sale
// price), a set's making (its parts' purchase prices), an order's purchase
// (the purchase price), a copy (its source line's cost), and the product
// list's average cost and the year's average cost of sales beside a
// purchase. Each is what the two give one after the other.
TEST_F(CostBeside, EverySaveTakesWhatTheChangeItWaitedForLeft)
{
    REQUIRE_FIRM();
    SetOfTwo();
    const QString prices = QStringLiteral("UPDATE product_d SET buyprice = 2500, saleprice = 3000 WHERE pcode = 'P00001' AND ocode = 1");
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<std::unique_ptr<HeldSave>()> other;
        std::function<void()> save;
        const char* stored;  // the figure, read afterwards
        double expected;
    };
    const std::vector<Case> cases = {
        {"transfer", {}, [&] { return Change(prices); },
         [&] {
             StockMove::Transfer m;
             m.dealdate = kDate;
             m.scodeO = 1;
             m.scodeI = 2;
             m.pcode = QStringLiteral("P00001");
             m.qnt = 1;
             EXPECT_EQ(StockMove::AddTransfer(m), StockMove::Outcome::Done);
         },
         "SELECT price FROM invn_move", 2500},
        {"sample issue", {}, [&] { return Change(prices); },
         [&] {
             StockMove::SampleIssue s;
             s.dealdate = kDate;
             s.ccode = kCust;
             s.pcode = QStringLiteral("P00001");
             s.pname = QStringLiteral("볼트");
             s.qnt = 1;
             EXPECT_EQ(StockMove::AddSample(s), StockMove::Outcome::Done);
         },
         "SELECT price FROM sale WHERE tcode <> 1", 3000},
        {"count", {}, [&] { return Change(prices); },
         [&] {
             int n = 0;
             EXPECT_EQ(Stocktake::SaveDifferences({kDate, 1, 1}, {{QStringLiteral("P00001"), 2}}, n), StockMove::Outcome::Done);
             EXPECT_EQ(n, 1);
         },
         "SELECT price FROM invn_edit WHERE pcode = 'P00001' ORDER BY code DESC LIMIT 1", 2500},
        {"set making", {}, [&] { return Change(prices); },
         [&] {
             modMain::UseSetProd = true;
             modMain::SetProdMode = 1;
             SlipBatch b(1);
             b.Add(SqlRecord{{"ocode", 1}, {"ccode", kCust}, {"scode", 1}, {"pcode", QStringLiteral("P00009")},
                             {"pname", QStringLiteral("볼트세트")}, {"qnt", 1.0}, {"price", 5000.0}, {"amount", 5000.0},
                             {"tax", 0.0}, {"dc", 0.0}, {"total", 5000.0}, {"dealdate", kDate},
                             {"regucode", QStringLiteral("01")}, {"dealtime", QStringLiteral("1000")}},
                   SlipBatch::CodePrefix(kDate, QStringLiteral("01")));
             EXPECT_TRUE(b.Store().Ok());
             modMain::UseSetProd = false;
             modMain::SetProdMode = 0;
         },
         "SELECT price FROM makelist_d WHERE pcode = 'P00001'", 2500},
        {"order's purchase", {}, [&] { return Change(prices); },
         [&] {
             int seq = 0;
             const long ordno = OrderOfThree(seq);
             OrderCompletion::Options o;
             o.autoBuy = true;
             o.report = false;
             EXPECT_EQ(OrderCompletion::Complete(ordno, o, kDate).written, 1);
         },
         "SELECT price FROM buy WHERE dealdate = '2026-12-16'", 2500},
        {"copy", [&] { ASSERT_FALSE(NewLine(QStringLiteral("P00001"), QStringLiteral("3")).isEmpty()); },
         [&] { return Change(QStringLiteral("UPDATE sale SET cost = 7777")); },
         [&] {
             slip.AddInputRow();
             grid.SetText(SlipCol::Check, 1, QStringLiteral("1"));
             view.copyTo = SlipCopyTarget{kCust, {}, kDate, 1, 0, 1, 1, false};
             TestEnv::QueueAnswers({modMsgBox::AnsNo});  // no move to the copy
             slip.CopySelectedLines(0);
         },
         "SELECT cost FROM sale WHERE ccode = 'C0000002'", 7777},
        {"product list's average cost", {}, [&] { return Purchase(); },
         [&] { modMain_SQL::UpdateAveCost(QStringLiteral("P00001"), kDate); },
         "SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1", kAfter},
        {"year's average cost of sales",
         [&] {
             Exec("UPDATE product_m SET avgcost = 1 WHERE code = 'P00001'");
             Exec("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, qnt, total, dealdate, tcode, cost) "
                  "VALUES ('261216090001', 1, 'C0000002', 1, 'P00001', '볼트', 3, 3300, '2026-12-16', 1, 3000)");
         },
         [&] { return Purchase(); },
         [&] { EXPECT_EQ(ProductCost::RecalcYearAverage(QDate(2026, 12, 16), 2), 1); },
         "SELECT cost FROM sale WHERE code = '261216090001'", 3 * 1818.18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Exec("DELETE FROM invn_move");
        Exec("DELETE FROM invn_edit");
        Exec("UPDATE product_d SET buyprice = 800, saleprice = 1000 WHERE pcode = 'P00001' AND ocode = 1");
        Exec("UPDATE product_m SET avgcost = 0, ccode = 'C0000003' WHERE code = 'P00001'");
        if (c.before)
            c.before();
        if (HasFatalFailure())
            return;
        Beside(c.other(), c.save);
        if (HasFatalFailure())
            return;
        EXPECT_NEAR(Num(QString::fromUtf8(c.stored)), c.expected, 1e-6);
    }
}

// A purchase typed in the voucher window while another workstation's copy
// of a purchase line into purchases (5 at 3,000, the copy's own road: no
// average of its own) is stored and not committed: the new line (stored as
// the product is taken) and its quantity typed next each wait for the copy
// and store the average the stored purchases give, the copied line in it.
TEST_F(CostBeside, APurchasesAverageCountsACopyIntoPurchasesItWaitedFor)
{
    REQUIRE_FIRM();
    auto expectTheLinesAverage = [this] {
        QString shelf;
        const double lines = modMain_SQL::CalcAveCost(QStringLiteral("P00001"), QString(), shelf);
        EXPECT_NEAR(Num("SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), lines, 1e-6);
        EXPECT_EQ(Num("SELECT SUM(qnt) FROM buy WHERE price = 3000"), 5) << "the copied line is stored";
    };
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "the quantity typed" : "the product taken");
        Reset();
        FrmSlip_sale* f = OpenFromMenu(0, QStringLiteral("서해"));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000003"));
        if (edit)
            TypeIntoFocus(QStringLiteral("P00001"));
        Beside(Purchase(5, 3000, false), [&] { TypeIntoFocus(edit ? QStringLiteral("12") : QStringLiteral("P00001")); });
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Count("buy", "pcode = 'P00001' AND price <> 3000"), 2);
        if (edit) {
            EXPECT_EQ(Num("SELECT MAX(qnt) FROM buy WHERE price <> 3000"), 12);
        }
        expectTheLinesAverage();
        ExpectConsistent();
        f->Unload();
        QApplication::processEvents();
    }
}


// The sale typed in the voucher window beside a purchase that never
// commits: rolled back, or its workstation's session killed while it holds
// the rows. The sale waits for it, then stores the average from before it
// (5 × 1,000), with nothing shown to the clerk.
TEST_F(CostBeside, ASaleBesideAPurchaseThatNeverCommitsTakesTheAverageBeforeIt)
{
    REQUIRE_FIRM();
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "rolled back");
        Reset();
        FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("동해"));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->fbCust()->CODE(), kCust);
        std::unique_ptr<HeldSave> other = Purchase();
        ASSERT_TRUE(other->Holding()) << other->why.toStdString();
        other->EndOnceWaitedFor(killed ? HeldSave::End::Kill : HeldSave::End::Rollback);
        TestEnv::Clear();
        TypeIntoFocus(QStringLiteral("P00001"));
        EXPECT_TRUE(other->WaitedFor()) << "the sale went on without waiting for the purchase";
        other->Commit();  // a killed one's commit fails
        EXPECT_FALSE(other->Committed());
        TypeIntoFocus(QStringLiteral("5"));
        EXPECT_EQ(Count("buy"), 1) << "the other's purchase is not there";
        EXPECT_EQ(Num("SELECT qnt FROM sale"), 5);
        EXPECT_NEAR(Num("SELECT cost FROM sale"), 5 * kBefore, 1e-6);
        EXPECT_NEAR(Num("SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), kBefore, 1e-6);
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().value(0).prompt.toStdString();
        ExpectConsistent();
        f->Unload();
        QApplication::processEvents();
    }
}

namespace {
// A sales line of C0000002 at 1,000, no tax.
SqlRecord SaleLine(const QString& pcode, double qnt)
{
    return SqlRecord{{"ocode", 1},      {"ccode", kCust},
                     {"scode", 1},      {"pcode", pcode},
                     {"pname", QStringLiteral("볼트")},
                     {"qnt", qnt},      {"price", 1000.0},
                     {"amount", qnt * 1000}, {"tax", 0.0},
                     {"dc", 0.0},       {"total", qnt * 1000},
                     {"dealdate", kDate}, {"regucode", QStringLiteral("01")},
                     {"dealtime", QStringLiteral("1000")}};
}
}

// Sales of several lines in one save beside the purchase: each line of
// P00001 at the average after it, whatever else the save holds: two lines
// of it, a set of two of it beside a line of it while sets are made as
// sold, another product's line first, a return beside a line of none.
TEST_F(CostBeside, EveryLineOfASaveTakesTheAverageOfThePurchaseItWaitedFor)
{
    REQUIRE_FIRM();
    SetOfTwo();
    const struct {
        const char* what;
        std::vector<std::pair<const char*, double>> lines;
        bool setMaking;
    } cases[] = {
        {"two lines of it", {{"P00001", 2}, {"P00001", 3}}, false},
        {"a set of it sold with it", {{"P00009", 1}, {"P00001", 3}}, true},
        {"another product first", {{"P00002", 1}, {"P00001", 3}}, false},
        {"a return and none", {{"P00001", -4}, {"P00001", 0}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        modMain::UseSetProd = c.setMaking;
        modMain::SetProdMode = c.setMaking ? 1 : 0;
        SlipBatch batch(1);
        for (const auto& [pcode, qnt] : c.lines)
            batch.Add(SaleLine(QString::fromLatin1(pcode), qnt), SlipBatch::CodePrefix(kDate, QStringLiteral("01")));
        QStringList codes;
        Beside(Purchase(), [&] { EXPECT_TRUE(batch.Store(&codes).Ok()); });
        if (!HasFatalFailure()) {
            ASSERT_EQ(codes.size(), int(c.lines.size()));
            for (int i = 0; i < codes.size(); ++i)
                if (QLatin1String(c.lines[size_t(i)].first) == QLatin1String("P00001"))
                    EXPECT_NEAR(Num("SELECT cost FROM sale WHERE code = '" + codes[i] + "'"), c.lines[size_t(i)].second * kAfter, 1e-6)
                        << i;
            EXPECT_NEAR(Num("SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), kAfter, 1e-6);
            ExpectConsistent();
        }
        modMain::UseSetProd = false;
        modMain::SetProdMode = 0;
        if (HasFatalFailure())
            return;
    }
}

// A purchase-side change while another workstation's sale of 5 is stored
// and not committed (stock 22: 10 at 1,000, then 12 at 2,500, and this
// workstation's 4 stored before, unless a return): a return typed, the
// stored purchase deleted, moved to warehouse 2, its quantity made 2. Each
// waits for the sale and stores the average the stored lines give with
// the sale's stock gone.
TEST_F(CostBeside, APurchaseSideChangeBesideASaleCountsTheStockItTook)
{
    REQUIRE_FIRM();
    enum class Road { Return, Delete, House, Edit };
    const struct {
        const char* what;
        Road road;
    } cases[] = {{"a return", Road::Return}, {"a deletion", Road::Delete}, {"a warehouse change", Road::House},
                 {"a quantity", Road::Edit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Exec("INSERT INTO buy (code, ocode, scode, ccode, pcode, pname, dealdate, dealtime, qnt, price, amount, total) "
             "VALUES ('261215020002', 1, 1, 'C0000003', 'P00001', '볼트', '2026-12-15', '1000', 12, 2500, 30000, 30000)");
        Exec("UPDATE invn_real SET qnt = 22 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
        Exec("UPDATE customer SET curn_baln_buy = curn_baln_buy + 30000 WHERE code = 'C0000003'");
        slip.SetBusiMode(0);
        ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000003")));
        slip.Settings.firstTradeNotice = 0;
        while (grid.MaxRows() > 0)
            grid.RemoveRow(1);
        QString stored;
        if (c.road != Road::Return) {
            stored = NewLine(QStringLiteral("P00001"), QStringLiteral("4"));
            ASSERT_FALSE(stored.isEmpty());
        }
        TestEnv::Clear();
        bool done = false;
        Beside(std::make_unique<HeldSave>(m_settings,
                                          [](SqlTransaction& tx) {
                                              SlipBatch b(1);
                                              b.Add(SaleLine(QStringLiteral("P00001"), 5),
                                                    SlipBatch::CodePrefix(kDate, QStringLiteral("02")));
                                              return b.StoreIn(tx);
                                          }),
               [&] {
                   switch (c.road) {
                   case Road::Return: done = !NewLine(QStringLiteral("P00001"), QStringLiteral("-4")).isEmpty(); break;
                   case Road::Delete: done = slip.RecDeleteDB(stored); break;
                   case Road::House: done = slip.ChangeLineSHouse(stored, RowOf(stored), QStringLiteral("1"), QStringLiteral("2")); break;
                   case Road::Edit: done = Edit(stored, SlipCol::Qnt, QStringLiteral("2")); break;
                   }
               });
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(done);
        QString shelf;
        EXPECT_NEAR(Num("SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1"),
                    modMain_SQL::CalcAveCost(QStringLiteral("P00001"), QString(), shelf), 1e-6);
        for (const TestEnv::Box& b : TestEnv::Boxes())
            EXPECT_EQ(b.prompt, QStringLiteral("창고를 변경하였습니다."));
        ExpectConsistent();
    }
}

// A purchase's deletion and another workstation's sale of its product that
// meet in a cycle: the sale holds the product's site row, the deletion has
// taken the stock row and waits for the site row to store the average, and
// the sale then comes to the stock row. The server ends one of them; that
// save runs again by itself, both are stored with the figures they give one
// after the other, and the clerk is shown nothing.
TEST_F(CostBeside, ADeadlockOfAPurchasesDeletionAndASaleIsRunAgain)
{
    REQUIRE_FIRM();
    Reset();
    slip.SetBusiMode(0);
    ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000003")));
    slip.Settings.firstTradeNotice = 0;
    const QString stored = NewLine(QStringLiteral("P00001"), QStringLiteral("4"));
    ASSERT_FALSE(stored.isEmpty());
    const double before = Num("SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1");
    std::atomic<bool> held{false};
    std::atomic<int> tries{0};
    SqlResult sold;
    QString why;
    std::thread other([&] {
        std::unique_ptr<cMySQL> c = cMySQL::OpenWorker(m_settings, &why);
        if (!c) {
            held = true;
            return;
        }
        SlipBatch batch(1);
        batch.Add(SaleLine(QStringLiteral("P00001"), 5), SlipBatch::CodePrefix(kDate, QStringLiteral("02")));
        sold = SqlTransaction::Run(
            [&](SqlTransaction& tx) {
                // Its first try takes the site row and comes to the rest of
                // its save once the deletion waits for that row.
                const bool first = ++tries == 1;
                if (!modMain_SQL::LockSiteRows(tx, {{QStringLiteral("P00001"), 1}}))
                    return false;
                held = true;
                if (first)
                    QThread::msleep(kCommitAfter);
                return batch.StoreIn(tx);
            },
            8, c.get());
    });
    while (!held)
        QThread::msleep(2);
    TestEnv::Clear();
    EXPECT_TRUE(slip.RecDeleteDB(stored));
    other.join();
    ASSERT_TRUE(sold.Ok()) << why.toStdString() << sold.ErrorText().toStdString();
    EXPECT_EQ(Count("buy", "code = '" + stored + "'"), 0);
    // The sale took the average before the deletion or after it.
    const double after = Num("SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1");
    EXPECT_NEAR(after, kBefore, 1e-6);
    const double cost = Num("SELECT cost FROM sale");
    EXPECT_TRUE(std::fabs(cost - 5 * before) < 1e-6 || std::fabs(cost - 5 * after) < 1e-6) << cost;
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().value(0).prompt.toStdString();
    ExpectConsistent();
}

// The clerk counted 10 of P00001 on the day, as its book stock stood, and
// saves the difference while another workstation's save of that day's
// stock is stored and not committed (a purchase, which holds the product's
// site row too, and a sale's stock posted alone): the save waits for it and
// takes the difference from the stock it left, so the day's book stock is
// the count afterwards.
TEST_F(CostBeside, AStocktakeSavedBesideASaveOfItsDaysStockLeavesTheCountAsTheBookStock)
{
    REQUIRE_FIRM();
    StocktakeForms::Register();
    const struct {
        const char* what;
        std::function<std::unique_ptr<HeldSave>()> other;
        const char* adjusted;
    } cases[] = {
        {"purchase", [&] { return Purchase(); }, "P00001 -12"},
        {"sale", [&] {
             return std::make_unique<HeldSave>(m_settings, [](SqlTransaction& tx) {
                 modMain_SQL_Trans::SlipPosting post;
                 post.AddStock(QStringLiteral("P00001"), 1, 1, -3);
                 return tx.Execute(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, qnt, total, dealdate, tcode) "
                                                  "VALUES ('261216020001', 1, 'C0000002', 1, 'P00001', '볼트', 3, 3300, ?, 1)"),
                                   {kDate})
                            .Ok() &&
                        post.Post(tx);
             });
         },
         "P00001 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Exec("DELETE FROM invn_edit");
        Exec("DELETE FROM invn_chk");
        long code = 0;
        ASSERT_EQ(Stocktake::SetCount({kDate, 1, 1}, QStringLiteral("P00001"), 10.0, code), Stocktake::Outcome::Done);
        auto* w = qobject_cast<FrmRPT_InvnChk*>(FormRegistry::Get(QStringLiteral("FrmRPT_InvnChk")));
        ASSERT_NE(w, nullptr);
        w->Show();
        w->activateWindow();
        QApplication::processEvents();
        QTest::mouseClick(w->hcDate()->meDate(), Qt::LeftButton);
        w->hcDate()->meDate()->selectAll();
        TypeIntoFocus(QString(kDate).remove(QLatin1Char('-')));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        ASSERT_GT(w->spList()->MaxRows(), 0);
        Beside(c.other(), [&] {
            TestEnv::QueueAnswers({modMsgBox::AnsYes});
            w->btnSaveDiff()->click();
        });
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(pcode, ' ', qnt)) FROM invn_edit"), QString::fromLatin1(c.adjusted));
        EXPECT_EQ(Num("SELECT qnt FROM invn_real WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1"), 10);
        QHash<QString, double> book;
        ASSERT_TRUE(BookStock::At(kDate, 1, 1, book));
        EXPECT_EQ(book.value(QStringLiteral("P00001")), 10);
    }
}

// A handheld's sale of a product typed in another case than its code (the
// server takes it for the product, as the upload's check did) costs the
// average as the code itself does, never 0 as a product without a row.
TEST_F(CostBeside, AHandheldSaleOfACodeInAnotherCaseTakesTheAverage)
{
    REQUIRE_FIRM();
    for (const char* pcode : {"P00001", "p00001"}) {
        SCOPED_TRACE(pcode);
        Reset();
        // A record key of its own: the link takes a key again as the same record.
        lineroads::byHandheldOf(QString::fromLatin1(pcode), QStringLiteral("PDA1-00000%1").arg(pcode[0] == 'P' ? 1 : 2));
        ASSERT_EQ(Num("SELECT COUNT(*) FROM sale"), 1);
        EXPECT_DOUBLE_EQ(Num("SELECT cost FROM sale"), 3 * kBefore);
    }
}
