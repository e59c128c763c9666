#pragma once
// The fixture firm as the administrator (user 00) sees it on 2026-03-31,
// subtotals on two lines; the windows opened are unloaded after the test.
// Header only: the window libraries are linked by the tests that use it,
// not by the test support.
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include "ui/controls/CtlCommon.h"
#include "ui/grid/TaskForm.h"

class DayFirmTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        modMain::CurUserCode = QStringLiteral("00");
        modMain::OneLineSubTotal = 0;
        CtlCommon::SetToday(QDate(2026, 3, 31));
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        CtlCommon::SetToday(QDate());
        FirmTest::TearDown();
    }
};
