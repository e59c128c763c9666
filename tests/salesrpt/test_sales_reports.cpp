// Each analysis drawn by the engines on a grid of its own, its total row
// against a recomputation of the same figures in plain SQL, in both modes,
// and the rows where the analyses differ: provisional marks, the returns
// sign, persons that are no user, subtotals and the set components.
#include "SalesFixture.h"
#include "support/GridRows.h"

namespace {
using namespace SaleRpt;

// Returns the last row's number when that row is tagged as the grand total, and 0 for an empty
// grid or one that ends in another row. Callers can therefore assert on a value above 0, and a
// loop up to it doesn't run when there is no total.
int totalRow(fpSpread* sp)
{
    const int n = sp->MaxRows();
    return n > 0 && sp->RowTag(n) == modSpread60::TagGrandTotal ? n : 0;
}

// The columns have to be laid out before the rows are queried into them. Several tests draw on the
// same sheet again with another report, so the design step runs on every call. The filter passed
// here should be the one the report was built from, since both are used.
SaleRpt::Run draw(fpSpread& sp, const ListReport& r, const Filter& f)
{
    Design(&sp, r.columns, false);
    return Query(&sp, r, f, QStringLiteral("test"));
}
}

TEST_F(SalesTest, EveryListTotalsTheLinesAsPlainSqlDoes)
{
    REQUIRE_FIRM();
    for (const char* table : {"sale", "buy"}) {
        const QString t = QString::fromLatin1(table);
        const Filter f = Period(table);
        // The date lists are checked against form 1 and the other lists against form 2. The group
        // and class lists run with the login site's rule, so their expected sums take the lines of
        // site 1 alone.
        const Sums form1 = Expected(t, 1), form2 = Expected(t, 2), site1 = Expected(t, 2, QStringLiteral(" AND s.ocode = 1"));
        // A zero total would let a report that finds nothing match its expectation, so the
        // comparison starts from figures known not to be zero.
        ASSERT_NE(form2.total, 0);
        struct Case {
            std::string name;
            ListReport report;
            Sums expected;
            // The column numbers stand in the order Shown takes them: quantity, amount, tax,
            // discount, total.
            int cols[5];
            // The filter is kept beside the report because the person cases and the login-site
            // cases use changed copies, and draw must query with the same one.
            Filter filter;
            int label;  // the column of "[합 계]"
        };
        // One table gives 4 date cases, 5 x 4 = 20 for products, customers and two kinds of
        // person, 1 for groups and 2 for classes: 27 reports, so 54 over both modes. The modes
        // regroup the same lines, so the expected sums stay the same from mode to mode.
        std::vector<Case> cases;
        for (int m = 0; m < 4; ++m)
            cases.push_back({"date " + std::to_string(m), ByDate(f, m, {}, {}), form1,
                             {DateCol::Qty, DateCol::Amount, DateCol::Tax, DateCol::Dc, DateCol::Total}, f, 1});
        for (int m = 0; m < 5; ++m) {
            ProdChoice c;
            c.type = m;
            cases.push_back({"product " + std::to_string(m), ByProduct(f, c, {}), form2,
                             {ProdCol::Qty, ProdCol::Amount, ProdCol::Tax, ProdCol::Dc, ProdCol::Total}, f, 4});
            // The last argument alternates with the mode, false for 0, 2 and 4 and true for 1 and
            // 3, so both values are drawn without doubling the cases.
            cases.push_back({"customer " + std::to_string(m), ByCustomer(f, m, m % 2 == 1), form2,
                             {CustCol::Qty, CustCol::Amount, CustCol::Tax, CustCol::Dc, CustCol::Total}, f, 2});
            // Whichever person a line is counted under, the total must not move. A line whose
            // person can't be resolved would show up here as a missing sum.
            for (int kind : {0, 1}) {
                Filter pf = f;
                pf.chargeKind = kind;
                cases.push_back({"person " + std::to_string(m) + "/" + std::to_string(kind), ByPerson(pf, m, {}), form2,
                                 {ChrgCol::Qty, ChrgCol::Amount, ChrgCol::Tax, ChrgCol::Dc, ChrgCol::Total}, pf, 2});
            }
        }
        Filter login = f;
        login.siteRule = Filter::SiteRule::LineLoginSite;
        cases.push_back({"group", ByGroup(login, false), site1,
                         {GroupCol::Qty, GroupCol::Amount, GroupCol::Tax, GroupCol::Dc, GroupCol::Total}, login, 1});
        for (bool summary : {false, true})
            cases.push_back({summary ? "class summary" : "class detail", ByClass(login, summary, true, {}), site1,
                             {ClsCol::Qty, ClsCol::Amount, ClsCol::Tax, ClsCol::Dc, ClsCol::Total}, login, 1});
        for (const Case& c : cases) {
            // A fresh sheet for each case keeps rows and tags of the previous report from passing
            // for this one's.
            fpSpread sp;
            const SaleRpt::Run run = draw(sp, c.report, c.filter);
            ASSERT_TRUE(run.ok) << table << " " << c.name;
            ASSERT_GT(run.rows, 0) << table << " " << c.name;
            // The checks on the run and the total row are asserts because the later reads need a
            // valid row number. The label and the sums are expectations, so a wrong figure in one
            // report still lets the remaining cases run.
            const int tr = totalRow(&sp);
            ASSERT_GT(tr, 0) << table << " " << c.name;
            EXPECT_EQ(sp.GetText(c.label, tr), QStringLiteral("[합 계]")) << table << " " << c.name;
            ExpectSums(Shown(&sp, tr, c.cols[0], c.cols[1], c.cols[2], c.cols[3], c.cols[4]), c.expected, std::string(table) + " " + c.name);
        }
    }
}

TEST_F(SalesTest, PersonsThatAreNoUserStayUnderUnassigned)
{
    REQUIRE_FIRM();
    Filter f = Period("sale");
    f.chargeKind = 0;  // the customer's person: C0000002 has none, C0000003's is no user
    fpSpread sp;
    draw(sp, ByPerson(f, 0, QStringLiteral("전체")), f);
    // No person (an ordinary row and a delivery's) and the person who is no user.
    EXPECT_EQ(Count(&sp, ChrgCol::Name, QStringLiteral("미지정")), 3);
    // The search by name lands on the person's ordinary row. Provisional lines and deliveries make
    // rows of their own, which is why the expected sum below is limited to gatype 0.
    const int kim = RowOf(&sp, ChrgCol::Name, QStringLiteral("김철수"));
    ASSERT_GT(kim, 0);
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(ChrgCol::Total, kim)), Expected("sale", 2, " AND c.charge = '01' AND s.gatype = 0").total);
    // The code stays in its column even though no user has it, so this row can still be told from
    // the rows with no person at all. Just the name falls back to the unassigned label.
    const int ghost = RowOf(&sp, ChrgCol::Code, QStringLiteral("09"));
    ASSERT_GT(ghost, 0);
    EXPECT_EQ(sp.GetText(ChrgCol::Name, ghost), QStringLiteral("미지정"));
    EXPECT_EQ(sp.GetText(ChrgCol::CName, ghost), QStringLiteral("전체"));
    // A person chosen narrows to that person.
    f.person = QStringLiteral("01");
    // The report is built again after the filter changes. With person 01 chosen, the rows without
    // a person and the one with code 09 both drop out, which takes the count from 3 to 0.
    draw(sp, ByPerson(f, 0, {}), f);
    EXPECT_EQ(Count(&sp, ChrgCol::Name, QStringLiteral("미지정")), 0);
}

TEST_F(SalesTest, DateListMarksProvisionalLinesAndSignsReturns)
{
    REQUIRE_FIRM();
    Filter f = Period("sale");
    fpSpread sp;
    // Per customer: C0000001 on 03-02 has two ordinary lines and a provisional sale.
    draw(sp, ByDate(f, 1, {}, {}), f);
    // Two lines in one group give the first product's name followed by "and 1 other", and their
    // quantities add up to 15. The provisional sale isn't part of this row.
    int first = RowOf(&sp, DateCol::PName, QStringLiteral("볼트(M6) 외 1건"));
    ASSERT_GT(first, 0);
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(DateCol::Qty, first)), 15);
    // The provisional row is expected directly below the ordinary row of the same customer and
    // day. The customer code is checked first, so a change in the order fails there and not in the
    // figures.
    const int ga = first + 1;
    EXPECT_EQ(sp.GetText(DateCol::CCode, ga), QStringLiteral("C0000001"));
    EXPECT_EQ(sp.GetText(DateCol::Qty, ga).left(1), QStringLiteral("(")) << "a provisional sale's quantity is wrapped";
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(DateCol::Total, ga)), 2200) << "its money counts";
    EXPECT_TRUE(sp.GetText(DateCol::Price, first).isEmpty()) << "no price per customer";
    const int t = totalRow(&sp);
    // The price in the total row is the total money over the total quantity, not a sum of prices.
    // The tolerance allows for the digits lost when the quotient is kept as cell text.
    EXPECT_NEAR(VbVal(sp.GetText(DateCol::Price, t)), VbVal(sp.GetText(DateCol::Total, t)) / VbVal(sp.GetText(DateCol::Qty, t)), 1e-6);
    // One subtotal per day with more than one row; the last day's single row none.
    EXPECT_EQ(Count(&sp, DateCol::CName, QStringLiteral("[소 계]")), 2);

    // Returns only: shown positive, the discount as stored.
    f.returns = Returns::Only;
    draw(sp, ByDate(f, 0, {}, {}), f);
    // With one line and the total the row numbers are fixed, so the checks below can address row 1
    // directly.
    ASSERT_EQ(totalRow(&sp), 2) << "one return line and the total";
    // The quantity reads 3 here, while the same return counts as -3 in the customer list, where
    // returns are mixed with sales. The sign is turned for quantity and money, but the discount
    // keeps its stored -50.
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(DateCol::Qty, 1)), 3);
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(DateCol::Total, 1)), 3350);
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(DateCol::Dc, 1)), -50);
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(DateCol::Price, 1)), 1000);
    EXPECT_EQ(sp.GetText(DateCol::RowKey, 1), QStringLiteral("S4"));

    // Per product: the customer column says whose lines these are.
    f.returns = Returns::All;
    draw(sp, ByDate(f, 2, {}, QStringLiteral("")), f);
    EXPECT_EQ(sp.GetText(DateCol::CName, 1), QStringLiteral("전체"));
    // The code cell holds a single space, not an empty text, so a test for emptiness on this
    // column would not recognise the row as one for all customers.
    EXPECT_EQ(sp.GetText(DateCol::CCode, 1), QStringLiteral(" "));
    const int bolt = RowOf(&sp, DateCol::PCode, QStringLiteral("P00001"));
    ASSERT_GT(bolt, 0);
    // (10000 + 1000) / 10 gives 1100: per product the price includes the tax, unlike the single
    // return line above, whose price reads 1000.
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(DateCol::Price, bolt)), (10000 + 1000.0) / 10) << "amount and tax over the quantity";
}

TEST_F(SalesTest, SubtotalsFollowRunsAndNeverStandAlone)
{
    REQUIRE_FIRM();
    Filter f = Period("sale");
    fpSpread sp;
    // Per customer and product: C0000001 has three rows, C0000002 two, C0000003 one.
    draw(sp, ByCustomer(f, 1, false), f);
    // Three customers give two subtotals, because the one row of C0000003 would just be repeated
    // by a subtotal.
    EXPECT_EQ(Count(&sp, CustCol::Name, QStringLiteral("[소 계]")), 2);
    // All subtotals carry the same label, so the search starts at the first row of C0000001 and
    // takes the next one below it.
    const int sub = RowOf(&sp, CustCol::Name, QStringLiteral("[소 계]"), RowOf(&sp, CustCol::Code, QStringLiteral("C0000001")));
    ASSERT_GT(sub, 0);
    // The four parts add up to 19440. The last, 2200, is the provisional sale, whose money belongs
    // in the subtotal like that of the other lines.
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(CustCol::Total, sub)), 11000 + 4840 + 1400 + 2200);
    // One customer: all rows form one group, and no subtotal repeats the total.
    f.custCode = QStringLiteral("C0000001");
    draw(sp, ByCustomer(f, 1, false), f);
    EXPECT_EQ(Count(&sp, CustCol::Name, QStringLiteral("[소 계]")), 0);
    // A delivery's quantity and money are wrapped and count nothing; its discount counts.
    f.custCode = QStringLiteral("C0000002");
    draw(sp, ByCustomer(f, 0, false), f);
    const int t = totalRow(&sp);
    // Two rows and the total: the customer's ordinary lines and the delivery are separate groups
    // even without a second key.
    ASSERT_EQ(t, 3);
    // The return's -3 and the 6 sold leave 3, with the delivery's wrapped quantity left out. The
    // discount column takes the delivery in, so -50 and 20 leave -30.
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(CustCol::Qty, t)), -3 + 6);
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(CustCol::Dc, t)), -50 + 20);
    // The quantity filter keeps the groups that pass it.
    ProdChoice c;
    c.qtyOp = 3;
    c.qtyLimit = 10;
    // The customer chosen above has to be cleared, or the quantity filter would judge the groups
    // of C0000002 alone.
    f.custCode.clear();
    draw(sp, ByProduct(f, c, {}), f);
    // The limit is applied to the summed quantity of a group, not to single lines. Groups of 11
    // and 11 pass the limit of 10 and the group of 2 does not, which leaves two rows and the
    // total.
    EXPECT_EQ(totalRow(&sp), 3) << "the bolt's ordinary lines (11) and the nuts' (11), not the provisional bolt (2)";
}

TEST_F(SalesTest, SetsCountThroughTheirComponents)
{
    REQUIRE_FIRM();
    Filter f = Period("sale");
    fpSpread sp;
    draw(sp, BySetComponent(f, true), f);
    // The averages are a separate pass over the rows already in the sheet, so it has to come after
    // the draw. The subtotal's average price is read further down.
    SetAveragePrices(&sp);
    EXPECT_EQ(RowOf(&sp, SetCol::Code, QStringLiteral("P00003")), 0) << "a set has no row of its own";
    // The nut: sold alone, and 3 sets of 4.
    int comp = 0;
    // The nut has one row for sales on its own, marked 단품, and one under the set that contains it.
    // Code and name are the same in both, so the set's name decides which one is kept.
    for (int r = 1; r <= sp.MaxRows(); ++r)
        if (sp.GetText(SetCol::Code, r) == QLatin1String("P00002") && !sp.GetText(SetCol::SetName, r).isEmpty() &&
            sp.GetText(SetCol::SetName, r) != QStringLiteral("단품") && !modSpread60::IsSubTotRow(&sp, r))
            comp = r;
    ASSERT_GT(comp, 0);
    EXPECT_EQ(sp.GetText(SetCol::SetName, comp), QStringLiteral("공구세트"));
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(SetCol::PerSet, comp)), 4);
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(SetCol::Qty, comp)), 12);
    // The component is valued at its own price, 12 x 300 = 3600, and not at a share of what the
    // set was sold for.
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(SetCol::Amount, comp)), 12 * 300) << "at the login site's sale price";
    const int sub = RowOf(&sp, SetCol::Code, QStringLiteral("[소 계]"), comp);
    ASSERT_GT(sub, 0);
    EXPECT_EQ(sp.GetText(SetCol::Name, sub), QStringLiteral("너트"));
    // The nuts sold alone come to 15, so the subtotal must show 15 + 12 = 27, and its average
    // price is the subtotal's amount over those 27.
    const double alone = Num("SELECT SUM(qnt) FROM sale WHERE pcode = 'P00002' AND tcode = 1 AND dealdate BETWEEN '2026-03-01' AND '2026-04-30'");
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(SetCol::Qty, sub)), alone + 12);
    EXPECT_NEAR(VbVal(sp.GetText(SetCol::AvgPrice, sub)), VbVal(sp.GetText(SetCol::Amount, sub)) / (alone + 12), 1e-6);
}

TEST_F(SalesTest, MonthPivotKeepsTwoProductsOfOneNameApart)
{
    REQUIRE_FIRM();
    // The washer takes the nut's name: two products, one name and size.
    Exec("UPDATE product_m SET classcode = 'B1' WHERE code = 'P00004'");
    // Name and size equal the nut's and just the code differs. Grouping by name would merge the
    // two and show 1400 + 990 = 2390 for March in one row.
    Exec("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, amount, tax, total, dealdate, tcode, gatype, prnbigo)"
         " VALUES ('W1', 1, 'C0000001', 1, 'P00004', '너트', '', 9, 900, 90, 990, '2026-03-15', 1, 0, ''),"
         " ('W2', 1, 'C0000001', 1, 'P00004', '너트', '', 1, 100, 10, 110, '2026-04-15', 1, 0, '')");
    Filter f = Period("sale");
    MonthChoice c;
    c.key = MonthKey::Product;
    fpSpread sp;
    // No separate design step is needed here: the number of columns depends on the period, and
    // FillMonths sets the sheet up along with its rows.
    const SaleRpt::Run run = FillMonths(&sp, f, c, QStringLiteral("test"));
    ASSERT_TRUE(run.ok);
    // Row 0 is the header, and it carries the months as texts.
    EXPECT_EQ(sp.GetText(MonthCol::First, 0), QStringLiteral("2026-03"));
    EXPECT_EQ(sp.GetText(MonthCol::First + 1, 0), QStringLiteral("2026-04"));
    // The total column stands before the months, so the last month is also the last column of the
    // sheet. Two months end at First + 1.
    EXPECT_EQ(sp.MaxCols(), MonthCol::First + 1);
    const int nut = RowOf(&sp, MonthCol::Code, QStringLiteral("P00002"));
    const int washer = RowOf(&sp, MonthCol::Code, QStringLiteral("P00004"));
    ASSERT_GT(nut, 0);
    ASSERT_GT(washer, 0);
    EXPECT_EQ(sp.GetText(MonthCol::Name, washer), QStringLiteral("너트"));
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(MonthCol::First, washer)), 990);
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(MonthCol::First, nut)), 1400) << "the delivery (gatype 2) is no amount";
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(MonthCol::First + 1, nut)), 1800);
    // 990 in March and 110 in April make 1100.
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(MonthCol::Total, washer)), 1100);
    const int t = totalRow(&sp);
    ASSERT_GT(t, 0);
    const double all = Num("SELECT SUM(s.total) FROM sale s JOIN customer c ON c.code = s.ccode WHERE s.tcode = 1 AND s.gatype <> 2"
                           " AND s.dealdate BETWEEN '2026-03-01' AND '2026-04-30'");
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(MonthCol::Total, t)), all);
    // Totals by month in one row, quantities without provisional sales.
    c.key = MonthKey::Total;
    c.quantities = true;
    FillMonths(&sp, f, c, QStringLiteral("test"));
    ASSERT_EQ(sp.MaxRows(), 1) << "no total row in total mode";
    EXPECT_EQ(sp.GetText(MonthCol::Name, 1), QStringLiteral("합계"));
    // What is left out depends on the measure. Amounts skip deliveries (gatype 2) and keep
    // provisional sales, while quantities skip provisional sales (gatype 1) and keep deliveries.
    const double q = Num("SELECT SUM(qnt) FROM sale WHERE tcode = 1 AND gatype <> 1 AND dealdate BETWEEN '2026-03-01' AND '2026-04-30'");
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(MonthCol::Total, 1)), q);
    // The months of a period.
    EXPECT_EQ(MonthPivot::Months(QStringLiteral("2023-11-15"), QStringLiteral("2024-02-10")),
              QStringList({"2023-11", "2023-12", "2024-01", "2024-02"}));
    EXPECT_TRUE(MonthPivot::Months(QStringLiteral("2024-02-10"), QStringLiteral("2023-11-15")).isEmpty());
}

// The product list takes the product's codes and unit and the customer's
// name from their own rows, and the month pivot per customer the
// customer's name: row by row against one plain grouping of the lines.
TEST_F(SalesTest, ListsShowTheProductsAndCustomersOwnColumnsRowByRow)
{
    REQUIRE_FIRM();
    // Every product gets values derived from its own code, so a column taken from the wrong row or
    // field shows. P00001 becomes MP00001, 880001 and EA.
    Exec("UPDATE product_m SET code2 = CONCAT('M', code), bcode = CONCAT('880', RIGHT(code, 3)), unit = IF(code = 'P00001', 'EA', 'BOX')");
    Exec("UPDATE customer SET compalias = CONCAT('별칭', RIGHT(code, 1)) WHERE code IN ('C0000001', 'C0000002', 'C0000003')");
    const Filter f = Period("sale");
    struct Case {
        int type;
        bool byCode;
    };
    for (const Case k : {Case{0, false}, Case{1, false}, Case{1, true}, Case{3, false}}) {
        ProdChoice c;
        c.type = k.type;
        c.byCode = k.byCode;
        fpSpread sp;
        ASSERT_TRUE(draw(sp, ByProduct(f, c, {}), f).ok);
        // The second key is selected after the six fixed columns, so its values are read from
        // index 6, and for customers also from 7.
        const QString extra = k.type == 1 ? QStringLiteral(", s.ccode, c.compalias") : k.type == 3 ? QStringLiteral(", LEFT(s.dealdate, 7)") : QString();
        const QString order = k.byCode ? QStringLiteral(" ORDER BY s.pcode, s.pname, s.pnorm, s.gatype") : QStringLiteral(" ORDER BY s.pname, s.pnorm, s.pcode, s.gatype");
        // The grouping includes gatype, so ordinary, provisional and delivered lines stay separate
        // rows as in the list. The order must settle ties down to gatype, because rows are
        // compared by position. Per customer the alias sorts before the code.
        const SqlResult want = modMySQL_Func::Query(
            QStringLiteral("SELECT s.pcode, p.code2, p.bcode, p.unit, s.pname, SUM(s.qnt)") + extra + Base("sale") +
            QStringLiteral(" GROUP BY s.pcode, p.code2, p.bcode, p.unit, s.pname, s.pnorm, s.gatype") + extra + order +
            (k.type == 1 ? QStringLiteral(", c.compalias, s.ccode") : extra));
        ASSERT_TRUE(want.Ok());
        const std::string name = "product type " + std::to_string(k.type) + (k.byCode ? " by code" : "");
        // The data rows, without the subtotals the types with a second key add.
        std::vector<int> rows;
        for (int r = 1; r < totalRow(&sp); ++r)
            if (!modSpread60::IsSubTotRow(&sp, r))
                rows.push_back(r);
        // The counts must agree before the loop, since it uses the query's row index to reach into
        // the collected row numbers.
        ASSERT_EQ(int(rows.size()), want.RowCount()) << name;
        for (int i = 0; i < want.RowCount(); ++i) {
            const SqlRow w = want.Row(size_t(i));
            const int r = rows[size_t(i)];
            EXPECT_EQ(sp.GetText(ProdCol::PCode, r), w.Text(0)) << name << " row " << r;
            EXPECT_EQ(sp.GetText(ProdCol::Code2, r), w.Text(1)) << name << " row " << r;
            EXPECT_EQ(sp.GetText(ProdCol::BCode, r), w.Text(2)) << name << " row " << r;
            EXPECT_EQ(sp.GetText(ProdCol::Unit, r), w.Text(3)) << name << " row " << r;
            EXPECT_EQ(sp.GetText(ProdCol::PName, r), w.Text(4)) << name << " row " << r;
            if (k.type == 1) {
                EXPECT_EQ(sp.GetText(ProdCol::CCode, r), w.Text(6)) << name << " row " << r;
                EXPECT_EQ(sp.GetText(ProdCol::CName, r), w.Text(7)) << name << " row " << r;
            } else if (k.type == 3) {
                EXPECT_EQ(sp.GetText(ProdCol::SDate, r), w.Text(6)) << name << " row " << r;
            }
        }
    }
    for (bool byCode : {false, true}) {
        MonthChoice c;
        c.key = MonthKey::Customer;
        c.byCode = byCode;
        fpSpread sp;
        ASSERT_TRUE(FillMonths(&sp, f, c, QStringLiteral("test")).ok);
        const SqlResult want = modMySQL_Func::Query(
            QStringLiteral("SELECT s.ccode, c.compalias, SUM(s.total) FROM sale s JOIN customer c ON c.code = s.ccode WHERE s.tcode = 1"
                           " AND s.gatype <> 2 AND s.dealdate BETWEEN '2026-03-01' AND '2026-04-30' GROUP BY s.ccode, c.compalias") +
            (byCode ? QStringLiteral(" ORDER BY s.ccode") : QStringLiteral(" ORDER BY c.compalias, s.ccode")));
        ASSERT_TRUE(want.Ok());
        // This list has no subtotals, so the data rows are followed by the total alone and query
        // row i matches sheet row i + 1.
        ASSERT_EQ(totalRow(&sp), want.RowCount() + 1);
        for (int i = 0; i < want.RowCount(); ++i) {
            const SqlRow w = want.Row(size_t(i));
            EXPECT_EQ(sp.GetText(MonthCol::Code, i + 1), w.Text(0)) << "month by customer row " << i + 1;
            EXPECT_EQ(sp.GetText(MonthCol::Name, i + 1), w.Text(1)) << "month by customer row " << i + 1;
            EXPECT_DOUBLE_EQ(VbVal(sp.GetText(MonthCol::Total, i + 1)), w.Num(2)) << "month by customer row " << i + 1;
        }
    }
}

// Every cell of the set list in both orders, on a firm with a second set
// whose code sorts before its components, a component in two sets and a
// line under an old name of its product: what the grouping and the order
// give row by row, subtotals included.
TEST_F(SalesTest, SetListKeepsEveryRowAndColumn)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO product_m (code, name, norm, taxmode, bmanage, unit, hidden) VALUES ('A0001', '볼트세트', 'S', 1, 2, 'SET', 0)");
    Exec("INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES ('A0001', 1, 2000, 4000), ('A0001', 2, 2000, 4000)");
    // One new set holds 1 bolt and 2 nuts, so the 5 sold below add 5 bolts and 10 nuts to the
    // list. They are valued at 1500 and 300 each, regardless of the 22000 the set's own line
    // brings.
    Exec("INSERT INTO prodset (pcode, seq, pscode, qnt) VALUES ('A0001', 1, 'P00001', 1), ('A0001', 2, 'P00002', 2)");
    Exec("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, amount, tax, total, dealdate, tcode, gatype, prnbigo)"
         " VALUES ('X1', 1, 'C0000002', 1, 'A0001', '볼트세트', 'S', 5, 20000, 2000, 22000, '2026-03-20', 1, 0, ''),"
         " ('X2', 1, 'C0000001', 1, 'P00002', '너트(구)', '', 2, 600, 60, 660, '2026-03-21', 1, 0, '')");
    const Filter f = Period("sale");
    for (const bool byCode : {true, false}) {
        fpSpread sp;
        ASSERT_TRUE(draw(sp, BySetComponent(f, byCode), f).ok);
        SetAveragePrices(&sp);
        // In the rows below the bolt's quantities 5 + 13 + 6 give 24 and its amounts 31190, an
        // average of 1299.58. The nut's line under the old name joins the same subtotal, 10 + 15 +
        // 12 + 2 = 39, because runs follow the product code. The subtotal shows the name of the
        // run's last row.
        const QStringList shown = GridRows(&sp);
        // By code a single product's row sorts among its sets by its own
        // code, by name by its own name.
        const QStringList want = byCode ? QStringList{
            "P00001|볼트|M6|볼트세트(S)|1|5|1500|7500",
            "P00001|볼트|M6|단품||13|1130|14690",
            "P00001|볼트|M6|공구세트|2|6|1500|9000",
            "[소 계]|볼트|M6|||24|1299.5833333333|31190",
            "P00002|너트||볼트세트(S)|2|10|300|3000",
            "P00002|너트||단품||15|292|4380",
            "P00002|너트||공구세트|4|12|300|3600",
            "P00002|너트(구)||단품||2|330|660",
            "[소 계]|너트(구)||||39|298.4615384615|11640",
        } : QStringList{
            "P00002|너트||공구세트|4|12|300|3600",
            "P00002|너트||단품||15|292|4380",
            "P00002|너트||볼트세트(S)|2|10|300|3000",
            "P00002|너트(구)||단품||2|330|660",
            "[소 계]|너트(구)||||39|298.4615384615|11640",
            "P00001|볼트|M6|공구세트|2|6|1500|9000",
            "P00001|볼트|M6|단품||13|1130|14690",
            "P00001|볼트|M6|볼트세트(S)|1|5|1500|7500",
            "[소 계]|볼트|M6|||24|1299.5833333333|31190",
        };
        // The whole list is compared at once, so a swapped row, a filled cell that should be blank
        // or a changed digit all fail.
        EXPECT_EQ(shown, want) << (byCode ? "by code" : "by name");
    }
}
