// The operating profit per grouping against a recomputation in plain SQL,
// the rates of total and subtotal rows from their own sums, the cost
// fill-in at each line's own site with its own log, and the window driven
// by keys and clicks.
#include "ProfitFixture.h"
#include "core/util/VbSettings.h"
#include "profit/FrmRPT_profit.h"
#include "profit/ProfitForms.h"
#include "support/TestEnv.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/modSpread60.h"
#include "masters/MastersForms.h"
#include "vouchers/FrmSlip_sale.h"
#include "vouchers/VoucherForms.h"
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace Col = ProfitReport::Col;

namespace {
ProfitReport::Choice period(int sumType)
{
    ProfitReport::Choice c;
    c.filter.from = QStringLiteral("2024-03-01");
    c.filter.to = QStringLiteral("2024-04-30");
    c.filter.multiColumn = QStringLiteral("c.code");
    c.sumType = sumType;
    c.withVat = false;
    return c;
}
}

class ProfitReportTest : public ProfitTest {
protected:
    struct Sums {
        double qty, cost, amount, settle;
    };
    // The counted lines summed apart from the report.
    Sums Expected(const QString& extra = {}, bool withVat = false)
    {
        const QString a = withVat ? QStringLiteral("s.total") : QStringLiteral("(s.total - s.tax)");
        const SqlResult r = modMySQL_Func::Query(
            QStringLiteral("SELECT SUM(s.qnt), SUM(s.cost), SUM(%1), SUM(%1 * (s.countrate - s.chargerate) / 100) FROM sale s"
                           " JOIN customer c ON c.code = s.ccode"
                           " WHERE s.dealdate >= '2024-03-01' AND s.dealdate <= '2024-04-30' AND s.tcode = 1"
                           " AND s.gatype <> 2 AND s.pcode <> '000000'")
                    .arg(a) +
            extra);
        const SqlRow row = r.Row(0);
        return {row.Num(0), row.Num(1), row.Num(2), row.Num(3)};
    }
    static void ExpectRates(fpSpread* sp, int row, const std::string& what)
    {
        const double q = num(sp, Col::Qty, row), cost = num(sp, Col::Cost, row), a = num(sp, Col::Amount, row),
                     s = num(sp, Col::Settle, row);
        EXPECT_NEAR(num(sp, Col::UnitCost, row), q ? cost / q : 0, 1e-9) << what;
        EXPECT_NEAR(num(sp, Col::UnitPrice, row), q ? a / q : 0, 1e-9) << what;
        EXPECT_NEAR(num(sp, Col::Profit, row), a - cost, 1e-9) << what;
        EXPECT_NEAR(num(sp, Col::ProfitRate, row), a ? (a - cost) / a : 0, 1e-9) << what;
        EXPECT_NEAR(num(sp, Col::SettleRate, row), a ? s / a : 0, 1e-9) << what;
        EXPECT_NEAR(num(sp, Col::SettleProfitRate, row), s ? (s - cost) / s : 0, 1e-9) << what;
    }
};

TEST_F(ProfitReportTest, EveryGroupingAddsUpToTheCountedLines)
{
    REQUIRE_FIRM();
    fpSpread sp;
    ProfitReport::Design(&sp);
    const Sums all = Expected();
    struct Case {
        int sumType;
        const char* group;  // a text column 1 must show
        int dataRows;       // rows that are neither subtotal nor total
    };
    const Case cases[] = {
        {ProfitReport::Detail, "2024-03-31 한빛", 6},
        {ProfitReport::ByProduct, "상품별 집계", 4},  // 볼트(구) is a row of its own
        {ProfitReport::ByCustomer, "C0000002 동해", 6},
        {ProfitReport::ByPerson, "미지정", 6},  // no person and a person who is no user
        {ProfitReport::BySupplier, "미지정", 4},
        {ProfitReport::ByClass, "B1 소모품", 4},
        {ProfitReport::ByCustGroup, "미지정", 6},
        {ProfitReport::ByMarket, "온라인", 5},
    };
    for (const Case& k : cases) {
        const std::string what = "grouping " + std::to_string(k.sumType);
        const SaleRpt::Run run = ProfitReport::Run(&sp, period(k.sumType), QStringLiteral("FrmRPT_profit"));
        ASSERT_TRUE(run.ok) << what;
        EXPECT_EQ(run.rows, k.dataRows) << what;
        const int t = sp.MaxRows();
        ASSERT_EQ(sp.GetText(Col::Group, t), QStringLiteral("[합 계]")) << what;
        EXPECT_DOUBLE_EQ(num(&sp, Col::Qty, t), all.qty) << what;
        EXPECT_DOUBLE_EQ(num(&sp, Col::Cost, t), all.cost) << what;
        EXPECT_DOUBLE_EQ(num(&sp, Col::Amount, t), all.amount) << what;
        EXPECT_NEAR(num(&sp, Col::Settle, t), all.settle, 1e-6) << what;
        EXPECT_GT(RowOf(&sp, Col::Group, QString::fromUtf8(k.group)), 0) << what << " " << k.group;
        // The rates of every row, subtotals and the total included, come from its own sums.
        int subtotals = 0;
        for (int r = 1; r <= t; ++r) {
            ExpectRates(&sp, r, what + " row " + std::to_string(r));
            subtotals += sp.RowTag(r) == modSpread60::TagSubTotal;
        }
        if (k.sumType == ProfitReport::ByProduct)
            EXPECT_EQ(subtotals, 0) << what;
        if (k.sumType == ProfitReport::ByCustomer)
            EXPECT_EQ(subtotals, 2) << what << " (runs of one row get none)";
    }
}

// By class, the lines of a product whose class is gone form a group of
// their own, and so by market the lines of a market that is gone; the total
// stays the total of every line.
TEST_F(ProfitReportTest, AGroupingKeepsTheLinesWhoseGroupIsGone)
{
    REQUIRE_FIRM();
    const struct {
        int sumType;
        const char* gone;
        const char* group;  // the label of the group the lines then fall in
    } cases[] = {
        {ProfitReport::ByClass, "UPDATE product_m SET classcode = 'ZZ' WHERE classcode <> '' AND code IN (SELECT pcode FROM sale)",
         " "},
        {ProfitReport::ByMarket, "UPDATE sale SET c_market = 77 WHERE code IN ('S1', 'S4')", "미지정"},
    };
    const Sums all = Expected();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.gone);
        Exec(k.gone);
        fpSpread sp;
        ProfitReport::Design(&sp);
        const SaleRpt::Run run = ProfitReport::Run(&sp, period(k.sumType), QStringLiteral("FrmRPT_profit"));
        ASSERT_TRUE(run.ok);
        const int t = sp.MaxRows();
        ASSERT_GT(t, 1);
        ASSERT_EQ(sp.GetText(Col::Group, t), QStringLiteral("[합 계]"));
        EXPECT_DOUBLE_EQ(num(&sp, Col::Qty, t), all.qty);
        EXPECT_DOUBLE_EQ(num(&sp, Col::Cost, t), all.cost);
        EXPECT_DOUBLE_EQ(num(&sp, Col::Amount, t), all.amount);
        EXPECT_NEAR(num(&sp, Col::Settle, t), all.settle, 1e-6);
        bool found = false;
        for (int r = 1; r < t; ++r)
            found |= sp.GetText(Col::Group, r) == QString::fromUtf8(k.group);
        EXPECT_TRUE(found) << k.group;
    }
}

TEST_F(ProfitReportTest, AmountsSettlementAndFilters)
{
    REQUIRE_FIRM();
    fpSpread sp;
    ProfitReport::Design(&sp);
    // A line of 10000 without tax at settlement 90 and card fee 3 settles 8700.
    ProfitReport::Choice c = period(ProfitReport::Detail);
    c.filter.custCode = QStringLiteral("C0000001");
    c.filter.pcode = QStringLiteral("P00001");
    ProfitReport::Run(&sp, c, QStringLiteral("FrmRPT_profit"));
    const int s1 = RowOf(&sp, Col::Group, QStringLiteral("2024-03-31 한빛"));
    ASSERT_GT(s1, 0);
    EXPECT_DOUBLE_EQ(num(&sp, Col::Amount, s1), 10000);
    EXPECT_DOUBLE_EQ(num(&sp, Col::Settle, s1), 8700);
    EXPECT_EQ(sp.FormattedText(Col::SettleRate, s1), QStringLiteral("87.0%"));
    c.withVat = true;
    ProfitReport::Run(&sp, c, QStringLiteral("FrmRPT_profit"));
    EXPECT_DOUBLE_EQ(num(&sp, Col::Amount, RowOf(&sp, Col::Group, QStringLiteral("2024-03-31 한빛"))), 11000);

    struct Case {
        const char* what;
        std::function<void(ProfitReport::Choice&)> set;
        const char* extra;
    };
    const Case cases[] = {
        {"the customer's site", [](ProfitReport::Choice& k) { k.filter.site = 2; }, " AND c.ocode = 2"},
        {"a chosen customer wins over the site",
         [](ProfitReport::Choice& k) { k.filter.site = 2; k.filter.custCode = "C0000002"; }, " AND s.ccode = 'C0000002'"},
        {"a multiple selection", [](ProfitReport::Choice& k) { k.filter.custCodes = {"C0000002", "C0000003"}; },
         " AND s.ccode IN ('C0000002', 'C0000003')"},
        {"the customer's person", [](ProfitReport::Choice& k) { k.filter.person = "01"; }, " AND c.charge = '01'"},
        {"the line's person", [](ProfitReport::Choice& k) { k.filter.person = "01"; k.filter.chargeKind = 1; }, " AND s.charge = '01'"},
        {"the warehouse", [](ProfitReport::Choice& k) { k.filter.scode = 2; }, " AND s.scode = 2"},
        {"a customer type", [](ProfitReport::Choice& k) { k.custType = 5; }, " AND c.c_custtype = 5"},
        {"a quote is only text", [](ProfitReport::Choice& k) { k.filter.pcode = "' OR '1'='1"; }, " AND 1 = 0"},
    };
    Exec("UPDATE customer SET c_custtype = 5 WHERE code = 'C0000003'");
    for (const Case& k : cases) {
        ProfitReport::Choice ch = period(ProfitReport::ByCustomer);
        k.set(ch);
        ProfitReport::Run(&sp, ch, QStringLiteral("FrmRPT_profit"));
        const Sums e = Expected(QString::fromUtf8(k.extra));
        const int t = sp.MaxRows();
        EXPECT_DOUBLE_EQ(t ? num(&sp, Col::Amount, t) : 0, e.amount) << k.what;
        EXPECT_DOUBLE_EQ(t ? num(&sp, Col::Qty, t) : 0, e.qty) << k.what;
    }
}

TEST_F(ProfitReportTest, CostFillTakesEachLinesOwnSiteAndLogsItself)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, pname, qnt, total, dealdate, tcode, cost) VALUES"
         " ('S9', 2, 'C0000001', 'P00001', '볼트', 2, 2000, '2024-04-21', 1, 0),"
         " ('S10', 1, 'C0000001', 'P00001', '볼트', 2, 2000, '2024-05-01', 1, 0)");
    const int vanRows = Count(QStringLiteral("vanindata"));
    EXPECT_EQ(ProfitReport::FillCosts(QStringLiteral("2024-03-01"), QStringLiteral("2024-04-30"), QStringLiteral("FrmRPT_profit")), 5);
    struct Expect {
        const char* code;
        double cost;
    };
    // 120 a unit at site 1, 130 at site 2; a return negative; the sample
    // filled too; an average cost of 0 and a cost already set stay; a line
    // outside the period stays.
    const Expect lines[] = {{"S1", 1200}, {"S3", -240}, {"S5", 120}, {"S6", 0}, {"S4", 9000}, {"S8", 120}, {"S9", 260}, {"S10", 0}, {"S2", 600}};
    for (const Expect& e : lines)
        EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT cost FROM sale WHERE code = '%1'").arg(QString::fromLatin1(e.code))), e.cost) << e.code;
    EXPECT_EQ(Count(QStringLiteral("costfill_log")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(date_from, '|', date_to, '|', linecount, '|', ocode) FROM costfill_log")),
              QStringLiteral("2024-03-01|2024-04-30|5|1"));
    EXPECT_EQ(Count(QStringLiteral("vanindata")), vanRows) << "the card-approval table is not a log of ours";
    // Nothing left to fill: no second log row.
    EXPECT_EQ(ProfitReport::FillCosts(QStringLiteral("2024-03-01"), QStringLiteral("2024-04-30"), QStringLiteral("FrmRPT_profit")), 0);
    EXPECT_EQ(Count(QStringLiteral("costfill_log")), 1);
}

TEST_F(ProfitReportTest, WindowListsOnF5FillsCostsOnAskingAndStoresChoices)
{
    REQUIRE_FIRM();
    ProfitForms::Register();
    TestEnv::Clear();
    auto* w = qobject_cast<FrmRPT_profit*>(FormRegistry::Get(QStringLiteral("FrmRPT_profit")));
    ASSERT_NE(w, nullptr);
    w->Show();
    EXPECT_EQ(w->Caption(), QStringLiteral("영업이익 현황"));
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0) << "nothing is listed at opening";
    w->hcmbBPlace()->SetListIndex(0);
    w->hmDate()->SetText1(QStringLiteral("2024-03-01"));
    w->hmDate()->SetText2(QStringLiteral("2024-04-30"));
    w->chkAddVat()->setChecked(false);
    // Where the buttons and boxes stand before the note comes.
    QCoreApplication::processEvents();
    auto places = [w] {
        QStringList at;
        for (const char* n : {"btnQuery", "btnPrint", "btnExcel", "btnClose", "btnFillCost", "fbCust", "fbUser"})
            if (auto* c = w->findChild<QWidget*>(QLatin1String(n)); c && c->isVisible()) {
                const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
                EXPECT_TRUE(w->rect().contains(r)) << n << " lies outside the window";
                at << QStringLiteral("%1 %2,%3 %4x%5").arg(QLatin1String(n)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            }
        return at;
    };
    const QStringList before = places();
    ASSERT_GE(before.size(), 5);
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_GT(sp->MaxRows(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(places(), before) << "the note moved the buttons or the boxes";
    // The note is whole: its wrapped lines fit the room it has.
    QLabel* note = w->lblNoCost();
    EXPECT_LE(note->heightForWidth(note->width()), note->height());
    EXPECT_TRUE(w->rect().contains(QRect(note->mapTo(w, QPoint(0, 0)), note->size())));
    EXPECT_DOUBLE_EQ(num(sp, Col::Cost, sp->MaxRows()), Expected().cost) << "listing fills no cost by itself";
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("cost = 0 AND code IN ('S1', 'S3', 'S8')")), 3);
    // The lines without a cost are named, with what the fill-in fills (the
    // period's lines of every choice, a sample too) and what it leaves.
    EXPECT_EQ(w->lblNoCost()->text(),
              QStringLiteral("원가가 없는 매출이 3건 있습니다. [원가채움]은 기간 내 4건에 평균원가를 채웁니다."));
    // A listed line whose product has no average cost at its site is left.
    Exec("UPDATE sale SET ocode = 9 WHERE code = 'S8'");
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(w->lblNoCost()->text(),
              QStringLiteral("원가가 없는 매출이 3건 있습니다. [원가채움]은 기간 내 3건에 평균원가를 채웁니다. "
                             "평균원가가 없는 1건은 [매출원가 재계산]으로 채울 수 있습니다."));
    Exec("UPDATE sale SET ocode = 1 WHERE code = 'S8'");
    QTest::keyClick(w, Qt::Key_F5);

    // The fill-in asks first; "no" changes nothing.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    w->btnFillCost()->click();
    EXPECT_EQ(Count(QStringLiteral("costfill_log")), 0);
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsOk});
    w->btnFillCost()->click();
    EXPECT_EQ(Count(QStringLiteral("costfill_log")), 1);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("4건의 원가를 채웠습니다."))) << "the fill-in fills what the note told";
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT cost FROM sale WHERE code = 'S1'")), 1200);
    const Sums after = Expected();
    EXPECT_DOUBLE_EQ(num(sp, Col::Cost, sp->MaxRows()), after.cost) << "the list shows the filled costs";
    EXPECT_EQ(w->lblNoCost()->text(), QString()) << "every listed line has its cost now";

    // A grouping chosen in the visible window is stored and listed at once.
    w->cmbSumType()->setCurrentIndex(ProfitReport::ByPerson);
    emit w->cmbSumType()->activated(ProfitReport::ByPerson);
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("영업이익집계방법")), QStringLiteral("3"));
    EXPECT_GT(RowOf(sp, Col::Group, QStringLiteral("김철수")), 0);
    EXPECT_DOUBLE_EQ(num(sp, Col::Amount, sp->MaxRows()), after.amount);

    // The printed header names the site, the customer and the product; a
    // person chosen beside the customer is not named.
    w->hcmbBPlace()->SetListIndex(1);
    w->fbCust()->SetText(QStringLiteral("한빛"));
    w->fbUser()->SetText(QStringLiteral("김철수"));
    w->fbProd()->SetText(QStringLiteral("볼트"));
    EXPECT_EQ(w->PrintHeader(), QStringLiteral("( 검색기간: 2024-03-01 ~ 2024-04-30, 사업장: ") + w->hcmbBPlace()->Text() +
                                    QStringLiteral(", 거래처: 한빛, 상품: 볼트 )"));
    // Print is logged.
    const int logs = Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0"));
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_EQ(Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0")), logs + 1);
    w->Unload();
}

TEST_F(ProfitReportTest, TheVouchersButtonOpensTheRealWindow)
{
    REQUIRE_FIRM();
    MastersForms::Register();
    VoucherForms::Register();
    ProfitForms::Register();
    TestEnv::Clear();
    auto* slip = static_cast<FrmSlip_sale*>(
        FormRegistry::OpenWithInit(kSlipSale, SlipStart{1, QStringLiteral("C0000001"), {}, QStringLiteral("2024-04-02"), {}}));
    ASSERT_NE(slip, nullptr);
    slip->Show();
    auto* button = slip->findChild<QPushButton*>(QStringLiteral("btnShowProfitList"));
    ASSERT_NE(button, nullptr);
    button->click();
    auto* w = qobject_cast<FrmRPT_profit*>(FormRegistry::Find(QStringLiteral("FrmRPT_profit")));
    ASSERT_NE(w, nullptr) << "the hand-off opens the real window";
    EXPECT_FALSE(TestEnv::HasBox(QStringLiteral("아직 준비되지 않아")));
    EXPECT_EQ(w->spList()->MaxRows(), 0) << "it opens empty";
    FormRegistry::UnloadAll();
}
