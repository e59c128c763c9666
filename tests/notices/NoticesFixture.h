/*
 * Prepares each notice test on top of the finance windows fixture: the notice forms are registered
 * and the clock stands at kNow until a test moves it. TearDown releases the clock before the base
 * class cleans up. Click and Pump help tests drive the windows.
 */
#pragma once
// The fixture firm with a fixed clock for the notice windows; modal windows
// are played by a script.
#include "core/util/Clock.h"
#include "masters/FinanceFixture.h"
#include "masters/MastersForms.h"
#include "notices/NoticeForms.h"

#include <QCoreApplication>
#include <QPushButton>

class NoticesTest : public FinanceWindowsTest {
protected:
    void SetUp() override
    {
        FinanceWindowsTest::SetUp();
        NoticeForms::Register();
        Clock::SetFixed(kNow);
        modMain::CurUserName = QStringLiteral("김철수");
    }
    void TearDown() override
    {
        Clock::ClearFixed();
        FinanceWindowsTest::TearDown();
    }
    static void Click(QWidget* parent, const QString& caption)
    {
        for (QPushButton* b : parent->findChildren<QPushButton*>())
            if (b->text() == caption) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
    static void Pump()
    {
        // Handling one event can post another, so several rounds are run.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static inline const QDateTime kNow{QDate(2026, 3, 10), QTime(14, 25, 30)};
};
