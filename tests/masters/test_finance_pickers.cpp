// The settlement-kind picker, the notes and the income and expense accounts.
#include "FinanceFixture.h"
#include "core/util/LoginState.h"
#include "masters/FrmAcnt_save.h"
#include "masters/FrmAcnt_sel.h"
#include "masters/FrmBNote_save.h"
#include "masters/FrmBNote_sel.h"
#include "masters/FrmSTL_sel.h"
#include "masters/MastersForms.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Tests the pickers of settlement kinds, notes and accounts, and the editors of the last two, on
// rows their fixtures insert. FindRecords fills a picker's grid and returns the row count; Result
// is then set at once for a single match, or after btnSel_Click for a chosen row. Settlement kinds
// and accounts join their result with blanks, notes with null characters, so an opener has to
// split each in its own way. Tests that reach a picker through the registry call
// MastersForms::Register first and unload everything at the end.
const QString kNoChange = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");

// Gives one text for each grid row, its cells joined by '|', so a whole listing is compared at
// once, as in "1|현금|현금|1" for the cash row. Rows and columns count from 1, and GetText takes the
// column first.
QStringList Rows(fpSpread* sp)
{
    QStringList out;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= sp->MaxCols(); ++c)
            cells << sp->GetText(c, r);
        out << cells.join('|');
    }
    return out;
}
}

// ---------------------------------------------------------------- settlement kinds

class SettlementKinds : public FinanceTest {
protected:
    // The base SetUp goes first because it prepares db; without a working connection the inserts
    // are skipped.
    void SetUp() override
    {
        FinanceTest::SetUp();
        if (!db.Ok())
            return;
        // Account 4 is hidden and 5 belongs to site 2, so neither may be listed. Account 2 has no
        // name of its own, and the name of 3 contains the word for cash.
        Exec("INSERT INTO bankbook (code, ocode, bkname, number, name, hidden) VALUES "
             "(1, 1, '신한은행', '1', '운영', 0), (2, 1, '국민은행', '2', '', 0), (3, 1, '국민은행', '3', '현금계좌', 0), "
             "(4, 1, '농협', '4', '', 1), (5, 2, '국민은행', '5', '지점', 0)");
        // Card 3 is hidden. Card 4 contains both the word for cash and a quote, doubled here for
        // SQL.
        Exec("INSERT INTO crcard (code, name, hidden) VALUES (1, '삼성카드', 0), (2, 'BC카드', 0), (3, '옛카드', 1), "
             "(4, 'O''Neil현금카드', 0)");
    }
    // The options are 0 for cash, 1 for bank accounts, 2 for cards and 3 for all of them. The
    // picker is loaded but not shown, so a test that wants rows calls FindRecords.
    FrmSTL_sel* Open(int kind = 3)
    {
        auto* p = new FrmSTL_sel;
        p->Load();
        p->optGubun(kind)->setChecked(true);
        return p;
    }
};

TEST_F(SettlementKinds, AllListsCashThenTheSitesAccountsThenTheCards)
{
    REQUIRE_FIRM();
    auto* p = Open();
    EXPECT_TRUE(p->optGubun(3)->isChecked());
    EXPECT_EQ(p->spList()->MaxRows(), 0);  // empty until asked
    // One cash row, three accounts and three cards; the hidden account, the hidden card and the
    // account of site 2 are left out.
    EXPECT_EQ(p->FindRecords(""), 7);
    // The columns are kind code, kind name, detail and detail code. Within a kind the rows sort by
    // the detail text, not by code: accounts come as 2, 3, 1.
    EXPECT_EQ(Rows(p->spList()), QStringList({"1|현금|현금|1", "2|통장|국민은행|2", "2|통장|국민은행 현금계좌|3",
                                              "2|통장|신한은행 운영|1", "3|카드|BC카드|2", "3|카드|O'Neil현금카드|4",
                                              "3|카드|삼성카드|1"}));
    EXPECT_EQ(p->spList()->ActiveCol(), 4);
    // Each kind's code and name show once over its block.
    p->spList()->SetCol(1);
    // ColMerge reads the column last set with SetCol, so the two calls go in pairs.
    EXPECT_EQ(p->spList()->ColMerge(), 1);
    p->spList()->SetCol(2);
    EXPECT_EQ(p->spList()->ColMerge(), 1);
    // A bank account without account name: the bank name alone, no trailing blank.
    p->spList()->SetActiveCell(4, 2);
    p->btnSel_Click();
    EXPECT_EQ(p->Result(), "2 2 국민은행");
}

TEST_F(SettlementKinds, CashIsListedWithoutTheDatabaseAndOnlyForItsName)
{
    REQUIRE_FIRM();
    auto* p = Open(0);
    // Without the tables a query would fail: cash alone asks nothing.
    Exec("RENAME TABLE bankbook TO bankbook_x, crcard TO crcard_x");
    EXPECT_EQ(p->FindRecords(""), 1);
    // A single row is the result at once, without a click.
    EXPECT_EQ(p->Result(), "1 1 현금");
    EXPECT_EQ(p->FindRecords("현금"), 1);
    TestEnv::Clear();
    EXPECT_EQ(p->FindRecords("예금"), 0);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_TRUE(TestEnv::Notices().isEmpty());  // not shown yet
    // The tables get their names back before the next searches, which read them.
    Exec("RENAME TABLE bankbook_x TO bankbook, crcard_x TO crcard");

    // "전체" with "현금": the cash row and the names that contain it.
    p->optGubun(3)->setChecked(true);
    // The cash row itself, account 3 and card 4.
    EXPECT_EQ(p->FindRecords("현금"), 3);
    EXPECT_EQ(Column(p->spList(), 3), QStringList({"현금", "국민은행 현금계좌", "O'Neil현금카드"}));
    // A quote in the word matches literally.
    EXPECT_EQ(p->FindRecords("O'N"), 1);
    // The detail's code comes first, then the kind, then the name: card 4 of kind 3.
    EXPECT_EQ(p->Result(), "4 3 O'Neil현금카드");
    // One kind only; bank accounts of other sites and hidden rows never show.
    p->optGubun(1)->setChecked(true);
    EXPECT_EQ(p->FindRecords(""), 3);
    p->optGubun(2)->setChecked(true);
    EXPECT_EQ(p->FindRecords("옛"), 0);
}

TEST_F(SettlementKinds, AnOptionClickedOnTheShownPickerListsAgainWithTheWord)
{
    REQUIRE_FIRM();
    auto* p = Open();
    ASSERT_EQ(p->FindRecords("국민"), 2);
    // Once the picker is shown, clicking an option searches again by itself with the last word.
    // The rest of the test calls no FindRecords, so the rows below come from the clicks.
    p->Show();
    TestEnv::Clear();
    // The word still stands and does not match cash, so the list empties and a notice says so.
    p->optGubun(0)->click();
    EXPECT_EQ(p->spList()->MaxRows(), 0);
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, "검색된 결과가 없습니다.");
    // Without a row to take, the button asks for a choice.
    p->btnSel_Click();
    EXPECT_EQ(LastBox(), "리스트에서 계정을 선택하세요.");
    p->optGubun(1)->click();
    // The same word finds its two accounts again, so it outlived the empty listing.
    EXPECT_EQ(p->spList()->MaxRows(), 2);
    // The cursor keys wrap around.
    p->spList()->SetActiveCell(4, 2);
    // Row 2 is the last one: Down goes on to row 1, and Up from there returns to row 2, with the
    // column kept.
    QTest::keyClick(p->spList(), Qt::Key_Down);
    EXPECT_EQ(p->spList()->ActiveRow(), 1);
    QTest::keyClick(p->spList(), Qt::Key_Up);
    EXPECT_EQ(p->spList()->ActiveRow(), 2);
    EXPECT_EQ(p->spList()->ActiveCol(), 4);
}

TEST_F(SettlementKinds, OneRowIsTheResultEvenWhenThePickerIsClosedAndTheRegistryReachesIt)
{
    REQUIRE_FIRM();
    // Registering comes first: WindowFor and Make find the windows by the names entered here.
    MastersForms::Register();
    EXPECT_EQ(FormRegistry::WindowFor(QStringLiteral("결제구분"), FormRegistry::Role::Picker), "FrmSTL_sel");
    EXPECT_EQ(FormRegistry::WindowFor(QStringLiteral("계정"), FormRegistry::Role::Picker), "FrmAcnt_sel");
    TaskForm* f = FormRegistry::Make(QStringLiteral("FrmSTL_sel"));
    // The registry hands out a plain TaskForm. The cast reaches the search interface and gives
    // null for a form that is no picker.
    auto* picker = dynamic_cast<modMain_sel::PickerForm*>(f);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->FindRecords(QStringLiteral("신한"), {}), 1);
    // The cash book splits at the first two blanks: the detail keeps its own.
    const QString r = picker->Result();
    // The result is already held in r, so the checks below do not need the closed form.
    f->Unload();
    EXPECT_EQ(r, "1 2 신한은행 운영");
    // section(' ', 2) takes everything from the third part on, so the blank between bank and
    // account name survives.
    EXPECT_EQ(r.section(' ', 2), "신한은행 운영");
    FormRegistry::UnloadAll(true);
}

// ---------------------------------------------------------------- notes

class Notes : public FinanceTest {
protected:
    // Mode 1 starts a new note; in mode 2 param is the note number itself, a text such as "B-200".
    FrmBNote_save* NewEditor(int mode, QWidget* caller = nullptr, const QString& param = {})
    {
        auto* ed = new FrmBNote_save;
        ed->Load();
        ed->SetFormMode(mode, caller, param);
        return ed;
    }
    void AddNotes()
    {
        // B-200 belongs to site 2 and has part 0 with type 2, so an edit that overwrote where it
        // came from would show. C-300 is hidden and must stay out of the picker.
        Exec("INSERT INTO billnote (code, ocode, part, type, amount, publisher, expiredate, issuedate, ccode, dealdate, "
             "bigo, hidden) VALUES "
             "('A-100', 1, 1, 1, 1234000, '한빛', '2024-06-30', '2024-01-02', 'C0000001', '2024-01-05', '', 0), "
             "('B-200', 2, 0, 2, 500000, '동해', '2024-07-31', '2024-02-01', 'C0000002', '2024-02-03', '지점분', 0), "
             "('C-300', 1, 1, 3, 70000, '한빛상사', '2024-08-31', '2024-03-01', 'C0000001', '2024-03-02', '', 1)");
    }
};

TEST_F(Notes, ANewNoteTakesTheVouchersCustomerDateAndKind)
{
    REQUIRE_FIRM();
    SyncSpy spy;
    auto* ed = NewEditor(1, &spy);
    EXPECT_EQ(ed->Caption(), "어음(수표) - 『신규입력』");
    EXPECT_TRUE(ed->optNoteSubType(1)->isChecked());
    // The expiry date of a new note starts at today.
    EXPECT_EQ(ed->hdField(0)->Text(), QDate::currentDate().toString("yyyy-MM-dd"));
    // The pointer is null: a note has no automatic number, so one has to be typed.
    EXPECT_FALSE(ed->chkAutoCode());
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "[어음번호]은(는) 필수 입력 사항입니다.");
    TestEnv::Clear();
    QTest::keyClicks(ed->htField(0)->txtBox(), "ab-0");  // letters in capitals
    EXPECT_EQ(ed->htField(0)->Text(), "AB-0");
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "[액면가]은(는) 필수 입력 사항입니다.");  // "0" is no face value

    // What the payment voucher hands over before showing it.
    ed->htField(1)->SetText("3000000");
    ed->htField(2)->SetText("It's 발행");
    // Customer and deal date have no box in this test: they are set on the editor directly, and
    // the save writes them to ccode and dealdate.
    ed->m_sCCode = "C0000002";
    ed->m_sDealDate = "2024-05-10";
    ed->optNoteSubType(0)->setChecked(true);
    // The type is looked up by the value stored with the item, so the choice does not depend on
    // the order of the items.
    ed->cboType()->setCurrentIndex(ed->cboType()->findData(2));
    ed->hdField(0)->SetText("2024-09-30");
    ed->cmbBank()->setEditText("기업은행");
    ASSERT_TRUE(ed->btnSave_Click());
    // Site 1 is the login site, part 0 comes from the option and type 2 from the combo. CONCAT_WS
    // leaves nulls out, so a column that was not stored would shorten the text.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ocode, part, type, bkname, amount, publisher, expiredate, ccode, dealdate, "
                   "hidden) FROM billnote WHERE code = 'AB-0'"),
              "1|0|2|기업은행|3000000|It's 발행|2024-09-30|C0000002|2024-05-10|0");
    ASSERT_EQ(spy.modes, std::vector<int>{1});
    EXPECT_EQ(spy.records[0].value("code"), "AB-0");
    EXPECT_EQ(spy.records[0].value("expiredate"), "2024-09-30");
    EXPECT_FALSE(ed->IsLoaded());  // a note is entered one at a time

    // A number "0" is a note number; one already there is refused.
    ed = NewEditor(1);
    ed->htField(0)->SetText("AB-0");
    // Leaving the box and saving check the number separately, and each has its own wording: one
    // speaks of a note number, the other of a code.
    EXPECT_FALSE(ed->ValidateCode());
    EXPECT_EQ(LastBox(), "『AB-0』는 이미 존재하는 어음번호입니다.");
    // A face value is given so that its absence cannot be what stops the save.
    ed->htField(1)->SetText("10");
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "『AB-0』는 이미 존재하는 코드입니다.");
    ed->htField(0)->SetText("0");
    ASSERT_TRUE(ed->btnSave_Click());
    // Part 1 followed by type 1, the choices a new editor starts with.
    EXPECT_EQ(Text("SELECT CONCAT(part, type) FROM billnote WHERE code = '0'"), "11");
}

TEST_F(Notes, AnEditKeepsWhereTheNoteCameFrom)
{
    REQUIRE_FIRM();
    AddNotes();
    SyncSpy spy;
    // The note belongs to site 2 and opens although site 1 is logged in.
    auto* ed = NewEditor(2, &spy, "B-200");
    EXPECT_EQ(ed->Caption(), "어음(수표) - 『수정』");
    EXPECT_EQ(ed->htField(2)->Text(), "동해");
    EXPECT_EQ(ed->cboType()->currentData().toInt(), 2);
    TestEnv::Clear();
    // An edit without a change stores nothing and does not call back.
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), kNoChange);
    EXPECT_TRUE(spy.modes.empty());
    QTest::keyClick(ed->htField(0)->txtBox(), Qt::Key_X);
    EXPECT_EQ(LastBox(), "어음번호는 수정할 수 없습니다.");

    ed->htField(1)->SetText("450000");
    ed->htField(13)->SetText("일부");
    ed->cboType()->setCurrentIndex(0);
    // Another part and another customer are set on purpose. The save has to ignore both, as an
    // edit leaves site, part, customer and deal date as first stored.
    ed->optNoteSubType(1)->setChecked(true);
    ed->m_sCCode = "C0000003";
    ASSERT_TRUE(ed->btnSave_Click());
    // Type, amount and memo are new: 1, 450000 and the text. Site 2, part 0, the customer and the
    // deal date are still those of AddNotes.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', code, ocode, part, type, amount, ccode, dealdate, bigo) FROM billnote "
                   "WHERE code = 'B-200'"),
              "B-200|2|0|1|450000|C0000002|2024-02-03|일부");
    EXPECT_EQ(spy.modes, std::vector<int>{2});
}

TEST_F(Notes, ANumberTakenMeanwhileByAnotherWorkstationIsRefused)
{
    REQUIRE_FIRM();
    OtherSession other(db);
    // The other session holds N-1 in an open transaction, which the editor's check cannot see.
    ASSERT_TRUE(other.Begin("INSERT INTO billnote (code, amount) VALUES ('N-1', 5)"));
    auto* ed = NewEditor(1);
    ed->htField(0)->SetText("N-1");
    ed->htField(1)->SetText("7000");
    EXPECT_TRUE(ed->ValidateCode());  // not committed yet
    // Scheduled before the save, which waits on the key held by the other session and is refused
    // when that commits. A typed number is not replaced by another one, as an automatic bank code
    // would be.
    other.CommitLater(300);
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "『N-1』는 이미 존재하는 코드입니다.");
    // The amount is still the other session's 5, not 7000, so the refused save has not overwritten
    // its note.
    EXPECT_EQ(Text("SELECT amount FROM billnote WHERE code = 'N-1'"), "5");
    EXPECT_TRUE(ed->IsLoaded());
}

TEST_F(Notes, ThePickerGivesFiveFieldsAndTheLookupSplitsThem)
{
    REQUIRE_FIRM();
    AddNotes();
    auto* p = new FrmBNote_sel;
    p->Load();
    EXPECT_EQ(p->FindRecords(""), 2);  // hidden notes are left out
    // Notes of both sites are listed: B-200 belongs to site 2.
    EXPECT_EQ(Column(p->spList(), 1), QStringList({"A-100", "B-200"}));
    EXPECT_EQ(p->FindRecords("한빛"), 0);  // the issuer is not searched until chosen
    EXPECT_EQ(p->FindRecords("A-1"), 1);
    // Five fields: number, amount with separators, issuer, expiry date and memo. The memo of A-100
    // is empty, so the text ends with a null character that has to stay for the split to give five
    // parts.
    EXPECT_EQ(p->Result(), QString("A-100") + QChar(0) + "1,234,000" + QChar(0) + "한빛" + QChar(0) + "2024-06-30" +
                               QChar(0));
    p->Unload();

    // The lookup below needs the picker to be registered.
    MastersForms::Register();
    QString code;
    // One note matches, so no picker has to be played. The number goes into code, and the returned
    // text holds the other four fields.
    const QString rest = modMain_sel::SelBNote(QStringLiteral("B-2"), code, nullptr, 0);
    EXPECT_EQ(code, "B-200");
    EXPECT_EQ(rest.split(QChar(0)), QStringList({"500,000", "동해", "2024-07-31", "지점분"}));
    // An empty word matches both notes, so the picker opens and a row has to be chosen in it; row
    // 2 is B-200.
    PlayModals({[](TaskForm* f) {
        auto* picker = static_cast<MasterPickerForm*>(f);
        picker->spList()->SetActiveCell(1, 2);
        picker->btnSel_Click();
    }});
    // The number has been split off, so index 1 is the issuer.
    EXPECT_EQ(modMain_sel::SelBNote(QString(), code, nullptr, 0).split(QChar(0)).value(1), "동해");
    EXPECT_EQ(code, "B-200");
    FormRegistry::UnloadAll(true);
}

// ---------------------------------------------------------------- accounts

class Accounts : public FinanceTest {
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        if (!db.Ok())
            return;
        // Section 0 is income, 1 is expense. Code 12 stands against a name that begins with "12a"
        // to tell a search by code from one by name, and the name of code 7 contains a blank.
        Exec("INSERT INTO accounts (code, name, section) VALUES (3, '이자수입', 0), (5, '잡수입', 0), "
             "(7, '교통 비', 1), (12, '소모품비', 1), (13, '12a 수선비', 1), (14, '가스비', 1)");
    }
    // The option stays at its default, 2, which lists income and expenses together.
    FrmAcnt_sel* Open()
    {
        auto* p = new FrmAcnt_sel;
        p->Load();
        return p;
    }
};

TEST_F(Accounts, ExpensesComeFirstAndAWordThatIsANumberIsACode)
{
    REQUIRE_FIRM();
    auto* p = Open();
    EXPECT_TRUE(p->optGubun(2)->isChecked());
    EXPECT_EQ(p->spList()->MaxRows(), 0);
    EXPECT_EQ(p->FindRecords(""), 6);
    // Within a section the rows sort by name, so the expense codes come as 13, 14, 7, 12.
    EXPECT_EQ(Rows(p->spList()), QStringList({"지출|13|12a 수선비", "지출|14|가스비", "지출|7|교통 비", "지출|12|소모품비",
                                              "수입|3|이자수입", "수입|5|잡수입"}));
    // Row 5 is the first income row and has its own colour; row 1 is an expense and has not.
    EXPECT_EQ(p->spList()->CellForeColor(3, 5), fpSpread::RGB(0, 80, 250));
    EXPECT_NE(p->spList()->CellForeColor(3, 1), fpSpread::RGB(0, 80, 250));
    EXPECT_EQ(p->spList()->ActiveCol(), 2);
    // "12" is a number, so it is compared with the codes and passes by the name "12a 수선비". "12a"
    // is not a number and is looked up in the names.
    EXPECT_EQ(p->FindRecords("12"), 1);
    EXPECT_EQ(p->Result(), "12 소모품비");
    EXPECT_EQ(p->FindRecords("12a"), 1);
    EXPECT_EQ(p->Result(), "13 12a 수선비");
    EXPECT_EQ(p->FindRecords("7"), 1);
    // The name after the first blank keeps its own blank.
    EXPECT_EQ(p->Result().section(' ', 1), "교통 비");
    EXPECT_EQ(p->FindRecords("없는계정"), 0);
    EXPECT_TRUE(TestEnv::Notices().isEmpty());
    // Option 0 leaves the two income accounts.
    p->optGubun(0)->setChecked(true);
    EXPECT_EQ(p->FindRecords(""), 2);
}

TEST_F(Accounts, ContinuedAddingAppendsEachNewAccountWithTheCodeTheDatabaseGave)
{
    REQUIRE_FIRM();
    auto* p = Open();
    // The six existing rows are listed first, so that the new ones can be seen to follow them.
    p->FindRecords("");
    p->Show();
    PlayModals({[](TaskForm* f) {
        auto* ed = static_cast<FrmAcnt_save*>(f);
        EXPECT_EQ(ed->Caption(), "계정 - 『신규입력』");
        EXPECT_TRUE(ed->chkContinueAdd()->isChecked());
        EXPECT_EQ(ed->cboGubun()->currentIndex(), 1);
        // The editor starts on expense, index 1; the switch to income must hold for all three
        // saves, which the check inside the loop confirms.
        ed->cboGubun()->setCurrentIndex(0);
        for (const char* name : {"임대수입", "배당금", "환급금"}) {
            ed->htField(1)->SetText(QString::fromUtf8(name));
            ASSERT_TRUE(ed->btnSave_Click());
            EXPECT_EQ(ed->cboGubun()->currentIndex(), 0);
        }
        ed->Unload();
    }});
    // F2 on the list opens the editor, and the steps queued above run in it until it unloads.
    QTest::keyClick(p->spList(), Qt::Key_F2);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(code, name, section) ORDER BY code) FROM accounts WHERE code > 14"),
              "15임대수입0,16배당금0,17환급금0");
    EXPECT_EQ(p->spList()->MaxRows(), 9);
    // Skipping the six old rows leaves the new ones in the order they were entered, not sorted by
    // name. The cursor ends on the last of them, row 9.
    EXPECT_EQ(Rows(p->spList()).mid(6), QStringList({"수입|15|임대수입", "수입|16|배당금", "수입|17|환급금"}));
    EXPECT_EQ(p->spList()->ActiveRow(), 9);
}

TEST_F(Accounts, ADuplicateNameIsAskedAndAnUnchangedEditIsRefused)
{
    REQUIRE_FIRM();
    auto* p = Open();
    p->FindRecords("교통");
    // Two sets of steps are queued: the first plays in the editor opened by btnRecEdit_Click, the
    // second in the one opened by btnRecAdd_Click.
    PlayModals({[this](TaskForm* f) {
                    auto* ed = static_cast<FrmAcnt_save*>(f);
                    EXPECT_EQ(ed->Caption(), "계정 - 『수정』");
                    EXPECT_EQ(ed->htField(1)->Text(), "교통 비");
                    TestEnv::Clear();
                    EXPECT_FALSE(ed->btnSave_Click());  // its own name is no duplicate
                    // The list holds this one box, so no question about a duplicate name came
                    // before it.
                    EXPECT_EQ(BoxTexts(), QStringList({kNoChange}));
                    ed->htField(1)->SetText("가스비");
                    // This name belongs to code 14. The question is not answered, which counts as
                    // No, so the editor stays open for the next name.
                    EXPECT_FALSE(ed->btnSave_Click());
                    EXPECT_EQ(LastBox(), "『가스비』는 이미 등록된 계정명입니다.\r\n\r\n그래도, 등록하시겠습니까?");
                    ed->htField(1)->SetText("교통비");
                    ed->cboGubun()->setCurrentIndex(0);
                    ASSERT_TRUE(ed->btnSave_Click());
                },
                [](TaskForm* f) {
                    auto* ed = static_cast<FrmAcnt_save*>(f);
                    ed->htField(1)->SetText("");
                    EXPECT_FALSE(ed->btnSave_Click());
                    // A refused save leaves the editor open, so it is unloaded here to let
                    // btnRecAdd_Click return.
                    ed->Unload();
                }});
    p->btnRecEdit_Click();
    EXPECT_EQ(Text("SELECT CONCAT(name, section) FROM accounts WHERE code = 7"), "교통비0");
    EXPECT_EQ(Rows(p->spList()), QStringList({"수입|7|교통비"}));
    p->btnRecAdd_Click();
    EXPECT_EQ(LastBox(), "[계정명]은(는) 필수 입력 사항입니다.");
    EXPECT_EQ(Count("accounts"), 6);
}

TEST_F(Accounts, DeletingLeavesTheCashBookLinesAsTheyAre)
{
    REQUIRE_FIRM();
    // The cash book line holds the account by its name, not by its code, so it can stay when the
    // account goes.
    Exec("INSERT INTO cashbook (ctype, acntname, outlay) VALUES (1, '가스비', 30000)");
    auto* p = Open();
    p->FindRecords("가스");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    p->btnRecDel_Click();
    // Stops the test before Boxes()[0] would be read from an empty list.
    ASSERT_GE(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "[가스비]를 정말로 삭제 하시겠습니까?");
    EXPECT_EQ(TestEnv::Boxes()[0].title, "계정삭제");
    EXPECT_EQ(Count("accounts", "code = 14"), 0);
    EXPECT_EQ(Count("cashbook", "acntname = '가스비'"), 1);
    EXPECT_EQ(p->spList()->MaxRows(), 0);
    // The list is empty now, so there is nothing to delete and the button asks for a choice
    // instead of a confirmation.
    p->btnRecDel_Click();
    EXPECT_EQ(LastBox(), "삭제할 계정을 선택하세요.");

    p->FindRecords("잡");
    Exec("DELETE FROM accounts WHERE code = 5");  // another workstation was first
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    p->btnRecDel_Click();
    // The row was still listed and confirmed, but the delete finds no code 5 in the table and
    // reports it.
    EXPECT_EQ(LastBox(), "코드[5]에 해당하는 자료를 삭제 할 수 없습니다.");
    // After the failed delete the row stays in the list.
    EXPECT_EQ(p->spList()->MaxRows(), 1);
}
