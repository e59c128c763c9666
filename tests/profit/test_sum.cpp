// Purchases beside sales per product and per month for the login site's
// customers, against the fixture's lines worked out by hand, and the
// monthly expenses from the cash book.
#include "ProfitFixture.h"
#include "core/util/VbSettings.h"
#include "profit/FrmRPT_sum.h"
#include "profit/ProfitForms.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include <QCheckBox>
#include <QTest>

namespace {
// The choice shared by these tests: both months inclusive, site 1, tax counted unless false is
// passed. The cost, person and sort settings keep the defaults of Choice, so a test that needs
// others sets them on the returned copy.
SumTotals::Choice period(bool withVat = true)
{
    SumTotals::Choice c;
    c.filter.from = QStringLiteral("2024-03-01");
    c.filter.to = QStringLiteral("2024-04-30");
    c.site = 1;
    c.withVat = withVat;
    return c;
}
}

using ProfitSums = ProfitTest;

// Fills one grid twice with different choices. The second fill must replace the first, since both
// expect three products plus the total row.
TEST_F(ProfitSums, ProductsSetPurchasesBesideSales)
{
    REQUIRE_FIRM();
    using namespace SumTotals::ProdCol;
    fpSpread sp;
    SumTotals::DesignProducts(&sp);
    ASSERT_TRUE(SumTotals::FillProducts(&sp, period(), QStringLiteral("FrmRPT_sum_prod")).ok);
    // Other site's customer (B2, S4), a sample-like kind (B4) and a delivery
    // (S6) count nowhere; a provisional purchase (B3) counts.
    ASSERT_EQ(sp.MaxRows(), 4);
    struct Row {
        const char* name;
        const char* buy;
        const char* sale;
        double diff;
    };
    const Row rows[] = {{"너트", "330", "2100", 1770}, {"볼트", "8800", "8800", 0}, {"볼트(구)", "", "1000", 1000}};
    // The grid counts rows from 1 and the array from 0. Purchases and sales are compared as text,
    // because a product without purchases must show an empty cell rather than 0; its difference
    // still counts the gap as 0, so 볼트(구) gives 1000.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sp.GetText(Name, i + 1), QString::fromUtf8(rows[i].name));
        EXPECT_EQ(sp.GetText(Buy, i + 1), QString::fromUtf8(rows[i].buy)) << rows[i].name;
        EXPECT_EQ(sp.GetText(Sale, i + 1), QString::fromUtf8(rows[i].sale)) << rows[i].name;
        EXPECT_DOUBLE_EQ(num(&sp, Diff, i + 1), rows[i].diff) << rows[i].name;
    }
    EXPECT_EQ(sp.GetText(1, 4), QStringLiteral("[합 계]"));
    // The total row adds the three products: 330 + 8800 = 9130 bought, 2100 + 8800 + 1000 = 11900
    // sold, and 11900 - 9130 = 2770.
    EXPECT_DOUBLE_EQ(num(&sp, Buy, 4), 9130);
    EXPECT_DOUBLE_EQ(num(&sp, Sale, 4), 11900);
    EXPECT_DOUBLE_EQ(num(&sp, Diff, 4), 2770);

    // Without tax, by code, for the line's person.
    SumTotals::Choice c = period(false);
    c.byName = false;
    c.filter.person = QStringLiteral("01");
    // With chargeKind 1 the person is matched on the purchase or sale line itself, not on the
    // customer.
    c.filter.chargeKind = 1;
    SumTotals::FillProducts(&sp, c, QStringLiteral("FrmRPT_sum_prod"));
    // B1 (8000) and S1, S7, S8 carry person 01.
    ASSERT_EQ(sp.MaxRows(), 4);
    EXPECT_EQ(sp.GetText(Code, 1), QStringLiteral("P00001"));
    EXPECT_DOUBLE_EQ(num(&sp, Buy, 4), 8000);
    EXPECT_DOUBLE_EQ(num(&sp, Sale, 4), 10000 + 600 + 1000);
}

// Follows the chain purchases, sales, profit, expenses, net for each month and for the total row,
// then repeats it for one customer.
TEST_F(ProfitSums, MonthsSubtractTheSitesExpenses)
{
    REQUIRE_FIRM();
    using namespace SumTotals::MonthCol;
    fpSpread sp;
    SumTotals::DesignMonths(&sp, false);
    ASSERT_TRUE(SumTotals::FillMonths(&sp, period(), QStringLiteral("FrmRPT_sum_month")).ok);
    ASSERT_EQ(sp.MaxRows(), 3);
    // The leading 0 of each row stands for the month column, whose text is compared apart. April
    // reads 900 - 8800 = -7900 profit, less 3250 expenses = -11150 net. The third row is the
    // total: 10170 - 11150 = -980.
    const double expect[3][6] = {{0, 330, 11000, 10670, 500, 10170}, {0, 8800, 900, -7900, 3250, -11150}, {0, 9130, 11900, 2770, 3750, -980}};
    EXPECT_EQ(sp.GetText(Month, 1), "2024-03");
    EXPECT_EQ(sp.GetText(Month, 2), "2024-04");
    for (int r = 0; r < 3; ++r)
        for (int c = Buy; c <= Net; ++c)
            EXPECT_DOUBLE_EQ(num(&sp, c, r + 1), expect[r][c - 1]) << "row " << r + 1 << " col " << c;

    // Cost of sales in place of purchases; a chosen customer leaves out the expenses.
    SumTotals::Choice c = period();
    c.costOfSales = true;
    // Expenses belong to the site and not to a customer, so here the month's cell stays empty, the
    // total is 0 and net equals profit.
    c.filter.custCode = QStringLiteral("C0000001");
    SumTotals::FillMonths(&sp, c, QStringLiteral("FrmRPT_sum_month"));
    ASSERT_EQ(sp.MaxRows(), 3);
    EXPECT_DOUBLE_EQ(num(&sp, Buy, 2), 600);
    EXPECT_TRUE(sp.GetText(Expense, 1).isEmpty());
    EXPECT_DOUBLE_EQ(num(&sp, Expense, 3), 0);
    EXPECT_DOUBLE_EQ(num(&sp, Net, 3), num(&sp, Profit, 3));
    EXPECT_DOUBLE_EQ(num(&sp, Sale, 3), 11000 + 1500 + 1000);
}

// Drives the real window: nothing is listed until F5, and from then on a click on the cost box
// lists again by itself, without another F5.
TEST_F(ProfitSums, MonthWindowQueriesAndTurnsItsHeaderWithTheCostBox)
{
    REQUIRE_FIRM();
    ProfitForms::Register();
    auto* w = qobject_cast<FrmRPT_sum_month*>(FormRegistry::Get(QStringLiteral("FrmRPT_sum_month")));
    ASSERT_NE(w, nullptr);
    w->Show();
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    w->hmDate()->SetText1(QStringLiteral("2024-03-01"));
    w->hmDate()->SetText2(QStringLiteral("2024-04-30"));
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(w->spList()->MaxRows(), 3);
    EXPECT_DOUBLE_EQ(num(w->spList(), SumTotals::MonthCol::Net, 3), -980);
    w->chkCost()->click();
    // Row 0 is the header. The click must change the heading, the figures below it and the stored
    // setting together, or the column would show costs under the name of purchases.
    EXPECT_EQ(w->spList()->GetText(SumTotals::MonthCol::Buy, 0), QStringLiteral("매출원가"));
    EXPECT_DOUBLE_EQ(num(w->spList(), SumTotals::MonthCol::Buy, 3), 1000);
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("월별매입매출집계_매입원가")), QStringLiteral("1"));
    w->chkCost()->click();
    EXPECT_EQ(w->spList()->GetText(SumTotals::MonthCol::Buy, 0), QStringLiteral("매입금액"));
    w->Unload();
}
