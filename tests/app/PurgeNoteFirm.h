#pragma once
// The report firm with the application's windows installed, user 00 at
// work, for the tests of what the lists say after a purge; every window
// unloaded after the test.
#include "app/AppWindows.h"
#include "core/util/LoginState.h"
#include "support/ReportFirm.h"
#include "support/TestEnv.h"
#include "ui/grid/WindowInit.h"

class PurgeNoteFirm : public ReportFirmTest {
protected:
    void SetUp() override
    {
        ReportFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        AppWindows::Install();
        modMain::CurUserCode = QStringLiteral("00");
        TestEnv::Clear();
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        ReportFirmTest::TearDown();
    }
};
