// The stock status computations: the first-in first-out layers on tables of
// edge cases, the quantity-only stock beside them, and a property test over
// random movements that both give the stock a recomputation gives.
#include "StockFixture.h"
#include "core/util/LoginState.h"
#include "stockrpt/StockStatus.h"

#include <QMap>
#include <functional>
#include <random>

using StockStatus::Selection;

namespace {
// Only the dates are set; site, store, product, class and the other choices keep the defaults of
// Selection until a test fills them in.
Selection Period(const char* from, const char* to)
{
    Selection s;
    s.from = QString::fromLatin1(from);
    s.to = QString::fromLatin1(to);
    return s;
}

// One row of the table test. The movements are written by a function rather than held as data, so
// it runs only after Clean has emptied the tables for its case.
struct LayerCase {
    const char* name;
    std::function<void()> data;
    std::function<void(Selection&)> choose;  // may be empty
    QStringList layers;  // of P00001 unless the case's rows name another product
    // An SQL condition handed to Layers to pick the rows compared; the default 1 is true for every
    // row. The quantity comparison with the second report does not use it and covers all rows.
    const char* where = "1";
};
}

class LayerTest : public StockTest {
protected:
    // Empties the openings, the movements and the set making, but not product_m: a name or class
    // changed by a test outlives this call.
    void Clean()
    {
        for (const char* t : {"buy", "sale", "invn_base", "invn_move", "invn_edit", "makelist_m", "makelist_d"})
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
};

TEST_F(LayerTest, EdgeCasesOfTheLayers)
{
    REQUIRE_FIRM();
    // Layers: "pcode scode indate pre in out cur price amount" in insertion order.
    const LayerCase cases[] = {
        {"opening only",
         [this] { Base("000000", "P00001", 1, 1, 100, 10); },
         {},
         {"P00001 1 0000-00-00 10 0 0 10 100 1000"}},
        {"receipt after a negative opening: the opening stays negative, the issue skips it",
         [this] {
             // The receipt does not fill the hole of -4. The issue of 3 comes wholly from the
             // receipt, 10 - 3 = 7 at 120, and the opening is listed as it was.
             Base("000000", "P00001", 1, 1, 100, -4);
             Buy("2026-10-05", "P00001", 1, 1, 10, 120);
             Sale("2026-10-07", "P00001", 1, 1, 3);
         },
         {},
         {"P00001 1 0000-00-00 -4 0 0 -4 100 -400", "P00001 1 2026-10-05 0 10 3 7 120 840"}},
        {"issues beyond the layers drive the last layer negative",
         [this] {
             // The issue of 12 takes 5 from the opening, and the remaining 7 all go to the last
             // layer although it holds 3: 3 - 7 = -4, valued -4 * 110 = -440.
             Base("000000", "P00001", 1, 1, 100, 5);
             Buy("2026-10-03", "P00001", 1, 1, 3, 110);
             Sale("2026-10-10", "P00001", 1, 1, 12);
         },
         {},
         {"P00001 1 0000-00-00 5 0 5 0 100 0", "P00001 1 2026-10-03 0 3 7 -4 110 -440"}},
        {"issues without a layer: one row at the site's purchase price, later issues join it",
         [this] {
             // The sale before the period makes the row with -1 carried; the sale of 4 within it
             // is added to the same row as an issue, giving -1 - 4 = -5 at 200.
             Sale("2026-09-20", "P00002", 1, 1, 1);
             Sale("2026-10-10", "P00002", 1, 1, 4);
         },
         {},
         {"P00002 1 0000-00-00 -1 0 4 -5 200 -1000"},
         "pcode = 'P00002'"},
        {"a return is netted against the newest layer of its own cost",
         [this] {
             // The newest layer is the one at 120, but the return costs 100, so it lowers the
             // older layer from 10 to 7. The return keeps a row of its own with zero quantities.
             Buy("2026-10-02", "P00001", 1, 1, 10, 100);
             Buy("2026-10-04", "P00001", 1, 1, 5, 120);
             Buy("2026-10-06", "P00001", 1, 1, -3, 100);
         },
         {},
         {"P00001 1 2026-10-02 0 7 0 7 100 700", "P00001 1 2026-10-04 0 5 0 5 120 600",
          "P00001 1 2026-10-06 0 0 0 0 100 0"}},
        {"a return of a cost never received takes the newest layer of any cost",
         [this] {
             // No layer costs 130, so the newest one drops from 5 to 2 and stays valued at its own
             // 120, not at the cost of the return.
             Buy("2026-10-02", "P00001", 1, 1, 10, 100);
             Buy("2026-10-04", "P00001", 1, 1, 5, 120);
             Buy("2026-10-06", "P00001", 1, 1, -3, 130);
         },
         {},
         {"P00001 1 2026-10-02 0 10 0 10 100 1000", "P00001 1 2026-10-04 0 2 0 2 120 240",
          "P00001 1 2026-10-06 0 0 0 0 130 0"}},
        {"a return netted in part keeps the rest negative; later layers are not touched",
         [this] {
             // Of the 12 returned, 10 empty the layer before it and -2 stays on the return's row.
             // The receipt of the next day has the same cost and still keeps its full 5.
             Buy("2026-10-02", "P00001", 1, 1, 10, 100);
             Buy("2026-10-03", "P00001", 1, 1, -12, 100);
             Buy("2026-10-04", "P00001", 1, 1, 5, 100);
         },
         {},
         {"P00001 1 2026-10-02 0 0 0 0 100 0", "P00001 1 2026-10-03 0 -2 0 -2 100 -200",
          "P00001 1 2026-10-04 0 5 0 5 100 500"}},
        {"a return in the period lowers the receipts of a layer from before it",
         [this] {
             // The layer's 10 stay in the carried column, and the return shows as -4 received in
             // the period, so 10 - 4 = 6 still adds up across the row.
             Buy("2026-09-25", "P00001", 1, 1, 10, 100);
             Buy("2026-10-05", "P00001", 1, 1, -4, 100);
         },
         {},
         {"P00001 1 2026-09-25 10 -4 0 6 100 600", "P00001 1 2026-10-05 0 0 0 0 100 0"}},
        {"a return before every layer stays negative and the issues pass it by",
         [this] {
             // A return looks only at layers before it and finds none here. Being negative, its
             // row offers nothing to the sale, which takes its 3 from the receipt.
             Buy("2026-10-01", "P00001", 1, 1, -2, 100);
             Buy("2026-10-05", "P00001", 1, 1, 10, 100);
             Sale("2026-10-10", "P00001", 1, 1, 3);
         },
         {},
         {"P00001 1 2026-10-01 0 -2 0 -2 100 -200", "P00001 1 2026-10-05 0 10 3 7 100 700"}},
        {"the day before the period is carried, the first day is in it; issues ignore layer dates",
         [this] {
             // The sale of 5 on the day before the period takes the 4 of that day and 1 from the
             // layer received a day later. That layer thus opens at -1 and ends at -1 + 6 - 2 = 3.
             Buy("2026-09-30", "P00001", 1, 1, 4, 100);
             Buy("2026-10-01", "P00001", 1, 1, 6, 110);
             Sale("2026-09-30", "P00001", 1, 1, 5);
             Sale("2026-10-01", "P00001", 1, 1, 2);
         },
         {},
         {"P00001 1 2026-09-30 0 0 0 0 100 0", "P00001 1 2026-10-01 -1 6 2 3 110 330"}},
        {"purchase cost is the total less tax per unit; a transfer without price takes the purchase price",
         [this] {
             // The cost is (3300 - 300) / 3 = 1000, not the 999 given as the price. The next line
             // has quantity 0, where no division is possible, and its row shows the given 50.
             Buy("2026-10-02", "P00001", 1, 1, 3, 999, 3300, 300);
             Buy("2026-10-03", "P00001", 1, 1, 0, 50, 0);
             // The goods go from warehouse 2 to warehouse 1. The condition on scode leaves the
             // sending side out of the layers compared, and the expected 1000 shows that the 50 of
             // the line before is not taken over.
             Move("2026-10-04", "P00001", 1, 2, 1, 1, 2);
         },
         {},
         {"P00001 1 2026-10-02 0 3 0 3 1000 3000", "P00001 1 2026-10-03 0 0 0 0 50 0",
          "P00001 1 2026-10-04 0 2 0 2 1000 2000"},
         "pcode = 'P00001' AND scode = 1"},
        {"lines of one day are taken by kind, then by line, in whatever order the server keeps them",
         [this] {
             // All three layers have the same date, so only kind and line decide their order. The
             // sale of 6 must use up the 5 at 100 and then 1 of the 2 at 110, leaving the
             // transferred piece at 90 alone.
             Buy("2026-10-02", "P00001", 1, 1, 5, 100);  // the first line, and the larger quantity
             Buy("2026-10-02", "P00001", 1, 1, 2, 110);
             Move("2026-10-02", "P00001", 1, 2, 1, 1, 1, 90);
             Sale("2026-10-05", "P00001", 1, 1, 6);
         },
         {},
         {"P00001 1 2026-10-02 0 5 5 0 100 0", "P00001 1 2026-10-02 0 2 1 1 110 110", "P00001 1 2026-10-02 0 1 0 1 90 90"},
         "scode = 1"},
        {"products come in code order, each with its layers by date",
         [this] {
             // Written out of order on purpose of the sort: product comes first, then warehouse,
             // then date, which puts warehouse 1 of 10-08 ahead of warehouse 2 of 10-04.
             Buy("2026-10-09", "P00002", 1, 1, 1, 30);
             Buy("2026-10-03", "P00002", 1, 1, 1, 20);
             Buy("2026-10-04", "P00001", 1, 2, 1, 10);
             Buy("2026-10-08", "P00001", 1, 1, 1, 10);
         },
         {},
         {"P00001 1 2026-10-08 0 1 0 1 10 10", "P00001 2 2026-10-04 0 1 0 1 10 10", "P00002 1 2026-10-03 0 1 0 1 20 20",
          "P00002 1 2026-10-09 0 1 0 1 30 30"}},
        {"adjustments: a positive one is a layer, a negative one an issue",
         [this] {
             // The cut of 2 gets no row of its own; it counts as an issue from the layer of 5,
             // leaving 3 * 90 = 270.
             Edit("2026-10-02", "P00001", 1, 1, 5, 90);
             Edit("2026-10-03", "P00001", 1, 1, -2, 90);
         },
         {},
         {"P00001 1 2026-10-02 0 5 2 3 90 270"}},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines left from the case before would add layers to this one, so the tables are emptied
        // before the data is written.
        Clean();
        c.data();
        Selection s = Period("2026-10-01", "2026-10-31");
        if (c.choose)
            c.choose(s);
        // Each report gets its own work tables, since both results are needed side by side for the
        // comparison of sums.
        StockRpt::WorkTables t, q;
        // A failed report ends the whole test here, as its tables could not be compared. A wrong
        // layer is only noted, and the following cases still run.
        ASSERT_TRUE(StockStatus::CreateReport(t, s));
        EXPECT_EQ(Layers(t, QString::fromLatin1(c.where)), c.layers);
        ASSERT_TRUE(StockStatus::CreateReport2(q, s));
        // Sums brings the layers down to one line per product and warehouse, so it must agree with
        // the report that keeps no layers at all.
        EXPECT_EQ(Sums(t), Sums(q)) << "quantity-only stock";
    }
}

TEST_F(LayerTest, TransfersSitesSetMakingAndProvisionalSales)
{
    REQUIRE_FIRM();
    Base("000000", "P00001", 1, 1, 100, 10);
    // Site 1 warehouse 1 to site 2 warehouse 1: both sides use warehouse 1.
    Move("2026-10-03", "P00001", 1, 1, 2, 1, 4);
    // A set made at site 1: the set comes in, its parts go out; the second
    // run only takes the parts, the third only brings the set.
    Make("2026-10-05", "P00003", 1, 2, 2, 0, {{"P00001", 4}, {"P00002", 8}});
    // Part quantities are totals of the run, not per set: the run of 2 sets above takes 8 of
    // P00002, not 16. With this run warehouse 2 loses 4 + 2 = 6 of P00001, and no set comes in.
    Make("2026-10-06", "P00003", 1, 2, 1, 1, {{"P00001", 2}});
    // Brings 5 sets, so P00003 receives 2 + 5 = 7 in all, while the issues of P00002 stay at 8
    // without this part.
    Make("2026-10-07", "P00003", 1, 2, 5, 2, {{"P00002", 1}});
    // Provisional purchase and sale.
    Buy("2026-10-08", "P00002", 1, 1, 7, 200, 1400, 0, 1);
    // The purchase above is marked 1 and this sale 2. The purchase of 7 counts only in the case
    // with ga 1, and the sale of 2 counts in the cases for site 1 or all sites except that one.
    Sale("2026-10-09", "P00002", 1, 1, 2, 2);

    const struct {
        const char* name;
        int site, store, ga;
        bool gaOn;
        QStringList sums;  // "pcode scode pre in out cur"
    } cases[] = {
        // With the provisional sales switched off their lines still move no
        // stock, as the running stock and every other stock window count it.
        {"site 1: the transfer leaves", 1, 0, -1, false,
         {"P00001 1 10 0 4 6", "P00001 2 0 0 6 -6", "P00002 1 0 0 2 -2", "P00002 2 0 0 8 -8", "P00003 2 0 7 0 7"}},
        {"site 2: the transfer arrives", 2, 0, -1, false, {"P00001 1 0 4 0 4"}},
        {"all sites: one pool per warehouse", 0, 0, -1, false,
         {"P00001 1 10 4 4 10", "P00001 2 0 0 6 -6", "P00002 1 0 0 2 -2", "P00002 2 0 0 8 -8", "P00003 2 0 7 0 7"}},
        {"warehouse 2 only", 0, 2, -1, false, {"P00001 2 0 0 6 -6", "P00002 2 0 0 8 -8", "P00003 2 0 7 0 7"}},
        {"가대 leaves out provisional lines", 1, 1, 0, true, {"P00001 1 10 0 4 6", "P00002 1 0 0 2 -2"}},
        {"가출 leaves out their deliveries", 1, 1, 1, true, {"P00001 1 10 0 4 6", "P00002 1 0 7 0 7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The switch is global, so each case sets it anew instead of inheriting the value of the
        // case before.
        modMain::UseGaSale = c.gaOn;
        Selection s = Period("2026-10-01", "2026-10-31");
        s.site = c.site;
        s.store = c.store;
        s.gaItem = StockStatus::GaCondition(c.ga);
        StockRpt::WorkTables t, q;
        ASSERT_TRUE(StockStatus::CreateReport(t, s));
        ASSERT_TRUE(StockStatus::CreateReport2(q, s));
        // Both reports are held against the written figures, not just against each other, so a
        // mistake common to the two would show.
        EXPECT_EQ(Sums(t), c.sums);
        EXPECT_EQ(Sums(q), c.sums);
    }
    // The set is valued at the site's purchase price when the run has none.
    StockRpt::WorkTables t;
    // No purchase of P00003 exists, so its layers need a price from elsewhere: 2 * 3000 = 6000 and
    // 5 * 3000 = 15000. The run that only takes parts gives no layer.
    Selection s = Period("2026-10-01", "2026-10-31");
    s.productCode = QStringLiteral("P00003");
    ASSERT_TRUE(StockStatus::CreateReport(t, s));
    EXPECT_EQ(Layers(t), (QStringList{"P00003 2 2026-10-05 0 2 0 2 3000 6000", "P00003 2 2026-10-07 0 5 0 5 3000 15000"}));
}

TEST_F(LayerTest, BaseMonthAndProductChoice)
{
    REQUIRE_FIRM();
    // A closing: the base of November holds what October left.
    Base("000000", "P00001", 1, 1, 100, 10);
    // October leaves 10 + 5 - 12 = 3. The sale uses up the 10 at 100 and 2 of the 5 at 120, so
    // what remains is 3 at 120 from 2026-10-05, just what the base below records.
    Buy("2026-10-05", "P00001", 1, 1, 5, 120);
    Sale("2026-10-20", "P00001", 1, 1, 12);
    Base("202611", "P00001", 1, 1, 120, 3, "2026-10-05");
    Buy("2026-11-02", "P00001", 1, 1, 2, 130);
    // The doubled quote is SQL for a single one, so the stored name itself contains a quote that
    // the pattern further down has to match.
    Exec("UPDATE product_m SET name = '볼''트' WHERE code = 'P00002'");
    Buy("2026-11-03", "P00002", 1, 1, 1, 10);

    StockRpt::WorkTables t;
    // The period starts on the base month's first day: the base is the opening.
    ASSERT_TRUE(StockStatus::CreateReport(t, Period("2026-11-01", "2026-11-30")));
    // The opening keeps the date of its original receipt. Were the October lines counted on top of
    // this base, the carried quantity would be 3 + 5 - 12 = -4 instead of 3.
    EXPECT_EQ(Layers(t, QStringLiteral("pcode = 'P00001'")),
              (QStringList{"P00001 1 2026-10-05 3 0 0 3 120 360", "P00001 1 2026-11-02 0 2 0 2 130 260"}));
    // Later in the month: the movements of the month before the period are carried.
    ASSERT_TRUE(StockStatus::CreateReport(t, Period("2026-11-10", "2026-11-30")));
    // The purchase of 11-02 has moved from received to carried. The work tables are used again, so
    // the report must also replace the rows of the run before.
    EXPECT_EQ(Layers(t, QStringLiteral("pcode = 'P00001'")),
              (QStringList{"P00001 1 2026-10-05 3 0 0 3 120 360", "P00001 1 2026-11-02 2 0 0 2 130 260"}));

    // A typed name is a LIKE pattern; a quote in it is only text.
    Selection s = Period("2026-11-01", "2026-11-30");
    s.productName = QStringLiteral("볼'%");
    ASSERT_TRUE(StockStatus::CreateReport(t, s));
    EXPECT_EQ(Layers(t), (QStringList{"P00002 1 2026-11-03 0 1 0 1 10 10"}));
    // A chosen product ignores the typed name and the class.
    s.productCode = QStringLiteral("P00001");
    // The pattern still set fits only P00002, and class 99 holds no product. Either filter would
    // empty the result if it were applied to the chosen P00001.
    s.classPath = QStringLiteral("99");
    ASSERT_TRUE(StockStatus::CreateReport(t, s));
    EXPECT_EQ(Layers(t).size(), 2);
    // With the code and the name cleared, the class alone decides. The tables still hold the rows
    // of P00001, so an empty result also shows that they were removed.
    s.productCode.clear();
    s.productName.clear();
    ASSERT_TRUE(StockStatus::CreateReport2(t, s));
    EXPECT_TRUE(Sums(t).isEmpty()) << "no product in class 99";
    s.classPath = QStringLiteral("01");
    ASSERT_TRUE(StockStatus::CreateReport2(t, s));
    EXPECT_EQ(Sums(t), (QStringList{"P00001 1 3 2 0 5", "P00002 1 0 1 0 1"}));
}

TEST_F(LayerTest, TheFreeLineIsListedOnlyWhenItIsChosen)
{
    REQUIRE_FIRM();
    Clean();
    Buy("2026-10-02", "000000", 1, 1, 4, 50);
    Sale("2026-10-05", "000000", 1, 1, 1);
    Buy("2026-10-02", "P00001", 1, 1, 2, 100);
    Selection s = Period("2026-10-01", "2026-10-31");
    s.classPath = QStringLiteral("99");  // ignored for a chosen product, as is the typed name
    s.productName = QStringLiteral("볼트");
    for (bool withHidden : {false, true}) {
        SCOPED_TRACE(withHidden ? "with hidden products" : "without hidden products");
        s.withHidden = withHidden;
        s.productCode = QStringLiteral("000000");
        StockRpt::WorkTables t, q;
        ASSERT_TRUE(StockStatus::CreateReport(t, s));
        ASSERT_TRUE(StockStatus::CreateReport2(q, s));
        // 4 received less 1 sold leaves 3, in spite of a class and a name that would shut the line
        // out if they were applied.
        EXPECT_EQ(Sums(t), QStringList{"000000 1 0 4 1 3"});
        EXPECT_EQ(Sums(q), QStringList{"000000 1 0 4 1 3"});
        s.productCode.clear();
        // A fresh selection without the class and name of s. With class 99 still set the result
        // would be empty for that reason and would prove nothing about the free line.
        Selection all = Period("2026-10-01", "2026-10-31");
        all.withHidden = withHidden;
        ASSERT_TRUE(StockStatus::CreateReport2(q, all));
        // Asking for hidden products does not bring 000000 in; it takes the explicit choice of its
        // code.
        EXPECT_EQ(Sums(q), QStringList{"P00001 1 0 2 0 2"});
    }
}

// A product whose class is gone stays in the report; a hidden one only when asked.
TEST_F(LayerTest, HiddenProductsAreLeftOutAndProductsWithoutAClassRowStay)
{
    REQUIRE_FIRM();
    Clean();
    // The class is changed on the product itself, so the class lookup finds no row for P00003
    // while its movements stay valid.
    Exec("UPDATE product_m SET classcode = 'ZZ' WHERE code = 'P00003'");  // no such class
    for (const char* p : {"P00001", "P00003", "P00004"})
        Buy("2026-10-02", p, 1, 1, 2, 100);
    // A line's code meets its product as the server compares codes: without case.
    Sale("2026-10-05", "p00002", 1, 1, 1);
    Selection s = Period("2026-10-01", "2026-10-31");
    for (bool withHidden : {false, true}) {
        SCOPED_TRACE(withHidden ? "with hidden products" : "without hidden products");
        s.withHidden = withHidden;
        // The row shows the code as the sale line spells it. The match with the product ignores
        // case, but the order does not: the small p sorts behind every code with a capital P.
        QStringList expected{"P00001 1 0 2 0 2", "P00003 1 0 2 0 2", "p00002 1 0 0 1 -1"};
        // Position 2 puts P00004 after P00003 and ahead of p00002, as the report sorts them.
        if (withHidden)
            expected.insert(2, QStringLiteral("P00004 1 0 2 0 2"));
        StockRpt::WorkTables t, q;
        ASSERT_TRUE(StockStatus::CreateReport(t, s));
        ASSERT_TRUE(StockStatus::CreateReport2(q, s));
        EXPECT_EQ(Sums(t), expected);
        EXPECT_EQ(Sums(q), expected);
    }
}

TEST_F(LayerTest, AFailedStatementIsReportedAsItself)
{
    REQUIRE_FIRM();
    // Both reports read the parts of the made sets, so without this table each of them has to
    // fail.
    Exec("DROP TABLE makelist_d");
    expectBoxes = true;
    StockRpt::WorkTables t;
    EXPECT_FALSE(StockStatus::CreateReport(t, Period("2026-10-01", "2026-10-31")));
    EXPECT_FALSE(StockStatus::CreateReport2(t, Period("2026-10-01", "2026-10-31")));
    // One message per failed report. The count is asserted, not just expected, because the lines
    // below index into the list.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("in procedure CreateReport of Form FrmRPT_Invn"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].contains(QStringLiteral("CreateReport2"))) << boxes[1].toStdString();
    // This text speaks of new products or warehouses. A missing table must not be passed off as
    // that cause.
    for (const QString& b : boxes)
        EXPECT_FALSE(b.contains(QStringLiteral("신규 상품이나 창고")));
}

// Random movements of three products in two warehouses of two sites over two
// months with a closing between them: per product and warehouse, the layers
// add up to the quantity-only stock and to a recomputation from the lines.
TEST_F(LayerTest, LayersAddUpToTheQuantityOnlyStock)
{
    REQUIRE_FIRM();
    // The fixed seed repeats the same movements on every run, so a failure can be reproduced. The
    // standard leaves the algorithm of the distribution open, so another standard library may draw
    // other movements.
    std::mt19937 rng(20261017);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    const char* products[] = {"P00001", "P00002", "P00004"};
    // The test's own record of what it writes to the database. Each stock effect is one entry,
    // which lets the recomputation simply add up without knowing the kinds of movement.
    struct Mv {
        QString date, pcode;
        int site, store;
        double qnt;  // signed: + receipt, - issue
    };
    std::vector<Mv> moves;
    // Opening layers at several costs.
    for (int i = 0; i < 8; ++i) {
        const char* p = products[pick(3)];
        const int site = 1 + pick(2), store = 1 + pick(2);
        // Ranges from -3 to 16.75, so negative openings occur too. Quarters here and eighths below
        // are exact in binary, which keeps rounding out of the sums.
        const double q = double(pick(20)) - 3 + pick(4) * 0.25;
        Base("000000", p, site, store, 100 + 10 * pick(3), q);
        // This date sorts before every start date as text, so openings always count as carried.
        moves.push_back({QStringLiteral("0000-00-00"), QString::fromLatin1(p), site, store, q});
    }
    for (int i = 0; i < 160; ++i) {
        const char* p = products[pick(3)];
        const int site = 1 + pick(2), store = 1 + pick(2);
        // Month and day are padded to two digits because the dates are compared as text later.
        // Days end at 28, which exists in both September and October.
        const QString date = QStringLiteral("2026-%1-%2").arg(9 + pick(2), 2, 10, QLatin1Char('0')).arg(1 + pick(28), 2, 10, QLatin1Char('0'));
        // Held in a variable because the pointers from constData are valid only as long as the
        // array lives.
        const QByteArray d = date.toLatin1();
        const double q = 1 + pick(9) + pick(4) * 0.125;
        switch (pick(6)) {
        case 0: Buy(d.constData(), p, site, store, q, 100 + 10 * pick(3)); moves.push_back({date, QString::fromLatin1(p), site, store, q}); break;
        // A return is half of q, recorded with its negative sign like an issue, though the report
        // books it as a negative receipt.
        case 1: Buy(d.constData(), p, site, store, -q / 2, 100 + 10 * pick(3)); moves.push_back({date, QString::fromLatin1(p), site, store, -q / 2}); break;
        case 2: Sale(d.constData(), p, site, store, q); moves.push_back({date, QString::fromLatin1(p), site, store, -q}); break;
        case 3: {
            const int s2 = 1 + pick(2), w2 = 1 + pick(2);
            Move(d.constData(), p, site, store, s2, w2, q);
            // Two entries, one per side, so a choice of one site or warehouse can count just one
            // of them. If both sides are the same place they cancel out.
            moves.push_back({date, QString::fromLatin1(p), site, store, -q});
            moves.push_back({date, QString::fromLatin1(p), s2, w2, q});
            break;
        }
        case 4: {
            const double e = pick(2) ? q : -q;
            Edit(d.constData(), p, site, store, e, 0);
            moves.push_back({date, QString::fromLatin1(p), site, store, e});
            break;
        }
        default:
            Make(d.constData(), "P00003", site, store, 1, 0, {{p, q}});
            // One set comes in and q of the drawn product goes out, both in the same warehouse.
            moves.push_back({date, QStringLiteral("P00003"), site, store, 1});
            moves.push_back({date, QString::fromLatin1(p), site, store, -q});
        }
    }
    // The choices vary what is carried: from 09-01 only the openings are, while 10-28 alone is the
    // last day that can be drawn, so nearly everything lies before it.
    const struct {
        const char* from;
        const char* to;
        int site, store;
    } sels[] = {{"2026-09-01", "2026-10-31", 0, 0}, {"2026-09-15", "2026-10-10", 0, 0}, {"2026-10-01", "2026-10-31", 1, 0},
                {"2026-09-10", "2026-10-20", 2, 2}, {"2026-10-28", "2026-10-28", 0, 1}};
    for (const auto& c : sels) {
        SCOPED_TRACE(QStringLiteral("%1..%2 site %3 store %4").arg(QLatin1String(c.from), QLatin1String(c.to)).arg(c.site).arg(c.store).toStdString());
        Selection s = Period(c.from, c.to);
        s.site = c.site;
        s.store = c.store;
        s.withHidden = true;  // P00004 is hidden
        StockRpt::WorkTables t, q;
        ASSERT_TRUE(StockStatus::CreateReport(t, s));
        ASSERT_TRUE(StockStatus::CreateReport2(q, s));
        EXPECT_EQ(Sums(t), Sums(q));
        // The recomputation: per product and warehouse, before and within the period.
        QMap<QString, double> pre, closing;
        for (const Mv& m : moves) {
            // A site or store of 0 means no restriction. The end date itself still counts.
            if ((c.site && m.site != c.site) || (c.store && m.store != c.store) || m.date > QLatin1String(c.to))
                continue;
            // Built like the key in the query below; the site is left out since the sites share
            // one pool per warehouse.
            const QString k = m.pcode + QLatin1Char(' ') + QString::number(m.store);
            if (m.date < QLatin1String(c.from))
                pre[k] += m.qnt;
            // Carried movements count here as well, so closing has every key that pre has and can
            // drive the comparison.
            closing[k] += m.qnt;
        }
        RecordsetPtr rs = modReport::g_oRptConn->OpenRecordset(
            QStringLiteral("SELECT pcode || ' ' || scode, SUM(preqnt), SUM(curqnt) FROM ") + t.Invnlist() +
            QStringLiteral(" GROUP BY pcode, scode"));
        QMap<QString, double> gotPre, gotCur;
        for (size_t r = 0; r < rs->TotalRows(); ++r) {
            gotPre[rs->Value(r, 0)] = VbVal(rs->Value(r, 1));
            gotCur[rs->Value(r, 0)] = VbVal(rs->Value(r, 2));
        }
        for (auto it = closing.cbegin(); it != closing.cend(); ++it) {
            // value gives 0 for a key the report lacks, so a product that nets to zero may be
            // absent, but a real quantity may not.
            EXPECT_NEAR(gotCur.value(it.key()), it.value(), 1e-6) << it.key().toStdString();
            EXPECT_NEAR(gotPre.value(it.key()), pre.value(it.key()), 1e-6) << it.key().toStdString();
        }
        // The opposite direction: a row for a product and warehouse without any recorded movement
        // is accepted only if its quantity is zero.
        for (auto it = gotCur.cbegin(); it != gotCur.cend(); ++it)
            EXPECT_TRUE(closing.contains(it.key()) || std::abs(it.value()) < 1e-9) << it.key().toStdString();
    }
}
