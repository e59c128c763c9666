#pragma once
// The fixture firm with the report work database made as the program
// makes it at start-up, and removed after the test. Header only, as the
// fixtures derived from it.
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "support/FirmFixture.h"

class ReportFirmTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
    }
    void TearDown() override
    {
        modReport::DeleteRPTFile();
        FirmTest::TearDown();
    }
};
