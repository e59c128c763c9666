/*
 * Plays one long scenario on the allowed-address list and its modal editor against the test
 * database: two addresses are added, one is edited, then both are deleted, each step starting from
 * the rows the last one left. The lambdas given to PlayModals act as the user inside the editor,
 * so they run while the list's button click is still in progress. After the clicks, the grid and
 * table regmacaddress are read back.
 */
#include "UsersTestFixture.h"
#include "app/fBMacAddress.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "support/ModalSteps.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>

class MacList : public UsersDbTest, public ModalSteps {
protected:
    void TearDown() override
    {
        // Cleared before the base teardown, so no step that captured this fixture can be called
        // once the test is over.
        FormRegistry::SetModalHandler({});
        UsersDbTest::TearDown();
    }
    // Fills the whole editor: boxes 0 to 5 are the address groups, 6 the memo, 7 the login id
    // allowed to use the address. A list shorter than six leaves the remaining groups empty, as
    // value() returns an empty string past the end.
    static void Type(MasterEditorForm* ed, const QStringList& groups, const QString& memo, const QString& allow)
    {
        for (int i = 0; i < 6; ++i)
            ed->htField(i)->SetText(groups.value(i));
        ed->htField(6)->SetText(memo);
        ed->htField(7)->SetText(allow);
    }
    // The default "?" tells a setting never stored from a stored "0".
    static QString ContinueSetting()
    {
        return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"),
                                      QStringLiteral("FBMACADDRESS_SAVE_CHKCUNTINUE"), QStringLiteral("?"));
    }
};

TEST_F(MacList, AddEditDeleteWithTheRules)
{
    REQUIRE_USERS_DB();
    auto* w = new fBMacAddress;
    w->Load();
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    EXPECT_TRUE(TestEnv::Notices().isEmpty());  // first opening of an empty table

    PlayModals({[this](TaskForm* f) {
        auto* ed = dynamic_cast<fBMacAddress_Save*>(f);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->Caption(), "접속가능한 MAC주소 등록 - 『신규등록』");
        EXPECT_FALSE(ed->chkContinueAdd()->isHidden());
        EXPECT_TRUE(ed->chkContinueAdd()->isChecked());  // never changed on this workstation
        // One-character groups get a leading zero, letters capitals.
        Type(ed, {"a", "1b", "2c", "3d", "4e", "5f"}, "사무실", "");
        // With the continue box ticked a good save keeps the editor open and empties it, so this
        // one modal goes through four saves.
        ASSERT_TRUE(ed->btnSave_Click());
        EXPECT_EQ(db.Scalar("SELECT macaddr FROM regmacaddress"), "0A-1B-2C-3D-4E-5F");
        EXPECT_TRUE(ed->IsLoaded());
        EXPECT_EQ(ed->htField(0)->Text(), "");  // ready for the next one

        // Required group, named from 0; a group of zeros counts as filled.
        Type(ed, {"00", "", "00", "00", "00", "01"}, "", "");
        EXPECT_FALSE(ed->btnSave_Click());
        EXPECT_EQ(TestEnv::Boxes().last().prompt, "[1 번째 Mac Address]은(는) 필수 입력 사항입니다.");
        // The same address twice is refused.
        Type(ed, {"0A", "1B", "2C", "3D", "4E", "5F"}, "", "KIM");
        // Memo and allowed id differ from the stored row, so the address alone decides what is a
        // duplicate.
        EXPECT_FALSE(ed->btnSave_Click());
        EXPECT_EQ(TestEnv::Boxes().last().prompt, "[0A-1B-2C-3D-4E-5F]은(는) 이미 등록된 MAC Address 입니다.");
        // This workstation's own address; the continue box cleared closes after the save.
        ed->btnNowMAC_Click();
        EXPECT_EQ(ed->htField(5)->Text(), "5E");
        ed->htField(7)->SetText("KIM");
        ed->chkContinueAdd()->click();
        // The click itself stores the setting, before any save.
        EXPECT_EQ(ContinueSetting(), "0");
        ASSERT_TRUE(ed->btnSave_Click());
        EXPECT_FALSE(ed->IsLoaded());
    }});
    w->btnRecAdd_Click();
    EXPECT_EQ(ModalsPlayed(), 1u);
    // Four saves were tried and two refused, which leaves two rows.
    ASSERT_EQ(w->spList()->MaxRows(), 2);
    // GetText takes the column first, then the row, both from 1: (1, 2) is the address in the
    // second row, (3, 1) the memo in the first.
    EXPECT_EQ(w->spList()->GetText(1, 1), "0A-1B-2C-3D-4E-5F");
    EXPECT_EQ(w->spList()->GetText(1, 2), kMac);
    EXPECT_EQ(db.Scalar("SELECT allowid FROM regmacaddress WHERE macaddr = '" + kMac + "'"), "KIM");

    // The next opening remembers the cleared tick; an edit has no continue box,
    // keeps its own address, and an unchanged save writes nothing.
    PlayModals({[](TaskForm* f) {
                    auto* ed = dynamic_cast<fBMacAddress_Save*>(f);
                    EXPECT_FALSE(ed->chkContinueAdd()->isChecked());
                    // Closed without a save, so the edit that follows still finds two rows.
                    ed->Unload();
                },
                [this](TaskForm* f) {
                    auto* ed = dynamic_cast<fBMacAddress_Save*>(f);
                    EXPECT_EQ(ed->Caption(), "접속가능한 MAC주소 등록 - 『수정』");
                    EXPECT_TRUE(ed->chkContinueAdd()->isHidden());
                    EXPECT_EQ(ed->htField(0)->Text(), "0A");
                    EXPECT_EQ(ed->htField(6)->Text(), "사무실");
                    // The refused save leaves the editor loaded, and the same form is changed and
                    // saved below.
                    EXPECT_FALSE(ed->btnSave_Click());
                    EXPECT_EQ(TestEnv::Boxes().last().prompt, "수정된 내용이 없거나, 자료저장을 실패하였습니다.");
                    // The first group is an ordinary field of an edit.
                    ed->htField(0)->SetText("0b");
                    ed->htField(6)->SetText("창고");
                    EXPECT_TRUE(ed->btnSave_Click());
                    EXPECT_FALSE(ed->IsLoaded());
                }});
    w->btnRecAdd_Click();
    w->spList()->SetActiveCell(1, 1);
    w->btnRecEdit_Click();
    // The count covers this PlayModals only; the add before it is not included.
    EXPECT_EQ(ModalsPlayed(), 2u);
    // Picked by lowest code, the row added first, since the edit has changed its address.
    EXPECT_EQ(db.Scalar("SELECT CONCAT(macaddr, ' ', bigo) FROM regmacaddress ORDER BY code LIMIT 1"),
              "0B-1B-2C-3D-4E-5F 창고");
    EXPECT_EQ(w->spList()->GetText(1, 1), "0B-1B-2C-3D-4E-5F");
    EXPECT_EQ(w->spList()->GetText(3, 1), "창고");

    // Delete asks first.
    w->spList()->SetActiveCell(1, 1);
    // Queued before the click, because the question is asked and answered inside it.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    w->btnRecDel_Click();
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM regmacaddress"), "2");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel_Click();
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM regmacaddress"), "1");
    EXPECT_EQ(w->spList()->MaxRows(), 1);
    EXPECT_EQ(w->spList()->GetText(1, 1), kMac);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel_Click();
    // Empties the recorded boxes, so last() below can only be the prompt of this click, made with
    // no row left.
    TestEnv::Clear();
    w->btnRecDel_Click();
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "먼저 그리드에서 삭제할 자료를 선택하세요.");
    // An explicit search that finds nothing gives a notice, while the first opening of the empty
    // table gave none.
    w->LoadMacList();
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, "검색된 결과가 없습니다.");
}
