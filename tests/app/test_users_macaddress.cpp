#include "UsersTestFixture.h"
#include "app/fBMacAddress.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>

class MacList : public UsersDbTest {
protected:
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        UsersDbTest::TearDown();
    }
    void Type(fBMacAddress_Save* ed, const QStringList& groups, const QString& memo, const QString& allow)
    {
        for (int i = 0; i < 6; ++i)
            ed->htField(i)->SetText(groups.value(i));
        ed->htField(6)->SetText(memo);
        ed->htField(7)->SetText(allow);
    }
};

TEST_F(MacList, AddEditDeleteWithTheRules)
{
    REQUIRE_USERS_DB();
    auto* w = new fBMacAddress;
    w->Load();
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    EXPECT_TRUE(TestEnv::Notices().isEmpty());  // first opening of an empty table
    fBMacAddress_Save* ed = w->Editor();

    // New entries: one-character groups get a leading zero, letters capitals.
    ed->SetFormMode(1, w, 0);
    EXPECT_FALSE(ed->chkCun()->isHidden());
    ed->chkCun()->setChecked(true);
    Type(ed, {"a", "1b", "2c", "3d", "4e", "5f"}, "사무실", "");
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(db.Scalar("SELECT macaddr FROM regmacaddress"), "0A-1B-2C-3D-4E-5F");
    ASSERT_EQ(w->spList()->MaxRows(), 1);
    EXPECT_EQ(w->spList()->GetText(1, 1), "0A-1B-2C-3D-4E-5F");
    EXPECT_EQ(ed->htField(0)->Text(), "");  // ready for the next one

    // Required group, named from 0.
    Type(ed, {"00", "", "00", "00", "00", "01"}, "", "");
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "[1 번째 Mac Address]은(는) 필수 입력 사항입니다.");
    // The same address twice is refused.
    Type(ed, {"0A", "1B", "2C", "3D", "4E", "5F"}, "", "KIM");
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "[0A-1B-2C-3D-4E-5F]은(는) 이미 등록된 MAC Address 입니다.");
    // This workstation's own address.
    ed->btnNowMAC_Click();
    EXPECT_EQ(ed->htField(5)->Text(), "5E");
    ed->htField(7)->SetText("KIM");
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(w->spList()->MaxRows(), 2);
    EXPECT_EQ(db.Scalar("SELECT allowid FROM regmacaddress WHERE macaddr = '" + kMac + "'"), "KIM");

    // Edit keeps its own address; an unchanged save writes nothing.
    const int code = db.Scalar("SELECT code FROM regmacaddress WHERE macaddr = '0A-1B-2C-3D-4E-5F'").toInt();
    w->spList()->SetActiveCell(1, 1);  // the row being edited
    ed->SetFormMode(2, w, code);
    EXPECT_TRUE(ed->chkCun()->isHidden());
    EXPECT_EQ(ed->htField(6)->Text(), "사무실");
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    ed->htField(6)->SetText("창고");
    EXPECT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(db.Scalar(QString("SELECT bigo FROM regmacaddress WHERE code = %1").arg(code)), "창고");

    // Delete asks first.
    w->spList()->SetActiveCell(1, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    EXPECT_FALSE(w->RecDelete());
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_TRUE(w->RecDelete());
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM regmacaddress"), "1");
    EXPECT_EQ(w->spList()->MaxRows(), 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_TRUE(w->RecDelete());
    TestEnv::Clear();
    EXPECT_FALSE(w->RecDelete());
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "먼저 그리드에서 삭제할 자료를 선택하세요.");
    w->LoadMacList();
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, "검색된 결과가 없습니다.");
}
