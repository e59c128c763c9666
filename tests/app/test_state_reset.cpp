// The one reset of every module state that the test start runs.
#include "core/db/modMDBMySQL_func.h"
#include "core/db/modMyServerInfo.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/LoginState.h"
#include "core/util/StateReset.h"
#include "ui/controls/modMain_Search.h"
#include "ui/grid/modSpreadPrint.h"
#include <functional>
#include <gtest/gtest.h>

// Each field gets a value other than its default, AppTitle among them, and the first comparison
// proves the change took hold. Without it the test would also pass if these names were not part of
// g_login.
TEST(StateReset, LoginStateGoesBackToItsDefaultsAppTitleToo)
{
    modMain::AppTitle = QStringLiteral("다른 이름");
    modMain::CurUserCode = QStringLiteral("05");
    modMain::CurSiteCode = 3;
    modMain::BasePriceChange = {1, 1};
    modMain::SafeStockAlarm = 0;
    modMain::PointRate = 0.5;
    EXPECT_FALSE(modMain::g_login == modMain::LoginState{});
    StateReset::All();
    EXPECT_TRUE(modMain::g_login == modMain::LoginState{});
    // The literals pin the defaults themselves, since comparing with a fresh LoginState would
    // still hold if a default were altered. CurSiteCode goes from 3 back to 1, SafeStockAlarm from
    // 0 back to 3.
    EXPECT_EQ(modMain::AppTitle, QStringLiteral("벼루솔CS"));
    EXPECT_EQ(modMain::CurSiteCode, 1);
    EXPECT_EQ(modMain::SafeStockAlarm, 3);
}

TEST(StateReset, EveryModuleStateIsFreshAfterTheOneCall)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> fresh;
    };
    // A row proves something only if its change makes its own fresh() false, so a new row must
    // write values unlike the defaults: the zoom type goes to 3 because fresh expects 8.
    const Case cases[] = {
        {"SQL log and connection slot", [] { modMySQL_Func::g_bSQLLog = true; modMySQL_Func::g_iDBIndex = 1; },
         [] { return !modMySQL_Func::g_bSQLLog && modMySQL_Func::g_iDBIndex == 0; }},
        {"search picker", [] { modMain_Search::g_sSearchName = QStringLiteral("가"); modMain_Search::g_nSearchCode = 5; },
         [] { return modMain_Search::g_sSearchName.isEmpty() && modMain_Search::g_nSearchCode == 0; }},
        // Changed through the modules' own calls, as the program does.
        {"hub connection", [] { modMDBMySQL_func::SetConnectOptions_MYSQL(1234, QStringLiteral("/x")); modMDBMySQL_func::g_bMySQL2Open = 1; },
         [] { return modMDBMySQL_func::g_bMySQL2Open == 0 && !modMDBMySQL_func::g_oMySQL2; }},
        {"management server", [] { modMyServerInfo::SetManageDBHostName(QStringLiteral("10.0.0.1")); },
         [] { return modMyServerInfo::g_sManageDBHost.isEmpty(); }},
        {"grid print", [] { modSpreadPrint::g_iPrnZoomType = 3; cFpPreview().SetAppName(QStringLiteral("x")); },
         [] { return modSpreadPrint::g_iPrnZoomType == 8 && modSpreadPrint::g_sPrnAppName.isEmpty(); }},
        {"report work file", [] { modReport::g_sRptPath = QStringLiteral("/x/RPT"); modReport::g_sRptDBFile = QStringLiteral("/x/y.db"); },
         [] { return modReport::g_sRptPath.isEmpty() && modReport::g_sRptDBFile.isEmpty(); }},
    };
    // All modules are changed before the single reset, so one call has to restore them together.
    for (const Case& c : cases)
        c.change();
    StateReset::All();
    // The text in what names the module that kept its old state; EXPECT lets the remaining rows be
    // checked as well.
    for (const Case& c : cases)
        EXPECT_TRUE(c.fresh()) << c.what;
}
