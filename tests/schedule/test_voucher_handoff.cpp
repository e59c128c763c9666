// F9 on a sales voucher with the implant switch on opens the implant records
// with the selected line's product, behind the window's right.
#include "schedule/FrmSlip_transplan.h"
#include "schedule/ScheduleForms.h"
#include "ui/controls/ucFindBox.h"
#include "vouchers/SlipWindowFixture.h"

class VoucherHandOff : public SlipWindow {
protected:
    // The switch and the form registration have to be in place before a voucher opens, so they
    // follow the base setup at once; without a database that setup stops early and so does this
    // one.
    void SetUp() override
    {
        SlipWindow::SetUp();
        if (!db.Ok())
            return;
        ScheduleForms::Register();
        modMain::UseImplant = true;
    }
    void TearDown() override
    {
        // The switch is a global, so a later test in the same process would otherwise still find
        // it on.
        modMain::UseImplant = false;
        SlipWindow::TearDown();
    }
};

TEST_F(VoucherHandOff, F9OpensTheImplantRecordsWithTheLinesProduct)
{
    REQUIRE_FIRM();
    // P00001 has a single, old record, so it shows up only if the product search sets no date
    // limit.
    Exec("INSERT INTO surgery (pcode, sdate, patname) VALUES ('P00001', '2020-05-01', '오래된 환자'), ('P00002', '2026-12-16', '다른 제품')");
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000002"));
    ASSERT_NE(f, nullptr);
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    // F9 is pressed from the quantity cell, so the product has to come from the row and not from
    // the cell under the cursor.
    f->spList()->SetActiveCell(SlipCol::Qnt, 1);
    // Without the right: refused, nothing opens.
    TestEnv::Clear();
    QTest::keyClick(f->spList(), Qt::Key_F9);
    EXPECT_EQ(FormRegistry::Find(QStringLiteral("FrmSlip_transplan")), nullptr);
    EXPECT_FALSE(TestEnv::Boxes().isEmpty());
    // The right is granted while the voucher stays open, and the next key press must already see
    // it.
    Exec("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '01' FROM app_menu WHERE menuname = 'FRMSLIP_TRANSPLAN'");
    QTest::keyClick(f->spList(), Qt::Key_F9);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    auto* t = qobject_cast<FrmSlip_transplan*>(FormRegistry::Find(QStringLiteral("FrmSlip_transplan")));
    ASSERT_NE(t, nullptr) << "the real window, not the notice that it is missing";
    EXPECT_EQ(t->fbProd()->CODE(), QStringLiteral("P00001"));
    EXPECT_EQ(t->spList()->GetText(ImplantCol::PatName, 1), QStringLiteral("오래된 환자")) << "its records of every date";
    EXPECT_EQ(t->spList()->MaxRows(), 2);
}
