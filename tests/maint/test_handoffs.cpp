// The sales voucher's "이익계산" opens the cost-of-sales window itself.
#include "maint/FrmTool_CalcCost.h"
#include "maint/FrmTool_Repair.h"
#include "vouchers/SlipWindowFixture.h"

// Clicks the profit button on a loaded sales voucher and expects a visible cost window, with no
// message box.
TEST_F(SlipWindow, ProfitButtonOpensTheCostWindow)
{
    REQUIRE_FIRM();
    MaintForms::Register();
    modMain::CurUserCode = QStringLiteral("00");  // every right
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    // Drops boxes shown while opening, so the check below counts only the click's.
    TestEnv::Clear();
    f->btnCalcProfit_Click();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // Null when absent or of another class.
    auto* cost = qobject_cast<FrmTool_CalcCost*>(FormRegistry::Find(QStringLiteral("FrmTool_CalcCost")));
    ASSERT_NE(cost, nullptr);
    EXPECT_TRUE(cost->Visible());
    cost->Unload();
    f->Unload();
}
