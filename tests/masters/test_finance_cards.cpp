// Card companies: the list of every card company, its editor and the picker.
#include "FinanceFixture.h"
#include "masters/FrmCRCard_admin.h"
#include "masters/FrmCRCard_save.h"
#include "masters/FrmCRCard_sel.h"
#include "ui/controls/HCText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Exercises the credit-card list, editor and picker on the crcard table. AddCards supplies four
// cards and NewEditor an editor ready for typing; the tests then drive the forms and compare the
// stored row, the grid and the recorded messages. A list passed as the editor's caller hears of a
// successful save and shows the new card. Deleting goes through the list and is refused while a
// voucher or cash book line names the card.
class CreditCards : public FinanceTest {
protected:
    // Code 3 is the hidden card. By name the cards run 2, 4, 1, 3, so an order by code would show
    // up in the list test.
    void AddCards()
    {
        Exec("INSERT INTO crcard (code, name, fee, setday, hidden) VALUES (1, '신한카드', 2.5, 3, 0), "
             "(2, '국민카드', 2.2, 4, 0), (3, '옛카드', 3, 0, 1), (4, '삼성카드', 0, 0, 0)");
    }
    // Mode 1 starts a new card, mode 2 opens the card whose code is param. The caller, if given,
    // is called back after a successful save.
    FrmCRCard_save* NewEditor(int mode, QWidget* caller = nullptr, const QString& param = {})
    {
        auto* ed = new FrmCRCard_save;
        ed->Load();
        ed->SetFormMode(mode, caller, param);
        return ed;
    }
};

TEST_F(CreditCards, TheFirstCardTakesCodeOneAndUntouchedNumbersAreStoredAsZero)
{
    REQUIRE_FIRM();
    auto* w = new FrmCRCard_admin;
    w->Load();
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    // An empty list is reported as a notice, which is recorded apart from the boxes LastBox reads.
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, "검색된 결과가 없습니다.");
    // With the list as caller, the save below puts the card into its grid.
    auto* ed = NewEditor(1, w);
    EXPECT_EQ(ed->Caption(), "신용카드 - 『신규입력』");
    ed->htField(1)->SetText("It's 비씨");
    ASSERT_TRUE(ed->btnSave_Click());
    // Fee and days were left untouched and must be stored as 0: a null in one of them would turn
    // the whole CONCAT into null.
    EXPECT_EQ(Text("SELECT CONCAT(code, '|', name, '|', fee, '|', setday, '|', hidden) FROM crcard"), "1|It's 비씨|0|0|0");
    EXPECT_EQ(ed->AddedRec().split(QChar(0)), QStringList({"1", "It's 비씨"}));
    ASSERT_EQ(w->spList()->MaxRows(), 1);
    EXPECT_EQ(w->spList()->GetText(2, 1), "It's 비씨");

    ed = NewEditor(1);
    ed->htField(1)->SetText("현대카드");
    ed->htField(2)->SetText("1.75");
    ed->htField(3)->SetText("5");
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(Text("SELECT CONCAT(code, '|', fee, '|', setday) FROM crcard WHERE name = '현대카드'"), "2|1.75|5");
    ed = NewEditor(2, nullptr, "2");
    EXPECT_EQ(ed->htField(2)->Text(), "1.75");
}

TEST_F(CreditCards, NameAndCodeChecksAndAnUnchangedEdit)
{
    REQUIRE_FIRM();
    AddCards();
    auto* ed = NewEditor(1);
    // The code is automatic here, so the missing name is what stops the save.
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "[신용카드명]은(는) 필수 입력 사항입니다.");
    ed->chkAutoCode()->click();
    ed->htField(1)->SetText("국민카드");
    ed->htField(0)->SetText("2");
    EXPECT_FALSE(ed->ValidateCode());
    EXPECT_EQ(LastBox(), "『2』는 이미 존재하는 코드입니다.");
    // With automatic numbering off and the name filled in, the empty code is what stops the save.
    ed->htField(0)->SetText("");
    TestEnv::Clear();
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "[코드]은(는) 필수 입력 사항입니다.");
    // A second card of an existing name: asked first, No by default, then Yes.
    ed->htField(0)->SetText("9");
    TestEnv::Clear();
    // Code 9 is free, so the save gets as far as the question about the name; unanswered, it
    // counts as No.
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "『국민카드』는 이미 등록된 신용카드명입니다.\r\n\r\n그래도, 등록하시겠습니까?");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(Count("crcard", "name = '국민카드'"), 2);

    SyncSpy spy;
    ed = NewEditor(2, &spy, "1");
    EXPECT_EQ(ed->Caption(), "신용카드 - 『수정』");
    TestEnv::Clear();
    // An edit without a change stores nothing, does not call back and leaves the editor open.
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    EXPECT_TRUE(spy.modes.empty());
    EXPECT_TRUE(ed->IsLoaded());
    ed->htField(3)->SetText("7");
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(spy.modes, std::vector<int>{2});
    // The fee typed nowhere in this edit keeps its 2.5 while the days change to 7.
    EXPECT_EQ(Text("SELECT CONCAT(fee, '|', setday) FROM crcard WHERE code = 1"), "2.5|7");
}

TEST_F(CreditCards, TheHelpButtonExplainsTheSettlementDays)
{
    REQUIRE_FIRM();
    auto* ed = NewEditor(1);
    QTest::mouseClick(ed->bntHelpmark(), Qt::LeftButton);
    EXPECT_EQ(LastBox(), "결제일수란 카드사로부터 실수금을 하기까지의 대기일수를 말합니다.\r\n\r\n"
                         "이는 입금전표 작성시 결제일자를 자동으로 계산하기 위해 사용됩니다.\r\n\r\n"
                         "예를 들어 4를 입력시 고객이 카드로 입금처리 한 날로 부터 4일후에\r\n\r\n"
                         "카드사로부터 해당금액을 결제받음을 의미합니다.");
}

TEST_F(CreditCards, DeleteIsRefusedWhileACardVoucherOrCardLineNamesIt)
{
    REQUIRE_FIRM();
    AddCards();
    auto* w = new FrmCRCard_admin;
    w->Load();
    // use names card 2 and place is the name the refusal shows. Receipts point to a card with type
    // 5 or 8, payments with type 5, cash book lines with ctype 3.
    struct Case {
        const char* use;
        QString place;
    } cases[] = {
        {"INSERT INTO receive (type, subcode) VALUES (5, '2')", "입금전표"},
        {"INSERT INTO receive (type, subcode) VALUES (8, '2')", "입금전표"},
        {"INSERT INTO payment (type, subcode) VALUES (5, '2')", "출금전표"},
        {"INSERT INTO cashbook (ctype, subcode) VALUES (3, 2)", "경비관리"},
    };
    for (const Case& c : cases) {
        Exec(c.use);
        EXPECT_FALSE(w->RecDelete(2)) << c.use;
        EXPECT_EQ(LastBox(), "해당 데이터가 「" + c.place + kInUse) << c.use;
        Exec("DELETE FROM receive");
        Exec("DELETE FROM payment");
        Exec("DELETE FROM cashbook");
    }
    EXPECT_EQ(Count("crcard", "code = 2"), 1);
    // Cash and bank lines with the same number, and a bank receipt, do not.
    Exec("INSERT INTO cashbook (ctype, subcode) VALUES (1, 2), (2, 2)");
    Exec("INSERT INTO receive (type, subcode) VALUES (6, '2')");
    w->spList()->SetActiveCell(2, 1);  // 국민카드, first by name
    ASSERT_EQ(w->SelectedCode(), 2);
    // btnRecDel_Click asks before deleting, so the Yes is queued first.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel_Click();
    EXPECT_EQ(Count("crcard", "code = 2"), 0);
    EXPECT_EQ(w->spList()->MaxRows(), 3);
}

TEST_F(CreditCards, HiddenCardsAreListedButNotPicked)
{
    REQUIRE_FIRM();
    AddCards();
    auto* w = new FrmCRCard_admin;
    w->Load();
    EXPECT_EQ(Column(w->spList(), 2), QStringList({"국민카드", "삼성카드", "신한카드", "옛카드"}));
    EXPECT_EQ(w->spList()->ActiveCol(), 2);
    // isVisibleTo tells whether the box would show if the list were shown, so it works although w
    // itself has not been.
    EXPECT_FALSE(w->htName()->isVisibleTo(w));

    auto* p = new FrmCRCard_sel;
    p->Load();
    EXPECT_EQ(p->FindRecords("옛"), 0);
    // The word occurs in all four names; the hidden card is left out. With three matches Result
    // stays empty.
    EXPECT_EQ(p->FindRecords("카드"), 3);
    EXPECT_EQ(p->Result(), "");
    EXPECT_EQ(p->FindRecords("신한"), 1);
    EXPECT_EQ(p->Result().split(QChar(0)), QStringList({"1", "신한카드"}));
    EXPECT_EQ(p->FindRecords("4"), 1);  // by code
    EXPECT_EQ(p->Result().split(QChar(0)), QStringList({"4", "삼성카드"}));
}
