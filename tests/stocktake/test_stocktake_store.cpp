// The book stock of a date and the stocktaking records: counts, the
// differences saved as adjustments, the reset and the undo, and the
// adjustment history's delete, against the database.
#include "core/db/CommonOptions.h"
#include "StocktakeFixture.h"
#include "stocktake/BookStock.h"
#include "stocktake/StocktakeStore.h"

using Stocktake::Outcome;

// Checks the stock that BookStock::At works out from dated rows, and the stocktaking built on it:
// a count is stored, compared with the book stock, and the gap is posted as an adjustment that
// also moves the live stock. The order is SetCount, Differences, then SaveDifferences; Undo and
// RemoveAdjustment take the result back. Movement rows make the book stock, while invn_real holds
// the live stock and is set by plain SQL, so a test that checks both has to make them agree first.
// Refusals, a failing insert and repeated calls are covered too.
TEST_F(StocktakeTest, BookStockOfADateCountsEveryMovementOfTheWarehouseUpToTheEndOfTheDay)
{
    REQUIRE_FIRM();
    Base("202403", "P00001", 1, 1, 0, 10);
    Base("202403", "P00001", 1, 2, 0, 50);  // another warehouse
    Buy("2024-03-10", "P00001", 1, 1, 5, 100);
    Sale("2024-03-15", "P00001", 1, 1, 3);
    Sale("2024-03-15", "P00001", 1, 1, 2, 1);  // provisional: no stock move
    Edit("2024-03-20", "P00001", 1, 1, -1);
    // A transfer names the source site and warehouse first, then the target. This one brings 4 in,
    // so the 20th ends at 10 + 5 - 3 - 1 + 4 = 15. On the 21st the next one takes 2 out and the
    // sample issue 1, which gives 12.
    Move("2024-03-20", "P00001", 1, 2, 1, 1, 4);
    Move("2024-03-21", "P00001", 1, 1, 2, 1, 2);
    Exec("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, dealdate, tcode) "
         "VALUES ('SMP0001', 1, 'C0000001', 1, 'P00001', 1, '2024-03-21', 2)");
    Sale("2024-03-21", "P00001", 2, 1, 9);  // another site
    // An assembly of two P00002 from P00005 on the 20th.
    Make("2024-03-20", "P00002", 1, 1, 2, 0, {{"P00005", 6}});
    // The number before the component list decides what moves: with 0 both sides, with 1 the
    // components, with 2 the made product. P00002 therefore gains 2 + 4 = 6 and P00005 loses 6 + 3
    // = 9.
    Make("2024-03-20", "P00002", 1, 1, 1, 1, {{"P00005", 3}});  // only its components
    Make("2024-03-20", "P00002", 1, 1, 4, 2, {{"P00005", 5}});  // only the made product

    struct Case {
        const char* day;
        double p1, p2, p5;
    } cases[] = {{"2024-03-20", 15, 6, -9}, {"2024-03-21", 12, 6, -9}, {"2024-03-09", 10, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // A fresh hash for each day. value() gives 0 for an absent key, so the zeros of the 9th
        // hold whether a product is missing or listed with 0.
        QHash<QString, double> s;
        ASSERT_TRUE(BookStock::At(QString::fromLatin1(c.day), 1, 1, s));
        EXPECT_DOUBLE_EQ(s.value(QStringLiteral("P00001")), c.p1);
        EXPECT_DOUBLE_EQ(s.value(QStringLiteral("P00002")), c.p2);
        EXPECT_DOUBLE_EQ(s.value(QStringLiteral("P00005")), c.p5);
    }
    QHash<QString, double> s;
    // An unreadable date fails the call, so it cannot be taken for a day without stock.
    EXPECT_FALSE(BookStock::At(QStringLiteral("2024-13-01"), 1, 1, s));
    EXPECT_FALSE(BookStock::At(QString(), 1, 1, s));
}

TEST_F(StocktakeTest, BookStockWithoutAnyMonthBaseCountsFromTheFirstRecordedDay)
{
    REQUIRE_FIRM();
    // With no base row to start from, a purchase of the year before must still count: 7 - 2 = 5.
    Buy("2023-01-05", "P00001", 1, 1, 7, 100);
    Sale("2024-03-01", "P00001", 1, 1, 2);
    QHash<QString, double> s;
    ASSERT_TRUE(BookStock::At(QStringLiteral("2024-03-01"), 1, 1, s));
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("P00001")), 5);
}

// Counts against a book stock of 15: what "오차맞춤" posts for each.
TEST_F(StocktakeTest, CountsAgainstTheBookStock)
{
    REQUIRE_FIRM();
    struct Case {
        const char* name;
        std::optional<double> count;
        double posted;  // 0: no adjustment
    } cases[] = {
        {"no count (an emptied cell)", std::nullopt, 0},
        {"count equal to the book stock", 15, 0},
        {"count of zero empties the stock", 0, -15},
        {"negative count", -2, -17},
        {"count below", 12, -3},
        {"count above", 15.5, 0.5},
    };
    const Stocktake::Key k{QStringLiteral("2024-03-20"), 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts over: an adjustment left by the previous one would belong to the book
        // stock and shift the 15 that the expected values rest on.
        Exec("DELETE FROM invn_edit");
        Exec("DELETE FROM invn_chk");
        Exec("DELETE FROM buy");
        // Live stock and purchase are set separately, both to 15; the later check of 15 plus the
        // posted quantity needs them equal at the start.
        Exec("UPDATE invn_real SET qnt = 15 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
        Buy("2024-03-10", "P00001", 1, 1, 15, 100);
        long code = 0;
        // A count typed and then emptied again is no count.
        ASSERT_EQ(Stocktake::SetCount(k, QStringLiteral("P00001"), 99, code), Outcome::Done);
        EXPECT_GT(code, 0);
        // An empty optional removes the stored count, while 0 keeps a row. That is why a count of
        // zero posts 0 - 15 = -15 and an emptied cell posts nothing.
        ASSERT_EQ(Stocktake::SetCount(k, QStringLiteral("P00001"), c.count, code), Outcome::Done);
        EXPECT_EQ(Count(QStringLiteral("invn_chk")), c.count ? 1 : 0);
        std::vector<Stocktake::Difference> diffs;
        ASSERT_TRUE(Stocktake::Differences(k, {QStringLiteral("P00001"), QStringLiteral("P00002")}, diffs));
        // Starts at -1, so a save that never sets it fails even where 0 is expected.
        int stored = -1;
        ASSERT_EQ(Stocktake::SaveDifferences(k, diffs, stored), Outcome::Done);
        EXPECT_EQ(stored, c.posted != 0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT IFNULL(SUM(qnt), 0) FROM invn_edit WHERE bigo = '재고실사'")), c.posted);
        EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), 15 + c.posted);
        if (c.posted != 0)  // at the purchase price of the logged-in site
            EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(dealdate, '|', ocode, '|', scode, '|', price) FROM invn_edit")),
                      QStringLiteral("2024-03-20|1|1|1000"));
        // Saved once, the count matches the book stock: a second save writes nothing.
        ASSERT_TRUE(Stocktake::Differences(k, {QStringLiteral("P00001")}, diffs));
        // Where something was posted, diffs still held that entry, so an empty result also shows
        // that Differences replaces the contents and does not append.
        EXPECT_TRUE(diffs.empty());
    }
}

TEST_F(StocktakeTest, ALaterCountPostsOnlyTheRemainingDifference)
{
    REQUIRE_FIRM();
    Buy("2024-03-10", "P00001", 1, 1, 15, 100);
    const Stocktake::Key k{QStringLiteral("2024-03-20"), 1, 1};
    long code = 0, again = 0;
    std::vector<Stocktake::Difference> d;
    int stored = 0;
    ASSERT_EQ(Stocktake::SetCount(k, QStringLiteral("P00001"), 12, code), Outcome::Done);
    ASSERT_TRUE(Stocktake::Differences(k, {QStringLiteral("P00001")}, d));
    ASSERT_EQ(Stocktake::SaveDifferences(k, d, stored), Outcome::Done);
    ASSERT_EQ(Stocktake::SetCount(k, QStringLiteral("P00001"), 14, again), Outcome::Done);
    EXPECT_EQ(again, code) << "one count row per product and date";
    // The first save posted 12 - 15 = -3, so the book stock is now 12 and the count of 14 leaves
    // +2. Measured against the old 15 it would be -1.
    ASSERT_TRUE(Stocktake::Differences(k, {QStringLiteral("P00001")}, d));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_DOUBLE_EQ(d[0].qnt, 2);
}

TEST_F(StocktakeTest, ResetAndUndoBringTheStockBackExactly)
{
    REQUIRE_FIRM();
    Base("000000", "P00001", 1, 1, 0, 5);
    Base("000000", "P00005", 1, 1, 0, -2);
    Exec("UPDATE invn_real SET qnt = 5 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    Exec("UPDATE invn_real SET qnt = -2 WHERE pcode = 'P00005' AND ocode = 1 AND scode = 1");
    Edit("2024-03-20", "P00002", 1, 1, 4);  // another reason: stays
    Exec("UPDATE invn_real SET qnt = 4 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
    // Warehouse 2 has a stocktaking of its own that the undo leaves alone.
    const Stocktake::Key k{QStringLiteral("2024-03-20"), 1, 1}, other{QStringLiteral("2024-03-20"), 1, 2};
    long code = 0;
    ASSERT_EQ(Stocktake::SetCount(other, QStringLiteral("P00001"), 1, code), Outcome::Done);

    const QStringList listed{QStringLiteral("P00001"), QStringLiteral("P00002"), QStringLiteral("P00005")};
    // Against the book stock these give 0 - 5 = -5, 4 - 4 = 0 and 0 - (-2) = +2. The middle one
    // posts nothing, hence two rows stored for three counts.
    ASSERT_EQ(Stocktake::SetCounts(k, {{0, QStringLiteral("P00001"), 0}, {0, QStringLiteral("P00002"), 4}, {0, QStringLiteral("P00005"), 0}}),
              Outcome::Done);
    std::vector<Stocktake::Difference> d;
    int stored = 0;
    ASSERT_TRUE(Stocktake::Differences(k, listed, d));
    ASSERT_EQ(Stocktake::SaveDifferences(k, d, stored), Outcome::Done);
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00005"), 1, 1), 0);

    int removed = 0;
    ASSERT_EQ(Stocktake::Undo(k, &removed), Outcome::Done);
    // Three counts and two adjustments go; the number reported is that of the adjustments.
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 5);
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 1, 1), 4);
    EXPECT_EQ(Stock(QStringLiteral("P00005"), 1, 1), -2);
    EXPECT_EQ(Count(QStringLiteral("invn_chk")), 1);
    EXPECT_EQ(Count(QStringLiteral("invn_edit")), 1);
}

TEST_F(StocktakeTest, ClosedMonthsAreRefusedAndNothingIsWritten)
{
    REQUIRE_FIRM();
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202403")));
    const Stocktake::Key k{QStringLiteral("2024-03-31"), 1, 1};
    long code = 0;
    int stored = 0;
    EXPECT_EQ(Stocktake::SetCount(k, QStringLiteral("P00001"), 3, code), Outcome::Closed);
    // A difference built by hand, with no stored count behind it, shows that SaveDifferences
    // checks the month itself and does not rely on SetCount having refused.
    EXPECT_EQ(Stocktake::SaveDifferences(k, {{QStringLiteral("P00001"), 3}}, stored), Outcome::Closed);
    EXPECT_EQ(Stocktake::Undo(k), Outcome::Closed);
    EXPECT_EQ(Count(QStringLiteral("invn_chk")) + Count(QStringLiteral("invn_edit")), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    const Stocktake::Key open{QStringLiteral("2024-04-01"), 1, 1};
    EXPECT_EQ(Stocktake::SetCount(open, QStringLiteral("P00001"), 3, code), Outcome::Done);
}

TEST_F(StocktakeTest, AFailingAdjustmentLeavesNoneOfTheOthers)
{
    REQUIRE_FIRM();
    const Stocktake::Key k{QStringLiteral("2024-03-20"), 1, 1};
    int stored = 0;
    // The second row cannot be stored: the first goes with it.
    Exec("CREATE TRIGGER invn_edit_refuse BEFORE INSERT ON invn_edit FOR EACH ROW BEGIN "
         "IF NEW.pcode = 'P00002' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    // P00001 stands first in the list, so its row and its stock change have to be rolled back when
    // the trigger raises the error for P00002.
    EXPECT_EQ(Stocktake::SaveDifferences(k, {{QStringLiteral("P00001"), 3}, {QStringLiteral("P00002"), 2}}, stored), Outcome::Failed);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(Count(QStringLiteral("invn_edit")), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
}

TEST_F(StocktakeTest, DeletingAStocktakingAdjustmentTakesItsCountAlong)
{
    REQUIRE_FIRM();
    const Stocktake::Key k{QStringLiteral("2024-03-20"), 1, 1};
    long code = 0;
    int stored = 0;
    ASSERT_EQ(Stocktake::SetCount(k, QStringLiteral("P00001"), 7, code), Outcome::Done);
    ASSERT_EQ(Stocktake::SetCount(k, QStringLiteral("P00002"), 3, code), Outcome::Done);
    std::vector<Stocktake::Difference> d;
    ASSERT_TRUE(Stocktake::Differences(k, {QStringLiteral("P00001"), QStringLiteral("P00002")}, d));
    ASSERT_EQ(Stocktake::SaveDifferences(k, d, stored), Outcome::Done);
    const long adj = long(Num(QStringLiteral("SELECT code FROM invn_edit WHERE pcode = 'P00001'")));
    // The grid may be stale: the stock goes back by the stored row.
    Exec(QStringLiteral("UPDATE invn_edit SET qnt = 6 WHERE code = %1").arg(adj));
    // Row and live stock now say 6 while the count still says 7. Taking back the stored 6 ends at
    // 0; taking back 7 would end at -1.
    Exec("UPDATE invn_real SET qnt = 6 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    ASSERT_EQ(Stocktake::RemoveAdjustment(adj), Outcome::Done);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    // Were the count of 7 left behind, the next comparison would set it against a book stock of 0
    // and post the removed quantity again.
    EXPECT_EQ(Count(QStringLiteral("invn_chk"), QStringLiteral("pcode = 'P00001'")), 0);
    EXPECT_EQ(Count(QStringLiteral("invn_chk"), QStringLiteral("pcode = 'P00002'")), 1);
    EXPECT_EQ(Stocktake::RemoveAdjustment(adj), Outcome::Gone);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
}
