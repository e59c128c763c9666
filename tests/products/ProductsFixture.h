#pragma once
// The fixture firm with a class tree: large 01 "공구", middle 0101 "철물",
// small classes 0003 "볼트류" (every fixture product) and 0004 "배관";
// the product windows registered.
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "products/ProductForms.h"
#include "support/ClassTreeFirm.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/TaskForm.h"

class ProductsTest : public ClassTreeTest {
protected:
    void SetUp() override
    {
        ClassTreeTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        ProductForms::Register();
        for (const char* k : {"NewProd_AutoCode1", "NewProd_BCodeChkDigit", "Product_SkipBarCode"})
            VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", k, "0");
        for (const char* k : {"NewProd_AutoCode0", "Product_SkipCode", "Product_SkipMemo"})
            VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", k, "1");
        VbSettings::SaveSetting(AppEnv::AppTitle(), "정렬기준", "상품", "0");
        modMain::OfficeCount = 2;
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        ClassTreeTest::TearDown();
    }
};
