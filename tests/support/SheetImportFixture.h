#pragma once
// The fixture firm of the sheet import windows: a fixed clock (2024-03-05
// 10:20:30), the sheet files a test names removed after it and the window
// it opened unloaded. Header only: the window libraries are linked by the
// tests that use it, not by the test support.
#include "core/util/Clock.h"
#include "support/FirmFixture.h"
#include "support/TestEnv.h"
#include <QFile>
#include <string>

template <class Window>
class SheetImportTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        Clock::SetFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    }
    void TearDown() override
    {
        if (m_win)
            m_win->Unload();
        for (const QString& p : m_files)
            QFile::remove(p);
        Clock::ClearFixed();
        FirmTest::TearDown();
    }
    // The boxes shown since the last press, for failure messages.
    static std::string boxes()
    {
        QString s;
        for (const TestEnv::Box& b : TestEnv::Boxes())
            s += b.prompt + QLatin1Char('\n');
        return s.toStdString();
    }

    Window* m_win = nullptr;
    QStringList m_files;
};
