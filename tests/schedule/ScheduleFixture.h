#pragma once
// The fixture firm with a fixed clock for the schedule windows: the real
// customer and staff pickers, a product picker that takes the products
// whose name starts with the word, modal windows played by a script, and a
// grid cell typed into as a user types.
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "masters/FinanceFixture.h"
#include "masters/MastersForms.h"
#include "schedule/ScheduleForms.h"
#include "ui/controls/modMain_sel.h"
#include "support/TestPicker.h"
#include "support/GridTyping.h"
#include "support/WindowOpen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

class TestProdPicker : public StandInPicker {
public:
    long FindRecords(const QString& word, const QString&) override
    {
        SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT code, name, norm FROM product_m WHERE (name LIKE ? OR code = ?) "
                                                          "AND hidden = 0 AND code <> '000000' ORDER BY code"),
                                           {word + QLatin1Char('%'), word});
        if (r.RowCount() > 0)
            m_result = QStringList{r.Row(0).Text(0), r.Row(0).Text(1), r.Row(0).Text(2)}.join(QChar(0));
        return r.RowCount() > 0 ? 1 : 0;
    }
};

class ScheduleTest : public FinanceWindowsTest {
protected:
    void SetUp() override
    {
        FinanceWindowsTest::SetUp();
        if (!db.Ok())
            return;
        ScheduleForms::Register();
        modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"), [] { return std::make_unique<TestProdPicker>(); });
        Clock::SetFixed(kNow);
        modMain::CurUserName = QStringLiteral("김철수");
        modMain::CurSiteName = QStringLiteral("노르할Soft(본사)");
    }
    void TearDown() override
    {
        Clock::ClearFixed();
        FinanceWindowsTest::TearDown();
    }
    template <class F>
    F* Open(const char* name)
    {
        F* f = ShowWindow<F>(QString::fromLatin1(name));
        if (f)
            Pump();
        return f;
    }
    static void Pump()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    static inline const QDateTime kNow{QDate(2026, 12, 16), QTime(9, 5, 0)};
};
