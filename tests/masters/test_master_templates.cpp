// The list, editor and picker templates on a small window of their own.
#include "MastersFixture.h"
#include "core/util/VbError.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCLimit.h"
#include "ui/controls/HCText.h"
#include "ui/controls/MasterForms.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/modFormIni.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {
// Builds an editor, a list and a picker over one table, tmpl_item, and drives them through their
// buttons against a real database. The list and the picker share their columns and open the same
// editor, so a saved record has to come back into whichever grid opened it. MasterTemplate creates
// and fills the tables before each test, and the expected codes and counts follow from its six
// rows. PlayModals must be given its handlers before the click that opens the editor, and answers
// to questions are queued before the call that asks. The last test checks the window registry
// alone, without a database.
MasterEditorForm::Setup editorSpec()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("tmpl_item");
    s.entity = QStringLiteral("품목");
    s.nameCaption = QStringLiteral("품목명");
    // The leading number is the index the tests pass to htField: 0 is the code, 1 the name, 2 the
    // memo.
    s.fields = {{0, QStringLiteral("*코    드"), QStringLiteral("code"), 4, 1, false},
                {1, QStringLiteral("*품 목 명"), QStringLiteral("name"), 40},
                {2, QStringLiteral(" 메    모"), QStringLiteral("memo"), 50}};
    return s;
}

class ItemEditor : public MasterEditorForm {
public:
    ItemEditor() : MasterEditorForm(QStringLiteral("TmplItem_save"), QStringLiteral("품목 추가, 수정"), editorSpec()) {}
};

// Used by both the list and the picker, so a column number means the same in either grid. The memo
// cell is computed from the record: an empty memo shows as "[]" and "red" as "[red]", which tells
// a made cell from a plain field.
QList<ListColumn> columns()
{
    return {ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code"), ListColumn::Whole),
            ListColumn::Field(QStringLiteral("품목명"), 20, QStringLiteral("name")),
            ListColumn::Made(QStringLiteral("메모"), 20,
                             [](const MasterRecord& r) { return QStringLiteral("[") + r.value("memo") + "]"; })};
}

class ItemList : public MasterListForm {
public:
    ItemList() : MasterListForm(QStringLiteral("TmplItem_admin"), QStringLiteral("품목 관리"), setup()) {}
    // Asks the guard first and deletes only when no listed table uses the code. The first entry
    // names a table the fixture does not create: the guard has to pass over it and still find the
    // use in tmpl_use. True comes back only when the statement ends as Done.
    bool RecDelete(int code) override
    {
        if (RefusedInUse({{QStringLiteral("tmpl_missing"), QStringLiteral("icode"), QStringLiteral("없는표")},
                          {QStringLiteral("tmpl_use"), QStringLiteral("icode"), QStringLiteral("사용처")}},
                         code))
            return false;
        return MasterData::Execute(QStringLiteral("DELETE FROM tmpl_item WHERE code = ?"), {code}) ==
               MasterData::Outcome::Done;
    }
    // Static because the constructor calls it for the base class argument, before the object
    // itself exists.
    static Setup setup()
    {
        Setup s;
        s.table = QStringLiteral("tmpl_item");
        s.width = 9000;
        s.select = QStringLiteral("code, name, memo");
        // The position in this list is the key index the search test selects. The last key names
        // two columns, and a hit in either is enough: "juice" stands only in the memo of code 3
        // and finds it.
        s.keys = {{QStringLiteral("코드"), QStringLiteral("code")},
                  {QStringLiteral("품목명"), QStringLiteral("name")},
                  {QStringLiteral("이름,메모"), QStringLiteral("name,memo")}};
        s.columns = columns();
        s.makeEditor = [] { return new ItemEditor; };
        return s;
    }
};

class ItemPicker : public MasterPickerForm {
public:
    ItemPicker() : MasterPickerForm(QStringLiteral("TmplItem_sel"), QStringLiteral("품목 검색"), setup()) {}
    static Setup setup()
    {
        Setup s;
        s.from = QStringLiteral("tmpl_item");
        s.select = QStringLiteral("code, name, memo");
        s.where = QStringLiteral("code < 100");
        s.order = QStringLiteral("name, code");
        // The trailing true marks the field searched from the start. The memo entry has none, so a
        // word that occurs only in a memo gives no hit.
        s.findFields = {{QStringLiteral("품목명"), QStringLiteral("name"), QStringLiteral("*s*"), true},
                        {QStringLiteral("메모"), QStringLiteral("memo"), QStringLiteral("*s*")}};
        s.columns = columns();
        s.makeEditor = [] { return new ItemEditor; };
        return s;
    }
};

// Grid rows count from 1, so a grid without rows gives an empty list, which a search without hits
// is compared with.
QStringList column(fpSpread* sp, int col)
{
    QStringList l;
    for (int r = 1; r <= sp->MaxRows(); ++r)
        l << sp->GetText(col, r);
    return l;
}
}

class MasterTemplate : public MastersDbTest {
protected:
    void SetUp() override
    {
        MastersDbTest::SetUp();
        // Without a database no table is made; REQUIRE_MASTERS_DB opens every test of this
        // fixture, before any table is used.
        if (!db.Ok())
            return;
        ASSERT_TRUE(db.Exec("CREATE TABLE tmpl_item (code SMALLINT UNSIGNED NOT NULL PRIMARY KEY, "
                            "name VARCHAR(40) NOT NULL DEFAULT '', memo VARCHAR(50) NOT NULL DEFAULT '')"));
        ASSERT_TRUE(db.Exec("CREATE TABLE tmpl_use (icode SMALLINT UNSIGNED NOT NULL)"));
        // Rows chosen for their edge cases: 사과 in three names, % and _ as ordinary characters, a
        // memo with a quote (the doubled quote stores x'y), and 150 as the highest code, so the
        // next new record gets 151.
        ASSERT_TRUE(db.Exec("INSERT INTO tmpl_item VALUES (1, '사과', 'red'), (2, '배', ''), (3, '사과즙', 'juice'), "
                            "(4, '50%할인', ''), (5, 'a_b', 'x''y'), (150, '사과박스', '')"));
        // Only code 2 is in use: its deletion is refused, that of code 3 goes through.
        ASSERT_TRUE(db.Exec("INSERT INTO tmpl_use VALUES (2)"));
    }
    // Load alone fills the grid; the tests read its rows without a refresh or a Show.
    ItemList* OpenList()
    {
        auto* w = new ItemList;
        w->Load();
        return w;
    }
};

TEST_F(MasterTemplate, SearchByKeyAndMatchModeTakesTheWordLiterally)
{
    REQUIRE_MASTERS_DB();
    ItemList* w = OpenList();
    // The order is numeric: sorted as text, 150 would come right after 1.
    EXPECT_EQ(column(w->spList(), 1), (QStringList{"1", "2", "3", "4", "5", "150"}));
    EXPECT_EQ(w->lblRecCount()->text(), "6");
    EXPECT_EQ(w->cmbFindKey()->ListIndex(), 1);
    struct Case {
        int key;
        int mode;  // 0 contains, 1 starts, 2 ends, 3 equal
        QString word;
        QStringList codes;
    } cases[] = {
        {1, 0, "사과", {"1", "3", "150"}}, {1, 1, "사과즙", {"3"}}, {1, 2, "즙", {"3"}},
        {1, 3, "배", {"2"}},               {1, 0, "%", {"4"}},      {1, 0, "_", {"5"}},
        {2, 0, "juice", {"3"}},            {2, 0, "'", {"5"}},      {0, 3, "150", {"150"}},
        {1, 0, "없음", {}},
    };
    // Key, mode and word are all set before the refresh that reads them. A % taken as a LIKE
    // wildcard would match all six names instead of only 50%할인, and _ would do the same instead of
    // finding only a_b.
    for (const Case& c : cases) {
        w->cmbFindKey()->SetListIndex(c.key);
        w->cmbFindOP()->setCurrentIndex(c.mode);
        w->htName()->setText(c.word);
        w->Refresh_Sheet();
        EXPECT_EQ(column(w->spList(), 1), c.codes) << c.word.toStdString() << " mode " << c.mode;
    }
    // The label counts the records of the table, not the hits: the last case left the grid empty
    // and it still reads 6.
    EXPECT_EQ(w->lblRecCount()->text(), "6");
}

TEST_F(MasterTemplate, RefreshKeepsTheRowOrFallsBackAndRecoversFromAFailedQuery)
{
    REQUIRE_MASTERS_DB();
    ItemList* w = OpenList();
    // Column first, then row: this is the name cell of the fourth row, code 4.
    w->spList()->SetActiveCell(2, 4);
    w->Refresh_Sheet();
    EXPECT_EQ(w->spList()->ActiveRow(), 4);
    // The hits are codes 1, 3 and 150. The selected code 4 is not among them and there is no
    // fourth row, so the selection falls to row 1 while the column stays.
    w->htName()->setText("사과");
    w->Refresh_Sheet();
    EXPECT_EQ(w->spList()->ActiveRow(), 1);
    EXPECT_EQ(w->spList()->ActiveCol(), 2);

    w->hclimit()->chkRecLimit()->setChecked(true);
    w->hclimit()->htLimit()->setText("2");
    // With the word cleared all six records match again, so two rows can only come from the limit.
    w->htName()->clear();
    w->Refresh_Sheet();
    EXPECT_EQ(w->spList()->MaxRows(), 2);

    // The next query must fail. The refresh then has to leave an empty grid, no wait cursor and
    // drawing switched on, and report the error.
    ASSERT_TRUE(db.Exec("DROP TABLE tmpl_item"));
    TestEnv::Clear();
    w->Refresh_Sheet();
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->spList()->ReDraw());
    ASSERT_FALSE(TestEnv::Boxes().isEmpty());
    EXPECT_TRUE(TestEnv::Boxes().first().prompt.contains("tmpl_item"));
}

TEST_F(MasterTemplate, AddingTwiceWithContinueAppendsTwoRowsFromTheSavedRecords)
{
    REQUIRE_MASTERS_DB();
    ItemList* w = OpenList();
    // The word is set so that neither new name matches it; if the rows appear in the grid
    // afterwards, they were appended from the saved records and not found by a query.
    w->htName()->setText("배");
    w->Refresh_Sheet();
    ASSERT_EQ(w->spList()->MaxRows(), 1);
    PlayModals({[](TaskForm* f) {
        auto* ed = static_cast<MasterEditorForm*>(f);
        EXPECT_EQ(ed->Caption(), "품목 - 『신규입력』");
        EXPECT_TRUE(ed->chkContinueAdd()->isChecked());
        ed->htField(1)->SetText("감");
        // The %1 looks like a placeholder of QString::arg; it must reach the table and the grid as
        // typed.
        ed->htField(2)->SetText("50% off, see %1");
        EXPECT_TRUE(ed->btnSave_Click());
        EXPECT_TRUE(ed->htField(1)->Text().isEmpty());
        ed->htField(1)->SetText("귤");
        EXPECT_TRUE(ed->btnSave_Click());
        // Code and name of the record saved last, joined by a null character. The highest code was
        // 150, so the two saves took 151 and 152.
        EXPECT_EQ(ed->AddedRec(), QStringLiteral("152") + QChar(0) + "귤");
        // With the continue box ticked a save keeps the editor open, so the handler closes it
        // itself.
        ed->Unload();
    }});
    w->btnRecAdd_Click();
    EXPECT_EQ(db.Scalar("SELECT memo FROM tmpl_item WHERE code = 151"), "50% off, see %1");
    EXPECT_EQ(db.Scalar("SELECT name FROM tmpl_item WHERE code = 152"), "귤");
    // New rows stand at the end whatever the search word says.
    EXPECT_EQ(column(w->spList(), 1), (QStringList{"2", "151", "152"}));
    EXPECT_EQ(column(w->spList(), 3), (QStringList{"[]", "[50% off, see %1]", "[]"}));
    EXPECT_EQ(w->spList()->ActiveRow(), 3);
    // Six records plus two, although the grid shows only three rows.
    EXPECT_EQ(w->lblRecCount()->text(), "8");
}

TEST_F(MasterTemplate, EditingWritesTheChangedColumnAndTellsAnUnchangedSaveApart)
{
    REQUIRE_MASTERS_DB();
    ItemList* w = OpenList();
    w->spList()->SetActiveCell(2, 3);
    PlayModals({[this](TaskForm* f) {
        auto* ed = static_cast<MasterEditorForm*>(f);
        EXPECT_EQ(ed->Caption(), "품목 - 『수정』");
        EXPECT_EQ(ed->htField(1)->Text(), "사과즙");
        EXPECT_TRUE(ed->htField(0)->Locked());
        // Nothing was changed yet, so the save returns false with a notice and the editor stays
        // open for the real change below.
        EXPECT_FALSE(ed->btnSave_Click());
        EXPECT_EQ(BoxTexts().last(), "수정된 내용이 없습니다.");
        EXPECT_TRUE(ed->IsLoaded());
        // A quote and a single backslash in the stored text; unescaped, either could break or
        // alter the statement.
        ed->htField(2)->SetText("pulp 'n' \\ juice");
        EXPECT_TRUE(ed->btnSave_Click());
    }});
    w->btnRecEdit_Click();
    EXPECT_EQ(db.Scalar("SELECT memo FROM tmpl_item WHERE code = 3"), "pulp 'n' \\ juice");
    // The row is rewritten in place from the saved record, including the computed memo cell, and
    // the row count stays at six.
    EXPECT_EQ(w->spList()->GetText(3, 3), "[pulp 'n' \\ juice]");
    EXPECT_EQ(w->spList()->MaxRows(), 6);
}

TEST_F(MasterTemplate, SaveRefusesEmptyNameAndDuplicateNameAnsweredNo)
{
    REQUIRE_MASTERS_DB();
    auto* ed = new ItemEditor;
    ed->Load();
    // Mode 1 is a new record, here without an owner window and without a code.
    ed->SetFormMode(1, nullptr, QString());
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(BoxTexts().last(), "[품목명]은(는) 필수 입력 사항입니다.");
    ed->htField(1)->SetText("배");
    // The question is asked inside the save, so the answer has to wait in the queue beforehand.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_TRUE(BoxTexts().last().startsWith("『배』는 이미 등록된 품목명입니다."));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tmpl_item"), 6);
    // Switches automatic numbering off, so that the code typed next is the one used.
    ed->chkAutoCode()->click();
    ed->htField(0)->SetText("4");
    // The name is still the duplicate 배. Yes gets past that question, and only then does the taken
    // code 4 stop the save.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(BoxTexts().last(), "『4』는 이미 존재하는 코드입니다.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tmpl_item"), 6);
}

TEST_F(MasterTemplate, DeleteGuardKeepsTheRowAndADeletedRowLeavesTheGrid)
{
    REQUIRE_MASTERS_DB();
    ItemList* w = OpenList();
    w->spList()->SetActiveCell(2, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel_Click();
    EXPECT_EQ(BoxTexts().last(), "해당 데이터가 「사용처」에서 사용중이기 때문에 삭제할 수 없습니다.");
    EXPECT_EQ(w->spList()->MaxRows(), 6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tmpl_item WHERE code = 2"), 1);

    // After the refusal all rows are still there, so row 3 is code 3, which tmpl_use does not
    // mention.
    w->spList()->SetActiveCell(2, 3);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel_Click();
    EXPECT_EQ(column(w->spList(), 1), (QStringList{"1", "2", "4", "5", "150"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tmpl_item WHERE code = 3"), 0);
    EXPECT_EQ(w->lblRecCount()->text(), "5");

    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    w->btnRecDel_Click();
    EXPECT_EQ(w->spList()->MaxRows(), 5);
}

TEST_F(MasterTemplate, PickerTakesOneHitReportsNoneAndListsMany)
{
    REQUIRE_MASTERS_DB();
    struct Case {
        QString word;
        long count;
        QString result;
    } cases[] = {
        {"즙", 1, QStringLiteral("3") + QChar(0) + "사과즙"},
        {"없음", 0, {}},
        {"사과", 2, {}},  // 150 lies outside the picker's fixed condition
        {"juice", 0, {}}, // the memo field is not chosen by default
    };
    for (const Case& c : cases) {
        // A new picker for each word, so that a result cannot be left over from the case before.
        auto* p = new ItemPicker;
        p->Load();
        EXPECT_EQ(p->FindRecords(c.word), c.count) << c.word.toStdString();
        EXPECT_EQ(p->Result(), c.result) << c.word.toStdString();
        p->Unload();
    }
    auto* p = new ItemPicker;
    p->Load();
    p->FindRecords("사과");
    // The picker sorts by name, then code: row 1 is 사과 and row 2 is 사과즙, code 3.
    p->spList()->SetActiveCell(1, 2);
    p->btnSel_Click();
    EXPECT_EQ(p->Result(), QStringLiteral("3") + QChar(0) + "사과즙");
}

TEST_F(MasterTemplate, PickerEditorCallBackAppendsAndRewritesRows)
{
    REQUIRE_MASTERS_DB();
    auto* p = new ItemPicker;
    p->Load();
    p->FindRecords("사과");
    // The handlers are used in order: the first meets the editor opened by the add button, the
    // second the one opened by the edit button.
    PlayModals({[](TaskForm* f) {
                    auto* ed = static_cast<MasterEditorForm*>(f);
                    // A child widget reports itself invisible while its window is hidden, so the
                    // box is only required to show when the editor does.
                    EXPECT_TRUE(ed->chkContinueAdd()->isVisible() || !ed->isVisible());
                    ed->htField(1)->SetText("사과잼");
                    EXPECT_TRUE(ed->btnSave_Click());
                },
                [](TaskForm* f) {
                    auto* ed = static_cast<MasterEditorForm*>(f);
                    ed->htField(1)->SetText("풋사과");
                    EXPECT_TRUE(ed->btnSave_Click());
                }});
    p->btnRecAdd_Click();
    // Sorted by name, 사과잼 would stand before 사과즙; it comes last because the row is appended
    // without a new query. It also becomes the active row, which the edit below relies on.
    EXPECT_EQ(column(p->spList(), 2), (QStringList{"사과", "사과즙", "사과잼"}));
    EXPECT_EQ(p->spList()->ActiveRow(), 3);
    p->btnRecEdit_Click();
    EXPECT_EQ(column(p->spList(), 2), (QStringList{"사과", "사과즙", "풋사과"}));
    EXPECT_EQ(db.Scalar("SELECT name FROM tmpl_item WHERE code = 151"), "풋사과");
}

TEST_F(MasterTemplate, LayoutIsWrittenOnlyWhenTheWindowMoved)
{
    REQUIRE_MASTERS_DB();
    const QString path = modFormIni::FormIniPath(QStringLiteral("TmplItem_admin"));
    ItemList* w = OpenList();
    w->Unload();
    // Opening and closing alone must not create the layout file; the first move does.
    EXPECT_FALSE(QFile::exists(path));
    w = OpenList();
    w->Move(w->Left() + 300, w->Top() + 300, 9000, 8000);
    w->Unload();
    EXPECT_TRUE(QFile::exists(path));
    w = OpenList();
    EXPECT_NEAR(w->Height(), 8000, 30);
}

TEST_F(MasterTemplate, AnErrorEscapingAHandlerIsReportedAndTheGridRedraws)
{
    REQUIRE_MASTERS_DB();
    ItemList* w = OpenList();
    // Puts the window in the state of a handler that fails halfway, with the wait cursor on and
    // drawing off. Guarded must catch the error, undo both and name the handler and the window in
    // its box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    w->spList()->SetReDraw(false);
    w->Guarded("btnTest_Click", [] { throw VbError(5, "test", "잘못된 호출"); });
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->spList()->ReDraw());
    ASSERT_FALSE(TestEnv::Boxes().isEmpty());
    EXPECT_TRUE(TestEnv::Boxes().last().prompt.contains("btnTest_Click"));
    EXPECT_TRUE(TestEnv::Boxes().last().prompt.contains("TmplItem_admin"));
}

namespace {
struct ItemStart {
    int mode = 0;
    QString code;
};
class StartedWindow : public TaskForm {
public:
    StartedWindow() : TaskForm(QStringLiteral("TmplStarted")) {}
    // Keeps the start values as received, so the test can see which ones arrived last.
    void InitForm(const ItemStart& s) { started = s; }
    ItemStart started;
};
// The key joins the window name to its start type; registering and opening both go through it, so
// the compiler holds them to the same type.
constexpr FormRegistry::InitKey<ItemStart> kStarted{"TmplStarted"};
}

TEST(WindowRegistration, OneRegistrationGivesRoleEntityAndTypedStart)
{
    FormRegistry::RegisterWithInit<StartedWindow>(kStarted, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("TmplItem_sel"), [] { return new ItemPicker; }, FormRegistry::Role::Picker,
                           QStringLiteral("품목"));
    // Registered as TmplStarted and asked for in lower case: names are compared without regard to
    // case.
    EXPECT_TRUE(FormRegistry::IsRegistered("tmplstarted"));
    EXPECT_EQ(FormRegistry::RoleOf("TmplItem_sel"), FormRegistry::Role::Picker);
    EXPECT_EQ(FormRegistry::EntityOf("TmplItem_sel"), "품목");
    EXPECT_EQ(FormRegistry::WindowFor("품목", FormRegistry::Role::Picker), "TmplItem_sel");
    EXPECT_EQ(FormRegistry::WindowFor("품목", FormRegistry::Role::Editor), "");
    auto* w = static_cast<StartedWindow*>(FormRegistry::OpenWithInit(kStarted, ItemStart{2, "07"}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->started.mode, 2);
    EXPECT_EQ(w->started.code, "07");
    // The same instance is started again, not a second window.
    EXPECT_EQ(FormRegistry::OpenWithInit(kStarted, ItemStart{1, {}}), w);
    EXPECT_EQ(w->started.mode, 1);
    // With true the registrations go too, as the next check shows, so these names do not remain
    // for later tests.
    FormRegistry::UnloadAll(true);
    EXPECT_FALSE(FormRegistry::IsRegistered("TmplStarted"));
}
