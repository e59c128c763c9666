// Set making and its stock moves, stock before a date, and the first-in
// first-out carry of the stock lots by month-end closing.
#include "SvcDbFixture.h"
#include "core/db/modLockMon.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Trans_Set.h"
#include <QMap>

class StockTest : public SvcDbTest {
protected:
    void SetUp() override
    {
        SvcDbTest::SetUp();
        if (!db.Ok())
            return;
        modMain::SafeStockAlarm = 0;
        modMain::CurSiteCode = 1;
        Exec("INSERT IGNORE INTO office (code, compname) VALUES (2, '지점')");
        Exec("INSERT IGNORE INTO storehouse (code, name) VALUES (2, '제2창고')");
        Exec("INSERT IGNORE INTO storehouse (code, name, hidden) VALUES (3, '숨김창고', 1)");
        Exec("INSERT INTO pclass (code, name) VALUES ('0101', '부품')");
    }
    void product(const char* code, int bmanage, double buy, bool siteRow = true, int hidden = 0)
    {
        Exec(QStringLiteral("INSERT INTO product_m (code, name, classcode, bmanage, hidden) VALUES ('%1', '%1', '0101', %2, %3)")
                 .arg(QString::fromLatin1(code)).arg(bmanage).arg(hidden));
        if (siteRow)
            Exec(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES ('%1', 1, %2, %3)")
                     .arg(QString::fromLatin1(code)).arg(buy).arg(buy * 2));
    }
    double stock(const char* p, int scode = 1, int ocode = 1)
    {
        return Num(QStringLiteral("SELECT qnt FROM invn_real WHERE pcode = '%1' AND ocode = %2 AND scode = %3")
                       .arg(QString::fromLatin1(p)).arg(ocode).arg(scode));
    }
    QString runs()
    {
        return db.Scalar("SELECT GROUP_CONCAT(CONCAT(m.scode, ':', m.dealdate, ':', m.qnt, '@', m.price, '/', m.maketype)"
                         " ORDER BY m.code) FROM makelist_m m");
    }
    QString details()
    {
        return db.Scalar("SELECT GROUP_CONCAT(CONCAT(d.pcode, ' ', d.unitqnt, ' ', d.qnt, ' ', d.price) ORDER BY d.code, d.pcode)"
                         " FROM makelist_d d");
    }
    void lot(const char* month, const char* p, double qnt, double price = 0, int scode = 1, int ocode = 1,
             const char* indate = "0000-00-00")
    {
        Exec(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) "
                            "VALUES ('%1', %2, %3, '%4', %5, '%6', %7)")
                 .arg(QString::fromLatin1(month)).arg(ocode).arg(scode).arg(QString::fromLatin1(p)).arg(price)
                 .arg(QString::fromLatin1(indate)).arg(qnt));
    }
    void edit(const char* date, const char* p, double qnt, double price = 0, int scode = 1)
    {
        Exec(QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price) VALUES ('%1', 1, %2, '%3', %4, %5)")
                 .arg(QString::fromLatin1(date)).arg(scode).arg(QString::fromLatin1(p)).arg(qnt).arg(price));
    }
    void move(const char* date, const char* p, double qnt, int so, int si, int oo = 1, int oi = 1, double price = 0)
    {
        Exec(QStringLiteral("INSERT INTO invn_move (dealdate, ocode_o, scode_o, ocode_i, scode_i, pcode, qnt, price) "
                            "VALUES ('%1', %2, %3, %4, %5, '%6', %7, %8)")
                 .arg(QString::fromLatin1(date)).arg(oo).arg(so).arg(oi).arg(si).arg(QString::fromLatin1(p)).arg(qnt).arg(price));
    }
    // invnlist as product -> "preqnt/price/indate".
    QMap<QString, QStringList> stockList(const char* date, long ocode, long scode)
    {
        EXPECT_TRUE(modMain_SQL::GetStockList(QString::fromLatin1(date), ocode, scode));
        return WorkRows(QStringLiteral("SELECT pcode, preqnt, price, indate FROM invnlist"));
    }
};

TEST_F(StockTest, SetMakingRunsAndComponentStock)
{
    REQUIRE_TEST_DB(db);
    product("S", 2, 0);
    product("A", 1, 100);
    product("B", 1, 50);
    product("C", 1, 70, false);  // no price row at the site: takes no part
    product("E", 2, 0);          // a set without components
    Exec("INSERT INTO prodset (pcode, seq, pscode, qnt) VALUES ('S', 1, 'A', 3), ('S', 2, 'B', 1), ('S', 3, 'C', 2)");
    using modMain_SQL_Trans::AutoMakingSetProd;

    AutoMakingSetProd("2024-03-10", "S", 2, 1, "L1");
    EXPECT_EQ(runs(), QStringLiteral("1:2024-03-10:2@350/3"));
    EXPECT_EQ(details(), QStringLiteral("A 3 6 100,B 1 2 50"));
    EXPECT_EQ(db.Scalar("SELECT CONCAT('[', ccode, '][', bigo, ']') FROM makelist_m"), QStringLiteral("[][]"));
    EXPECT_EQ(stock("A"), -6);
    EXPECT_EQ(stock("B"), -2);
    EXPECT_EQ(stock("S"), 0);
    EXPECT_EQ(stock("C"), 0);

    // A second sale the same day adds into the run with its stored parts.
    Exec("UPDATE product_d SET buyprice = 200 WHERE pcode = 'A'");
    Exec("DELETE FROM prodset WHERE pscode = 'B'");
    AutoMakingSetProd("2024-03-10", "S", 1, 1, "L2");
    EXPECT_EQ(runs(), QStringLiteral("1:2024-03-10:3@350/3"));
    EXPECT_EQ(details(), QStringLiteral("A 3 9 100,B 1 3 50"));
    EXPECT_EQ(stock("A"), -9);
    EXPECT_EQ(stock("B"), -3);

    // Another warehouse makes its own run.
    AutoMakingSetProd("2024-03-10", "S", 1, 2, "L3");
    EXPECT_EQ(Num("SELECT COUNT(*) FROM makelist_m"), 2);
    EXPECT_EQ(stock("A", 2), -3);

    // Taking all three back deletes the run and returns the parts.
    AutoMakingSetProd("2024-03-10", "S", -3, 1, "L1");
    EXPECT_EQ(Num("SELECT COUNT(*) FROM makelist_m WHERE scode = 1"), 0);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM makelist_d d LEFT JOIN makelist_m m ON m.code = d.code WHERE m.code IS NULL"), 0);
    EXPECT_EQ(stock("A"), 0);
    EXPECT_EQ(stock("B"), 0);

    // A take-back without a run starts a negative run that puts parts back.
    AutoMakingSetProd("2024-03-11", "S", -1, 1, "L9");
    EXPECT_EQ(db.Scalar("SELECT CONCAT(qnt, '@', price) FROM makelist_m WHERE dealdate = '2024-03-11'"),
              QStringLiteral("-1@600"));
    EXPECT_EQ(stock("A"), 3);  // the new composition: A x 3 only

    // Nothing for quantity 0, the free-line product or a product that is no set.
    const double before = Num("SELECT COUNT(*) FROM makelist_m");
    AutoMakingSetProd("2024-03-12", "S", 0, 1, {});
    AutoMakingSetProd("2024-03-12", "000000", 1, 1, {});
    AutoMakingSetProd("2024-03-12", "A", 1, 1, {});
    EXPECT_EQ(Num("SELECT COUNT(*) FROM makelist_m"), before);
    AutoMakingSetProd("2024-03-12", "E", 4, 1, {});
    EXPECT_EQ(db.Scalar("SELECT CONCAT(qnt, '@', price) FROM makelist_m WHERE pcode = 'E'"), QStringLiteral("4@0"));
}

// Two workstations post the same day's set: the second one's transaction
// began (its first read) before the first committed the new run. It must
// move the run's parts as they stand, not as its snapshot had them (none).
TEST_F(StockTest, RunMadeMeanwhileByAnotherWorkstationMovesItsParts)
{
    REQUIRE_TEST_DB(db);
    product("S", 2, 0);
    product("A", 1, 100);
    product("B", 1, 50);
    Exec("INSERT INTO prodset (pcode, seq, pscode, qnt) VALUES ('S', 1, 'A', 3), ('S', 2, 'B', 1)");
    using modMain_SQL_Trans::SaveMakeListIn;

    for (const double second : {1.0, -2.0}) {  // adding to the run, and taking it back to nothing
        SCOPED_TRACE(second);
        Exec("DELETE FROM makelist_d");
        Exec("DELETE FROM makelist_m");
        SqlTransaction tx;
        ASSERT_TRUE(tx.Query(QStringLiteral("SELECT bmanage FROM product_m WHERE code = ?"), {QStringLiteral("S")}).Ok());

        cMySQL other;
        ASSERT_TRUE(other.real_connect(TestDb::Host(), TestDb::User(), TestDb::Password(), db.Name(), 0, TestDb::Socket()));
        std::map<QString, double> first;
        ASSERT_TRUE(SqlTransaction::Run([&](SqlTransaction& t) {
                        first.clear();
                        return SaveMakeListIn(t, "2024-03-10", "S", 2, 1, 1, 3, {}, first);
                    }, 3, &other)
                        .Ok());
        EXPECT_EQ(first, (std::map<QString, double>{{"A", -6}, {"B", -2}}));

        std::map<QString, double> moved;
        ASSERT_TRUE(SaveMakeListIn(tx, "2024-03-10", "S", second, 1, 1, 3, {}, moved));
        ASSERT_TRUE(tx.Commit());
        EXPECT_EQ(moved, (std::map<QString, double>{{"A", -3 * second}, {"B", -second}}));
        if (second > 0) {
            EXPECT_EQ(runs(), QStringLiteral("1:2024-03-10:3@350/3"));
            EXPECT_EQ(details(), QStringLiteral("A 3 9 100,B 1 3 50"));
        } else {
            EXPECT_EQ(runs(), QString());
            EXPECT_EQ(details(), QString());
        }
    }
}

TEST_F(StockTest, StockBeforeADate)
{
    REQUIRE_TEST_DB(db);
    product("A", 1, 100);
    product("B", 1, 40);
    product("H", 1, 10, true, 1);   // hidden
    product("N", 1, 0, false);      // no price row at the logged-in site
    Exec("INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('A', 2, 999)");
    lot("000000", "A", 10, 90);
    lot("000000", "A", 5, 95);
    lot("000000", "B", 5, 40);
    lot("000000", "B", -5, 40);
    lot("000000", "H", 7, 10);
    lot("000000", "A", 8, 90, 1, 2);  // other site
    AddLine(0, "B1", "V", "2024-01-05", 0, 0, {}, "A", 4, 100);
    AddLine(1, "S1", "V", "2024-01-06", 0, 1, {}, "A", 50, 0);   // provisional: no stock
    AddLine(1, "S2", "V", "2024-01-07", 0, 2, {}, "A", 2, 0);    // its delivery moves stock
    AddLine(1, "S3", "V", "2024-01-08", 0, 0, {}, "000000", 9);  // free line
    AddLine(1, "S4", "V", "2024-02-01", 0, 0, {}, "A", 1, 0);    // on the date: not counted
    AddLine(0, "B2", "V", "2024-01-09", 0, 0, {}, "N", 6, 0);
    edit("2024-01-10", "A", -3);
    move("2024-01-11", "A", 2, 1, 2);
    Exec("INSERT INTO makelist_m (code, ocode, scode, dealdate, pcode, qnt, maketype) VALUES"
         " (1, 1, 1, '2024-01-12', 'B', 2, 0), (2, 1, 1, '2024-01-12', 'B', 5, 1), (3, 1, 1, '2024-01-12', 'B', 1, 2)");
    Exec("INSERT INTO makelist_d (code, pcode, unitqnt, qnt) VALUES (1, 'A', 1, 1), (2, 'A', 1, 1), (3, 'A', 1, 7)");

    auto rows = stockList("2024-02-01", 1, 1);
    // A: 15 + 4 - 2 - 3 - 2 - 1 - 1 (runs 0 and 1 take components; run 2 does not)
    EXPECT_EQ(rows[QStringLiteral("A")], (QStringList{"10", "100", ""}));
    // B: lots summing to 0 keep their row; runs 0 and 2 add the product.
    EXPECT_EQ(rows[QStringLiteral("B")], (QStringList{"3", "40", ""}));
    EXPECT_EQ(rows[QStringLiteral("N")], (QStringList{"6", "0", ""})) << "movement without a base row";
    EXPECT_FALSE(rows.contains(QStringLiteral("H")));
    EXPECT_FALSE(rows.contains(QStringLiteral("000000")));
    rows = stockList("2024-02-01", 1, 2);
    EXPECT_EQ(rows[QStringLiteral("A")], (QStringList{"2", "0", ""}));
    // Another site priced at the logged-in site's price; site 0 is no wildcard.
    rows = stockList("2024-02-01", 2, 1);
    EXPECT_EQ(rows[QStringLiteral("A")], (QStringList{"8", "100", ""}));
    EXPECT_TRUE(stockList("2024-02-01", 0, 1).isEmpty());
    // Movements on the first day of the base month count after a closing.
    lot("202401", "A", 15, 90);
    AddLine(0, "B3", "V", "2024-01-01", 0, 0, {}, "A", 100, 100);
    rows = stockList("2024-01-02", 1, 1);
    EXPECT_EQ(rows[QStringLiteral("A")][0], QStringLiteral("115"));
}

TEST_F(StockTest, ClosingCarriesLotsFirstInFirstOut)
{
    REQUIRE_TEST_DB(db);
    product("A", 1, 100);
    product("B", 1, 10);
    product("C", 1, 10);
    product("D", 1, 10);
    lot("000000", "A", 0, 0);
    lot("000000", "B", 10, 5, 1, 1, "0000-00-00");
    lot("000000", "C", 10, 5);
    lot("000000", "D", 10, 5);
    // Purchases at 100, 100, 120, 100 in date order make three lots.
    AddLine(0, "B1", "V", "2024-01-02", 0, 0, {}, "A", 1, 100);
    AddLine(0, "B2", "V", "2024-01-03", 0, 0, {}, "A", 2, 100);
    AddLine(0, "B3", "V", "2024-01-04", 0, 0, {}, "A", 3, 120);
    AddLine(0, "B4", "V", "2024-01-05", 0, 0, {}, "A", 4, 100);
    AddLine(0, "B5", "V", "2024-01-06", 0, 1, {}, "A", 50, 100);  // provisional purchase: no lot
    // B: an older lot of 10 and a newer one of 10; sales of 15.
    AddLine(0, "B6", "V", "2024-01-10", 0, 0, {}, "B", 10, 7);
    AddLine(1, "S1", "V", "2024-01-20", 0, 0, {}, "B", 15, 0);
    AddLine(1, "S2", "V", "2024-01-21", 0, 1, {}, "B", 99, 0);    // provisional sale: takes nothing
    // C: sales of 25 against 10 + 10.
    AddLine(0, "B7", "V", "2024-01-10", 0, 0, {}, "C", 10, 7);
    AddLine(1, "S3", "V", "2024-01-20", 0, 0, {}, "C", 25, 0);
    // D: returns exceed sales by 3; an adjustment, a transfer and a set run.
    AddLine(1, "S4", "V", "2024-01-20", 0, 0, {}, "D", -3, 0);
    edit("2024-01-21", "D", 4, 6);
    edit("2024-01-22", "D", -1);
    move("2024-01-23", "D", 2, 1, 2);
    Exec("INSERT INTO makelist_m (code, ocode, scode, dealdate, pcode, qnt, maketype) VALUES (1, 1, 1, '2024-01-24', 'A', 1, 3)");
    Exec("INSERT INTO makelist_d (code, pcode, unitqnt, qnt) VALUES (1, 'D', 1, 1)");

    // The stock of the first of February, summed from every movement.
    const auto before1 = stockList("2024-02-01", 1, 1);
    const auto before2 = stockList("2024-02-01", 1, 2);
    TestEnv::Clear();
    ASSERT_EQ(modLockMon::LockMonths(QStringLiteral("2024-01"), QStringLiteral("2024-01"), QStringLiteral("2026-12")),
              modLockMon::LockResult::Done);
    auto lots = [&](const char* p, int scode = 1) {
        return db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(qnt, '@', price, ' ', indate) ORDER BY indate, code)"
                                        " FROM invn_base WHERE yyyymm = '202402' AND pcode = '%1' AND scode = %2")
                             .arg(QString::fromLatin1(p)).arg(scode));
    };
    EXPECT_EQ(lots("A"), QStringLiteral("3@100 2024-01-02,3@120 2024-01-04,4@100 2024-01-05,1@0 2024-01-24"));
    EXPECT_EQ(lots("B"), QStringLiteral("0@5 0000-00-00,5@7 2024-01-10"));
    // What no lot could give stays as a lot of its own, so the count holds.
    EXPECT_EQ(lots("C"), QStringLiteral("0@5 0000-00-00,0@7 2024-01-10,-5@7 2024-01-31"));
    EXPECT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("FIXME! 선매출 발견"));
    EXPECT_EQ(lots("D"), QStringLiteral("9@5 0000-00-00,4@6 2024-01-21"));
    EXPECT_EQ(lots("D", 2), QStringLiteral("2@0 2024-01-23"));

    // Every lot total agrees with the stock computed without the base; a
    // second closing carries only lots that still hold stock.
    for (int scode : {1, 2}) {
        const auto& rows = scode == 1 ? before1 : before2;
        EXPECT_EQ(rows.size(), scode == 1 ? 4 : 1);
        for (auto it = rows.begin(); it != rows.end(); ++it)
            EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT SUM(qnt) FROM invn_base WHERE yyyymm = '202402' AND pcode = '%1'"
                                                " AND ocode = 1 AND scode = %2").arg(it.key()).arg(scode)),
                             VbVal(it.value()[0]))
                << it.key().toStdString() << " in " << scode;
    }
    ASSERT_EQ(modLockMon::LockMonths(QStringLiteral("2024-02"), QStringLiteral("2024-02"), QStringLiteral("2026-12")),
              modLockMon::LockResult::Done);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM invn_base WHERE yyyymm = '202403' AND qnt = 0"), 0);
    EXPECT_EQ(Num("SELECT SUM(qnt) FROM invn_base WHERE yyyymm = '202403' AND pcode = 'C'"), -5);
}

TEST_F(SvcDbTest, ClosingWindowRules)
{
    REQUIRE_TEST_DB(db);
    using namespace modLockMon;
    struct M { const char* y; const char* m; const char* want; };
    const M months[] = {{"2024", "5", "2024-05"}, {"2024", "05", "2024-05"}, {"2024", "13", ""}, {"", "3", ""},
                        {"24", "3", ""}, {"2024", "0", ""}, {"2024", "x", ""}};
    for (const M& k : months)
        EXPECT_EQ(TypedMonth(QString::fromLatin1(k.y), QString::fromLatin1(k.m)), QString::fromLatin1(k.want))
            << k.y << "/" << k.m;
    EXPECT_EQ(FirstOpenMonth(QStringLiteral("000000")), QStringLiteral("000000"));
    EXPECT_EQ(FirstOpenMonth(QStringLiteral("202405")), QStringLiteral("2024-06"));
    EXPECT_EQ(FirstOpenMonth(QStringLiteral("202412")), QStringLiteral("2025-01"));
    AddMoney(0, "X", "2023-07-15", 1);
    AddLine(1, "S1", "X", "2023-09-01", 1);
    EXPECT_EQ(FirstOpenMonth(QStringLiteral("000000")), QStringLiteral("2023-07"));
    EXPECT_EQ(LockMonths(QStringLiteral("2024-04"), QStringLiteral("2024-06"), QStringLiteral("2024-08")),
              LockResult::AlreadyClosed);
    EXPECT_EQ(LockMonths(QStringLiteral("2024-08"), QStringLiteral("2024-06"), QStringLiteral("2024-08")),
              LockResult::CurrentMonth);
    // Closing 2023-07 .. 2023-09 builds August, September and October.
    ASSERT_EQ(LockMonths(QStringLiteral("2023-09"), QStringLiteral("2023-07"), QStringLiteral("2024-08")), LockResult::Done);
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(DISTINCT yyyymm ORDER BY yyyymm) FROM cust_base WHERE yyyymm <> '000000'"),
              QStringLiteral("202308,202309,202310"));
    EXPECT_EQ(db.Scalar("SELECT optvalue FROM options WHERE optname = '마감년월'"), QStringLiteral("202309"));
    EXPECT_TRUE(IsClosed(QStringLiteral("2023-09")));
    EXPECT_FALSE(IsClosed(QStringLiteral("2023-10")));
    EXPECT_EQ(UnlockMonths(QStringLiteral("2023-10")), UnlockResult::NotClosed);
}
