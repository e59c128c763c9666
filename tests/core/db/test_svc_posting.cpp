/*
 * Checks how sales, purchases, payments and stock movements change the stored customer balances
 * and stock rows. Most tests post through modMain_SQL_Trans, read the result back from the tables
 * and, in places, compare it with the BalanceRule fragments or the Recompute queries, which work
 * from stored lines instead of running totals. Others break a statement, a connection or a nested
 * transaction on purpose to show that a posting is kept whole or not at all. The modMain globals
 * for site and set products steer some postings, so tests set them before the call.
 */
#include "support/FirmFixture.h"
#include "core/db/BalanceRule.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Trans.h"
#include "support/Recompute.h"
#include <QProgressBar>

using namespace modMain_SQL_Trans;

namespace {
using SvcPosting = FirmTest;

// Builds a line from plain ASCII codes, with an ordinary line in warehouse 1 as the default. An
// ocode of -1 stands for the current site, which is resolved when the line is posted.
SlipLine Line(const char* ccode, const char* pcode, double qnt, double total, int gatype = 0, int scode = 1,
              int ocode = -1)
{
    return SlipLine{QString::fromLatin1(ccode), QString::fromLatin1(pcode), qnt, total, gatype, scode, ocode};
}
}

// Needs no database, since only the SQL text is compared. Kind 1 takes stock out and kind 0 brings
// it in, hence the opposite signs of qnt. Without an alias the column names stay bare.
TEST(BalanceRuleSql, FragmentsFollowTheRule)
{
    using namespace BalanceRule;
    EXPECT_EQ(LineBalanceSql(QStringLiteral("s")), QStringLiteral("IF(s.gatype = 2, 0, s.total)"));
    EXPECT_EQ(MoneyBalanceSql(), QStringLiteral("(amount + dc + usepoint)"));
    EXPECT_EQ(LineStockSql(1, QStringLiteral("s")), QStringLiteral("IF(s.gatype = 1 OR s.pcode = '000000', 0, -s.qnt)"));
    EXPECT_EQ(LineStockSql(0), QStringLiteral("IF(gatype = 1 OR pcode = '000000', 0, qnt)"));
}

TEST_F(SvcPosting, BalanceFragmentsAgreeWithPostedLines)
{
    REQUIRE_FIRM();
    // Lines of every kind, posted one by one, must give the same balance and
    // stock as the fragments summed over the stored lines.
    struct L { const char* code; const char* pcode; double qnt; double total; int gatype; } lines[] = {
        {"261216010001", "P00001", 5, 5500, 0}, {"261216010002", "P00001", 3, 3300, 1},
        {"261216010003", "P00001", 3, 0, 2},    {"261216010004", "000000", 1, 700, 0},
        {"261216010005", "P00002", -2, -600, 0},
    };
    for (const L& l : lines) {
        // The insert names no site or warehouse, so the stock comparison at site 1, warehouse 1
        // relies on the column defaults.
        Exec(QStringLiteral("INSERT INTO sale (code, ccode, pcode, qnt, total, gatype) VALUES ('%1', 'C0000002', '%2', %3, %4, %5)")
                 .arg(l.code, l.pcode).arg(l.qnt).arg(l.total).arg(l.gatype));
        ASSERT_TRUE(PostSlipLine(1, Line("C0000002", l.pcode, l.qnt, l.total, l.gatype)));
    }
    Exec("INSERT INTO receive (ccode, dealdate, amount, dc, usepoint) VALUES ('C0000002', '2026-12-16', 1000, 50, 30)");
    // A receipt lowers the balance by everything it settles, discount and used points included:
    // 1000 + 50 + 30 = 1080.
    ASSERT_TRUE(PostMoneyLine(1, QStringLiteral("C0000002"), 1000, 50, 30));

    const double byRule = Num("SELECT (SELECT SUM(" + BalanceRule::LineBalanceSql(QStringLiteral("s")) +
                              ") FROM sale s WHERE s.ccode='C0000002') - (SELECT SUM(" +
                              BalanceRule::MoneyBalanceSql(QStringLiteral("r")) + ") FROM receive r WHERE r.ccode='C0000002')");
    // The delivery line has a total of 0 and adds nothing, so the balance is 8900 - 1080 = 7820.
    EXPECT_EQ(byRule, 5500 + 3300 + 700 - 600 - 1080);
    EXPECT_EQ(Num(Recompute::CustomerMoveSql(1, QStringLiteral("C0000002"))), byRule);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), byRule);
    const double stockByRule = Num("SELECT SUM(" + BalanceRule::LineStockSql(1, QStringLiteral("s")) +
                                   ") FROM sale s WHERE s.pcode='P00001'");
    // The sale takes 5 and the delivery 3. The provisional line takes nothing, because its goods
    // leave only with the delivery.
    EXPECT_EQ(stockByRule, -8);
    EXPECT_EQ(Num(Recompute::ProductStockSql(QStringLiteral("P00001"), 1, 1)), stockByRule);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), stockByRule);
    // The returned quantity of -2 puts two pieces back.
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 1, 1), 2);
    EXPECT_EQ(Count("invn_real", "pcode='000000'"), 0);
}

TEST_F(SvcPosting, EachLineKind)
{
    REQUIRE_FIRM();
    // The last four numbers are the balances and stocks expected after the posting, from a start
    // of 1000 for sales, 300 for purchases and 0 in stock. A sale of 5500 gives 6500 and -5; the
    // same line with sign -1 gives -4500 and 5. A provisional line moves the balance only and its
    // delivery the stock only, so the pair together equals one plain sale.
    struct Case {
        const char* what; long kind; SlipLine line; int sign;
        double saleBaln, buyBaln, stock11, stock22;
    } cases[] = {
        {"sale", 1, Line("C0000001", "P00001", 5, 5500), 1, 6500, 300, -5, 0},
        {"sale taken back", 1, Line("C0000001", "P00001", 5, 5500), -1, -4500, 300, 5, 0},
        {"purchase", 0, Line("C0000001", "P00001", 10, 10000), 1, 1000, 10300, 10, 0},
        {"return of a sale", 1, Line("C0000001", "P00001", -2, -2200), 1, -1200, 300, 2, 0},
        {"provisional sale", 1, Line("C0000001", "P00001", 4, 4400, 1), 1, 5400, 300, 0, 0},
        {"delivery of a provisional sale", 1, Line("C0000001", "P00001", 4, 4400, 2), 1, 1000, 300, -4, 0},
        {"free line", 1, Line("C0000001", "000000", 1, 500), 1, 1500, 300, 0, 0},
        {"other site and warehouse", 1, Line("C0000001", "P00001", 1, 100, 0, 2, 2), 1, 1100, 300, 0, -1},
        {"line without customer", 1, Line("", "P00001", 1, 100), 1, 1000, 300, -1, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from the same figures; otherwise the expected values would depend on
        // the order of the table.
        Exec("UPDATE customer SET curn_baln_sale = 1000, curn_baln_buy = 300 WHERE code='C0000001'");
        Exec("UPDATE invn_real SET qnt = 0");
        EXPECT_TRUE(PostSlipLine(c.kind, c.line, c.sign)) << c.what;
        EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), c.saleBaln) << c.what;
        EXPECT_EQ(BuyBaln(QStringLiteral("C0000001")), c.buyBaln) << c.what;
        EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), c.stock11) << c.what;
        EXPECT_EQ(Stock(QStringLiteral("P00001"), 2, 2), c.stock22) << c.what;
    }
}

TEST_F(SvcPosting, EditedLineMovesTheDifferenceAcrossCustomersAndWarehouses)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(PostSlipLine(1, Line("C0000001", "P00001", 5, 5500)));
    // Reposting takes the old line back in full and posts the new one, so customer, product and
    // warehouse may all change at once. The first customer returns to 1000 and P00001 to 0, while
    // the second customer gets 900 and P00002 loses 3 in warehouse 2.
    ASSERT_TRUE(RepostSlipLine(1, Line("C0000001", "P00001", 5, 5500), Line("C0000002", "P00002", 3, 900, 0, 2)));
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 1000);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), 900);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 1, 2), -3);
}

TEST_F(SvcPosting, FailedStatementLeavesNothingHalfPosted)
{
    REQUIRE_FIRM();
    // The stock statement fails after the balance statement ran.
    Exec("ALTER TABLE invn_real ADD CONSTRAINT chk_test CHECK (qnt > -100)");
    // Selling 500 would bring the stock to -500, which the constraint refuses. The balance was
    // already raised inside the same transaction, so it must fall back to 1000.
    EXPECT_FALSE(PostSlipLine(1, Line("C0000001", "P00001", 500, 55000)));
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 1000);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    ASSERT_FALSE(TestEnv::Boxes().isEmpty());  // the query services reported the statement
    // The connection is usable and out of the transaction afterwards.
    EXPECT_TRUE(PostSlipLine(1, Line("C0000001", "P00001", 5, 5500)));
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 6500);
    // A transaction left open would swallow later statements, so the session must report none
    // after the failure and the good posting.
    EXPECT_EQ(Text("SELECT @@in_transaction"), QStringLiteral("0"));
}

TEST_F(SvcPosting, LostConnectionInTheMiddleKeepsNothing)
{
    REQUIRE_FIRM();
    {
        // The inner block ends the transaction object before the balances are read.
        SqlTransaction tx;
        tx.Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale + 100 WHERE code='C0000002'");
        // The server ends the session: the first statement is gone with it, and
        // the second must not run on the reopened connection.
        Exec(QStringLiteral("KILL %1").arg(modMySQL_Func::MainConnection().thread_id()));
        // The new connection knows nothing of the first update. Running this statement there would
        // keep half of the work, so it reports 0 rows and marks the transaction as failed.
        EXPECT_EQ(tx.Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale + 5 WHERE code='C0000003'"), 0);
        EXPECT_TRUE(tx.Failed());
        EXPECT_FALSE(tx.Commit());
    }
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), 0);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000003")), 0);
    // The reopened connection posts normally afterwards.
    EXPECT_TRUE(PostSlipLine(1, Line("C0000003", "P00001", 1, 100)));
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000003")), 100);
}

TEST_F(SvcPosting, StockRowIsMadeWhenMissingAndPostedOnce)
{
    REQUIRE_FIRM();
    Exec("DELETE FROM invn_real WHERE pcode='P00001' AND ocode=2 AND scode=2");
    // UpdateInvnReal takes the warehouse before the site, whereas Stock takes the site first. The
    // missing row must be made with 7 and not also updated by 7, which would give 14.
    UpdateInvnReal(QStringLiteral("P00001"), 7, 2, 2, false);
    EXPECT_EQ(Count("invn_real", "pcode='P00001' AND ocode=2 AND scode=2"), 1);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 2, 2), 7);
    UpdateInvnReal(QStringLiteral("P00001"), -2, 2, 2, false);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 2, 2), 5);
    // Codes no master holds still keep their movement.
    UpdateInvnReal(QStringLiteral("P00001"), 1, 9, 1, false);
    // This call names an unknown site and the one before it an unknown warehouse. With the unknown
    // product, whose two movements share one row of 1 + 2 = 3, that makes three rows.
    UpdateInvnReal(QStringLiteral("P00001"), 1, 1, 9, false);
    UpdateInvnReal(QStringLiteral("NOPROD"), 1, 1, 1, false);
    UpdateInvnReal(QStringLiteral("NOPROD"), 2, 1, 1, false);
    EXPECT_EQ(Count("invn_real", "scode=9 OR ocode=9 OR pcode='NOPROD'"), 3);
    EXPECT_EQ(Stock(QStringLiteral("NOPROD"), 1, 1), 3);
    // A row whose product has gone is still posted to, once.
    Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('GONE01', 1, 1, 4)");
    // The row already exists, so it is updated from 4 to 3 although no product stands behind it.
    UpdateInvnReal(QStringLiteral("GONE01"), -1, 1, 1, false);
    EXPECT_EQ(Stock(QStringLiteral("GONE01"), 1, 1), 3);
}

TEST_F(SvcPosting, SiteArgumentAndZeroChanges)
{
    REQUIRE_FIRM();
    modMain::CurSiteCode = 2;
    // Site -1 becomes the current site 2, while the explicit site 1 of the next call is kept. A
    // zero change and the free-line code leave the stock untouched.
    UpdateInvnReal(QStringLiteral("P00001"), 3, 1, -1, false);
    UpdateInvnReal(QStringLiteral("P00001"), 4, 1, 1, false);
    UpdateInvnReal(QStringLiteral("P00001"), 0, 1, 1, false);
    UpdateInvnReal(QStringLiteral("000000"), 5, 1, 1, false);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 2, 1), 3);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 4);
    EXPECT_EQ(Count("invn_real", "pcode='000000'"), 0);

    // The old date acts as a marker: if a zero change wrote the row at all, lastmodify would move.
    Exec("UPDATE customer SET lastmodify = '2000-01-01 00:00:00' WHERE code='C0000002'");
    UpdateCustBaln(QStringLiteral("C0000002"), 0, 1);
    UpdateCustPoint(QStringLiteral("C0000002"), 0);
    EXPECT_EQ(Text("SELECT lastmodify FROM customer WHERE code='C0000002'"), QStringLiteral("2000-01-01 00:00:00"));
    UpdateCustPoint(QStringLiteral("C0000002"), 12.5);
    // The last argument chooses the balance as in PostSlipLine, here 0 for purchases. A balance
    // may go below zero.
    UpdateCustBaln(QStringLiteral("C0000002"), -250, 0);
    EXPECT_EQ(Num("SELECT curnpoint FROM customer WHERE code='C0000002'"), 12.5);
    EXPECT_EQ(BuyBaln(QStringLiteral("C0000002")), -250);
    EXPECT_NE(Text("SELECT lastmodify FROM customer WHERE code='C0000002'"), QStringLiteral("2000-01-01 00:00:00"));
}

TEST_F(SvcPosting, SetProductsKeepNoStockUnderSetMode1)
{
    REQUIRE_FIRM();
    // Set products are left out of stock only when the feature is on and the mode is 1. Either
    // condition alone still moves the stock.
    struct Case { bool useSet; int mode; double stock; } cases[] = {{true, 1, 0}, {true, 0, -2}, {false, 1, -2}};
    for (const Case& c : cases) {
        Exec("UPDATE invn_real SET qnt = 0");
        modMain::UseSetProd = c.useSet;
        modMain::SetProdMode = short(c.mode);
        UpdateInvnReal(QStringLiteral("P00003"), -2, 1, -1, false);
        EXPECT_EQ(Stock(QStringLiteral("P00003"), 1, 1), c.stock) << c.useSet << c.mode;
        EXPECT_TRUE(PostSlipLine(1, Line("C0000003", "P00003", 1, 5000)));
        // The direct change of -2 and the sale of 1 add up to -3, which is 1.5 times the first
        // figure; where no stock is kept, 0 stays 0.
        EXPECT_EQ(Stock(QStringLiteral("P00003"), 1, 1), c.stock * 1.5) << c.useSet << c.mode;
    }
}

TEST_F(SvcPosting, SaleAndDeletionLeaveTheStockAsBefore)
{
    REQUIRE_FIRM();
    Exec("UPDATE invn_real SET qnt = 12, lastmodify = '2000-01-01 00:00:00' WHERE pcode='P00001' AND ocode=1 AND scode=1");
    UpdateInvnReal(QStringLiteral("P00001"), -5, 1, -1, false);
    UpdateInvnReal(QStringLiteral("P00001"), 5, 1, -1, false);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 12);
    // The quantity is back at 12, so the changed date is the only sign that the row was written.
    EXPECT_NE(Text("SELECT lastmodify FROM invn_real WHERE pcode='P00001' AND ocode=1 AND scode=1"),
              QStringLiteral("2000-01-01 00:00:00"));
}

TEST_F(SvcPosting, NestedTransactionFailureRollsBackTheOuter)
{
    REQUIRE_FIRM();
    {
        SqlTransaction outer;
        outer.Exec("UPDATE customer SET curn_baln_sale = 1 WHERE code='C0000003'");
        {
            SqlTransaction inner;
            inner.Exec("UPDATE customer SET curn_baln_sale = 2 WHERE code='C0000002'");
        }  // left without Commit
        // Leaving the inner transaction without Commit dooms the outer one as well. Its Commit
        // returns false, and the updates of both levels are undone.
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000003")), 0);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), 0);
}

// ---------------------------------------------------------------- month bases

TEST_F(SvcPosting, MonthBasesOfANewCustomer)
{
    REQUIRE_FIRM();
    // The amounts are given as purchases, then sales. With no other months stored, only the
    // opening month 000000 is made.
    CreateCustBase(QStringLiteral("N1"), 100, 200);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(yyyymm, ':', baln_buy, ':', baln_sale)) FROM cust_base WHERE ccode='N1'"),
              QStringLiteral("000000:100:200"));
    // Month 202610 is stored for two customers, yet the next new customer must get it once. Its
    // rows are therefore 000000 plus each distinct month already in the table, all with the same
    // opening balance.
    Exec("INSERT INTO cust_base (yyyymm, ccode) VALUES ('202611', 'C0000001'), ('202610', 'C0000001'), "
         "('202610', 'C0000002')");
    CreateCustBase(QStringLiteral("N2"), 0, 50);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(yyyymm, ':', baln_sale) ORDER BY yyyymm) FROM cust_base WHERE ccode='N2'"),
              QStringLiteral("000000:50,202610:50,202611:50"));
    // Made twice: refused as a whole, no month counted twice.
    CreateCustBase(QStringLiteral("N2"), 0, 50);
    EXPECT_EQ(Count("cust_base", "ccode='N2'"), 3);

    // An empty month means the current one.
    InsertCustBase(QStringLiteral("N3"), 1, 2, QString());
    EXPECT_EQ(Text("SELECT yyyymm FROM cust_base WHERE ccode='N3'"), QDate::currentDate().toString(QStringLiteral("yyyyMM")));
}

TEST_F(SvcPosting, StockRowsOfANewProduct)
{
    REQUIRE_FIRM();
    // The third warehouse makes 2 sites x 3 warehouses = 6 rows in each stock table.
    Exec("INSERT INTO storehouse (code, name) VALUES (3, '제3창고')");
    Exec("INSERT INTO product_m (code, name) VALUES ('N00001', '신상품'), ('N00002', '신상품2')");
    QProgressBar bar;
    // Every combination gets a row at the given price, but the opening quantity of 10 goes to
    // warehouse 1 of the current site alone. Putting it in all six would multiply the stock.
    CreateProdInvn(QStringLiteral("N00001"), 750, &bar, 10);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(Count("invn_base", "pcode='N00001' AND yyyymm='000000' AND indate='0000-00-00' AND price=750"), 6);
    EXPECT_EQ(Count("invn_real", "pcode='N00001'"), 6);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(ocode, '/', scode) ORDER BY ocode, scode) FROM invn_real "
                   "WHERE pcode='N00001' AND qnt <> 0"),
              QStringLiteral("1/1"));
    EXPECT_EQ(Stock(QStringLiteral("N00001"), 1, 1), 10);
    EXPECT_EQ(Num("SELECT qnt FROM invn_base WHERE pcode='N00001' AND ocode=1 AND scode=1"), 10);

    // With site 2 current, the opening quantity lands at 2/1. No progress bar is needed, so null
    // is accepted.
    modMain::CurSiteCode = 2;
    CreateProdInvn(QStringLiteral("N00002"), 0, nullptr, 4);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(ocode, '/', scode, ':', qnt) ORDER BY ocode, scode) FROM invn_real "
                   "WHERE pcode='N00002'"),
              QStringLiteral("1/1:0,1/2:0,1/3:0,2/1:4,2/2:0,2/3:0"));
}

TEST_F(SvcPosting, NewProductRowsAreAllOrNothing)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO product_m (code, name) VALUES ('N00003', '실패상품')");
    // An opening lot of (site 2, warehouse 2) already taken makes that insert fail.
    Exec("ALTER TABLE invn_base ADD UNIQUE KEY uq_test (yyyymm, ocode, scode, pcode)");
    Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode) VALUES ('000000', 2, 2, 'N00003')");
    // The rows made before the collision at 2/2 must go too. Only the row planted above remains in
    // invn_base, and invn_real gets none.
    CreateProdInvn(QStringLiteral("N00003"), 100, nullptr, 0);
    EXPECT_EQ(Count("invn_base", "pcode='N00003'"), 1);
    EXPECT_EQ(Count("invn_real", "pcode='N00003'"), 0);
}

TEST_F(SvcPosting, TheTestRecomputationCountsEachKindOfRow)
{
    REQUIRE_FIRM();
    // Stored rows only, nothing posted: the figures are worked out by hand.
    Exec("INSERT INTO sale (code, ccode, pcode, ocode, scode, qnt, total, gatype) VALUES "
         "('S1', 'C0000002', 'P00001', 1, 1, 5, 500, 0), ('S2', 'C0000002', 'P00001', 1, 1, 3, 300, 1), "
         "('S3', 'C0000002', 'P00001', 1, 1, 3, 300, 2), ('S4', 'C0000002', '000000', 1, 1, 1, 70, 0), "
         "('S5', 'C0000003', 'P00002', 1, 2, 2, 20, 0)");
    Exec("INSERT INTO buy (code, ccode, pcode, ocode, scode, qnt, total, gatype) VALUES "
         "('B1', 'C0000002', 'P00001', 1, 1, 10, 900, 0), ('B2', 'C0000002', 'P00001', 1, 1, 4, 400, 2)");
    Exec("INSERT INTO receive (ccode, dealdate, amount, dc, usepoint) VALUES ('C0000002', '2026-12-16', 100, 10, 5)");
    Exec("INSERT INTO payment (ccode, dealdate, amount, dc, usepoint) VALUES ('C0000002', '2026-12-16', 200, 0, 0)");
    // One P00003 is assembled from the parts listed under the same code 7. Site and warehouse come
    // from this header row, and the parts leave stock there.
    Exec("INSERT INTO makelist_m (code, ocode, scode, dealdate, pcode, qnt) VALUES (7, 1, 1, '2026-12-16', 'P00003', 1)");
    Exec("INSERT INTO makelist_d (code, pcode, qnt) VALUES (7, 'P00001', 2), (7, 'P00002', 4)");

    // S1, the provisional S2 and the free line S4 count, while the delivery S3 does not. The
    // receipt then takes off 100 + 10 + 5.
    EXPECT_EQ(Num(Recompute::CustomerMoveSql(1, QStringLiteral("C0000002"))), 500 + 300 + 70 - 115);
    EXPECT_EQ(Num(Recompute::CustomerMoveSql(0, QStringLiteral("C0000002"))), 900 - 200);  // B2 delivers a provisional line
    EXPECT_EQ(Num(Recompute::CustomerMoveSql(1, QStringLiteral("C0000003"))), 20);
    // Both purchases bring stock in. S1 and the delivery S3 take it out, the provisional S2 does
    // not, and assembly uses 2, which leaves 4.
    EXPECT_EQ(Num(Recompute::ProductStockSql(QStringLiteral("P00001"), 1, 1)), 10 + 4 - 5 - 3 - 2);
    // Stock is counted per warehouse: assembly takes 4 from warehouse 1, and the sale S5 takes 2
    // from warehouse 2.
    EXPECT_EQ(Num(Recompute::ProductStockSql(QStringLiteral("P00002"), 1, 1)), -4);
    EXPECT_EQ(Num(Recompute::ProductStockSql(QStringLiteral("P00002"), 1, 2)), -2);
    EXPECT_EQ(Num(Recompute::ProductStockSql(QStringLiteral("000000"), 1, 1)), 0);
    // Nothing was posted: every balance but the untouched customer's differs,
    // and so does every moved stock row.
    EXPECT_EQ(Num(Recompute::BalanceDiffersSql(QStringLiteral("c.curn_baln_sale"), QStringLiteral("c.curn_baln_buy"))), 2);
    EXPECT_EQ(Num(Recompute::StockDiffersSql(QStringLiteral("0"))), 3);
}
