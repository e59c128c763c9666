// The customer editor's discount rate: a rate typed outside 0 to 100 % is
// refused in Korean and nothing is written; one inside is stored as typed.
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "masters/FrmCust_save.h"
#include "support/FirmFixture.h"
#include "support/GridTyping.h"
#include "ui/controls/HCText.h"
#include "ui/grid/TaskForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
class CustomerDiscount : public FirmTest {
protected:
    // The handler set in the test refers to locals of that test, so it is dropped and the windows
    // unloaded before the base class tears down.
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
};
}

TEST_F(CustomerDiscount, ARateOutsideNoughtToAHundredIsRefusedAndNothingWritten)
{
    REQUIRE_FIRM();
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "거래처비고보기", "0");
    Exec("UPDATE customer SET sale_dc = 5, ceoname = '김대표' WHERE code = 'C0000002'");
    const struct {
        const char* typed;
        bool taken;
        // For a refused rate this is the 5 the row is seeded with, so "150" expects 5 while "12.5"
        // expects 12.5.
        double stored;
    } cases[] = {
        {"150", false, 5}, {"100.1", false, 5}, {"-5", false, 5}, {"100", true, 100}, {"0", true, 0}, {"12.5", true, 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // An accepted case changes the row: after "100" it holds 100 and 박대표, so each case starts
        // again from 5 and 김대표.
        Exec("UPDATE customer SET sale_dc = 5, ceoname = '김대표' WHERE code = 'C0000002'");
        auto* ed = new FrmCust_save;
        ed->Load();
        ed->SetFormMode(2, nullptr, QStringLiteral("C0000002"));
        QString shown;
        // The clerk changes the representative and the rate, then saves (F2).
        FormRegistry::SetModalHandler([&](TaskForm*) {
            // The name is valid in every case, so finding it unchanged after a bad rate shows that
            // the whole save was held back, not just the rate.
            QLineEdit* ceo = ed->htField(2)->txtBox();
            ceo->setFocus();
            ceo->selectAll();
            TypeText(ceo, QStringLiteral("박대표"));
            QLineEdit* rate = ed->htField(9)->txtBox();
            rate->setFocus();
            rate->selectAll();
            QTest::keyClick(rate, Qt::Key_Delete);
            QTest::keyClicks(rate, QString::fromLatin1(c.typed));
            // Read before F2, so it holds what the box made of the keys, whatever the save does
            // afterwards.
            shown = ed->htField(9)->Text();
            TestEnv::Clear();
            QTest::keyClick(rate, Qt::Key_F2);
            QApplication::processEvents();
        });
        // The handler plays the clerk during this call, so it must be set beforehand.
        ed->ShowModal(nullptr);
        FormRegistry::SetModalHandler({});
        EXPECT_DOUBLE_EQ(Num("SELECT sale_dc FROM customer WHERE code = 'C0000002'"), c.stored);
        EXPECT_EQ(Text("SELECT ceoname FROM customer WHERE code = 'C0000002'"),
                  c.taken ? QStringLiteral("박대표") : QStringLiteral("김대표"));
        EXPECT_EQ(HasBox(QStringLiteral("할인율은 0에서 100(%) 사이로 입력하세요.")), !c.taken);
        // Compared as numbers, and for refused rates too: "-5" must show as -5, which proves the
        // box passed the bad value on to the save.
        EXPECT_EQ(VbVal(shown), VbVal(QString::fromLatin1(c.typed))) << "the box shows " << shown.toStdString();
        FormRegistry::UnloadAll();
    }
}
