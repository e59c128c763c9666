// The editors' postcode buttons open the real search window: the vehicle
// editor's button, answered through the window as a user would, fills the
// postcode and address boxes.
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
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
};
}

TEST_F(Handoffs, VehicleEditorsPostcodeButtonOpensTheSearch)
{
    // The road-name tab was the last one used.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "우편번호", "TAB", "1");
    auto* ed = new FrmDCar_save;
    ed->Load();
    ed->SetFormMode(1, nullptr, QString());
    ed->Show();
    ed->htField(10)->SetText("세종대로");
    PlayModals({[](TaskForm* w) {
        auto* z = qobject_cast<frmZipcode*>(w);
        ASSERT_TRUE(z);
        // "전체" with provinces missing: No searches the installed one.
        ASSERT_EQ(z->spList()->DataRowCnt(), 4);
        z->spList()->SetActiveCell(4, 3);
        for (QPushButton* b : z->findChildren<QPushButton*>())
            if (b->objectName() == "btnSel")
                b->click();
    }});
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QPushButton* zip = nullptr;
    for (QPushButton* b : ed->findChildren<QPushButton*>())
        if (b->objectName() == "btnZipcode")
            zip = b;
    ASSERT_TRUE(zip);
    zip->click();
    EXPECT_EQ(ModalsPlayed(), 1u);
    EXPECT_FALSE(TestEnv::HasBox("아직 준비되지 않아"));
    EXPECT_EQ(ed->htField(10)->Text(), "04524");
    EXPECT_EQ(ed->htField(11)->Text(), "서울특별시 중구 세종대로 110 (태평로1가, 서울특별시청)");
}
