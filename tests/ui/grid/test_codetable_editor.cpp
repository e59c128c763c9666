// The code-table editors over the fixture firm.
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "support/FirmFixture.h"
#include "support/TestEnv.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/frmCommSprEdit.h"
#include "ui/grid/frmCommSprEdit2.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {
// Drives the code-table edit forms by calling their event handlers directly and checks three
// things side by side: the grid, the database row behind it, and the message boxes that were
// raised. Open builds a form over one table with an optional filter, and Type plays the edit-start
// and edit-end events around a text change, which is what makes the form save. Replies to
// questions are queued before the action that asks. TearDown unloads the forms first, while the
// firm database they work on is still there.
struct CodeTableFixture : FirmTest {
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
    frmCommSprEdit* Open(const QString& table, const QString& name, const QString& filter)
    {
        auto* f = new frmCommSprEdit;
        f->Load();
        // The form needs its table, column and filter before Form_Activate runs, so the order is
        // load, set mode, activate.
        f->SetFormMode("관리", table, "code", name, filter);
        f->Form_Activate();
        return f;
    }
    // Types a name into a cell as the user does.
    static void Type(CommSprEditBase* f, int row, const QString& text, int col = 1)
    {
        // The handler is told of mode 1 when editing starts and mode 0 when it ends. The closing
        // call passes true for changed; the text has to be in the grid by then, as that is what
        // gets saved.
        f->spList_EditMode(col, row, 1, false);
        f->spList->SetText(col, row, text);
        f->spList_EditMode(col, row, 0, true);
    }
};
}

TEST_F(CodeTableFixture, InsertsRenamesAndKeepsNamesAsTyped)
{
    REQUIRE_TEST_DB(db);
    frmCommSprEdit* f = Open("cn_notetype", "name", "");
    fpSpread* sp = f->spList;
    EXPECT_EQ(sp->MaxRows(), 1);  // the blank row alone
    EXPECT_TRUE(sp->IsColHidden(2));

    // The literal holds one quote and one backslash, both special inside a MySQL string. Reading
    // the same text back shows that they were escaped once, neither dropped nor doubled.
    const QString odd = "O'Neil \\ 상담";
    Type(f, 1, odd);
    const int code = f->RowCode(1);
    ASSERT_GT(code, 0);
    // Saving the blank row turns it into a data row with a code and appends a new blank one, whose
    // code is 0.
    EXPECT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(f->RowCode(2), 0);
    EXPECT_EQ(db.Scalar(QString("SELECT name FROM cn_notetype WHERE code = %1").arg(code)), odd);

    // Row 1 now has a code, so the same typing updates that record; the count staying at 1 rules
    // out a second insert.
    Type(f, 1, "전화");
    EXPECT_EQ(db.Scalar(QString("SELECT name FROM cn_notetype WHERE code = %1").arg(code)), "전화");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM cn_notetype"), "1");

    // A row gone from the database gets its old text back.
    ASSERT_TRUE(db.Exec("DELETE FROM cn_notetype"));
    // The row on screen still carries its code, but the update finds no record. The text returns
    // to the last saved name, and the count of 0 shows the name was not inserted afresh.
    Type(f, 1, "방문");
    EXPECT_EQ(sp->GetText(1, 1), "전화");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM cn_notetype"), "0");
}

TEST_F(CodeTableFixture, LockAsksBeforeEveryChange)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(db.Exec("INSERT INTO qlty (code, name) VALUES (2, '면'), (3, '가죽')"));
    // Saved before the form opens, because the check box takes its starting state from this
    // setting.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "CommEdit_Lock", "1");
    frmCommSprEdit* f = Open("qlty", "name", "code > 1");
    EXPECT_TRUE(f->chkEditLock->isChecked());
    ASSERT_EQ(f->spList->MaxRows(), 3);  // code 1 is not listed
    // Rows come in name order, not code order: 가죽 (code 3) stands above 면 (code 2).
    EXPECT_EQ(f->spList->GetText(1, 1), "가죽");
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    Type(f, 1, "합성피혁");
    EXPECT_EQ(f->spList->GetText(1, 1), "가죽");
    EXPECT_EQ(db.Scalar("SELECT name FROM qlty WHERE code = 3"), "가죽");
    ASSERT_FALSE(TestEnv::Boxes().isEmpty());
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith("정말 수정하시겠습니까?"));

    // Setting the state from code does not raise a click in Qt, so the click handler that stores
    // the setting is called by hand.
    f->chkEditLock->setChecked(false);
    f->chkEditLock_Click();
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), "Config", "CommEdit_Lock"), "0");
    // Drops the boxes recorded so far, so that the empty list below speaks for the unlocked edit
    // alone.
    TestEnv::Clear();
    Type(f, 1, "합성피혁");
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(db.Scalar("SELECT name FROM qlty WHERE code = 3"), "합성피혁");
}

TEST_F(CodeTableFixture, DeleteAsksGuardsAndRemoves)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(db.Exec("INSERT INTO qlty (code, name) VALUES (2, '면'), (3, '가죽')"));
    // Product 000001 refers to code 3 through qcode, which is what blocks deleting 가죽 further
    // down.
    ASSERT_TRUE(db.Exec("INSERT INTO product_m (code, name, qcode) VALUES ('000001', '가방', 3)"));
    frmCommSprEdit* f = Open("qlty", "name", "code > 1");
    fpSpread* sp = f->spList;

    sp->SetActiveCell(1, 3);  // the blank row
    // With the blank row active there is no record to delete, so the form says so and skips the
    // confirmation.
    f->btnRecDel_Click();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "먼저 그리드에서 삭제할 자료를 선택하세요.");

    TestEnv::Clear();
    sp->SetActiveCell(1, 1);  // 가죽, used by a product
    // No answer is queued here and the deletion still goes on past the question. The check for use
    // comes after the confirmation, hence two boxes in this order.
    f->btnRecDel_Click();
    ASSERT_EQ(TestEnv::Boxes().size(), 2);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "선택된 자료를 정말로 삭제 하시겠습니까?");
    EXPECT_EQ(TestEnv::Boxes()[1].prompt, "해당 데이터가 「상품관리」에서 사용중이기 때문에 삭제할 수 없습니다.");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM qlty"), "3");
    EXPECT_EQ(sp->MaxRows(), 3);

    TestEnv::Clear();
    sp->SetActiveCell(1, 2);  // 면
    // The same row is tried twice: No leaves 면 in the table, then Yes by way of the F4 key removes
    // it.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    f->btnRecDel_Click();
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM qlty WHERE code = 2"), "1");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QCoreApplication::sendEvent(sp, &ev);  // F4
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM qlty WHERE code = 2"), "0");
    // Two rows are left, 가죽 and the blank one, so the deleted row was taken out and not just
    // emptied.
    EXPECT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(1, 1), "가죽");
    EXPECT_EQ(f->RowCode(2), 0);
    EXPECT_FALSE(TestEnv::Notices().isEmpty());
}

TEST_F(CodeTableFixture, SaleKindsInUseByPurchasesAreKept)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(db.Exec("INSERT INTO saletype (code, name) VALUES (2, '샘플')"));
    // For saletype the reference sits in the tcode column of buy, so the guard has to look in a
    // different table than it does for qlty.
    ASSERT_TRUE(db.Exec("INSERT INTO buy (code, tcode) VALUES ('261214000001', 2)"));
    frmCommSprEdit* f = Open("saletype", "name", "code > 1");
    f->spList->SetActiveCell(1, 1);
    f->btnRecDel_Click();
    ASSERT_EQ(TestEnv::Boxes().size(), 2);
    EXPECT_EQ(TestEnv::Boxes()[1].prompt, "해당 데이터가 「샘플입고」에서 사용중이기 때문에 삭제할 수 없습니다.");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM saletype WHERE code = 2"), "1");
}

TEST_F(CodeTableFixture, RefreshKeepsTheSelectedRowWhenItStillExists)
{
    REQUIRE_TEST_DB(db);
    // No codes are given, so the database assigns them. The three names fill rows 1 to 3 and the
    // blank row is the fourth.
    ASSERT_TRUE(db.Exec("INSERT INTO cn_talktype (name) VALUES ('가'), ('나'), ('다')"));
    frmCommSprEdit* f = Open("cn_talktype", "name", "");
    f->spList->SetActiveCell(1, 3);
    f->Refresh_Sheet();
    EXPECT_EQ(f->spList->ActiveRow(), 3);
    // The selected 다 is among the deleted rows, so the refresh falls back to row 1; 가 and the
    // blank row make up the two rows left.
    ASSERT_TRUE(db.Exec("DELETE FROM cn_talktype WHERE name <> '가'"));
    f->Refresh_Sheet();
    EXPECT_EQ(f->spList->ActiveRow(), 1);
    EXPECT_EQ(f->spList->MaxRows(), 2);
}

TEST_F(CodeTableFixture, GroupPickerPicksAndSavesTheWaybillFlag)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(db.Exec("INSERT INTO custgroup (code, name) VALUES (2, '서울'), (3, '부산')"));
    QWidget caller;
    // The picker hands its result back through this property of the calling window. Starting from
    // 0 makes a pick visible.
    caller.setProperty("g_iGCode", 0);

    // One matching group: picked at once, the window closes.
    auto* one = new frmCommSprEdit2;
    one->Load();
    // Of 서울 and 부산, 부산 alone contains 부, so code 3 is returned without a click.
    one->SetFormMode(&caller, "거래처 그룹/지역 관리", "custgroup", "code", "name", "code > 1 AND name LIKE '%부%'");
    EXPECT_EQ(caller.property("g_iGCode").toInt(), 3);
    EXPECT_FALSE(one->IsLoaded());

    caller.setProperty("g_iGCode", 0);
    auto* f = new frmCommSprEdit2;
    f->Load();
    f->SetFormMode(&caller, "거래처 그룹/지역 관리", "custgroup", "code", "name", "code > 1");
    ASSERT_TRUE(f->IsLoaded());
    EXPECT_TRUE(f->chkEditLock->isChecked());
    ASSERT_EQ(f->spList->MaxRows(), 3);
    EXPECT_EQ(f->spList->GetText(1, 1), "부산");
    EXPECT_TRUE(f->spList->IsCellLocked(1, 1));

    // Unlocked, names and the flag are written together.
    f->Form_Activate();
    f->chkEditLock->setChecked(false);
    f->chkEditLock_Click();
    EXPECT_FALSE(f->spList->IsCellLocked(1, 2));
    EXPECT_EQ(f->spList->MaxRows(), 3);
    // The flag goes into the cell before Type, since ending the edit of the name is what writes
    // the row. In the other order the flag would miss that save.
    f->spList->SetText(2, 2, "1");
    Type(f, 2, "서울시");
    EXPECT_EQ(db.Scalar("SELECT CONCAT(name, '/', print_ox) FROM custgroup WHERE code = 2"), "서울시/1");
    // Row 3 is the blank row, so this inserts a group; its flag cell was left untouched and is
    // stored as 0.
    Type(f, 3, "대구");
    EXPECT_EQ(db.Scalar("SELECT print_ox FROM custgroup WHERE name = '대구'"), "0");

    // Blank row: nothing picked.
    f->spList->SetActiveCell(1, f->spList->MaxRows());
    f->PickCode();
    EXPECT_EQ(TestEnv::Boxes().back().prompt, "그룹이 선택되지 않았습니다.");
    EXPECT_EQ(caller.property("g_iGCode").toInt(), 0);
    // Rows stay where they are after edits: by name 대구 would now come first and push 부산 to row 2,
    // yet row 2 still yields code 2.
    f->spList->SetActiveCell(1, 2);
    f->PickCode();
    EXPECT_EQ(caller.property("g_iGCode").toInt(), 2);
    EXPECT_FALSE(f->IsLoaded());
}

// A name pasted into a cell may be longer than its column: it is refused
// naming the width as the server counts it (characters), the cell gets its
// old text back, and one that fits is stored.
TEST_F(CodeTableFixture, APastedNameLongerThanItsColumnIsRefusedInKorean)
{
    REQUIRE_TEST_DB(db);
    frmCommSprEdit* f = Open("custgroup", "name", "");
    // Counted beforehand because the table may already hold groups; the refused name must leave
    // this number as it was.
    const int before = db.Scalar("SELECT COUNT(*) FROM custgroup").toInt();
    TestEnv::Clear();
    Type(f, f->spList->MaxRows(), QString(51, u'가'));  // 51 characters into 50
    bool said = false;
    for (const auto& b : TestEnv::Boxes())
        said = said || b.prompt.contains(QStringLiteral("최대 50자까지 저장할 수 있습니다. (입력: 51자)"));
    EXPECT_TRUE(said);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM custgroup").toInt(), before);
    // The refused text was typed into the blank row, whose old text is empty, so that row is blank
    // again and can take the next name.
    EXPECT_TRUE(f->spList->GetText(1, f->spList->MaxRows()).isEmpty());
    // Fifty of these syllables take 150 bytes in UTF-8, so accepting them shows that the limit
    // counts characters and not bytes.
    Type(f, f->spList->MaxRows(), QString(50, u'가'));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM custgroup WHERE name = '" + QString(50, u'가') + "'"), "1");
}
