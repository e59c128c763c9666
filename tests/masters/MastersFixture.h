#pragma once
// A fresh firm database behind the query services for the master windows;
// modal windows are played by a script instead of running their loops.
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include "ui/grid/TaskForm.h"
#include <gtest/gtest.h>
#include <functional>

class MastersDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!db.Ok())
            return;
        auto c = std::make_unique<cMySQL>();
        ASSERT_TRUE(c->real_connect(TestDb::Host(), TestDb::User(), TestDb::Password(), db.Name(), 0,
                                    TestDb::Socket(), 0, false));
        modMySQL_Func::ResetConnections();
        modMySQL_Func::g_oMySQL[0] = std::move(c);
        modMySQL_Func::g_iDBIndex = 0;
        modMain::ResetLoginState();
        modMain::CurUserCode = QStringLiteral("00");
        TestEnv::Clear();
    }

    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        modMySQL_Func::ResetConnections();
        modMain::ResetLoginState();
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

    TestDb db;

private:
    std::vector<std::function<void(TaskForm*)>> m_steps;
    size_t m_step = 0;
};

#define REQUIRE_MASTERS_DB() REQUIRE_TEST_DB(db)
