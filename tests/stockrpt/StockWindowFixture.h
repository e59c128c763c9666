#pragma once
// The stock report windows on a firm of one site: P00001 opens with 10 at
// 100 and 5 more are bought at 120 on 2026-10-05; the windows are unloaded
// after the test.
#include "stockrpt/StockFixture.h"
#include "stockrpt/StockReportForms.h"
#include "ui/grid/TaskForm.h"

class StockWindowsTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        if (!db.Ok())
            return;
        StockReportForms::Register();
        modMain::OfficeCount = 1;
        Base("000000", "P00001", 1, 1, 100, 10);
        Buy("2026-10-05", "P00001", 1, 1, 5, 120);
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        StockTest::TearDown();
    }
};
