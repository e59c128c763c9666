// Projects (building sites) of customers: the editor, the customer-by-
// customer list and the picker.
#include "core/db/CommonOptions.h"
#include "FinanceFixture.h"
#include "core/util/LoginState.h"
#include "masters/FrmConst_admin.h"
#include "masters/FrmConst_save.h"
#include "masters/FrmConst_sel.h"
#include "masters/OtherMasterForms.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace {
// Builds an editor in the state a user would see it. Mode 1 opens a new project and takes param as
// the name to prefill; mode 2 opens an existing one and takes param as its code. Load runs before
// SetFormMode, and the customer is set last and only when a code is given, so a plain call leaves
// mode 2's customer as read from the record.
FrmConst_save* NewEditor(int mode, QWidget* caller = nullptr, const QString& param = {}, const QString& cust = {},
                         const QString& custName = {})
{
    auto* ed = new FrmConst_save;
    ed->Load();
    ed->SetFormMode(mode, caller, param);
    if (!cust.isEmpty())
        ed->SetCustomer(cust, custName);
    return ed;
}
}

class Projects : public FinanceTest {
protected:
    // Projects 1, 2 of 한빛 at site 1, 3 of 동해 at site 1, 4 of 한빛 at site 2.
    void AddProjects()
    {
        // The codes are written out because the tests address projects by them. Other values
        // matter too: only projects 1 and 3 have an end date, only project 1's falls in March
        // 2024, and only project 2 has person 02, which is what the list's filters are tested
        // against.
        Exec("INSERT INTO constrt (code, ocode, ccode, constname, startdate, overdate, charge, charge2, con_tel, bigo) "
             "VALUES (1, 1, 'C0000001', '강남빌딩', '2024-01-01', '2024-03-15', '01', '홍반장', '02-111-2222', ''), "
             "(2, 1, 'C0000001', '역삼아파트', '2024-02-01', '', '02', '', '', '2동'), "
             "(3, 1, 'C0000002', '동해항만', '2024-02-01', '2024-04-30', '01', '', '', ''), "
             "(4, 2, 'C0000001', '부산공장', '2024-02-01', '', '', '', '', '')");
    }
    // The project list opened with 한빛 chosen (after 동해 and 서해); its
    // projects are in spPList.
    static FrmConst_admin* ListOfHanbit()
    {
        // Needs AddProjects first. Customers are sorted by name, so row 3 is 한빛 as long as all
        // three are listed; making the row active is enough to fill spPList, without a query.
        auto* list = new FrmConst_admin;
        list->Load();
        list->spCList()->SetActiveCell(2, 3);
        return list;
    }
};

// Each required value is left out once while the other is present, so the box shown can only come
// from the one that is missing. The duplicate name is then refused, a new name is saved, and
// project 1 is reopened to see that an unchanged edit is not saved.
TEST_F(Projects, TheEditorNeedsANameAndALookedUpCustomerAndAsksAboutAKnownName)
{
    REQUIRE_FIRM();
    AddProjects();
    auto* ed = NewEditor(1, nullptr, QStringLiteral("새현장"));
    EXPECT_EQ(ed->Caption(), "공사 - 『신규입력』");
    EXPECT_EQ(ed->htField(1)->Text(), "새현장");
    EXPECT_EQ(ed->htField(0)->Text(), "0");
    EXPECT_EQ(ed->hdField(0)->Text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(ed->hdField(1)->Text(), "");
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "거래처가 입력되지 않았습니다.\n만약, 거래처명을 입력하였다면 거래처란에서 엔터키를 눌러주세요.");
    ed->htField(1)->SetText("");
    ed->SetCustomer("C0000003", "서해");
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "[공사명]은(는) 필수 입력 사항입니다.");

    // Another customer's project name of another site: asked all the same.
    ed->htField(1)->SetText("부산공장");
    // No answer is queued, so the question about the known name counts as declined and the save
    // returns false.
    TestEnv::Clear();
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "『부산공장』는 이미 등록된 공사명입니다.\r\n\r\n그래도, 등록하시겠습니까?");
    ed->htField(1)->SetText("서해현장");
    ed->htField(3)->SetText("031-555-6666");
    ed->hdField(1)->SetText("2024-12-31");
    // The login site changes after the editor was opened at site 1. The saved row has ocode 2, so
    // the site is the one in force at the moment of saving.
    modMain::CurSiteCode = 2;
    ASSERT_TRUE(ed->btnSave_Click());
    const QString code = Text("SELECT code FROM constrt WHERE constname = '서해현장'");
    // AddedRec is the new code and the name joined by a null character. The code box, 0 until now,
    // takes the same code.
    EXPECT_EQ(ed->AddedRec(), code + QChar(0) + "서해현장");
    EXPECT_EQ(ed->htField(0)->Text(), code);
    // The result ends in a bar because no person in charge was chosen and charge is an empty
    // string. A NULL there would make the whole CONCAT NULL.
    EXPECT_EQ(Text("SELECT CONCAT(ocode, '|', ccode, '|', startdate, '|', overdate, '|', con_tel, '|', charge) FROM "
                   "constrt WHERE code = " + code),
              "2|C0000003|" + QDate::currentDate().toString("yyyy-MM-dd") + "|2024-12-31|031-555-6666|");

    auto* edit = NewEditor(2, nullptr, QStringLiteral("1"));
    EXPECT_EQ(edit->Caption(), "공사 - 『수정』");
    EXPECT_EQ(edit->htField(0)->Text(), "1");
    EXPECT_EQ(edit->CustCode(), "C0000001");
    EXPECT_EQ(edit->fbUser()->CODE(), "01");
    EXPECT_EQ(edit->hdField(1)->Text(), "2024-03-15");
    // Nothing was touched since loading, so the save returns false; the box uses one wording for
    // no change and for a failed write.
    EXPECT_FALSE(edit->btnSave_Click());
    EXPECT_EQ(LastBox(), "수정된 내용이 없거나, 자료저장을 실패하였습니다.");
}

// One project is edited four times, each time in a fresh editor so that the comparison starts from
// the person stored by the step before: 01 to 02 declined, 02 to none agreed, none to 02 with a
// failing table, and last an edit that leaves the person alone.
TEST_F(Projects, ANewPersonInChargeRewritesOnlyOpenMonthsAndOnlyWhenTheUserAgrees)
{
    REQUIRE_FIRM();
    AddProjects();
    // March 2024 closed, as the closing month says (a month base of a later
    // month, left by a released closing, does not close it).
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202403")));
    Exec("INSERT INTO cust_base (yyyymm, ccode) VALUES ('202406', 'C0000001')");
    // Only S2 may change: S1 lies in the closed March and S3 belongs to project 2.
    Exec("INSERT INTO sale (code, ccode, dealdate, gcode, charge) VALUES ('S1', 'C0000001', '2024-03-20', 1, '01'), "
         "('S2', 'C0000001', '2024-04-02', 1, '01'), ('S3', 'C0000001', '2024-04-02', 2, '02')");
    // The first receipt is dated on the last closed day, the second in an open month, so the pair
    // shows which side of the boundary is rewritten.
    Exec("INSERT INTO receive (ccode, dealdate, gcode, charge) VALUES ('C0000001', '2024-03-31', 1, '01'), "
         "('C0000001', '2024-05-01', 1, '01')");
    // The purchase and the payment below also name project 1 in an open month. They are there to
    // show that they keep person 01 even when the user agrees.
    Exec("INSERT INTO buy (code, ccode, dealdate, gcode, charge) VALUES ('B1', 'C0000001', '2024-04-02', 1, '01')");
    Exec("INSERT INTO payment (ccode, dealdate, gcode, charge) VALUES ('C0000001', '2024-04-02', 1, '01')");
    // Closing month 202403 gives the first day of the following month. If the 202406 base counted
    // as a closing, the day would fall after June.
    EXPECT_EQ(FrmConst_save::FirstOpenDay(), "2024-04-01");

    // Declined: the project changes, its lines keep their person.
    auto* ed = NewEditor(2, nullptr, QStringLiteral("1"));
    ed->fbUser()->FindName(QStringLiteral("02"));
    // Answers are queued before the save, because the question comes up inside btnSave_Click.
    // Declining it does not cancel the save, which still returns true.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_EQ(TestEnv::Boxes().last().title, "담당자 변경");
    EXPECT_EQ(Text("SELECT charge FROM constrt WHERE code = 1"), "02");
    // The one match is S3, which had person 02 from the start; a rewritten S2 would make it two.
    EXPECT_EQ(Count("sale", "charge = '02'"), 1);

    // Agreed: the open months' sales and receipts take the new person.
    ed = NewEditor(2, nullptr, QStringLiteral("1"));
    // An empty name clears the person. S2 still carries 01 although the project now has 02, and it
    // is emptied all the same, so lines are picked by project and date, not by the person they
    // had.
    ed->fbUser()->FindName(QString());
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(ed->btnSave_Click());
    // S2 followed by nothing means an empty string. With a NULL charge the CONCAT would be NULL
    // and GROUP_CONCAT would leave S2 out altogether.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(code, ':', charge) ORDER BY code) FROM sale"), "S1:01,S2:,S3:02");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(dealdate, ':', charge) ORDER BY dealdate) FROM receive"),
              "2024-03-31:01,2024-05-01:");
    EXPECT_EQ(Text("SELECT charge FROM buy"), "01");
    EXPECT_EQ(Text("SELECT charge FROM payment"), "01");

    // A receipt that cannot be written leaves the sales as they were.
    Exec("RENAME TABLE receive TO receive_gone");
    // With the receive table renamed away, the receipts' update fails. Sales and receipts change
    // together or not at all, while the project's own new person stays saved and the save still
    // returns true.
    ed = NewEditor(2, nullptr, QStringLiteral("1"));
    ed->fbUser()->FindName(QStringLiteral("02"));
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(ed->btnSave_Click());
    // The table gets its name back before the later steps, which work on the normal schema again.
    Exec("RENAME TABLE receive_gone TO receive");
    EXPECT_TRUE(HasBox(QStringLiteral("매출전표와 입금전표의 담당자를 바꾸지 못했습니다.")));
    // The same text as after the agreed change. Had the sales update been kept, S2 would read
    // S2:02.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(code, ':', charge) ORDER BY code) FROM sale"), "S1:01,S2:,S3:02");
    EXPECT_EQ(Text("SELECT charge FROM constrt WHERE code = 1"), "02");

    // An edit of another box asks nothing.
    ed = NewEditor(2, nullptr, QStringLiteral("1"));
    ed->htField(13)->SetText("메모");
    TestEnv::Clear();
    ASSERT_TRUE(ed->btnSave_Click());
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

// Walks one list through its states: the first customer on opening, another customer, the staff
// filter, all projects of the site, a search by end date, and back. Each step starts from the
// filters the step before left behind, so they are cleared along the way.
TEST_F(Projects, TheListShowsTheActiveCustomersProjectsOrEveryProjectOfTheSite)
{
    REQUIRE_FIRM();
    AddProjects();
    Exec("UPDATE customer SET part = 0 WHERE code = 'C0000003'");  // a supplier only
    Exec("INSERT INTO customer (code, compname, compalias, hidden) VALUES ('C0000009', '숨김', '숨김', 1)");
    // A project at the login site whose customer is hidden. It must not appear in either view, yet
    // it counts in the total below.
    Exec("INSERT INTO constrt (ocode, ccode, constname) VALUES (1, 'C0000009', '숨은현장')");
    auto* list = new FrmConst_admin;
    list->Load();
    fpSpread* cust = list->spCList();
    fpSpread* sp = list->spPList();
    EXPECT_EQ(list->Caption(), "현장 관리");
    EXPECT_EQ(Column(cust, 2), QStringList({"동해", "한빛"}));
    // The first customer row is active right after Load and its project is already listed.
    EXPECT_EQ(list->ActiveCustomer(), "C0000002");
    EXPECT_EQ(Column(sp, FrmConst_admin::ColName), QStringList({"동해항만"}));
    EXPECT_TRUE(sp->IsColHidden(FrmConst_admin::ColCust));
    EXPECT_TRUE(sp->IsColHidden(FrmConst_admin::ColSMS));
    EXPECT_EQ(list->lblRecCount()->text(), "1");
    // Four projects from AddProjects and the hidden customer's one: the total covers every site
    // and hidden customers too.
    EXPECT_EQ(list->lblTotalCount()->text(), "5");

    // Another customer row lists its projects of this site.
    cust->SetActiveCell(2, 2);
    EXPECT_EQ(Column(sp, FrmConst_admin::ColName), QStringList({"강남빌딩", "역삼아파트"}));
    EXPECT_EQ(list->lblRecCount()->text(), "3");  // every site's
    // The staff filter.
    list->fbUser()->FindName(QStringLiteral("02"));
    list->btnQuery_Click();
    EXPECT_EQ(Column(sp, FrmConst_admin::ColName), QStringList({"역삼아파트"}));
    // Clearing the person does not need a query of its own here; the click on the check box below
    // refreshes the list without the filter.
    list->fbUser()->FindName(QString());

    // Every project of the site, with the customer columns; hidden customers' never.
    list->chkAllPList()->click();
    EXPECT_FALSE(sp->IsColHidden(FrmConst_admin::ColCust));
    // Sorted by project name, hence codes 1, 3, 2. The customer names in the next check follow the
    // same row order.
    EXPECT_EQ(Column(sp, FrmConst_admin::ColName), QStringList({"강남빌딩", "동해항만", "역삼아파트"}));
    EXPECT_EQ(Column(sp, FrmConst_admin::ColCustName), QStringList({"한빛", "동해", "한빛"}));
    // Completed in March 2024.
    list->cmbFindKey()->SetListIndex(2);
    list->cmbFindOP()->setCurrentIndex(1);
    // The typed text is matched as part of the date: 2024-03 finds project 1's 2024-03-15, but
    // neither 2024-04-30 nor project 2's empty date.
    list->htName()->setText("2024-03");
    list->btnQuery_Click();
    EXPECT_EQ(Column(sp, FrmConst_admin::ColName), QStringList({"강남빌딩"}));
    // The text is emptied before the view is switched back, so that both of 한빛's projects at the
    // site show again.
    list->htName()->clear();
    list->chkAllPList()->click();
    EXPECT_TRUE(sp->IsColHidden(FrmConst_admin::ColCust));
    EXPECT_EQ(Column(sp, FrmConst_admin::ColName), QStringList({"강남빌딩", "역삼아파트"}));
}

TEST_F(Projects, TheSelectedRowIsYellowInTheFocusedGridAndGreenInTheOther)
{
    REQUIRE_FIRM();
    AddProjects();
    auto* list = new FrmConst_admin;
    list->Load();
    const long yellow = fpSpread::RGB(254, 254, 186), green = fpSpread::RGB(224, 255, 224);
    for (fpSpread* sp : {list->spCList(), list->spPList()}) {
        // The focus events are sent straight to the grid, so the result does not depend on the
        // test window being active. sendEvent delivers at once and does not take ownership, which
        // is why the events can live on the stack.
        QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
        QCoreApplication::sendEvent(sp, &in);
        EXPECT_EQ(sp->SelBackColor(), yellow);
        QCoreApplication::sendEvent(sp, &out);
        EXPECT_EQ(sp->SelBackColor(), green);
    }
}

// Vouchers are added in the reverse of the order in which they are checked and are never removed.
// After the third case a payment, a receipt and a purchase all name project 1, and the box must
// name the purchase, so each case proves its table comes before the earlier ones.
TEST_F(Projects, DeletesAreRefusedByTheLinesThatNameTheProjectInOrder)
{
    REQUIRE_FIRM();
    AddProjects();
    FrmConst_admin* list = ListOfHanbit();
    fpSpread* sp = list->spPList();
    ASSERT_EQ(sp->MaxRows(), 2);
    struct Case {
        const char* use;
        QString label;
    } cases[] = {
        {"INSERT INTO payment (ccode, gcode) VALUES ('C0000001', 1)", "출금전표"},
        {"INSERT INTO receive (ccode, gcode) VALUES ('C0000001', 1)", "입금전표"},
        {"INSERT INTO buy (code, ccode, gcode) VALUES ('B1', 'C0000001', 1)", "매입전표"},
        {"INSERT INTO sale (code, ccode, gcode) VALUES ('S1', 'C0000001', 1)", "매출전표"},
    };
    // Each use of a table checked earlier is the one reported: sales first, then
    // purchases, receipts and payments.
    for (const Case& c : cases) {
        Exec(c.use);
        sp->SetActiveCell(FrmConst_admin::ColName, 1);
        // The Yes answers the question whether to delete. The refusal is a later box, which is why
        // LastBox holds it.
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        list->btnRecDel_Click();
        EXPECT_EQ(LastBox(), "해당 데이터가 「" + c.label + kInUse) << c.use;
    }
    EXPECT_EQ(Count("constrt", "code = 1"), 1);
    // Orders and estimates do not count: 역삼아파트 goes.
    sp->SetActiveCell(FrmConst_admin::ColName, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    list->btnRecDel_Click();
    EXPECT_EQ(Count("constrt", "code = 2"), 0);
    EXPECT_EQ(Column(sp, FrmConst_admin::ColName), QStringList({"강남빌딩"}));
    // Four projects less the deleted one; 부산공장 at site 2 is still counted.
    EXPECT_EQ(list->lblTotalCount()->text(), "3");
}

// The list must follow what was saved in the editor, not just redraw the edited row: a project
// that no longer belongs to the active customer leaves, and a new one joins.
TEST_F(Projects, AnEditThatMovesTheProjectToAnotherCustomerDropsItsRow)
{
    REQUIRE_FIRM();
    AddProjects();
    FrmConst_admin* list = ListOfHanbit();
    fpSpread* sp = list->spPList();
    sp->SetActiveCell(FrmConst_admin::ColName, 2);
    // The steps for the modal editor are set up before the click that opens it, because they have
    // to run while btnRecEdit_Click is still in progress.
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmConst_save*>(f);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->htField(1)->Text(), "역삼아파트");
        ed->SetCustomer("C0000002", "동해");
        ed->btnSave_Click();
    }});
    list->btnRecEdit_Click();
    EXPECT_EQ(Text("SELECT ccode FROM constrt WHERE code = 2"), "C0000002");
    EXPECT_EQ(Column(sp, FrmConst_admin::ColName), QStringList({"강남빌딩"}));
    // Was 3. 한빛 keeps project 1 here and project 4 at site 2.
    EXPECT_EQ(list->lblRecCount()->text(), "2");

    // A new project from the list: the active customer's, the editor kept open.
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmConst_save*>(f);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->CustCode(), "C0000001");
        EXPECT_TRUE(ed->chkContinueAdd()->isChecked());
        ed->htField(1)->SetText("판교센터");
        ASSERT_TRUE(ed->btnSave_Click());
        // With the continue box checked, a save blanks the name and resets the code to 0 but keeps
        // the customer, ready for the next project. The editor stays open, so these steps end by
        // unloading it themselves.
        EXPECT_TRUE(ed->IsLoaded());
        EXPECT_EQ(ed->htField(1)->Text(), "");
        EXPECT_EQ(ed->htField(0)->Text(), "0");
        EXPECT_EQ(ed->CustCode(), "C0000001");
        ed->Unload();
    }});
    list->btnRecAdd_Click();
    EXPECT_EQ(Column(sp, FrmConst_admin::ColName), QStringList({"강남빌딩", "판교센터"}));
    EXPECT_EQ(sp->GetText(FrmConst_admin::ColCode, 2), Text("SELECT code FROM constrt WHERE constname = '판교센터'"));
    EXPECT_EQ(list->lblTotalCount()->text(), "5");
}

// The second argument of FindRecords is a customer code and name joined by a null character. A
// real code searches that customer's projects at every site; code 0 searches all customers'
// projects, but only at the login site.
TEST_F(Projects, ThePickerListsTheCustomersProjectsOfEverySiteOrTheSitesWithoutOne)
{
    REQUIRE_FIRM();
    AddProjects();
    auto* p = new FrmConst_sel;
    p->Load();
    const QString hanbit = QStringLiteral("C0000001") + QChar(0) + "한빛";
    EXPECT_EQ(p->FindRecords(QString(), hanbit), 3);
    EXPECT_EQ(p->Caption(), "공사 검색 (거래처: 한빛)");
    EXPECT_EQ(Column(p->spList(), 1), QStringList({"강남빌딩", "부산공장", "역삼아파트"}));
    EXPECT_EQ(p->FindRecords(QStringLiteral("역삼"), hanbit), 1);
    // A single hit fills Result with the code and name, in the same joined form.
    EXPECT_EQ(p->Result(), QStringLiteral("2") + QChar(0) + "역삼아파트");
    p->Unload();

    auto* all = new FrmConst_sel;
    all->Load();
    EXPECT_EQ(all->FindRecords(QString(), QStringLiteral("0") + QChar(0)), 3);
    EXPECT_EQ(Column(all->spList(), 1), QStringList({"강남빌딩", "동해항만", "역삼아파트"}));
    all->Unload();

    // The lookup that may register, without a customer, registers nothing.
    OtherMasterForms::Register();
    QString code;
    // Registering is allowed by the flag, but the customer is empty, so the lookup ends with a box
    // and an empty name, and no editor opens.
    EXPECT_EQ(modMain_sel::SelConst(QStringLiteral("없는현장"), code, nullptr, 0, true, QString()), "");
    EXPECT_EQ(LastBox(), "해당 거래처에 검색한 공사현장이 등록되어 있지 않습니다.");

    // With a customer, it offers the editor with the name and the customer filled in.
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmConst_save*>(f);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->htField(1)->Text(), "새현장");
        EXPECT_EQ(ed->CustCode(), "C0000002");
        ed->btnSave_Click();
    }});
    // Yes accepts the offer to register. After the editor saves, SelConst returns the name and
    // hands the new code back through its second argument.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_EQ(modMain_sel::SelConst(QStringLiteral("새현장"), code, nullptr, 0, true,
                                    QStringLiteral("C0000002") + QChar(0) + "동해"),
              "새현장");
    EXPECT_EQ(code, Text("SELECT code FROM constrt WHERE constname = '새현장' AND ccode = 'C0000002'"));
}

// Two edits of the same active row, 강남빌딩: the first changes only the end date and updates the row
// in place, the second moves the project to 동해, which no longer fits the searched customer.
TEST_F(Projects, ThePickersEditThatChangesTheCustomerSaysSoAndDropsTheRow)
{
    REQUIRE_FIRM();
    AddProjects();
    auto* p = new FrmConst_sel;
    p->Load();
    ASSERT_EQ(p->FindRecords(QString(), QStringLiteral("C0000001") + QChar(0) + "한빛"), 3);
    p->spList()->SetActiveCell(1, 1);
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmConst_save*>(f);
        ed->hdField(1)->SetText("2025-01-31");
        ed->btnSave_Click();
    }});
    p->btnRecEdit_Click();
    EXPECT_EQ(p->spList()->GetText(2, 1), "2025-01-31");
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmConst_save*>(f);
        ed->SetCustomer("C0000002", "동해");
        ed->btnSave_Click();
    }});
    p->btnRecEdit_Click();
    EXPECT_TRUE(HasBox("거래처가 변경되었기 때문에 검색목록에서 제외 되며"));
    // 부산공장 of site 2 remains, since a search by customer is not limited to the login site.
    EXPECT_EQ(Column(p->spList(), 1), QStringList({"부산공장", "역삼아파트"}));
}
