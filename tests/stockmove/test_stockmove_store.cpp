// Adjustments, transfers and sample issues as the store writes them: each
// row and its stock in one go, changes and deletes posted from the stored
// row, closed months refused.
#include "core/db/CommonOptions.h"
#include "StockMoveFixture.h"
#include "stockmove/StockMoveStore.h"

using StockMove::Outcome;

namespace {
// The site and the code are left unset, because adding the row fills them in.
StockMove::Adjustment adj(const char* date, int store, const char* pcode, double qnt, double price = 0)
{
    StockMove::Adjustment a;
    a.dealdate = QString::fromLatin1(date);
    a.scode = store;
    a.pcode = QString::fromLatin1(pcode);
    a.qnt = qnt;
    a.price = price;
    return a;
}
// A sample issue of 17 December.
StockMove::SampleIssue sample(const char* ccode, const char* pcode, const char* pname, double qnt)
{
    // Warehouse and kind keep their defaults, which the tests below see as warehouse 1 and kind 2.
    StockMove::SampleIssue s;
    s.dealdate = QStringLiteral("2026-12-17");
    s.ccode = QString::fromLatin1(ccode);
    s.pcode = QString::fromLatin1(pcode);
    // Product names may be Korean and need UTF-8, while the codes are plain ASCII.
    s.pname = QString::fromUtf8(pname);
    s.qnt = qnt;
    return s;
}

StockMove::Transfer move(int siteO, int storeO, int siteI, int storeI, const char* pcode, double qnt)
{
    StockMove::Transfer t;
    t.dealdate = QStringLiteral("2026-12-17");
    t.ocodeO = siteO;
    t.scodeO = storeO;
    t.ocodeI = siteI;
    t.scodeI = storeI;
    t.pcode = QString::fromLatin1(pcode);
    t.qnt = qnt;
    return t;
}
}

// Every stock row starts at 100 and Moved() leaves out rows at 100, so an expected list names just
// the rows that differ, and a row brought back to 100 drops out of it.
class StockMoveStoreTest : public StockMoveTest {};

TEST_F(StockMoveStoreTest, AdjustmentPostsItsStockAndCorrectionsPostTheDifferenceAtTheRowsSite)
{
    REQUIRE_FIRM();
    StockMove::Adjustment a = adj("2026-12-17", 2, "P00001", -3, 1000);
    ASSERT_EQ(StockMove::AddAdjustment(a), Outcome::Done);
    ASSERT_GT(a.code, 0);
    EXPECT_EQ(a.ocode, 1);
    EXPECT_EQ(Moved("P00001"), QStringList{"1/2=97"});
    // The values are joined without a separator: site 1, warehouse 2, P00001, quantity -3, price
    // 1000.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(ocode, scode, pcode, qnt, price) FROM invn_edit WHERE code = %1").arg(a.code)),
              QStringLiteral("12P00001-31000"));

    // 5 -> 8 in the same warehouse adds 3; into warehouse 1 moves the whole row.
    a.qnt = 5;
    // The stored quantity was -3, so the change to 5 posts 8 and takes the stock from 97 to 105.
    ASSERT_EQ(StockMove::ChangeAdjustment(a), Outcome::Done);
    EXPECT_EQ(Moved("P00001"), QStringList{"1/2=105"});
    a.qnt = 8;
    ASSERT_EQ(StockMove::ChangeAdjustment(a), Outcome::Done);
    EXPECT_EQ(Moved("P00001"), QStringList{"1/2=108"});
    a.scode = 1;
    ASSERT_EQ(StockMove::ChangeAdjustment(a), Outcome::Done);
    // Warehouse 2 gives back 8 and returns to 100, so it leaves the list; warehouse 1 gains the 8.
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=108"});
    // The reason alone posts nothing; the same values are no change.
    a.bigo = QStringLiteral("파손");
    ASSERT_EQ(StockMove::ChangeAdjustment(a), Outcome::Done);
    EXPECT_EQ(StockMove::ChangeAdjustment(a), Outcome::NoChange);
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=108"});

    // A row of site 2 corrected by a user of site 1 stays at site 2.
    Exec("INSERT INTO invn_edit (code, dealdate, ocode, scode, pcode, qnt, price) VALUES (50, '2026-12-01', 2, 1, 'P00002', 4, 0)");
    // The row was inserted past the store, so its 4 pieces are added to the stock by hand. The
    // correction from 4 to 6 then posts 2, giving 106.
    Exec("UPDATE invn_real SET qnt = 104 WHERE pcode = 'P00002' AND ocode = 2 AND scode = 1");
    StockMove::Adjustment b;
    ASSERT_TRUE(StockMove::LoadAdjustment(50, b));
    b.qnt = 6;
    ASSERT_EQ(StockMove::ChangeAdjustment(b), Outcome::Done);
    EXPECT_EQ(Moved("P00002"), QStringList{"2/1=106"});

    // Deleting takes the stored quantity back, whatever the caller last saw.
    Exec("UPDATE invn_edit SET qnt = 10 WHERE code = 50");
    // The row now says 10 while the caller last wrote 6. Taking back 10 returns the stock to 100;
    // taking back 6 would leave 104 in the list.
    Exec("UPDATE invn_real SET qnt = 110 WHERE pcode = 'P00002' AND ocode = 2 AND scode = 1");
    StockMove::Adjustment gone;
    ASSERT_EQ(StockMove::RemoveAdjustment(50, &gone), Outcome::Done);
    EXPECT_EQ(gone.qnt, 10);
    EXPECT_TRUE(Moved("P00002").isEmpty());
    // A second delete finds no row and reports that, without posting again.
    EXPECT_EQ(StockMove::RemoveAdjustment(50), Outcome::Gone);
}

TEST_F(StockMoveStoreTest, AdjustmentOfANewWarehouseOrProductMakesItsStockRow)
{
    REQUIRE_FIRM();
    StockMove::Adjustment a = adj("2026-12-17", 3, "P00001", 7);
    ASSERT_EQ(StockMove::AddAdjustment(a), Outcome::Done);
    // The fixture removes the stock rows of warehouse 3, so the new row starts from 0 and not from
    // 100.
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 3), 7);
    Exec("INSERT INTO product_m (code, name) VALUES ('P00009', '새상품')");
    StockMove::Adjustment b = adj("2026-12-17", 1, "P00009", -2);
    ASSERT_EQ(StockMove::AddAdjustment(b), Outcome::Done);
    // A stock row may begin below zero: taking out 2 pieces that were never booked in is accepted.
    EXPECT_EQ(Stock(QStringLiteral("P00009"), 1, 1), -2);
    // A product without a master record never gets stock.
    StockMove::Adjustment free = adj("2026-12-17", 1, "000000", 5);
    ASSERT_EQ(StockMove::AddAdjustment(free), Outcome::Done);
    // The adjustment itself succeeds; what must be absent is a stock row for the code 000000.
    EXPECT_EQ(Count(QStringLiteral("invn_real"), QStringLiteral("pcode = '000000'")), 0);
}

TEST_F(StockMoveStoreTest, ClosedMonthsAreRefusedForEveryKindAndBothDates)
{
    REQUIRE_FIRM();
    StockMove::Adjustment a = adj("2024-04-02", 1, "P00001", 2);
    // Both rows are stored in April while the month is still open, so that the later steps have
    // something to correct and delete.
    ASSERT_EQ(StockMove::AddAdjustment(a), Outcome::Done);
    StockMove::Transfer t = move(1, 1, 1, 2, "P00001", 3);
    t.dealdate = QStringLiteral("2024-04-02");
    ASSERT_EQ(StockMove::AddTransfer(t), Outcome::Done);
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202403")));
    // The adjustment of 2 and the transfer of 3 leave warehouse 1 at 99 and warehouse 2 at 103;
    // every refused call below must keep it so.
    const QStringList before = Moved("P00001");

    // The option holds the last closed month as year and month. With 202403, 31 March is closed, 1
    // April is open, earlier years are closed too, and an empty date counts as closed.
    struct Case {
        const char* date;
        bool closed;
    } cases[] = {{"2024-03-31", true}, {"2024-04-01", false}, {"", true}, {"2023-12-31", true}};
    for (const Case& c : cases)
        EXPECT_EQ(StockMove::MonthClosed(QString::fromLatin1(c.date)), c.closed) << c.date;

    StockMove::Adjustment into = adj("2024-03-15", 1, "P00001", 1);
    EXPECT_EQ(StockMove::AddAdjustment(into), Outcome::Closed);
    a.dealdate = QStringLiteral("2024-03-30");
    // The stored row lies in open April, so it is the new date in March that causes the refusal.
    EXPECT_EQ(StockMove::ChangeAdjustment(a), Outcome::Closed);
    StockMove::TransferChange c;
    c.dealdate = QStringLiteral("2024-03-30");
    EXPECT_EQ(StockMove::ChangeTransfer(t.code, c), Outcome::Closed);

    // Once the stored month is closed, nothing moves it out or deletes it.
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202404")));
    a.dealdate = QStringLiteral("2024-05-01");
    // Now it is the other way round: the new date in May is open, but the row is stored in April,
    // which has just been closed.
    EXPECT_EQ(StockMove::ChangeAdjustment(a), Outcome::Closed);
    StockMove::TransferChange later;
    later.dealdate = QStringLiteral("2024-05-01");
    EXPECT_EQ(StockMove::ChangeTransfer(t.code, later), Outcome::Closed);
    EXPECT_EQ(StockMove::RemoveAdjustment(a.code), Outcome::Closed);
    EXPECT_EQ(StockMove::RemoveTransfer(t.code), Outcome::Closed);
    EXPECT_EQ(Moved("P00001"), before);
    // The one row left is the April adjustment, so the refused add inserted nothing and the
    // refused delete removed nothing.
    EXPECT_EQ(Count(QStringLiteral("invn_edit")), 1);
}

TEST_F(StockMoveStoreTest, TransferPostingTable)
{
    REQUIRE_FIRM();
    struct Case {
        const char* what;
        int siteO, storeO, siteI, storeI;
        double qnt;
        QStringList moved;
    } cases[] = {
        {"same site", 1, 1, 1, 2, 5, {"1/1=95", "1/2=105"}},
        {"another site, same warehouse code", 1, 1, 2, 1, 4, {"1/1=96", "2/1=104"}},
        {"a new warehouse", 1, 2, 1, 3, 2, {"1/2=98", "1/3=2"}},
    };
    // Each case starts from fresh stock. Without the reset, the quantities of one case would carry
    // over into the next, and the warehouse 3 row would no longer be new.
    for (const Case& c : cases) {
        Exec("UPDATE invn_real SET qnt = 100 WHERE pcode = 'P00001'");
        Exec("DELETE FROM invn_real WHERE scode = 3");
        StockMove::Transfer t = move(c.siteO, c.storeO, c.siteI, c.storeI, "P00001", c.qnt);
        ASSERT_EQ(StockMove::AddTransfer(t), Outcome::Done) << c.what;
        EXPECT_EQ(Moved("P00001"), c.moved) << c.what;
        EXPECT_EQ(t.price, 1000) << c.what;  // the purchase price at the logged-in site
        // The text ends in the bar because deallistno is stored as an empty string; a NULL in one
        // of the columns would make the whole CONCAT NULL.
        EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(regucode, '|', arrive, '|', piceqnt, '|', deallistno) FROM invn_move WHERE code = %1")
                           .arg(t.code)),
                  QStringLiteral("01|1|0|"))
            << c.what;
    }
    // Same site and warehouse on both sides is refused.
    StockMove::Transfer same = move(1, 2, 1, 2, "P00001", 1);
    // Such a transfer would take out and put in at the same stock row, so it is rejected as input.
    EXPECT_EQ(StockMove::AddTransfer(same), Outcome::Invalid);
    // A product without a row at the site moves at price 0, into a new stock row.
    Exec("INSERT INTO product_m (code, name) VALUES ('P00009', '새상품')");
    StockMove::Transfer fresh = move(1, 1, 1, 2, "P00009", 3);
    ASSERT_EQ(StockMove::AddTransfer(fresh), Outcome::Done);
    EXPECT_EQ(fresh.price, 0);
    // Both stock rows are created from 0 here: the source goes to -3 and the target to 3.
    EXPECT_EQ(Stock(QStringLiteral("P00009"), 1, 1), -3);
    EXPECT_EQ(Stock(QStringLiteral("P00009"), 1, 2), 3);
}

TEST_F(StockMoveStoreTest, TransferChangesMoveTheStockOfTheStoredLine)
{
    REQUIRE_FIRM();
    StockMove::Transfer t = move(1, 1, 1, 2, "P00001", 5);
    ASSERT_EQ(StockMove::AddTransfer(t), Outcome::Done);
    StockMove::Transfer now;

    StockMove::TransferChange qnt;
    // The change carries a difference, not a new total: 5 becomes 8, so the source goes from 95 to
    // 92 and the target from 105 to 108.
    qnt.qntDelta = 3;
    ASSERT_EQ(StockMove::ChangeTransfer(t.code, qnt, &now), Outcome::Done);
    EXPECT_EQ(now.qnt, 8);
    EXPECT_EQ(Moved("P00001"), (QStringList{"1/1=92", "1/2=108"}));

    StockMove::TransferChange target;
    // A change names just what differs, so the source and the quantity of 8 stay. Warehouse 2
    // returns to 100 and warehouse 3 gets a new row with 8.
    target.scodeI = 3;
    ASSERT_EQ(StockMove::ChangeTransfer(t.code, target), Outcome::Done);
    EXPECT_EQ(Moved("P00001"), (QStringList{"1/1=92", "1/3=8"}));

    StockMove::TransferChange site;
    // The target warehouse stays 3 and only its site changes. The emptied row 1/3 is kept at 0 and
    // is still listed, since 0 is not 100.
    site.ocodeI = 2;
    ASSERT_EQ(StockMove::ChangeTransfer(t.code, site), Outcome::Done);
    EXPECT_EQ(Moved("P00001"), (QStringList{"1/1=92", "1/3=0", "2/3=8"}));

    StockMove::TransferChange source;
    // The source moves the opposite way from a target: warehouse 1 gets its 8 back and warehouse 2
    // drops to 92.
    source.scodeO = 2;
    ASSERT_EQ(StockMove::ChangeTransfer(t.code, source), Outcome::Done);
    EXPECT_EQ(Moved("P00001"), (QStringList{"1/2=92", "1/3=0", "2/3=8"}));

    // Another product: the whole quantity goes back to P00001 and P00002 moves, at its own price.
    StockMove::TransferChange prod;
    prod.pcode = QStringLiteral("P00002");
    ASSERT_EQ(StockMove::ChangeTransfer(t.code, prod, &now), Outcome::Done);
    EXPECT_EQ(Moved("P00001"), (QStringList{"1/3=0", "2/3=0"}));
    // The new product moves between the places stored by the earlier changes, from 1/2 to 2/3,
    // although this change names neither.
    EXPECT_EQ(Moved("P00002"), (QStringList{"1/2=92", "2/3=8"}));
    // The price is looked up again for the new product at site 1; the price of P00001 must not
    // stay on the line.
    EXPECT_EQ(now.price, Num(QStringLiteral("SELECT buyprice FROM product_d WHERE pcode = 'P00002' AND ocode = 1")));

    // Date, price and remark post nothing.
    StockMove::TransferChange plain;
    plain.dealdate = QStringLiteral("2026-12-18");
    plain.price = 77;
    // The apostrophe has to reach the table as typed, so it must not end the SQL string.
    plain.prnbigo = QStringLiteral("o'k");
    ASSERT_EQ(StockMove::ChangeTransfer(t.code, plain, &now), Outcome::Done);
    EXPECT_EQ(Moved("P00002"), (QStringList{"1/2=92", "2/3=8"}));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(dealdate, price, prnbigo) FROM invn_move WHERE code = %1").arg(t.code)),
              QStringLiteral("2026-12-1877o'k"));
    // Date, price and remark are given as final values, so sending them twice finds nothing left
    // to change, unlike a quantity difference.
    EXPECT_EQ(StockMove::ChangeTransfer(t.code, plain), Outcome::NoChange);

    // The delete takes back what is stored, not what a window last showed.
    Exec(QStringLiteral("UPDATE invn_move SET qnt = 10 WHERE code = %1").arg(t.code));
    // The stock is set to match the raised quantity of 10. Taking back 10 restores 1/2 to 100 and
    // leaves 2/3 at 0; taking back the 8 last seen would give 98 and 2.
    Exec("UPDATE invn_real SET qnt = 90 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 2");
    Exec("UPDATE invn_real SET qnt = 10 WHERE pcode = 'P00002' AND ocode = 2 AND scode = 3");
    ASSERT_EQ(StockMove::RemoveTransfer(t.code), Outcome::Done);
    EXPECT_EQ(Moved("P00002"), QStringList{"2/3=0"});
    EXPECT_EQ(StockMove::RemoveTransfer(t.code), Outcome::Gone);
}

TEST_F(StockMoveStoreTest, SampleIssueTakesStockWithoutMoneyAndChangesPostFromTheStoredLine)
{
    REQUIRE_FIRM();
    // The balance is read first, because an issue without money must leave it exactly as it was.
    const double baln = SaleBaln(QStringLiteral("C0000001"));
    StockMove::SampleIssue s;
    s.dealdate = QStringLiteral("2026-12-17");
    s.ccode = QStringLiteral("C0000001");
    s.scode = 1;
    s.pcode = QStringLiteral("P00001");
    s.pname = QStringLiteral("볼트");
    // Neither quantity, kind nor price is set: the store makes it 1 piece of kind 2 at the
    // product's sale price at site 1.
    ASSERT_EQ(StockMove::AddSample(s), Outcome::Done);
    // The code starts with the date as year, month and day, and ends in a running number: the next
    // issue of the same day ends in 0002.
    EXPECT_EQ(s.code, QStringLiteral("261217010001"));
    EXPECT_EQ(s.qnt, 1);
    EXPECT_EQ(s.price, Num(QStringLiteral("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1")));
    // The line has a price, yet amount and total are 0, which is what keeps the customer's balance
    // still.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(tcode, '|', amount, '|', total, '|', regucode, '|', ocode) FROM sale WHERE code = '%1'")
                       .arg(s.code)),
              QStringLiteral("2|0|0|01|1"));
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=99"});
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), baln);

    StockMove::SampleIssue second = s;
    // The copy still carries the first line's code; cleared, it is given a new one by the store.
    second.code.clear();
    second.qnt = 5;
    second.tcode = 3;
    ASSERT_EQ(StockMove::AddSample(second), Outcome::Done);
    EXPECT_EQ(second.code, QStringLiteral("261217010002"));
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=94"});

    StockMove::SampleChange more;
    // The second line has already taken 5, leaving 94, so the 3 further pieces bring warehouse 1
    // to 91.
    more.qntDelta = 3;  // 1 -> 4
    ASSERT_EQ(StockMove::ChangeSample(s.code, more), Outcome::Done);
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=91"});
    StockMove::SampleChange store;
    store.scode = 2;
    ASSERT_EQ(StockMove::ChangeSample(s.code, store), Outcome::Done);
    // The line's 4 pieces go back to warehouse 1, which stays at 95 because of the second line's
    // 5, and leave warehouse 2 instead.
    EXPECT_EQ(Moved("P00001"), (QStringList{"1/1=95", "1/2=96"}));
    StockMove::SampleChange prod;
    prod.pcode = QStringLiteral("P00002");
    prod.pname = QStringLiteral("너트");
    prod.pnorm = QString();
    ASSERT_EQ(StockMove::ChangeSample(s.code, prod), Outcome::Done);
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=95"});
    // P00002 leaves warehouse 2, where the previous change put the line, and P00001 gets its 4
    // pieces back there.
    EXPECT_EQ(Moved("P00002"), QStringList{"1/2=96"});
    StockMove::SampleChange kind;
    kind.tcode = 1;  // an ordinary sale is never made here
    EXPECT_EQ(StockMove::ChangeSample(s.code, kind), Outcome::Invalid);

    ASSERT_EQ(StockMove::RemoveSample(s.code), Outcome::Done);
    EXPECT_TRUE(Moved("P00002").isEmpty());
    // An ordinary sale line is not a sample and is left alone.
    Exec("INSERT INTO sale (code, ccode, pcode, qnt, tcode, dealdate) VALUES ('261217019999', 'C0000001', 'P00001', 2, 1, '2026-12-17')");
    // The line exists but has kind 1, so for the sample functions it counts as not found.
    EXPECT_EQ(StockMove::RemoveSample(QStringLiteral("261217019999")), Outcome::Gone);
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("code = '261217019999'")), 1);
}

TEST_F(StockMoveStoreTest, ASetIssuedAsASampleIsMadeFromItsPartsAsASoldSetIs)
{
    REQUIRE_FIRM();
    modMain::UseSetProd = true;
    modMain::SetProdMode = 1;
    StockMove::SampleIssue s = sample("C0000003", "P00003", "공구세트", 2);
    ASSERT_EQ(StockMove::AddSample(s), Outcome::Done);
    // Two sets use up 4 of P00001 and 8 of P00002, that is 2 and 4 parts a set, and the making of
    // the 2 sets is recorded.
    EXPECT_EQ(Moved("P00001"), QStringList{"1/1=96"});
    EXPECT_EQ(Moved("P00002"), QStringList{"1/1=92"});
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(pcode, '|', qnt) FROM makelist_m")), QStringLiteral("P00003|2"));
    // A transfer or an adjustment of the set moves no stock of it.
    StockMove::Adjustment a = adj("2026-12-17", 1, "P00003", 5);
    // If the adjustment of 5 sets used up parts, the two lists would not be empty after the sample
    // is removed.
    ASSERT_EQ(StockMove::AddAdjustment(a), Outcome::Done);
    ASSERT_EQ(StockMove::RemoveSample(s.code), Outcome::Done);
    EXPECT_TRUE(Moved("P00001").isEmpty());
    EXPECT_TRUE(Moved("P00002").isEmpty());
    // The sum is 0 whether the making was deleted or balanced by an opposite row; IFNULL covers
    // the empty table, where SUM yields NULL.
    EXPECT_EQ(Num(QStringLiteral("SELECT IFNULL(SUM(qnt), 0) FROM makelist_m")), 0);
    modMain::UseSetProd = false;
    modMain::SetProdMode = 0;
}

TEST_F(StockMoveStoreTest, ASampleLineGivenMoneyByTheVoucherIsTakenBackWithIt)
{
    REQUIRE_FIRM();
    const double baln = SaleBaln(QStringLiteral("C0000001"));
    StockMove::SampleIssue s;
    s.dealdate = QStringLiteral("2026-12-17");
    s.ccode = QStringLiteral("C0000001");
    s.pcode = QStringLiteral("P00002");
    s.qnt = 3;
    ASSERT_EQ(StockMove::AddSample(s), Outcome::Done);
    // The sales voucher lists the same row and priced it: 900 on the balance.
    Exec(QStringLiteral("UPDATE sale SET amount = 900, total = 900 WHERE code = '%1'").arg(s.code));
    // The money is written past the store, on the line and on the customer's balance alike, so
    // that the two agree before the change.
    Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale + 900 WHERE code = 'C0000001'");
    StockMove::SampleChange c;
    c.ccode = QStringLiteral("C0000002");
    ASSERT_EQ(StockMove::ChangeSample(s.code, c), Outcome::Done);
    // The 900 follow the line to its new customer: the first one's balance is back where it began
    // and the second one's rises to 900.
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), baln);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), 900);
    ASSERT_EQ(StockMove::RemoveSample(s.code), Outcome::Done);
    // Removing the line takes back the stored total along with the stock, although the sample was
    // issued without money.
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), 0);
    EXPECT_TRUE(Moved("P00002").isEmpty());
}

// A correction writes the whole row: whatever another workstation changed
// (on the test's own connection) since the window read it is refused, and
// the row as stored comes back; nothing is written or posted.
TEST_F(StockMoveStoreTest, ACorrectionOfAnAdjustmentChangedSinceItWasReadIsRefused)
{
    REQUIRE_FIRM();
    // Each case changes one field of the stored row, so each field is shown to be compared on its
    // own; the last case changes nothing and must pass.
    const struct {
        const char* set;  // what the other workstation stored; empty: nothing
        Outcome expected;
    } cases[] = {
        {"qnt = 5", Outcome::Stale},
        {"scode = 2", Outcome::Stale},
        {"dealdate = '2026-12-02'", Outcome::Stale},
        {"price = 900", Outcome::Stale},
        {"bigo = '파손'", Outcome::Stale},
        {"", Outcome::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        Exec("DELETE FROM invn_edit");
        Exec("UPDATE invn_real SET qnt = 100");
        StockMove::Adjustment a = adj("2026-12-01", 1, "P00001", 3, 1000);
        ASSERT_EQ(StockMove::AddAdjustment(a), Outcome::Done);
        StockMove::Adjustment shown;
        ASSERT_TRUE(StockMove::LoadAdjustment(a.code, shown));
        // The empty case skips the update, since SET without a column would be a syntax error.
        if (*c.set)
            Exec(QStringLiteral("UPDATE invn_edit SET %1 WHERE code = %2").arg(QString::fromUtf8(c.set)).arg(a.code));
        // The row is read anew at each call, so the same query serves before and after the
        // correction.
        const auto row = [&] {
            return Text(QStringLiteral("SELECT CONCAT_WS('|', dealdate, scode, qnt, price, bigo) FROM invn_edit WHERE code = %1")
                            .arg(a.code));
        };
        const QString before = row();
        const QStringList stock = Moved("P00001");
        StockMove::Adjustment edit = shown, stored;
        edit.bigo = QStringLiteral("재확인");
        // The second argument is the row as the window read it, the third receives the row as
        // stored. The edit touches only the remark, yet a different quantity elsewhere still
        // refuses it, because writing the whole row would undo that quantity.
        EXPECT_EQ(StockMove::ChangeAdjustment(edit, &shown, &stored), c.expected);
        if (c.expected == Outcome::Stale) {
            EXPECT_EQ(row(), before);
            // The fields are joined in the order of the query above, so one comparison shows that
            // the caller got the current row back.
            EXPECT_EQ(QStringList({stored.dealdate, QString::number(stored.scode), QString::number(stored.qnt),
                                   QString::number(stored.price), stored.bigo})
                          .join(u'|'),
                      before);
        } else {
            EXPECT_EQ(row(), QStringLiteral("2026-12-01|1|3|1000|재확인"));
        }
        // The stock is compared in the successful case too, because a new remark posts nothing.
        EXPECT_EQ(Moved("P00001"), stock);
    }
}

// Another workstation changed the quantity 5 -> 8 (on its own connection)
// while this window still shows 5: a quantity typed on the stale row is
// refused, the stored line comes back for the window, and nothing moves;
// typed on the line as stored it is kept.
TEST_F(StockMoveStoreTest, AQuantityTypedOnAStaleRowIsRefused)
{
    REQUIRE_FIRM();
    StockMove::Transfer t = move(1, 1, 1, 2, "P00001", 5);
    ASSERT_EQ(StockMove::AddTransfer(t), Outcome::Done);
    Exec(QStringLiteral("UPDATE invn_move SET qnt = 8 WHERE code = %1").arg(t.code));
    // The other workstation's 3 extra pieces are posted by hand on both sides: the source goes
    // from 95 to 92 and the target from 105 to 108.
    Exec("UPDATE invn_real SET qnt = qnt - 3 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    Exec("UPDATE invn_real SET qnt = qnt + 3 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 2");
    const QStringList before = Moved("P00001");
    StockMove::TransferChange c;
    // The quantity on screen travels with the difference. Added blindly to the stored 8, the 1
    // would give 9, although the user typed 6.
    c.shownQnt = 5;
    c.qntDelta = 1;  // typed 6
    StockMove::Transfer shown;
    EXPECT_EQ(StockMove::ChangeTransfer(t.code, c, &shown), Outcome::Stale);
    EXPECT_EQ(shown.qnt, 8);
    EXPECT_EQ(Moved("P00001"), before);
    EXPECT_EQ(Num(QStringLiteral("SELECT qnt FROM invn_move WHERE code = %1").arg(t.code)), 8);
    c.shownQnt = 8;
    // With 8 shown and 8 stored the difference applies, and 8 less 2 is the 6 the user wanted.
    c.qntDelta = -2;  // typed 6 on the line as stored
    ASSERT_EQ(StockMove::ChangeTransfer(t.code, c, &shown), Outcome::Done);
    EXPECT_EQ(shown.qnt, 6);

    StockMove::SampleIssue s = sample("C0000001", "P00001", "볼트", 2);
    ASSERT_EQ(StockMove::AddSample(s), Outcome::Done);
    // Only the line is changed here and not the stock, because the checks below look at the
    // refusal and the stored quantity alone.
    Exec(QStringLiteral("UPDATE sale SET qnt = 4 WHERE code = '%1'").arg(s.code));
    StockMove::SampleChange sc;
    sc.shownQnt = 2;
    sc.qntDelta = 1;
    StockMove::SampleIssue now;
    EXPECT_EQ(StockMove::ChangeSample(s.code, sc, &now), Outcome::Stale);
    // The caller gets the stored 4 back even though the change was refused, and the line is not
    // raised to 5.
    EXPECT_EQ(now.qnt, 4);
    EXPECT_EQ(Num(QStringLiteral("SELECT qnt FROM sale WHERE code = '%1'").arg(s.code)), 4);
}
