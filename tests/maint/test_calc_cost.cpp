// The cost-of-sales window: its settings, the recalculation of the cost of
// sales and of production runs.
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/LoginState.h"
#include "maint/FrmTool_CalcCost.h"
#include "support/FirmFixture.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/FrmProgress.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

// Runs the cost window against a test firm's tables and reads the results back with SQL. Each test
// writes its rows or options first, then opens the window, drives its controls or handlers, and
// compares stored values and recorded message boxes. The window's settings live both in the
// options table and in modMain's globals, so the settings test checks both.
class CalcCostTest : public FirmTest {
protected:
    // Load alone is enough for a calculation; Show is needed before any isVisible check, since a
    // child of an unshown window reports false. The caller ends with Unload.
    FrmTool_CalcCost* open(bool show = true)
    {
        auto* f = new FrmTool_CalcCost;
        f->Load();
        if (show)
            f->Show();
        return f;
    }
};

// Which lines take quantity x the site's purchase price, whatever the method.
TEST_F(CalcCostTest, CostIsQuantityTimesTheSitePurchasePrice)
{
    REQUIRE_FIRM();
    // With no product_d row this product has no purchase price, so S06 must keep its 7 rather than
    // drop to 0.
    Exec("INSERT INTO product_m (code, name) VALUES ('P00009', '무단가')");
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, qnt, gatype, cost, dealdate) VALUES "
         "('S01', 1, 'C0000002', 'P00001', 3, 0, 1, '2024-05-02'),"   // 3 x 1000
         "('S02', 1, 'C0000002', 'P00001', -2, 1, 1, '2024-05-02'),"  // a return: -2000
         "('S03', 1, 'C0000002', 'P00001', 0, 0, 7, '2024-05-02'),"   // no quantity
         "('S04', 1, 'C0000002', 'P00001', 3, 2, 7, '2024-05-02'),"   // delivery of a provisional sale
         "('S05', 1, 'C0000002', '000000', 3, 0, 7, '2024-05-02'),"   // free line
         "('S06', 1, 'C0000002', 'P00009', 3, 0, 7, '2024-05-02'),"   // no price at the site
         "('S07', 2, 'C0000002', 'P00001', 3, 0, 7, '2024-05-02'),"   // another site
         "('S08', 1, 'C0000002', 'P00002', 1, 0, 7, '2024-04-01'),"   // the first open day
         "('S09', 1, 'C0000002', 'P00002', 1, 0, 7, '2024-03-31')");  // a closed month
    // Closing 2024-03 makes 2024-04-01 the first day that may change: S08 is recalculated, S09
    // keeps its cost.
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202403")));
    for (int method = 0; method < 3; ++method) {
        // Puts the recalculated lines back to wrong costs, so a method cannot pass on the previous
        // round's results. The other lines are left alone, so a stray change to them would show.
        Exec("UPDATE sale SET cost = CASE code WHEN 'S01' THEN 1 WHEN 'S02' THEN 1 WHEN 'S08' THEN 7 ELSE cost END");
        auto* f = open();
        f->cboCalcType->setCurrentIndex(method);
        TestEnv::Clear();
        QTest::mouseClick(f->btnStart, Qt::LeftButton);
        EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("매출원가 계산이 완료되었습니다.")));
        // In code order: 3 x 1000, -2 x 1000, five untouched 7s, 1 x 200 for S08, and the closed
        // S09.
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(cost ORDER BY code) FROM sale"), QStringLiteral("3000,-2000,7,7,7,7,7,200,7"))
            << method;
        f->Unload();
    }
}

TEST_F(CalcCostTest, AutoCalcOnAHiddenWindowShowsNoBox)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, qnt, dealdate) VALUES ('S01', 1, 'C0000002', 'P00002', 2, '2024-05-02')");
    auto* f = open(false);
    // Called by name, so AutoCalc must stay known to Qt's meta-object system with two QString
    // arguments. On the same thread it finishes before the next line.
    QMetaObject::invokeMethod(f, "AutoCalc", Q_ARG(QString, QStringLiteral("2024-01-01")),
                              Q_ARG(QString, QStringLiteral("2024-01-31")));
    // 2 x 200, although the sale is dated after the range passed in.
    EXPECT_EQ(Num("SELECT cost FROM sale WHERE code = 'S01'"), 400);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    f->Unload();
}

TEST_F(CalcCostTest, SettingsStoreOnlyWhatTheUserChanges)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO options (optname, optvalue) VALUES ('재고금액계산법', '1'), ('재고금액계산법sub', '2'), "
         "('매입원가부가세포함', '0')");
    auto* f = open();
    // Filling the controls from stored options must not count as a user's change, which would
    // raise the restart box.
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(f->cboCalcType->currentIndex(), 1);
    EXPECT_EQ(f->cboCalcTypeSub->currentIndex(), 2);
    EXPECT_TRUE(f->cboCalcTypeSub->isVisible());
    EXPECT_FALSE(f->chkAddVat->isVisible());
    EXPECT_FALSE(f->chkAddVat->isChecked());
    EXPECT_FALSE(f->btnMakeCost->isVisible());

    f->cboCalcTypeSub->setCurrentIndex(3);
    EXPECT_EQ(modMain_SQL::GetOption(QStringLiteral("재고금액계산법sub")), QStringLiteral("3"));
    EXPECT_EQ(modMain::StockValueSub, 3);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("모든 컴퓨터들을 다시 시작해야 합니다.")));

    f->cboCalcType->setCurrentIndex(2);
    EXPECT_EQ(modMain_SQL::GetOption(QStringLiteral("재고금액계산법")), QStringLiteral("2"));
    EXPECT_EQ(modMain::StockValueMethod, 2);
    EXPECT_FALSE(f->cboCalcTypeSub->isVisible());
    EXPECT_FALSE(f->chkAddVat->isVisible());

    f->cboCalcType->setCurrentIndex(0);
    // Drops the restart box recorded above; otherwise the check that the VAT option raises none
    // would fail.
    TestEnv::Clear();
    f->chkAddVat->setChecked(true);
    EXPECT_EQ(modMain_SQL::GetOption(QStringLiteral("매입원가부가세포함")), QStringLiteral("1"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    f->Unload();
}

TEST_F(CalcCostTest, ProductionRunsTakeTheirComponentsPrices)
{
    REQUIRE_FIRM();
    modMain::UseSetProd = true;
    modMain::SetProdMode = 1;
    Exec("INSERT INTO product_m (code, name) VALUES ('P00009', '무단가')");
    Exec("UPDATE product_d SET buyprice = 300 WHERE pcode = 'P00002' AND ocode = 1");
    Exec("INSERT INTO makelist_m (code, ocode, dealdate, pcode, pcucost, maketype, price) VALUES "
         "(1, 1, '2024-05-10', 'P00003', 50, 0, 9), (2, 1, '2024-05-11', 'P00003', 20, 2, 9), "
         "(3, 1, '2024-05-12', 'P00003', 50, 1, 9), (4, 2, '2024-05-12', 'P00003', 50, 0, 9), "
         "(5, 1, '2024-06-01', 'P00003', 50, 0, 9)");
    // P00009 has no purchase price: its line keeps price 1 and adds nothing to run 1.
    Exec("INSERT INTO makelist_d (code, pcode, unitqnt, price) VALUES (1, 'P00001', 2, 1), (1, 'P00002', 0.5, 1), "
         "(1, 'P00009', 3, 1), (3, 'P00001', 2, 1)");
    auto* f = open();
    EXPECT_TRUE(f->btnMakeCost->isVisible());
    EXPECT_EQ(f->btnMakeCost->text(), QStringLiteral("세트원가 재계산"));
    // April holds no run, the earliest being 2024-05-10, so only the notice is expected.
    f->hmDate->SetText1(QStringLiteral("2024-04-01"));
    f->hmDate->SetText2(QStringLiteral("2024-04-30"));
    f->btnMakeCost_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("생산자료가 없습니다.")));

    f->hmDate->SetText2(QStringLiteral("2024-05-31"));
    f->btnMakeCost_Click();
    // Run 1 is 2 x 1000 + 0.5 x 300 + 50 = 2200. Run 2 has no components and takes its own 20. Run
    // 3 (maketype 1), run 4 (site 2) and run 5 (after the range) keep 9.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(price ORDER BY code) FROM makelist_m"), QStringLiteral("2200,20,9,9,9"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(price ORDER BY code, pcode) FROM makelist_d"), QStringLiteral("1000,300,1,1"));
    EXPECT_FALSE(FrmProgress::IsLoaded());
    f->Unload();
}
