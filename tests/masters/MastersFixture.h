#pragma once
// The empty firm (the schema and its reserved rows) behind the query services;
// modal windows are played by a script instead of running their loops.
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include "support/TestEnv.h"
#include "ui/grid/TaskForm.h"
#include <gtest/gtest.h>
#include <functional>

class MastersDbTest : public FirmTest {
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

    // Each modal window the code under test shows runs the next step.
    void PlayModals(std::vector<std::function<void(TaskForm*)>> steps)
    {
        m_steps = std::move(steps);
        m_step = 0;
        FormRegistry::SetModalHandler([this](TaskForm* f) {
            if (m_step < m_steps.size())
                m_steps[m_step++](f);
        });
    }

    QStringList BoxTexts() const
    {
        QStringList out;
        for (const auto& b : TestEnv::Boxes())
            out << b.prompt;
        return out;
    }

    int Count(const QString& sql) { return db.Scalar(sql).toInt(); }

private:
    std::vector<std::function<void(TaskForm*)>> m_steps;
    size_t m_step = 0;
};

#define REQUIRE_MASTERS_DB() REQUIRE_TEST_DB(db)
