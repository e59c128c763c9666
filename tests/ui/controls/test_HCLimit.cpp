/*
 * Checks that HCLimit keeps its tick and row count in LimitRec.INI under the window name given to
 * ReadProperties, and that GetSQL turns them into a LIMIT clause only while ticked.
 */
#include "ui/controls/HCLimit.h"
#include "CtlTestUtil.h"
#include "core/util/AppEnv.h"
#include "core/util/modINI.h"

#include <gtest/gtest.h>

namespace {
QString ini() { return AppEnv::AppFile("LimitRec.INI"); }
}

TEST(HCLimit, RemembersTickAndCountPerWindow)
{
    CtlWindow w;
    auto* a = w.add(new HCLimit);
    auto* b = w.add(new HCLimit);
    w.show();
    a->ReadProperties(0, "FrmCust_sel");
    b->ReadProperties(0, "FrmProd_sel");
    EXPECT_FALSE(a->chkRecLimit()->isChecked());
    EXPECT_EQ(a->htLimit()->text(), "50");
    EXPECT_EQ(a->GetSQL(), "");
    a->chkRecLimit()->click();
    // The click alone writes the file; no separate save call is needed.
    EXPECT_EQ(modINI::GetIniString(ini(), "RecentCheckVal", "FrmCust_sel"), "1");
    EXPECT_EQ(a->GetSQL(), " LIMIT 0, 50");
    a->htLimit()->clear();
    QTest::keyClicks(a->htLimit(), "120");
    EXPECT_EQ(modINI::GetIniString(ini(), "RecentLimitVal1", "FrmCust_sel"), "120");
    EXPECT_EQ(a->GetSQLTop(), "");
    // The default "none" covers a key that was never written, so the other window's entry may be
    // missing or unticked.
    EXPECT_FALSE(modINI::GetIniString(ini(), "RecentCheckVal", "FrmProd_sel", "none") == "1");

    HCLimit again;
    w.add(&again);
    again.ReadProperties(0, "FrmCust_sel");
    EXPECT_TRUE(again.chkRecLimit()->isChecked());
    EXPECT_EQ(again.htLimit()->text(), "120");
    // This control is a local variable, so it leaves its parent before either is destroyed.
    again.setParent(nullptr);
}

TEST(HCLimit, StoredCountBelowTenBecomesTen)
{
    modINI::WriteIniString(ini(), "RecentLimitVal1", "FrmDCar_sel", "5");
    CtlWindow w;
    auto* a = w.add(new HCLimit);
    w.show();
    a->ReadProperties(0, "FrmDCar_sel");
    // The raised count goes to the box and back to the file.
    EXPECT_EQ(a->htLimit()->text(), "10");
    EXPECT_EQ(modINI::GetIniString(ini(), "RecentLimitVal1", "FrmDCar_sel"), "10");
}
