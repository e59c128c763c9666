// Notices for online ordering partners: per side and site, continuous
// adding, the order-login question, edits that keep side and site, the row
// limit and delete.
#include "NoticesFixture.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "notices/FrmOrdNotc_admin.h"
#include "notices/FrmOrdNotc_save.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {
// Load fills the grid as well as opening the window: the tests read rows straight after this call
// without pressing query. The helper keeps no ownership, so a test that wants a second window
// unloads the first itself.
FrmOrdNotc_admin* OpenList()
{
    auto* l = new FrmOrdNotc_admin;
    l->Load();
    return l;
}
// The "?" default separates a choice that was never written from a stored "0", which is a valid
// side.
QString Side()
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("OrdNoticePart"),
                                  QStringLiteral("?"));
}
}

using OrderNotices = NoticesTest;

TEST_F(OrderNotices, ThreeNoticesTypedInARowAreStoredForTheSideAndAppended)
{
    REQUIRE_FIRM();
    FrmOrdNotc_admin* list = OpenList();
    EXPECT_TRUE(list->optPart(1)->isChecked());  // the sales side by default
    EXPECT_EQ(list->spList()->MaxRows(), 0);
    // The steps are handed over before the key press that opens the edit window, since they have
    // to run while that window is up.
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmOrdNotc_save*>(f);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->Caption(), "공지사항 - 『신규입력』");
        EXPECT_TRUE(ed->chkContinueAdd()->isChecked());
        // The customer box is filtered by the side chosen in the list: "1" here, "0" once the
        // other option is clicked.
        EXPECT_EQ(ed->fbCust()->FilterVal(), "1");
        // The double quote and the backslash here, and the single quotes in the body, have a
        // meaning inside SQL literals. The comparison with the stored text shows that they arrive
        // unchanged.
        for (const char* title : {"배송 안내", "휴무 \"안내\"", "단가 \\변경"}) {
            ed->htField(1)->txtBox()->setFocus();
            TypeText(ed->htField(1)->txtBox(), QString::fromUtf8(title));
            ed->txtMemo()->setFocus();
            TypeText(ed->txtMemo(), QStringLiteral("본문 'a'"));
            // F2 saves. With continuous adding ticked the window stays loaded and empties its
            // fields, so the next round types into blank ones.
            QTest::keyClick(ed->txtMemo(), Qt::Key_F2);
            EXPECT_TRUE(ed->IsLoaded());
            EXPECT_EQ(ed->htField(1)->Text(), "");
            EXPECT_EQ(ed->txtMemo()->toPlainText(), "");
        }
        // An empty title is refused.
        QTest::keyClick(ed->txtMemo(), Qt::Key_F2);
        EXPECT_EQ(TestEnv::Boxes().last().prompt, "[제목]은(는) 필수 입력 사항입니다.");
        Click(ed, QStringLiteral("닫기 &C"));
    }});
    QTest::keyClick(list->spList(), Qt::Key_F2);
    // CONCAT_WS skips NULL but keeps an empty string, so the trailing bar in each row shows that
    // ccode is stored as '' and not as NULL.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('|', ocode, part, title, cont, ccode) ORDER BY noticeno SEPARATOR ';') "
                   "FROM ordnotice"),
              "1|1|배송 안내|본문 'a'|;1|1|휴무 \"안내\"|본문 'a'|;1|1|단가 \\변경|본문 'a'|");
    // No query has run since the saves, so these rows were added to the open grid, in the order
    // typed.
    ASSERT_EQ(list->spList()->MaxRows(), 3);
    EXPECT_EQ(Column(list->spList(), 4), QStringList({"배송 안내", "휴무 \"안내\"", "단가 \\변경"}));
    EXPECT_EQ(Column(list->spList(), 2), QStringList({"2026-03-10", "2026-03-10", "2026-03-10"}));
    EXPECT_EQ(Column(list->spList(), 3), QStringList({"14:25", "14:25", "14:25"}));
    EXPECT_EQ(Column(list->spList(), 5), QStringList({"전체", "전체", "전체"}));

    // The newest first after a query; the row limit keeps the newest two.
    Exec("UPDATE ordnotice SET regdate = TIMESTAMPADD(MINUTE, noticeno, '2026-03-01 08:00:00')");
    list->btnQuery_Click();
    EXPECT_EQ(Column(list->spList(), 4).first(), "단가 \\변경");
    EXPECT_EQ(list->spList()->GetText(3, 1), "08:03");
    list->hclimit()->SetCheckLimit(1);
    list->hclimit()->htLimit()->setText("2");
    list->btnQuery_Click();
    EXPECT_EQ(list->spList()->MaxRows(), 2);
}

TEST_F(OrderNotices, EachSideListsItsOwnNoticesOfTheSiteAndTheChoiceIsKept)
{
    REQUIRE_FIRM();
    // Notice 1 belongs to the other side and notice 3 to another site, so 2 and 4 remain. Notice 4
    // names a customer that does not exist: it must still be listed, with a blank name and not the
    // "전체" shown for an empty code.
    Exec("INSERT INTO ordnotice (noticeno, ocode, part, title, ccode) VALUES "
         "(1, 1, 0, '발주1', ''), (2, 1, 1, '수주1', 'C0000002'), (3, 2, 1, '지점', ''), (4, 1, 1, '없는거래처', 'ZZ')");
    FrmOrdNotc_admin* list = OpenList();
    EXPECT_EQ(Column(list->spList(), 1), QStringList({"2", "4"}));
    EXPECT_EQ(Column(list->spList(), 5), QStringList({"동해유통", ""}));
    // The click alone reloads the grid and stores the choice; no query is pressed.
    QTest::mouseClick(list->optPart(0), Qt::LeftButton);
    EXPECT_EQ(Column(list->spList(), 1), QStringList({"1"}));
    EXPECT_EQ(Side(), "0");
    list->Unload();
    FrmOrdNotc_admin* again = OpenList();
    EXPECT_TRUE(again->optPart(0)->isChecked());
    EXPECT_EQ(Column(again->spList(), 1), QStringList({"1"}));
}

TEST_F(OrderNotices, ACustomerWithoutOrderLoginIsAskedAndAnEditKeepsSideAndSite)
{
    REQUIRE_FIRM();
    FrmOrdNotc_admin* list = OpenList();
    // Side 0 is not the default, so a save that fell back to the default would show up in the
    // stored part.
    QTest::mouseClick(list->optPart(0), Qt::LeftButton);
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmOrdNotc_save*>(f);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->fbCust()->FilterVal(), "0");
        ed->htField(1)->SetText(QStringLiteral("입고 일정"));
        ed->fbCust()->FindName(QStringLiteral("C0000001"));
        // The answer is queued first because the question comes up inside the save. No makes the
        // save return false and leaves the input in place, so the second attempt needs only a Yes.
        TestEnv::QueueAnswers({modMsgBox::AnsNo});
        EXPECT_FALSE(ed->btnSave_Click());
        EXPECT_TRUE(TestEnv::Boxes().last().prompt.startsWith("『한빛』은(는) 주문용 ID가 부여되어 있지 않습니다."));
        EXPECT_TRUE(TestEnv::Boxes().last().prompt.endsWith("그래도, 공지사항을 등록하시겠습니까?"));
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        ed->chkContinueAdd()->setChecked(false);
        EXPECT_TRUE(ed->btnSave_Click());
    }});
    list->btnRecAdd_Click();
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', part, ccode) FROM ordnotice"), "0|C0000001");
    EXPECT_EQ(list->spList()->GetText(5, 1), "한빛");

    // An edit by a user of site 2: the side and the site stay, the target
    // goes to everybody; an unchanged edit saves nothing.
    modMain::CurSiteCode = 2;
    // With a login ID the customer no longer raises the question, so no answer is queued for this
    // edit.
    Exec("UPDATE customer SET loginid = 'kim' WHERE code = 'C0000001'");
    // A later clock makes the new stamp visible: after the edit the row shows the 11th at 08:05.
    Clock::SetFixed(QDateTime(QDate(2026, 3, 11), QTime(8, 5, 0)));
    PlayModals({[this](TaskForm* f) {
        auto* ed = dynamic_cast<FrmOrdNotc_save*>(f);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->Caption(), "공지사항 - 『수정』");
        EXPECT_EQ(ed->fbCust()->CODE(), "C0000001");
        EXPECT_FALSE(ed->chkContinueAdd()->isVisibleTo(ed));
        EXPECT_FALSE(ed->btnSave_Click());
        EXPECT_EQ(LastBox(), "수정된 내용이 없거나, 자료저장을 실패하였습니다.");
        // Name and code are both emptied; an empty code is what addresses the notice to everybody.
        ed->fbCust()->txtName()->clear();
        ed->fbCust()->SetCODE(QString());
        EXPECT_TRUE(ed->btnSave_Click());
    }});
    QTest::keyClick(list->spList(), Qt::Key_Return);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ocode, part, ccode) FROM ordnotice"), "1|0|");
    EXPECT_EQ(list->spList()->GetText(2, 1), "2026-03-11");
    EXPECT_EQ(list->spList()->GetText(3, 1), "08:05");
    EXPECT_EQ(list->spList()->GetText(5, 1), "전체");
}

TEST_F(OrderNotices, DeleteRemovesTheNoticeAndANoticeGoneMeanwhileIsReported)
{
    REQUIRE_FIRM();
    FrmOrdNotc_admin* list = OpenList();
    // The grid is still empty, so the edit stops at the message and no steps for an edit window
    // are needed.
    list->btnRecEdit_Click();
    EXPECT_EQ(LastBox(), "먼저 그리드에서 수정할 자료를 선택하세요.");
    // Rows inserted behind the window appear only after a query, and F4 needs a row to act on.
    Exec("INSERT INTO ordnotice (noticeno, ocode, part, title) VALUES (7, 1, 1, 'a'), (8, 1, 1, 'b')");
    list->btnQuery_Click();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(list->spList(), Qt::Key_F4);
    EXPECT_EQ(Count("ordnotice"), 1);
    EXPECT_EQ(list->spList()->MaxRows(), 1);
    // The grid still shows the row that is now gone. The delete finds nothing to remove, reports
    // it and leaves the grid row standing, hence one row at the end.
    Exec("DELETE FROM ordnotice");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(list->spList(), Qt::Key_F4);
    EXPECT_EQ(LastBox(), "자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다.");
    EXPECT_EQ(list->spList()->MaxRows(), 1);
}
