// Sales channels (markets) and courier companies: editors, lists, pickers
// and the lookup that drives them; and the issue-type picker.
#include "FinanceFixture.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "masters/FrmSaleType_sel.h"
#include "masters/OtherMasterForms.h"
#include "masters/fBDeliver_Admin.h"
#include "masters/fBDeliver_Save.h"
#include "masters/fBDeliver_Search.h"
#include "masters/fBMarket_Admin.h"
#include "masters/fBMarket_Save.h"
#include "masters/fBMarket_Search.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_Search.h"
#include "ui/controls/modMain_sel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Drives the windows for markets, couriers and issue types against a firm database, through their
// buttons and through the lookups that turn a typed name into a code. Each test adds its own rows;
// new couriers start at code 2 because row 1 is reserved, hidden from the lists and protected from
// deletion. The editor saves and hands the record back to the list or picker that opened it, and a
// lookup returns the picked or newly added row. Handlers for modal windows and answers to
// questions have to be in place before the call that needs them.
const QString kReserved = QStringLiteral("시스템의 기본자료이므로 삭제할 수 없습니다.\n현재자료를 수정후 사용하세요.");
}

class Channels : public FinanceTest {
protected:
    // Covers the cases of the account column: codes 2 and 5 share a name but have different
    // accounts, 3 has none (0), and 4 points to account 7, which does not exist.
    void AddMarkets()
    {
        Exec("INSERT INTO bankbook (code, ocode, bkname, number) VALUES (1, 1, '국민은행', '1'), (2, 2, '신한은행', '2')");
        Exec("INSERT INTO t_market (code, name, c_bankbook) VALUES (2, '오픈마켓', 1), (3, '소셜커머스', 0), "
             "(4, '종합몰', 7), (5, '오픈마켓', 2)");
    }
    void AddCouriers()
    {
        Exec("INSERT INTO t_deliver (code, name) VALUES (2, '한진택배'), (3, '대한통운'), (4, '우체국택배')");
    }
    // The default "?" is neither "0" nor "1", so a setting that was never written cannot pass for
    // a stored one.
    static QString ContinueSetting()
    {
        return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("FBMARKET_SAVE_CHKCUNTINUE"),
                                      QStringLiteral("?"));
    }
};

TEST_F(Channels, TheMarketEditorOffersEveryAccountAndKeepsTheContinueTickPerWorkstation)
{
    REQUIRE_FIRM();
    AddMarkets();
    auto* list = new fBMarket_Admin;
    list->Load();
    // The direct sale (10) is every firm's own.
    EXPECT_EQ(Column(list->spList(), 1), QStringList({"소셜커머스", "오픈마켓", "오픈마켓", "종합몰", "직거래"}));
    // Account 0 shows as 없음, while the missing account 7 shows as an empty cell.
    EXPECT_EQ(Column(list->spList(), 2), QStringList({"없음", "국민은행", "신한은행", "", "없음"}));

    PlayModals({[this](TaskForm* f) {
        auto* ed = dynamic_cast<fBMarket_Save*>(f);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->Caption(), "마켓등록 - 『신규등록』");
        // isVisibleTo asks whether the box would show if the editor did, so the check does not
        // depend on the editor being on screen.
        EXPECT_TRUE(ed->chkContinueAdd()->isVisibleTo(ed));
        EXPECT_TRUE(ed->chkContinueAdd()->isChecked());  // never changed on this workstation
        QStringList items;
        for (int i = 0; i < ed->cmbBank()->count(); ++i)
            items << ed->cmbBank()->itemText(i);
        EXPECT_EQ(items, QStringList({"없음", "국민은행", "신한은행"}));
        EXPECT_EQ(ed->cmbBank()->currentIndex(), 0);
        // Quotes and a backslash have to be stored exactly as typed.
        ed->htField(1)->SetText("It's \"몰\"\\");
        ASSERT_TRUE(ed->btnSave_Click());
        EXPECT_TRUE(ed->IsLoaded());
        EXPECT_EQ(ed->htField(1)->Text(), "");
        // Item 2 is 신한은행, account 2; item 0 is 없음 and is stored as 0.
        ed->cmbBank()->setCurrentIndex(2);
        ed->htField(1)->SetText("0");  // "0" is a name
        ASSERT_TRUE(ed->btnSave_Click());
        EXPECT_EQ(ed->cmbBank()->currentIndex(), 2);  // the account chosen last stays
        // The click itself stores the setting, before any save. From here on a save closes the
        // editor.
        ed->chkContinueAdd()->click();
        EXPECT_EQ(ContinueSetting(), "0");
        ed->htField(1)->SetText("마지막");
        ASSERT_TRUE(ed->btnSave_Click());
        EXPECT_FALSE(ed->IsLoaded());
    }});
    list->btnRecAdd_Click();
    // The direct sale's 10 was the highest code, so codes above 10 are just the three markets
    // added here.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(name, ':', c_bankbook) ORDER BY code) FROM t_market WHERE code > 10"),
              "It's \"몰\"\\:0,0:2,마지막:2");
    // Appended at the end in the order of entry, with the account name.
    EXPECT_EQ(Column(list->spList(), 1).mid(5), QStringList({"It's \"몰\"\\", "0", "마지막"}));
    EXPECT_EQ(Column(list->spList(), 2).mid(5), QStringList({"없음", "신한은행", "신한은행"}));

    // The next opening from the list remembers the cleared tick.
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<fBMarket_Save*>(f);
        EXPECT_TRUE(ed->chkContinueAdd()->isVisibleTo(ed));
        EXPECT_FALSE(ed->chkContinueAdd()->isChecked());
        ed->Unload();
    }});
    list->btnRecAdd_Click();

    // Editing a market whose account is gone: nothing selected, saved as -1.
    list->spList()->SetActiveCell(1, 4);
    // The list is sorted by name, so row 4 happens to be code 4; the assertion stops the test
    // before a different market is edited.
    ASSERT_EQ(list->SelectedCode(), 4);
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<fBMarket_Save*>(f);
        EXPECT_EQ(ed->Caption(), "마켓등록 - 『수정』");
        EXPECT_FALSE(ed->chkContinueAdd()->isVisibleTo(ed));
        EXPECT_EQ(ed->htField(1)->Text(), "종합몰");
        // No item stands for account 7, so nothing is selected. That differs from 없음, which is
        // item 0.
        EXPECT_EQ(ed->cmbBank()->currentIndex(), -1);
        EXPECT_TRUE(ed->btnSave_Click());  // the gone account 7 becomes -1
        EXPECT_FALSE(ed->IsLoaded());
    }});
    list->btnRecEdit_Click();
    EXPECT_EQ(Text("SELECT c_bankbook FROM t_market WHERE code = 4"), "-1");
}

TEST_F(Channels, AnUnchangedEditAndAnEmptyNameAreRefused)
{
    REQUIRE_FIRM();
    AddCouriers();
    auto* ed = new fBDeliver_Save;
    ed->Load();
    ed->SetFormMode(2, nullptr, QStringLiteral("2"));
    EXPECT_EQ(ed->Caption(), "택배사등록 - 『수정』");
    EXPECT_EQ(ed->htField(1)->Text(), "한진택배");
    // The form still equals the stored row, so the save is refused and the editor stays usable for
    // the next two attempts.
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    ed->htField(1)->SetText("");
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "[택배사명]은(는) 필수 입력 사항입니다.");
    // Two couriers of one name are two couriers.
    ed->htField(1)->SetText("대한통운");
    // Code 3 already has this name. No answer is queued, because the save is expected to go
    // through without a question.
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(Count("t_deliver", "name = '대한통운'"), 2);
}

TEST_F(Channels, ListsLeaveOutRowOneAndDeletesAreGuardedInOrder)
{
    REQUIRE_FIRM();
    AddCouriers();
    auto* list = new fBDeliver_Admin;
    list->Load();
    fpSpread* sp = list->spList();
    EXPECT_EQ(list->Caption(), "택배사관리");
    EXPECT_EQ(Column(sp, 1), QStringList({"대한통운", "우체국택배", "한진택배"}));
    EXPECT_EQ(Column(sp, 2), QStringList({"3", "4", "2"}));
    // The code column is hidden, yet its text can still be read.
    EXPECT_TRUE(sp->IsColHidden(2));

    // Waiting sales come with a later table; they are checked after sales.
    Exec("CREATE TABLE IF NOT EXISTS sale_ready (code INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
         "c_deliver INT NOT NULL DEFAULT 1, c_market INT NOT NULL DEFAULT 1)");
    Exec("INSERT INTO sale_ready (c_deliver) VALUES (3)");
    // Row 1 is 대한통운, code 3, the courier the waiting sale refers to.
    sp->SetActiveCell(1, 1);
    list->btnRecDel_Click();
    EXPECT_EQ(LastBox(), "해당 데이터가 「대기매출" + kInUse);
    // Now both tables use courier 3 and the message names the sale, which shows the order of the
    // checks.
    Exec("INSERT INTO sale (code, ccode, c_deliver) VALUES ('S1', 'C0000001', 3)");
    TestEnv::Clear();
    list->btnRecDel_Click();
    EXPECT_EQ(LastBox(), "해당 데이터가 「매출전표" + kInUse);
    EXPECT_EQ(TestEnv::Boxes().size(), 1);  // refused before the question

    // No: nothing deleted; Yes: deleted with the notice.
    sp->SetActiveCell(1, 2);
    // Row 2 is 우체국택배, code 4, which no sale uses, so the question is reached this time.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    list->btnRecDel_Click();
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "선택된 자료를 정말로 삭제 하시겠습니까?");
    EXPECT_EQ(TestEnv::Boxes().last().title, "삭제");
    EXPECT_EQ(Count("t_deliver", "code = 4"), 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    list->btnRecDel_Click();
    EXPECT_EQ(Count("t_deliver", "code = 4"), 0);
    EXPECT_EQ(Column(sp, 2), QStringList({"3", "2"}));

    // Gone meanwhile: the warning naming the code.
    sp->SetActiveCell(1, 2);
    // After the deletion above row 2 is code 2. Removing it behind the list's back makes the
    // confirmed delete find no record; the grid row then stays.
    Exec("DELETE FROM t_deliver WHERE code = 2");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    list->btnRecDel_Click();
    EXPECT_EQ(LastBox(), "코드[2]에 해당하는 자료를 삭제할 수 없습니다.");
    EXPECT_EQ(sp->MaxRows(), 2);

    // Row 1 itself is never deleted, wherever it would come from.
    Exec("DELETE FROM sale");
    // With both tables empty no use can block the deletion, so the refusal below can only come
    // from the rule for row 1.
    Exec("DELETE FROM sale_ready");
    TestEnv::Clear();
    // Called directly, because the list does not show row 1 and it cannot be selected there.
    EXPECT_FALSE(list->RecDelete(1));
    EXPECT_EQ(LastBox(), kReserved);
    EXPECT_EQ(Count("t_deliver", "code = 1"), 1);

    // An empty list.
    Exec("DELETE FROM t_deliver WHERE code <> 1");
    // With only row 1 left the list is empty, and both buttons ask for a selection instead of
    // acting on a row that is not there.
    list->btnQuery_Click();
    EXPECT_EQ(sp->MaxRows(), 0);
    list->btnRecDel_Click();
    EXPECT_EQ(LastBox(), "먼저 그리드에서 삭제할 자료를 선택하세요.");
    list->btnRecEdit_Click();
    EXPECT_EQ(LastBox(), "먼저 그리드에서 수정할 자료를 선택하세요.");
}

TEST_F(Channels, TheLookupTakesOneHitPicksAmongSeveralAndRegistersANewName)
{
    REQUIRE_FIRM();
    AddMarkets();
    OtherMasterForms::Register();
    long code = 0;
    bool keep = true;
    // The first argument chooses the table: 0 searches markets, 1 couriers. A single hit comes
    // back without a picker.
    EXPECT_EQ(modMain_Search::FindMarketDeliver(0, QStringLiteral("소셜"), code, keep), "소셜커머스");
    EXPECT_EQ(code, 3);

    // Several: the picker shows; a pick hands back its row.
    PlayModals({[](TaskForm* f) {
        auto* p = dynamic_cast<fBMarket_Search*>(f);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Column(p->spList(), 1), QStringList({"오픈마켓", "오픈마켓"}));
        // Both rows read 오픈마켓; only the code tells them apart. Row 2 is code 5, so the check on
        // the code proves which one was taken.
        p->spList()->SetActiveCell(1, 2);
        QTest::keyClick(p->spList(), Qt::Key_Return);
    }});
    // Set back to 0, so that the code checked afterwards cannot be the one from the previous
    // lookup.
    code = 0;
    EXPECT_EQ(modMain_Search::FindMarketDeliver(0, QStringLiteral("오픈"), code, keep), "오픈마켓");
    EXPECT_EQ(code, 5);

    // Closed without a pick: nothing.
    PlayModals({[](TaskForm* f) { f->Unload(); }});
    code = 0;
    EXPECT_EQ(modMain_Search::FindMarketDeliver(0, QStringLiteral("오픈"), code, keep), "");
    EXPECT_EQ(code, 0);

    // A market added in the picker and the picker closed: the new one.
    PlayModals({[](TaskForm* f) {
                    auto* p = dynamic_cast<fBMarket_Search*>(f);
                    // Opens the editor inside the picker's own handler, so the second handler runs
                    // before this call returns.
                    p->btnRecAdd_Click();
                    EXPECT_EQ(p->spList()->MaxRows(), 3);
                    // Closed without a pick, and still the lookup returns the market just added.
                    p->Unload();
                },
                [](TaskForm* f) {
                    auto* ed = dynamic_cast<fBMarket_Save*>(f);
                    ASSERT_NE(ed, nullptr);
                    EXPECT_FALSE(ed->chkContinueAdd()->isVisibleTo(ed));
                    ed->htField(1)->SetText("오픈스토어");
                    ASSERT_TRUE(ed->btnSave_Click());
                    EXPECT_FALSE(ed->IsLoaded());
                }});
    EXPECT_EQ(modMain_Search::FindMarketDeliver(0, QStringLiteral("오픈"), code, keep), "오픈스토어");
    EXPECT_EQ(code, Text("SELECT code FROM t_market WHERE name = '오픈스토어'").toLong());

    // No hit: asked, then registered through the editor.
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<fBDeliver_Save*>(f);
        ASSERT_NE(ed, nullptr);
        // The text that found nothing is already filled in as the new name, so the save needs no
        // typing.
        EXPECT_EQ(ed->htField(1)->Text(), "로젠택배");
        EXPECT_FALSE(ed->chkContinueAdd()->isVisibleTo(ed));
        ASSERT_TRUE(ed->btnSave_Click());
    }});
    // Answers the question whether to register the name; the editor opens only after it.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    code = 0;
    EXPECT_EQ(modMain_Search::FindMarketDeliver(1, QStringLiteral("로젠택배"), code, keep), "로젠택배");
    EXPECT_EQ(code, Text("SELECT code FROM t_deliver WHERE name = '로젠택배'").toLong());
    EXPECT_GT(code, 1);
}

TEST_F(Channels, ThePickerFindsNamesContainingTheTextAndAnEmptyPickIsNothing)
{
    REQUIRE_FIRM();
    AddCouriers();
    auto* p = new fBDeliver_Search;
    p->Load();
    EXPECT_EQ(p->ColName(), 1);
    EXPECT_EQ(p->ColCode(), 2);
    // 대한통운 does not contain the word and drops out. The empty text below brings all three back,
    // still without row 1.
    p->Refresh_Sheet(QStringLiteral("택배"));
    EXPECT_EQ(Column(p->spList(), 1), QStringList({"우체국택배", "한진택배"}));
    p->Refresh_Sheet(QString());
    EXPECT_EQ(p->spList()->MaxRows(), 3);
    // Taken as plain characters these three occur in no name. A % acting as a wildcard or a loose
    // quote would change the outcome.
    p->Refresh_Sheet(QStringLiteral("%'\\"));
    EXPECT_EQ(p->spList()->MaxRows(), 0);
    // Leftovers from an earlier search: choosing with no row in the grid must clear both, or the
    // caller would take the old values for a pick.
    modMain_Search::g_sSearchName = QStringLiteral("x");
    modMain_Search::g_nSearchCode = 9;
    p->btnSel_Click();
    EXPECT_EQ(modMain_Search::g_sSearchName, "");
    EXPECT_EQ(modMain_Search::g_nSearchCode, 0);
}

TEST_F(Channels, TheIssueTypePickerLeavesOutOrdinaryTradeAndFindsByName)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO saletype (code, name) VALUES (2, '샘플'), (3, '증정'), (4, '샘플'), (5, '파손')");
    // A code below the ordinary range; it has to stay out of the list and out of the search by
    // name.
    Exec("INSERT INTO saletype (code, name) VALUES (-1, '영')");
    auto* p = new FrmSaleType_sel;
    p->Load();
    EXPECT_EQ(p->Caption(), "출고구분 선택");
    EXPECT_FALSE(p->txtInput()->isVisibleTo(p));
    EXPECT_EQ(p->FindRecords(QString(), {}), 4);
    EXPECT_EQ(Column(p->spList(), 1), QStringList({"샘플", "샘플", "증정", "파손"}));
    // Equal names are ordered by code, so the two 샘플 rows come as 2, then 4.
    EXPECT_EQ(Column(p->spList(), 2), QStringList({"2", "4", "3", "5"}));
    EXPECT_TRUE(p->spList()->IsColHidden(2));
    // Four hits leave the result empty; it is filled only by a single hit, as 증 shows below, or by
    // a choice.
    EXPECT_EQ(p->Result(), "");
    EXPECT_EQ(p->FindRecords(QStringLiteral("일반"), {}), 0);
    EXPECT_EQ(p->FindRecords(QStringLiteral("영"), {}), 0);
    EXPECT_EQ(p->FindRecords(QStringLiteral("증"), {}), 1);
    EXPECT_EQ(p->Result(), QStringLiteral("3") + QChar(0) + "증정");
    p->Unload();

    // Through the lookup: several hits show the picker; closing it chooses nothing.
    OtherMasterForms::Register();
    PlayModals({[](TaskForm* f) { f->Unload(); }});
    QString code;
    EXPECT_EQ(modMain_sel::SelSaleType(QStringLiteral("샘플"), code, nullptr, 0), "");
    PlayModals({[](TaskForm* f) {
        auto* picker = dynamic_cast<FrmSaleType_sel*>(f);
        ASSERT_NE(picker, nullptr);
        // Row 2 is the second 샘플, code 4. The name alone would not show which was chosen, so the
        // code is checked as well.
        picker->spList()->SetActiveCell(1, 2);
        picker->btnSel_Click();
    }});
    EXPECT_EQ(modMain_sel::SelSaleType(QStringLiteral("샘플"), code, nullptr, 0), "샘플");
    EXPECT_EQ(code, "4");
}
