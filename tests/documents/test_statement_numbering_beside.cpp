// 번호부여 run twice on a day whose numbers hold one of another form, the
// second run while the same user's counter slip on another workstation has
// taken the next number and not yet committed: each run takes the number
// after every one stored or taken, never one stored already.
#include "StatementFixture.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "documents/DocumentForms.h"
#include "documents/FrmPrn_sale.h"
#include "documents/FrmPrn_saleopt.h"
#include "documents/StatementList.h"
#include "print/FrmPrintPreview.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "support/HeldSlip.h"
#include "ui/controls/HCTerm.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Drives the print form through the keyboard while a recorder stands in for the printer. The modal
// handler answers the forms that would otherwise wait for a clerk: the option form by its
// ignore-print button, the preview by closing it.
class NumberingBeside : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        DocumentForms::Register();
        modVBPrint::SetPrinterFactory([this](const QString&, int) { return PrnTargets::Recorder(&rec); });
        FormRegistry::SetModalHandler([](TaskForm* f) {
            if (auto* o = qobject_cast<FrmPrn_saleopt*>(f))
                o->findChild<QPushButton*>(QStringLiteral("btnIgnorePrint"))->click();
            else if (auto* p = qobject_cast<FrmPrintPreview*>(f))
                p->btnClose()->click();
        });
    }
    // Handler, job and printer factory are dropped while rec still exists, because the factory
    // holds this fixture and hands out a pointer to rec.
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        StatementTest::TearDown();
    }
    // The clerk lists the day, ticks the line's row and issues it unprinted.
    void Issue(FrmPrn_sale* w, const char* code)
    {
        fpSpread* sp = w->spList();
        QTest::keyClick(sp, Qt::Key_F5);
        int row = 0;
        for (int r = 1; r <= StatementList::LastRow(sp) && !row; ++r)
            if (StatementList::RowCode(sp, r) == QLatin1String(code))
                row = r;
        // A fatal assertion leaves only Issue, not the test that called it; the test then fails on
        // the stored number.
        ASSERT_GT(row, 0) << code;
        sp->SetActiveCell(StmtCol::PName, row);
        QTest::keyClick(sp, Qt::Key_Space);
        ASSERT_EQ(w->lblCountRec()->text(), QStringLiteral("1"));
        QTest::keyClick(sp, Qt::Key_F7);
    }
    PrnRecorder rec;
};
}

TEST_F(NumberingBeside, TwoRunsBesideANumberOfAnotherFormAndAnUncommittedCounterSlip)
{
    REQUIRE_FIRM();
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 1, 1000, 1000, 100, 0, 0, 1, "260303010001");
    // Same date and user digits, but a letter in the serial. As text it sorts after 260303010001,
    // so taking the highest string would find it; the first run must still give 260303010002.
    Sale("260303010002", "C0000003", "2026-03-03", "P00001", 1, 1000, 1000, 100, 0, 0, 1, "26030301A001");
    Sale("260303010003", "C0000002", "2026-03-03", "P00002", 2, 300, 600, 60);
    Sale("260303010004", "C0000001", "2026-03-03", "P00002", 1, 300, 300, 30);
    auto* w = FrmPrn_sale::OpenFresh();
    ASSERT_TRUE(w);
    w->hmDate()->SetText1(QStringLiteral("2026-03-03"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-03"));
    TestEnv::Clear();
    Issue(w, "260303010003");
    EXPECT_EQ(StoredNo("260303010003"), QStringLiteral("260303010002"));

    const cMySQL::Settings settings = cMySQL::SettingsOf(modMySQL_Func::MainConnection());
    QString slip;
    HeldSlip other(settings, QStringLiteral("26030301"), QStringLiteral("260303010009"), &slip);
    ASSERT_TRUE(other.Holding()) << other.why.toStdString();
    ASSERT_EQ(slip, QStringLiteral("260303010003"));
    // Arranged before Issue because Issue does not return until its run is over; the commit has to
    // come while that run is waiting.
    other.CommitAfter(700);
    Issue(w, "260303010004");
    ASSERT_TRUE(other.Committed());
    // 0003 belongs to the slip, which is committed by the time Issue returns, so the sale gets
    // 0004 and not a second 0003.
    EXPECT_EQ(StoredNo("260303010004"), QStringLiteral("260303010004"));
    for (const char* no : {"260303010001", "260303010002", "260303010003", "260303010004"})
        EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno = '%1'").arg(QLatin1String(no))), 1) << no;
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().first().prompt.toStdString();
}
