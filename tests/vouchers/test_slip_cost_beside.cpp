// The average cost a purchase save stores while another workstation's
// purchase of the same product holds its rows: the save waits for the other
// one's locks, goes on once it commits, and stores the figure the stored
// lines give, never one from what it read before the other committed.
#include "SlipFixture.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "vouchers/SlipStore.h"
#include "support/HeldSave.h"
#include "support/LockWatch.h"
#include "support/Patience.h"
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>

namespace {
// Another workstation's purchase of P00001 on its own session, stored by the
// voucher store and held open until told. firstRead: the other save reads a
// table before it stores (its snapshot taken before its locks, as a save
// joined to a caller's transaction may).
class HeldPurchase : public HeldSave {
public:
    HeldPurchase(const cMySQL::Settings& s, double qnt, double price, bool firstRead)
        : HeldSave(s, [qnt, price, firstRead](SqlTransaction& tx) {
              SlipBatch batch(0);
              batch.Add(SqlRecord{{"ocode", 1},       {"ccode", QStringLiteral("C0000003")},
                                  {"scode", 1},       {"pcode", QStringLiteral("P00001")},
                                  {"pname", QStringLiteral("볼트")},
                                  {"qnt", qnt},       {"price", price},
                                  {"amount", qnt * price},
                                  {"tax", 0.0},       {"dc", 0.0},
                                  {"total", qnt * price},
                                  {"dealdate", QStringLiteral("2026-12-16")},
                                  {"regucode", QStringLiteral("02")},
                                  {"dealtime", QStringLiteral("0900")}},
                        SlipBatch::CodePrefix(QStringLiteral("2026-12-16"), QStringLiteral("02")));
              const bool read = !firstRead || tx.Query(QStringLiteral("SELECT COUNT(*) FROM customer")).Ok();
              return read && batch.StoreIn(tx);
          })
    {
    }
};
}

class SlipCostBeside : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        slip.SetBusiMode(0);
        ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000003")));
    }
    double Stored() { return Num("SELECT avecost FROM product_d WHERE pcode = 'P00001' AND ocode = 1"); }
    // What the stored lines give, read afresh.
    double FromLines()
    {
        QString shelf;
        return modMain_SQL::CalcAveCost(QStringLiteral("P00001"), QString(), shelf);
    }
};

// This workstation's save comes while the other's purchase of 10 at 2000
// holds the product's rows; the other commits half a second later. The
// save: a new line of 10 at 800, an edit of a line stored before (5 made
// 10), the store joined to a transaction that read before it (its snapshot
// older than its locks), a return of 5 typed as a new line, and a line of
// 10 stored before deleted. The other save stores as a new line does or
// after a read of its own. The cost is the one the stored lines give: with
// both purchases in stock 28,000 / 20 = 1,400; with the other's alone
// (what the return leaves, or the deletion) 2,000.
TEST_F(SlipCostBeside, ASaveThatWaitedForAnotherPurchaseStoresTheCostOfTheStoredLines)
{
    REQUIRE_FIRM();
    enum class Road { NewLine, Edit, JoinedAfterARead, Return, Delete };
    const struct Case {
        Road road;
        bool otherReadFirst;
        const char* what;
        double stock, cost, payable;
    } cases[] = {
        {Road::NewLine, false, "a new line beside a new line", 20, 1400, 28000},
        {Road::NewLine, true, "a new line beside a save that read first", 20, 1400, 28000},
        {Road::Edit, false, "an edit beside a new line", 20, 1400, 28000},
        {Road::JoinedAfterARead, false, "a store after a read beside a new line", 20, 1400, 28000},
        {Road::JoinedAfterARead, true, "a store after a read beside a save that read first", 20, 1400, 28000},
        {Road::Return, false, "a return beside a new line", 5, 2000, 16000},
        {Road::Delete, false, "a deletion beside a new line", 10, 2000, 20000},
    };
    const cMySQL::Settings settings = cMySQL::SettingsOf(modMySQL_Func::MainConnection());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM buy");
        Exec("UPDATE invn_real SET qnt = 0 WHERE pcode = 'P00001'");
        Exec("UPDATE product_d SET avecost = 800 WHERE pcode = 'P00001' AND ocode = 1");
        Exec("UPDATE customer SET curn_baln_buy = 0 WHERE code = 'C0000003'");
        while (grid.MaxRows() > 0)  // no row of a line taken away above
            grid.RemoveRow(1);
        QString stored;
        if (c.road == Road::Edit || c.road == Road::Delete) {
            stored = NewLine(QStringLiteral("P00001"), c.road == Road::Edit ? QStringLiteral("5") : QStringLiteral("10"));
            ASSERT_FALSE(stored.isEmpty());
        }

        HeldPurchase other(settings, 10, 2000, c.otherReadFirst);
        ASSERT_TRUE(other.Holding()) << other.why.toStdString();
        other.CommitOnceWaitedFor();
        bool saved = false;
        switch (c.road) {
        case Road::NewLine:
            saved = !NewLine(QStringLiteral("P00001"), QStringLiteral("10")).isEmpty();
            break;
        case Road::Return:
            saved = !NewLine(QStringLiteral("P00001"), QStringLiteral("-5")).isEmpty();
            break;
        case Road::Edit:
            saved = Edit(stored, SlipCol::Qnt, QStringLiteral("10"));
            break;
        case Road::Delete:
            saved = slip.RecDeleteDB(stored);
            break;
        case Road::JoinedAfterARead: {
            SlipBatch batch(0);
            batch.Add(SqlRecord{{"ocode", 1}, {"ccode", QStringLiteral("C0000003")}, {"scode", 1},
                                {"pcode", QStringLiteral("P00001")}, {"pname", QStringLiteral("볼트")},
                                {"qnt", 10.0}, {"price", 800.0}, {"amount", 8000.0}, {"tax", 0.0}, {"dc", 0.0},
                                {"total", 8000.0}, {"dealdate", QStringLiteral("2026-12-16")},
                                {"regucode", QStringLiteral("01")}, {"dealtime", QStringLiteral("0901")}},
                      SlipBatch::CodePrefix(QStringLiteral("2026-12-16"), QStringLiteral("01")));
            saved = batch.Store(nullptr, [](SqlTransaction& tx) {
                             return tx.Query(QStringLiteral("SELECT COUNT(*) FROM customer")).Ok();
                         }).Ok();
            break;
        }
        }
        // It waited for the other save and then went on.
        EXPECT_TRUE(other.WaitedFor()) << "the save went on without waiting for the other one";
        ASSERT_TRUE(other.Committed()) << other.why.toStdString();
        EXPECT_TRUE(saved);
        EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), c.stock);
        EXPECT_DOUBLE_EQ(FromLines(), c.cost);
        EXPECT_DOUBLE_EQ(Stored(), c.cost);
        EXPECT_EQ(BuyBaln(QStringLiteral("C0000003")), c.payable);
        for (const auto& b : TestEnv::Boxes())
            EXPECT_TRUE(b.prompt.contains(QStringLiteral("처음 거래되는 상품"))) << b.prompt.toStdString();
        TestEnv::Clear();
    }
}

// A stock change at another warehouse that takes no site row (an
// adjustment's, 5 taken out) commits while this workstation's purchase, its
// site row taken first, waits for a lock of its own (its supplier's row,
// held by a third session). The purchase's average counts the stock as the
// change left it: 10 of 10 at 1,000 at warehouse 2, 5 of them gone, 10
// bought at warehouse 1 beside them. (A sale takes the site row first and
// waits for the purchase instead.)
TEST_F(SlipCostBeside, AStockChangeAtAnotherWarehouseCommittedWhileThePurchaseWaitedIsCounted)
{
    REQUIRE_FIRM();
    Exec("DELETE FROM buy");
    Exec("INSERT INTO buy (code, ocode, scode, ccode, pcode, pname, dealdate, dealtime, qnt, price, amount, total) "
         "VALUES ('261215010001', 1, 2, 'C0000003', 'P00001', '볼트', '2026-12-15', '0900', 10, 1000, 10000, 10000)");
    Exec("UPDATE invn_real SET qnt = IF(scode = 2, 10, 0) WHERE pcode = 'P00001' AND ocode = 1");
    Exec("UPDATE product_d SET avecost = 1000 WHERE pcode = 'P00001' AND ocode = 1");
    const cMySQL::Settings settings = cMySQL::SettingsOf(modMySQL_Func::MainConnection());
    std::atomic<bool> holding{false}, waitedFor{false}, sold{false}, failed{false};
    QString why;
    std::thread beside([&] {
        std::unique_ptr<cMySQL> holder = cMySQL::OpenWorker(settings, &why);
        std::unique_ptr<cMySQL> seller = cMySQL::OpenWorker(settings, &why);
        if (!holder || !seller) {
            failed = true;
            return;
        }
        SqlTransaction hold(holder.get());
        if (!hold.Query(QStringLiteral("SELECT code FROM customer WHERE code = 'C0000003' FOR UPDATE")).Ok()) {
            failed = true;
            return;
        }
        holding = true;
        // The change commits once the purchase waits for the supplier's row.
        LockWatch watch;
        const unsigned long held = (unsigned long)holder->thread_id();
        waitedFor = watch.Until([&] { return watch.Blocking(held); });
        SqlTransaction tx(seller.get());
        modMain_SQL_Trans::SlipPosting change;
        change.AddStock(QStringLiteral("P00001"), 1, 2, -5);
        sold = change.Post(tx) && tx.Commit();
        hold.Commit();
    });
    QElapsedTimer t;
    t.start();
    while (!holding && !failed && t.elapsed() < Patience::kMs)
        QThread::msleep(2);
    ASSERT_TRUE(holding) << why.toStdString();
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("10"));
    beside.join();
    ASSERT_TRUE(sold);
    ASSERT_FALSE(code.isEmpty());
    EXPECT_TRUE(waitedFor) << "the purchase never waited for its supplier's row";
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 2), 5);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 10);
    const double bought = Num("SELECT total FROM buy WHERE code = '" + code + "'");
    EXPECT_DOUBLE_EQ(FromLines(), (bought + 5000) / 15);
    EXPECT_DOUBLE_EQ(Stored(), FromLines());
}
