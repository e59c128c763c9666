// Bank accounts: the editor, the list and the picker of a site's accounts.
#include "FinanceFixture.h"
#include "core/util/LoginState.h"
#include "masters/FrmBBook_admin.h"
#include "masters/FrmBBook_save.h"
#include "masters/FrmBBook_sel.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Drives the bank-account editor, list and picker on the test database, then reads back the stored
// rows with SQL, the grid cells and the message boxes that TestEnv records. NewEditor opens an
// editor, Fill types into it, and btnSave_Click saves and tells by its bool whether that worked.
// Most tests start from the five rows of AddAccounts, so the codes, counts and orders they expect
// follow from that data. The login site in modMain::CurSiteCode decides where a new account
// belongs; the expectations assume site 1 unless a test sets another.
const QString kNoChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");

// Load comes before SetFormMode. Mode 1 starts a new account and puts param into the account
// number box; mode 2 opens the account whose code is param. So (1, nullptr, "555-05") prefills a
// number, while (2, &spy, "2") edits code 2. The caller is called back after a successful save.
FrmBBook_save* NewEditor(int mode, QWidget* caller = nullptr, const QString& param = {})
{
    auto* ed = new FrmBBook_save;
    ed->Load();
    ed->SetFormMode(mode, caller, param);
    return ed;
}

// Boxes go by index: 1 is the number, 2 the bank, 3 the account name, 13 the memo. Box 0, the
// code, is left alone, so a test that wants a typed code sets it itself. An argument left out
// writes an empty text, so a second Fill clears an earlier name and memo.
void Fill(MasterEditorForm* ed, const QString& number, const QString& bank, const QString& name = {},
          const QString& memo = {})
{
    ed->htField(1)->SetText(number);
    ed->htField(2)->SetText(bank);
    ed->htField(3)->SetText(name);
    ed->htField(13)->SetText(memo);
}
}

class BankAccounts : public FinanceTest {
protected:
    // Accounts 1 to 4 at site 1, 5 at site 2.
    void AddAccounts()
    {
        // Codes 1 and 3 share a bank name while their numbers sort the other way round, 4 is found
        // by the end of its number, and 5 is the one row of another site. With 5 as the highest
        // code, the next automatic code is 6.
        Exec("INSERT INTO bankbook (code, ocode, bkname, number, name, bigo) VALUES "
             "(1, 1, '국민은행', '111-01', '본사운영', ''), (2, 1, '신한은행', '222-02', '', 'pay'), "
             "(3, 1, '국민은행', '100-03', '급여', ''), (4, 1, '우리은행', '444-9876', '', ''), "
             "(5, 2, '국민은행', '555-05', '지점', '')");
    }
};

TEST_F(BankAccounts, CodesCountEverySiteAndANewAccountBelongsToTheLoginSite)
{
    REQUIRE_FIRM();
    auto* first = NewEditor(1);
    ASSERT_TRUE(first->chkAutoCode()->isChecked());
    Fill(first, "999-1", "농협");
    ASSERT_TRUE(first->btnSave_Click());
    EXPECT_EQ(Text("SELECT CONCAT(code, ':', ocode) FROM bankbook"), "1:1");
    // The save above took code 1, which AddAccounts inserts again; the key on code would refuse
    // it.
    Exec("DELETE FROM bankbook");

    AddAccounts();
    modMain::CurSiteCode = 2;
    auto* ed = NewEditor(1);
    Fill(ed, "777-7", "하나은행", "지점2", "메모");
    ASSERT_TRUE(ed->btnSave_Click());
    // Code 6 follows the highest existing one, 5, and ocode 2 comes from the login site. Nothing
    // was typed for limitamt and hidden, which are stored as 0.
    EXPECT_EQ(Text("SELECT CONCAT(ocode, '|', bkname, '|', number, '|', name, '|', limitamt, '|', bigo, '|', hidden) "
                   "FROM bankbook WHERE code = 6"),
              "2|하나은행|777-7|지점2|0|메모|0");
    // AddedRec joins code and number with a null character, so blanks or dashes inside a number
    // cannot be taken for the separator.
    EXPECT_EQ(ed->AddedRec().split(QChar(0)), QStringList({"6", "777-7"}));

    // A typed code of another site's account is refused on leaving the box and on saving.
    ed = NewEditor(1);
    // A new account numbers itself by default; a typed code counts once this is switched off.
    ed->chkAutoCode()->click();
    EXPECT_FALSE(ed->chkAutoCode()->isChecked());
    Fill(ed, "888-8", "하나은행");
    // Code 3 belongs to site 1 while site 2 is logged in, so the duplicate check has to look
    // beyond the login site.
    ed->htField(0)->SetText("3");
    EXPECT_FALSE(ed->ValidateCode());
    EXPECT_EQ(LastBox(), "『3』는 이미 존재하는 코드입니다.");
    // The save must raise the message itself: without clearing, the same text left by ValidateCode
    // would satisfy the next check.
    TestEnv::Clear();
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "『3』는 이미 존재하는 코드입니다.");
    // In the code box "0" counts as empty and gets the required-entry message, unlike in the
    // account number box.
    ed->htField(0)->SetText("0");
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "[코드]은(는) 필수 입력 사항입니다.");
    EXPECT_EQ(Count("bankbook", "number = '888-8'"), 0);
}

TEST_F(BankAccounts, RequiredBoxesInOrderAndADuplicateNumberIsAQuestion)
{
    REQUIRE_FIRM();
    AddAccounts();
    auto* ed = NewEditor(1, nullptr, QStringLiteral("555-05"));
    EXPECT_EQ(ed->Caption(), "계좌 - 『신규입력』");
    EXPECT_EQ(ed->htField(1)->Text(), "555-05");  // the opener's text; the code box stays cleared
    EXPECT_EQ(ed->htField(0)->Text(), "0");
    ed->htField(1)->SetText("");
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "[계좌번호]은(는) 필수 입력 사항입니다.");
    EXPECT_EQ(TestEnv::Boxes().last().title, "필수입력");
    ed->htField(1)->SetText("0");  // an account number of "0" is a number
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "[은행명]은(는) 필수 입력 사항입니다.");

    // The number of site 2's account: asked, No by default, then Yes.
    Fill(ed, "555-05", "It's 국민\\");
    TestEnv::Clear();
    // No answer is queued, so the question falls back to No and the save returns false without a
    // second row.
    EXPECT_FALSE(ed->btnSave_Click());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "『555-05』는 이미 등록된 계좌번호입니다.\r\n\r\n그래도, 등록하시겠습니까?");
    EXPECT_EQ(TestEnv::Boxes()[0].title, "동일 계좌번호 발견");
    EXPECT_EQ(Count("bankbook", "number = '555-05'"), 1);
    // The question comes up inside btnSave_Click, so its answer has to be queued before the call.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(Count("bankbook", "number = '555-05'"), 2);
    auto* again = NewEditor(2, nullptr, "6");
    // The second 555-05 was stored as code 6. A quote and a backslash are both special inside an
    // SQL text, so reading them back unchanged shows that they were escaped on the way in.
    EXPECT_EQ(again->htField(2)->Text(), "It's 국민\\");
    EXPECT_EQ(again->Caption(), "계좌 - 『수정』");
    EXPECT_FALSE(again->chkAutoCode()->isEnabled());
    EXPECT_TRUE(again->htField(0)->Locked());
}

TEST_F(BankAccounts, AnEditCallsBackOnlyWhenARowChanged)
{
    REQUIRE_FIRM();
    AddAccounts();
    // Passed as the editor's caller, the spy notes the mode and the record of each callback, so
    // the size of modes tells how many saves reached the opener.
    SyncSpy spy;
    auto* ed = NewEditor(2, &spy, "2");
    ASSERT_EQ(ed->htField(1)->Text(), "222-02");
    ed->htField(13)->SetText("급여이체");
    ASSERT_TRUE(ed->btnSave_Click());
    ASSERT_EQ(spy.modes, std::vector<int>{2});
    EXPECT_EQ(spy.records[0].value("bigo"), "급여이체");
    EXPECT_EQ(Text("SELECT CONCAT(ocode, bigo) FROM bankbook WHERE code = 2"), "1급여이체");

    ed = NewEditor(2, &spy, "2");
    TestEnv::Clear();
    // Nothing was altered, so no row changes and the save counts as failed: a message, no second
    // callback, and the editor stays open.
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), kNoChange);
    EXPECT_EQ(spy.modes.size(), 1u);
    EXPECT_TRUE(ed->IsLoaded());
    // A key typed into the code box of an edit is refused.
    QTest::keyClick(ed->htField(0)->txtBox(), Qt::Key_7);
    EXPECT_EQ(LastBox(), "코드는 수정할 수 없습니다.");
}

TEST_F(BankAccounts, DeleteIsRefusedWhileAnyTableNamesTheAccount)
{
    REQUIRE_FIRM();
    AddAccounts();
    // use inserts one row that names account 3, and place is the name the refusal has to show. A
    // number in subcode means a bank account when type is 6 in the vouchers or ctype is 2 in the
    // cash book.
    struct Case {
        const char* use;
        QString place;
    } cases[] = {
        {"INSERT INTO receive (ocode, type, subcode) VALUES (2, 6, '3')", "입금전표"},
        {"INSERT INTO payment (ocode, type, subcode) VALUES (1, 6, '3')", "출금전표"},
        {"INSERT INTO cashbook (ocode, ctype, subcode) VALUES (2, 2, 3)", "경비관리"},
        {"INSERT INTO t_market (name, c_bankbook) VALUES ('쇼핑몰', 3)", "마켓관리"},
    };
    // Sales channels come with a later table; until then none names an account.
    Exec("CREATE TABLE IF NOT EXISTS t_market (code INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
         "name VARCHAR(20) NOT NULL DEFAULT '', c_bankbook INT NOT NULL DEFAULT 0)");
    for (const Case& c : cases) {
        Exec(c.use);
        TestEnv::Clear();
        // Two of the cases sit at site 2 although account 3 belongs to site 1, so a use at another
        // site blocks the delete as well.
        EXPECT_FALSE(FrmBBook_save::DeleteRecord(3)) << c.use;
        EXPECT_EQ(LastBox(), "해당 데이터가 「" + c.place + kInUse) << c.use;
        EXPECT_EQ(Count("bankbook", "code = 3"), 1);
        // All four tables are emptied after each case, so that a refusal can come from the current
        // case's row alone.
        Exec("DELETE FROM receive");
        Exec("DELETE FROM payment");
        Exec("DELETE FROM cashbook");
        Exec("DELETE FROM t_market");
    }
    // A card receipt and a cash line with the same number do not name the account.
    Exec("INSERT INTO receive (type, subcode) VALUES (5, '3')");
    // ctype 3 makes the number a card code, so it may equal the account's code without blocking
    // the delete.
    Exec("INSERT INTO cashbook (ctype, subcode) VALUES (3, 3)");
    EXPECT_TRUE(FrmBBook_save::DeleteRecord(3));
    EXPECT_EQ(Count("bankbook", "code = 3"), 0);
    // The account is already gone, and a delete that finds no row has to report failure rather
    // than pass quietly.
    EXPECT_FALSE(FrmBBook_save::DeleteRecord(3));
    EXPECT_TRUE(LastBox().startsWith("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나"));
}

TEST_F(BankAccounts, TheListShowsTheSitesAccountsAndCountsThemAllWhileSearching)
{
    REQUIRE_FIRM();
    AddAccounts();
    auto* w = new FrmBBook_admin;
    w->Load();
    EXPECT_EQ(w->Caption(), "은행계좌 관리");
    EXPECT_EQ(w->cmbFindKey()->Text(), "계좌번호");
    EXPECT_EQ(Column(w->spList(), 1), QStringList({"3", "1", "2", "4"}));  // bank name, then number
    EXPECT_EQ(w->lblRecCount()->text(), "4");
    EXPECT_EQ(w->spList()->ActiveCol(), 3);
    w->cmbFindKey()->SetListIndex(1);
    w->htName()->setText("국민");
    w->btnQuery_Click();
    EXPECT_EQ(Column(w->spList(), 1), QStringList({"3", "1"}));
    // The label keeps the site's total of 4 although the search lists two rows.
    EXPECT_EQ(w->lblRecCount()->text(), "4");
    // Site 2's account is not there, not even by its code.
    w->cmbFindKey()->SetListIndex(0);
    w->cmbFindOP()->setCurrentIndex(3);
    w->htName()->setText("5");
    w->btnQuery_Click();
    EXPECT_EQ(w->spList()->MaxRows(), 0);

    // An edit keeps the row where it stands until the next query.
    w->htName()->setText("");
    w->btnQuery_Click();
    // SetActiveCell takes the column first, then the row: this is row 1, code 3.
    w->spList()->SetActiveCell(2, 1);
    // The editor runs while btnRecEdit_Click waits for it, so the steps to play inside it are
    // queued before the click.
    PlayModals({[](TaskForm* f) {
        auto* ed = static_cast<MasterEditorForm*>(f);
        ed->htField(2)->SetText("하나은행");
        ed->btnSave_Click();
    }});
    w->btnRecEdit_Click();
    EXPECT_EQ(w->spList()->GetText(2, 1), "하나은행");
    // The new bank name would sort last, yet code 3 still stands first: the row was updated in
    // place.
    EXPECT_EQ(Column(w->spList(), 1), QStringList({"3", "1", "2", "4"}));
}

TEST_F(BankAccounts, ASiteWithoutAccountsStartsWithTheEditorAndAddsSeveral)
{
    REQUIRE_FIRM();
    // An empty list opens the editor from within Load, so these steps are queued before the list
    // is created.
    PlayModals({[this](TaskForm* f) {
        auto* ed = static_cast<MasterEditorForm*>(f);
        EXPECT_EQ(f->Name(), "FrmBBook_save");
        EXPECT_TRUE(ed->chkContinueAdd()->isChecked());
        Fill(ed, "100-1", "국민은행");
        ASSERT_TRUE(ed->btnSave_Click());
        // With continued adding checked, a save leaves the editor open and empties its boxes,
        // ready for the second account.
        EXPECT_TRUE(ed->IsLoaded());
        EXPECT_EQ(ed->htField(1)->Text(), "");
        Fill(ed, "100-2", "신한은행");
        ASSERT_TRUE(ed->btnSave_Click());
        // Saving does not close this editor, so it is unloaded here to let the list's Load return.
        ed->Unload();
    }});
    auto* w = new FrmBBook_admin;
    w->Load();
    EXPECT_EQ(ModalsPlayed(), 1u);
    EXPECT_EQ(Column(w->spList(), 3), QStringList({"100-1", "100-2"}));
    EXPECT_EQ(w->lblRecCount()->text(), "2");
    EXPECT_EQ(Count("bankbook", "ocode = 1"), 2);
}

TEST_F(BankAccounts, ThePickerFindsTheSitesAccountsAndGivesCodeAndNumber)
{
    REQUIRE_FIRM();
    AddAccounts();
    auto* p = new FrmBBook_sel;
    p->Load();
    // FindRecords returns the number of rows found. Result is set at once when a single row
    // matches; with two it stays empty until one is chosen.
    EXPECT_EQ(p->FindRecords("국민"), 2);
    EXPECT_EQ(p->Result(), "");
    delete p;
    p = new FrmBBook_sel;
    p->Load();
    // The account number matches by its end.
    EXPECT_EQ(p->FindRecords("9876"), 1);
    EXPECT_EQ(p->Result().split(QChar(0)), QStringList({"4", "444-9876"}));
    // 444 begins the number 444-9876 but does not end it, so nothing matches.
    EXPECT_EQ(p->FindRecords("444"), 0);
    EXPECT_EQ(p->FindRecords("5"), 0);  // site 2's code
    EXPECT_EQ(p->FindRecords(""), 4);
    // The full list runs 3, 1, 2, 4 by code, so row 2 is code 1.
    p->spList()->SetActiveCell(1, 2);
    p->btnSel_Click();
    EXPECT_EQ(p->Result().split(QChar(0)), QStringList({"1", "111-01"}));
}

// Two workstations take the same automatic code: the key refuses the
// second insert, which takes the next number instead.
TEST_F(BankAccounts, AnAutomaticCodeTakenMeanwhileGivesTheNextOne)
{
    REQUIRE_FIRM();
    AddAccounts();
    OtherSession other(db);
    // The insert of code 6 stays uncommitted, so the editor cannot see it and arrives at 6 as
    // well.
    ASSERT_TRUE(other.Begin("INSERT INTO bankbook (code, ocode, bkname, number) VALUES (6, 2, 'x', 'y')"));
    auto* ed = NewEditor(1);
    Fill(ed, "600-6", "농협");
    // Scheduled before the save, because the save then waits on the key the other session holds.
    // Once that commits, 6 is refused and the account goes in as 7.
    other.CommitLater(300);
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(Text("SELECT code FROM bankbook WHERE number = '600-6'"), "7");
    EXPECT_EQ(ed->AddedRec().split(QChar(0)).value(0), "7");
    EXPECT_EQ(Count("bankbook", "code = 6"), 1);
}

TEST_F(BankAccounts, KeysOnTheListAddAnAccountAndDeleteIt)
{
    REQUIRE_FIRM();
    // One account keeps the list from opening the editor by itself on Load, so the steps queued
    // below belong to the F2 press.
    Exec("INSERT INTO bankbook (code, ocode, bkname, number) VALUES (1, 1, '국민은행', '111-01')");
    auto* w = new FrmBBook_admin;
    w->Load();
    PlayModals({[](TaskForm* f) {
        auto* ed = static_cast<MasterEditorForm*>(f);
        QTest::keyClicks(ed->htField(1)->txtBox(), "302-1234-5678");
        TypeText(ed->htField(2)->txtBox(), QStringLiteral("기업은행"));
        TypeText(ed->htField(3)->txtBox(), QStringLiteral("운영자금"));
        // F2 inside a box saves. The editor stays open for another account, so its close button is
        // then looked up by its label and clicked.
        QTest::keyClick(ed->htField(3)->txtBox(), Qt::Key_F2);
        for (QPushButton* b : ed->findChildren<QPushButton*>())
            if (b->text() == "닫기 &C")
                QTest::mouseClick(b, Qt::LeftButton);
    }});
    QTest::keyClick(w->spList(), Qt::Key_F2);
    EXPECT_EQ(Text("SELECT CONCAT(code, '|', ocode, '|', bkname, '|', number, '|', name) FROM bankbook WHERE code = 2"),
              "2|1|기업은행|302-1234-5678|운영자금");
    ASSERT_EQ(w->spList()->MaxRows(), 2);
    EXPECT_EQ(w->spList()->GetText(3, 2), "302-1234-5678");
    EXPECT_EQ(w->lblRecCount()->text(), "2");

    // F4 deletes the account under the cursor, so the new row 2 is made active first, and the Yes
    // to its question is queued before the key.
    w->spList()->SetActiveCell(3, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(w->spList(), Qt::Key_F4);
    EXPECT_EQ(Count("bankbook"), 1);
    EXPECT_EQ(w->spList()->MaxRows(), 1);
    EXPECT_EQ(w->lblRecCount()->text(), "1");
}
