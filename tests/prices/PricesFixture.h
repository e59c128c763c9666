/*
 * Brings the price settings to a known state before each test and clears window state after it.
 * SetUp lets the base fixture build its data first and stops early when the database is not usable
 * or a fatal failure occurred, so the globals below are written for tests that can run. A test may
 * therefore change those globals freely, because the next SetUp writes them again. The helpers
 * drive a window as a user would: Open makes and shows it, Type edits a cell, RowOf finds a
 * product's row.
 */
#pragma once
// The fixture firm with a class tree (small classes 0003 "볼트류" for every
// product and 0004 "배관"), a material, and the price windows registered.
#include "core/db/modMain_SQL_Price.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "prices/PriceForms.h"
#include "support/ClassTreeFirm.h"
#include "support/TestEnv.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modInputBox.h"

class PricesTest : public ClassTreeTest {
protected:
    void SetUp() override
    {
        ClassTreeTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        PriceForms::Register();
        VbSettings::SaveSetting(AppEnv::AppTitle(), "정렬기준", "상품", "0");
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config_Form", "단가일괄수정_수정시묻기", "0");
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config_Form", "특별단가표형관리_수정시묻기", "0");
        modMain::OfficeCount = 2;
        modMain::PriceDecimals = 0;
        modMain::WonUnitMode = 0;
        modMain::MultiPricePicker = 0;
        modMain::UseSpecialPrice = 1;
        modMain::SpecialPriceMode = 2;
    }
    void TearDown() override
    {
        // Handlers go before the windows and the base tear-down, because they may capture locals
        // of a test body that has already returned.
        modInputBox::SetHandler({});
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        ClassTreeTest::TearDown();
    }
    template <class W>
    W* Open(const char* name)
    {
        auto* w = qobject_cast<W*>(FormRegistry::Make(QString::fromLatin1(name)));
        if (w && !w->Visible())
            w->Show();
        return w;
    }
    // Types text into a cell as the grid's edit events report it.
    template <class W>
    static void Type(W* w, int col, int row, const QString& text)
    {
        w->spList_EditMode(col, row, 1, false);
        w->spList()->SetText(col, row, text);
        w->spList_EditMode(col, row, 0, true);
    }
    // Data rows count from 1, so 0 is free to mean that the code is not listed.
    static int RowOf(fpSpread* sp, int col, const QString& code)
    {
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->GetText(col, r) == code)
                return r;
        return 0;
    }
    static double SlipPrice(const char* pcode, const char* ccode, const char* date = "2026-06-15", long kind = 1)
    {
        return modMain_SQL::GetSlipUnitPrice(QString::fromLatin1(pcode), QString::fromLatin1(date), kind,
                                             QString::fromLatin1(ccode), true, true, -1, true);
    }
};
