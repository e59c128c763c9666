#pragma once
// The empty firm (the schema and its reserved rows) behind the query services;
// modal windows are played by a script instead of running their loops.
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include "support/ModalSteps.h"
#include "support/TestEnv.h"
#include "ui/grid/TaskForm.h"
#include <gtest/gtest.h>
#include <functional>

class MastersDbTest : public FirmTest, public ModalSteps {
protected:
    // The schema with its reserved rows only: each master test adds its own.
    MastersDbTest() : FirmTest(Data::Schema) {}

    void SetUp() override
    {
        FirmTest::SetUp();
        modMain::ResetLoginState();
        modMain::CurUserCode = QStringLiteral("00");
    }

    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }


    QStringList BoxTexts() const
    {
        QStringList out;
        for (const auto& b : TestEnv::Boxes())
            out << b.prompt;
        return out;
    }

    int Count(const QString& sql) { return db.Scalar(sql).toInt(); }

};

#define REQUIRE_MASTERS_DB() REQUIRE_TEST_DB(db)
