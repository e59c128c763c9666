// The editors' postcode buttons open the real search window: the vehicle
// editor's button brings up frmZipcode, where the user searches and chooses.
#include "AddressFixture.h"
#include "address/AddressForms.h"
#include "address/frmZipcode.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "masters/FrmDCar_save.h"
#include "masters/MastersForms.h"
#include "support/FirmFixture.h"
#include "support/ModalSteps.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>

using namespace AddrTest;

namespace {
class Handoffs : public FirmTest, public ModalSteps {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        TestEnv::Clear();
        MastersForms::Register();
        AddressForms::Register();
        MakeDb(RegionFile("dbPost_Seoul"), PostFiles::Kind::Road, SeoulRows());
        VbSettings::SaveSetting(AppEnv::AppTitle(), "우편번호", "TAB", "1");
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
    FrmDCar_save* Editor()
    {
        auto* ed = new FrmDCar_save;
        ed->Load();
        ed->SetFormMode(1, nullptr, QString());
        ed->Show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return ed;
    }
    static void ClickZip(FrmDCar_save* ed)
    {
        for (QPushButton* b : ed->findChildren<QPushButton*>())
            if (b->objectName() == "btnZipcode") {
                b->click();
                return;
            }
        ADD_FAILURE() << "no postcode button";
    }
};
}

TEST_F(Handoffs, VehicleEditorsPostcodeButtonOpensTheSearch)
{
    FrmDCar_save* ed = Editor();
    QString chosen;
    PlayModals({[&](TaskForm* w) {
        auto* z = qobject_cast<frmZipcode*>(w);
        ASSERT_TRUE(z);
        // Shown (the script plays the modal loop), then searched and chosen
        // as a user would.
        z->show();
        z->SSTab1()->setCurrentIndex(1);
        z->cmbSiDo()->setCurrentIndex(1);
        z->cmbSiDo_Click();
        z->txtBildingNo()->setText("110");
        TypeText(z->txtRoad(), "세종대로");
        z->btnQuery_Click();
        ASSERT_EQ(z->spList()->DataRowCnt(), 2);
        z->spList()->SetActiveCell(4, 1);
        for (QPushButton* b : z->findChildren<QPushButton*>())
            if (b->objectName() == "btnSel")
                b->click();
        chosen = z->Post() + "|" + z->Addr();
    }});
    ClickZip(ed);
    EXPECT_EQ(ModalsPlayed(), 1u);
    EXPECT_FALSE(TestEnv::HasBox("아직 준비되지 않아"));
    EXPECT_EQ(chosen, "04524|서울특별시 중구 세종대로 110 (태평로1가, 서울특별시청)");
}

// The editor's boxes are HCText controls, read and written by name through
// the shared control-text service: the postcode box's word reaches the
// search and the choice comes back into the boxes.
TEST_F(Handoffs, ChoiceFillsTheEditorsBoxes)
{
    FrmDCar_save* ed = Editor();
    ed->htField(10)->SetText("04524");
    PlayModals({[](TaskForm* w) {
        auto* z = qobject_cast<frmZipcode*>(w);
        ASSERT_TRUE(z);
        ASSERT_EQ(z->spList()->DataRowCnt(), 2);
        z->spList()->SetActiveCell(4, 1);
        z->btnSel_Click();
    }});
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    ClickZip(ed);
    EXPECT_EQ(ed->htField(10)->Text(), "04524");
    EXPECT_EQ(ed->htField(11)->Text(), "서울특별시 중구 세종대로 110 (태평로1가, 서울특별시청)");
}
