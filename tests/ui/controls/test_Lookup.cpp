/*
 * Covers the lookup path from a search word to a chosen record, and the dialog that selects
 * several records at once. The Sel functions and ucFindBox get their picker or editor from the
 * modMain_sel registry, where these tests put fakes that answer without a real window. Message
 * boxes are recorded in TestEnv, and replies to questions must be queued before the call that asks
 * them. The MultiSelectDb tests use a database and a real FrmMultiSelect; where ucFindBox opens
 * it, a modal handler plays the user.
 */
#include "ui/controls/FrmMultiSelect.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "CtlTestUtil.h"
#include "support/TestEnv.h"

#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Separates the fields of one record, so a name may contain commas or spaces.
const QChar NUL(0);

// A picker that finds its records by word; the popup "chooses" pick (or cancels).
struct FakePicker : modMain_sel::FindPicker {
    QStringList records;
    int pick;
    // Points to the counter in Registry, because the picker itself is owned by the driver and its
    // own count would go with it.
    int* popups;
    QString result;
    QDialog win;
    FakePicker(QStringList r, int p, int* shown) : records(std::move(r)), pick(p), popups(shown) {}
    // The search words are ignored. The returned count steers the driver: none leads to the notice
    // or the offer to register, one is normally taken at once, more open the popup. A single
    // record must already be in result here, since ShowModal may never run.
    long FindRecords(const QString&, const QString&) override
    {
        if (records.size() == 1)
            result = records[0];
        return long(records.size());
    }
    QString Result() const override { return result; }
    QWidget* Window() override { return &win; }
    void ShowModal() override
    {
        ++*popups;
        // A pick of -1 leaves an empty result, which the driver takes as a cancel.
        result = pick >= 0 ? records.value(pick) : QString();
    }
};

struct FakeEditor : modMain_sel::RecordEditor {
    QString added;
    modMain_sel::EditorArgs* seen;
    QDialog win;
    FakeEditor(QString a, modMain_sel::EditorArgs* s) : added(std::move(a)), seen(s) {}
    // Copies the arguments to the test's own variable, because the editor is handed over to the
    // driver and the test keeps no pointer to it.
    void SetFormMode(long, const modMain_sel::EditorArgs& a) override { *seen = a; }
    QString AddedRec() const override { return added; }
    QWidget* Window() override { return &win; }
    void ShowModal() override {}
};

// The registry behind modMain_sel is shared by all tests. Clearing it in the destructor keeps one
// test's pickers from the next, and also drops the factories that hold a pointer to this object.
struct Registry {
    int popups = 0;
    ~Registry() { modMain_sel::ClearRegistry(); }
    // Registering a form again replaces its picker, which the tests use to change the records
    // between calls. Each lookup gets a new FakePicker with its own copy of them.
    void picker(const QString& form, QStringList recs, int pick = 0)
    {
        modMain_sel::RegisterPicker(form, [this, recs, pick] {
            return std::make_unique<FakePicker>(recs, pick, &popups);
        });
    }
};

// Builds a record from UTF-8 fields, as in "01", NUL, "김철수"; for the lookups here the first field
// is the code and the second the name.
QString rec(std::initializer_list<const char*> f)
{
    QStringList l;
    for (const char* s : f)
        l << QString::fromUtf8(s);
    return l.join(NUL);
}
}

TEST(LookupDriver, OneNoneAndManyMatches)
{
    Registry reg;
    QString code;
    // One match: taken without a popup.
    reg.picker("FrmLUser_sel", {rec({"01", "김철수"})});
    // The name is the return value and the code comes back through the second argument.
    EXPECT_EQ(modMain_sel::SelLUser("김", code, nullptr, 2, false), QStringLiteral("김철수"));
    EXPECT_EQ(code, "01");
    EXPECT_EQ(reg.popups, 0);
    // Many matches: the picker opens; cancelling takes nothing.
    reg.picker("FrmLUser_sel", {rec({"01", "김철수"}), rec({"02", "김영희"})}, 1);
    EXPECT_EQ(modMain_sel::SelLUser("김", code, nullptr, 2, false), QStringLiteral("김영희"));
    EXPECT_EQ(code, "02");
    EXPECT_EQ(reg.popups, 1);
    reg.picker("FrmLUser_sel", {rec({"01", "a"}), rec({"02", "b"})}, -1);
    EXPECT_EQ(modMain_sel::SelLUser("x", code, nullptr, 2, false), "");
    // A cancel also empties the code left from the earlier lookup, so caller and code stay in
    // step.
    EXPECT_EQ(code, "");
    // None: the notice by label.
    reg.picker("FrmSHouse_sel", {});
    EXPECT_EQ(modMain_sel::SelSHouse("abc", code, nullptr, 0), "");
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("검색한 창고이(가) 등록되어 있지 않습니다."));
    EXPECT_EQ(TestEnv::Boxes()[0].title, QStringLiteral("창고 검색"));
    TestEnv::Clear();
    // An empty search word changes the notice from "the one searched for" to "none registered at
    // all".
    modMain_sel::SelSHouse("", code, nullptr, 0);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("등록된 창고이(가) 없습니다."));
    // A note lookup without a match shows nothing.
    TestEnv::Clear();
    reg.picker("FrmBNote_sel", {});
    EXPECT_EQ(modMain_sel::SelBNote("1", code, nullptr, 0), "");
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(LookupDriver, UnregisteredPickerIsNotFaked)
{
    modMain_sel::ClearRegistry();
    // Starts with a value to show that the lookup clears it even when no picker can be made.
    QString code = "x";
    EXPECT_EQ(modMain_sel::SelDCar("12가", code, nullptr, 2, false, {}), "");
    EXPECT_EQ(code, "");
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(LookupDriver, ProductsAlwaysOpenThePickerExceptDirectCodes)
{
    Registry reg;
    QString code;
    reg.picker("FrmProd_sel", {rec({"000100", "볼펜", "0.5mm", "x"})});
    // A single match still opens the popup here, unlike the user lookup. The specification follows
    // the name in brackets.
    EXPECT_EQ(modMain_sel::SelProd("볼", code, nullptr, 2, false, false, "0"), QStringLiteral("볼펜(0.5mm)"));
    EXPECT_EQ(reg.popups, 1);
    // With the sixth argument true the fields after the code come back joined by NUL instead of as
    // one display text.
    EXPECT_EQ(modMain_sel::SelProd("볼", code, nullptr, 2, false, true, "0"),
              QStringLiteral("볼펜") + NUL + "0.5mm" + NUL + "x");
    // This code is taken without the popup, and its empty specification adds no brackets.
    reg.picker("FrmProd_sel", {rec({"002761", "수수료", "", ""})});
    reg.popups = 0;
    EXPECT_EQ(modMain_sel::SelProd("수", code, nullptr, 2, false, false, "0"), QStringLiteral("수수료"));
    EXPECT_EQ(reg.popups, 0);
    EXPECT_EQ(code, "002761");
}

TEST(LookupDriver, ProductNotFound)
{
    Registry reg;
    reg.picker("FrmProd_sel", {});
    QString code;
    EXPECT_EQ(modMain_sel::SelProd("없음", code, nullptr, 2, true, false, "0"), "");
    EXPECT_EQ(TestEnv::Boxes()[0].prompt,
              QStringLiteral("검색한 상품이 등록되어 있지 않거나, 숨김설정이 되어 있습니다."));
    TestEnv::Clear();
    // Answers are the usual message box values: 6 is Yes, 7 is No and 2 is Cancel.
    TestEnv::QueueAnswers({7});
    // For an empty word the answer No still yields an entry: the code "000000" and six NUL
    // characters, that is empty fields. Cancel yields nothing and leaves the code empty.
    EXPECT_EQ(modMain_sel::SelProd("", code, nullptr, 2, true, false, "0"), QString(6, NUL));
    EXPECT_EQ(code, "000000");
    EXPECT_EQ(TestEnv::Boxes()[0].title, QStringLiteral("상품 검색"));
    TestEnv::QueueAnswers({2});
    code.clear();
    EXPECT_EQ(modMain_sel::SelProd("", code, nullptr, 2, true, false, "0"), "");
    EXPECT_EQ(code, "");
}

TEST(LookupDriver, RegistrationOffer)
{
    Registry reg;
    reg.picker("FrmLUser_sel", {});
    modMain_sel::EditorArgs seen;
    modMain_sel::RegisterEditor("FrmLUser_save", [&] {
        // The fake editor reports the new record as code, NUL, name, which the lookup returns as
        // if it had been found.
        return std::make_unique<FakeEditor>(QStringLiteral("07") + NUL + QStringLiteral("박새롬"), &seen);
    });
    QString code;
    TestEnv::QueueAnswers({6});
    EXPECT_EQ(modMain_sel::SelLUser("박", code, nullptr, 2, true), QStringLiteral("박새롬"));
    EXPECT_EQ(code, "07");
    // The word searched for is handed to the editor.
    EXPECT_EQ(seen.param, QStringLiteral("박"));
    EXPECT_EQ(TestEnv::Boxes()[0].prompt,
              QStringLiteral("검색한 담당자가 등록되어 있지 않습니다.\n신규 등록하겠습니까?"));
    TestEnv::QueueAnswers({7});
    code.clear();
    EXPECT_EQ(modMain_sel::SelLUser("박", code, nullptr, 2, true), "");
    EXPECT_EQ(code, "");
    // Customers: the label follows the side; an empty kind is the purchase side.
    reg.picker("FrmCust_sel", {});
    TestEnv::Clear();
    TestEnv::QueueAnswers({7});
    modMain_sel::SelCust("", code, "", nullptr, 2, true);
    EXPECT_EQ(TestEnv::Boxes()[0].title, QStringLiteral("매입거래처 검색"));
    // Construction sites without a customer: a notice, no offer.
    reg.picker("FrmConst_sel", {});
    // Cleared so that the first box below is the one from this call.
    TestEnv::Clear();
    modMain_sel::SelConst("현장", code, nullptr, 2, true, "0");
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("해당 거래처에 검색한 공사현장이 등록되어 있지 않습니다."));
}

TEST(ucFindBox, SearchSetsNameAndCodeAndMovesOn)
{
    Registry reg;
    // rec takes plain char pointers; the temporary UTF-8 bytes live until the full expression
    // ends, by which time rec has copied them.
    reg.picker("FrmCust_sel", {rec({"00000001", QStringLiteral("가나상사").toUtf8().constData()})});
    CtlWindow w;
    auto* fb = w.add(new ucFindBox);
    w.show();
    fb->txtName()->setFocus();
    Pump();
    QList<bool> events;
    QObject::connect(fb, &ucFindBox::AfterFind, [&](bool& s) { events << s; });
    QTest::keyClicks(fb->txtName(), "ga");
    // Drops whatever the typing raised, so only the signals of the search are compared.
    events.clear();
    QTest::keyClick(fb->txtName(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(fb->Text(), QStringLiteral("가나상사"));
    EXPECT_EQ(fb->CODE(), "00000001");
    // One search raises AfterFind twice, first with false and then with true once the record is
    // set.
    EXPECT_EQ(events, (QList<bool>{false, true}));
    EXPECT_EQ(QApplication::focusWidget(), w.after);
    // Enter with a record set only moves on.
    fb->txtName()->setFocus();
    Pump();
    events.clear();
    QTest::keyClick(fb->txtName(), Qt::Key_Return);
    Pump();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w.after);
    // One typed character drops the code.
    fb->txtName()->setFocus();
    Pump();
    // The caret is put at the end without a selection, so the letter is added to the name instead
    // of replacing it.
    fb->txtName()->end(false);
    QTest::keyClicks(fb->txtName(), "x");
    EXPECT_EQ(fb->CODE(), "");
    EXPECT_EQ(events, QList<bool>{false});
}

TEST(ucFindBox, NothingFoundKeepsTheWord)
{
    Registry reg;
    reg.picker("FrmCust_sel", {});
    CtlWindow w;
    auto* fb = w.add(new ucFindBox);
    // Keeps the box from moving on by itself, so the focus check below sees the box again.
    fb->SetAutoTab(false);
    w.show();
    fb->txtName()->setFocus();
    Pump();
    QTest::keyClicks(fb->txtName(), "zz");
    QList<bool> events;
    QObject::connect(fb, &ucFindBox::AfterFind, [&](bool& s) { events << s; });
    QTest::keyClick(fb->txtName(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(fb->Text(), "zz");
    EXPECT_EQ(events, QList<bool>{false});
    EXPECT_EQ(QApplication::focusWidget(), fb->txtName());
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("검색한 매입거래처이(가) 등록되어 있지 않습니다."));
}

TEST(ucFindBox, MultipleSelectionConditions)
{
    ucFindBox fb;
    EXPECT_EQ(fb.GetSQL(), "");
    // The codes arrive already quoted, and the count chooses the condition: one gives " = ", more
    // give " IN (...)". The third argument is only the text shown.
    fb.SetMultiSelection("'C1'", 1, QStringLiteral("가나"));
    EXPECT_EQ(fb.GetSQL(), " = 'C1'");
    EXPECT_EQ(fb.Text(), QStringLiteral("가나"));
    fb.SetMultiSelection("'C1','C2'", 2, QStringLiteral("가나 외 1건 선택"));
    EXPECT_EQ(fb.GetSQL(), " IN ('C1','C2')");
    fb.SetMultiSelection({}, 0, {});
    EXPECT_EQ(fb.Text(), "");
    EXPECT_EQ(fb.GetMultiSelCount(), 0);

    // The site of the login is used whenever the filter names none.
    modMain::CurSiteCode = 4;
    struct Case { QString filter; const char* where; };
    // The filter holds up to three fields: part, make type and site. "1", empty, "3" gives parts 2
    // or 1 at site 3 with no make type condition. Part "2" widens to every part up to 2, and an
    // empty filter leaves only the site condition.
    const Case cases[] = {
        {"0", " AND (c.part = 2 OR c.part = 0) AND c.ocode = 4 "},
        {QStringLiteral("1") + NUL + NUL + "3", " AND (c.part = 2 OR c.part = 1) AND c.ocode = 3 "},
        {QStringLiteral("2") + NUL + "1", " AND c.part <= 2 AND c.maketype = 1 AND c.ocode = 4 "},
        {"", " AND c.ocode = 4 "},
    };
    for (const Case& c : cases) {
        fb.SetFilterVal(c.filter);
        EXPECT_TRUE(fb.MultiSelectQuery().contains(c.where)) << qPrintable(fb.MultiSelectQuery());
    }
    // The login state is global, so site 4 must not reach later tests.
    modMain::ResetLoginState();
    fb.SetFindType(1);
    // Find type 1 has no query for selecting several records.
    EXPECT_EQ(fb.MultiSelectQuery(), "");
}

TEST(ucFindBox, CodePanelClipboardQuestion)
{
    ucFindBox fb;
    fb.CopyCodeToClipboard();
    // A code of blanks counts as no code, so no question is asked.
    fb.SetCODE("  ");
    fb.CopyCodeToClipboard();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    fb.SetCODE("A01");
    fb.CopyCodeToClipboard();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("코드 [A01]을(를) 클립보드로 복사하시겠습니까?"));
}

namespace {
// The fixture firm's schema on the query services, for the dialogs that query.
class MultiSelectDb : public FirmTest {
protected:
    MultiSelectDb() : FirmTest(Data::Schema) {}  // the tests bring their own customers
    void SetUp() override
    {
        REQUIRE_TEST_DB(db);
        FirmTest::SetUp();
    }
};

// The doubled quote makes the second code B'2, which shows whether the dialog doubles it again
// when it builds its own list.
const char* const kThreeRows = "SELECT 'A1' AS code, 'g' AS grp, 'one' AS alias UNION ALL "
                               "SELECT 'B''2', 'g', 'two' UNION ALL SELECT 'C3', 'g', 'three'";
}

TEST_F(MultiSelectDb, TicksAndConfirms)
{
    const QString sql = kThreeRows;
    {
        FrmMultiSelect dlg;
        dlg.Refresh_Sheet("0", sql, {}, 4);
        ASSERT_EQ(dlg.spList()->MaxRows(), 3);
        // The three columns of the query plus a check column in front. Cells are addressed column
        // first, and row 0 is the header, so (2, 0) is the heading of the code column.
        ASSERT_EQ(dlg.spList()->MaxCols(), 4);
        EXPECT_EQ(dlg.spList()->GetText(2, 0), "code");
        EXPECT_EQ(dlg.spList()->CellTypeAt(1, 2), fpSpread::CT_CheckBox);
        EXPECT_FALSE(dlg.spList()->IsCellLocked(1, 2));
        for (int r = 1; r <= 3; ++r)
            dlg.ToggleRow(r);
        dlg.ShowSelectedOnly(true);
        dlg.ToggleRow(3);  // hidden rows still count: untick, then tick again
        dlg.ToggleRow(3);
        dlg.Confirm();
        EXPECT_EQ(dlg.m_nSelCount, 3);
        EXPECT_EQ(dlg.m_sSelCodes, "'A1','B''2','C3'");
        // The name shown is the alias of the first ticked row with the number of the others: three
        // ticks give "one" and 2 more.
        EXPECT_EQ(dlg.m_sSelName, QStringLiteral("one 외 2건 선택"));
    }
    {
        FrmMultiSelect dlg;
        // The third argument ticks rows in advance, in any order. "ZZ" matches no row and is
        // dropped from the confirmed list.
        dlg.Refresh_Sheet("0", sql, "'C3','B''2','ZZ'", 4);
        EXPECT_FALSE(dlg.Ticked(1));
        EXPECT_TRUE(dlg.Ticked(2));
        EXPECT_TRUE(dlg.Ticked(3));
        dlg.Confirm();
        EXPECT_EQ(dlg.m_sSelCodes, "'B''2','C3'");  // grid order
        EXPECT_EQ(dlg.m_sSelName, QStringLiteral("two 외 1건 선택"));
    }
    {
        FrmMultiSelect dlg;
        dlg.Refresh_Sheet("0", sql, "'A1'", 4);
        dlg.Confirm();
        EXPECT_EQ(dlg.m_sSelName, "one");
        // Empties the results at once, without another Confirm.
        dlg.DeselectAll();
        EXPECT_EQ(dlg.m_nSelCount, 0);
        EXPECT_EQ(dlg.m_sSelCodes, "");
        EXPECT_EQ(dlg.m_sSelName, "");
        FrmMultiSelect empty;
        empty.Refresh_Sheet("0", "SELECT 'x' AS code FROM DUAL WHERE 1 = 0", {}, 4);
        EXPECT_EQ(empty.spList()->MaxCols(), 0);  // no check column
        empty.Confirm();
        EXPECT_EQ(empty.m_nSelCount, 0);
    }
}

TEST_F(MultiSelectDb, CheckClicksCountAndColourRows)
{
    FrmMultiSelect dlg;
    dlg.Refresh_Sheet("0", kThreeRows, {}, 4);
    fpSpread* sp = dlg.spList();
    EXPECT_EQ(sp->GetText(1, 0), "0");
    sp->SetText(1, 2, "1");
    // The cell is set first and the signal sent by hand, as a click on the check box would do; the
    // last argument is the new state.
    emit sp->ButtonClicked(1, 2, 1);
    sp->SetText(1, 3, "1");
    emit sp->ButtonClicked(1, 3, 1);
    sp->SetText(1, 3, "0");
    emit sp->ButtonClicked(1, 3, 0);
    // The header of the check column shows the number of ticks: 0, then 1, 2 and back to 1 once
    // row 3 is unticked.
    EXPECT_EQ(sp->GetText(1, 0), "1");
    // The ticked row has its own back colour, and the row that was unticked no longer has it.
    EXPECT_EQ(sp->CellBackColor(4, 2), 12254974);
    EXPECT_EQ(sp->CellBackColor(4, 3), 16777215);
    emit sp->ButtonClicked(2, 1, 1);  // not the check column
    EXPECT_EQ(sp->GetText(1, 0), "1");
    dlg.Confirm();
    EXPECT_EQ(dlg.m_sSelCodes, "'B''2'");
}

TEST_F(MultiSelectDb, SearchSkipsCheckAndCodeColumns)
{
    FrmMultiSelect dlg;
    dlg.Refresh_Sheet("0", kThreeRows, {}, 4);
    dlg.txtSearch()->setText("A1");  // only in the code column
    dlg.Search();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("해당자료를 찾을 수 없습니다."));
    dlg.txtSearch()->setText(" HRE ");  // "three", in the fourth column, any case
    dlg.Search();
    // Still the one box from the failed search, so this search found its row; blanks around the
    // word are ignored.
    EXPECT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(dlg.spList()->ActiveRow(), 3);
}

TEST_F(MultiSelectDb, ColumnWidthsFollowTheFormKey)
{
    {
        FrmMultiSelect dlg;
        dlg.Refresh_Sheet("7", kThreeRows, {}, 4);
        dlg.show();
        dlg.spList()->SetColWidth(3, 21);
        // The signal stands in for the user dragging the column border.
        emit dlg.spList()->ColWidthChange(3, 3);
        dlg.hide();
    }
    FrmMultiSelect again;
    again.Refresh_Sheet("7", kThreeRows, {}, 4);
    EXPECT_DOUBLE_EQ(again.spList()->ColWidth(3), 21);
    // Widths belong to the key given to Refresh_Sheet, so a dialog under "1" does not take the
    // width set under "7".
    FrmMultiSelect other;
    other.Refresh_Sheet("1", kThreeRows, {}, 4);
    EXPECT_NE(other.spList()->ColWidth(3), 21);
}

TEST_F(MultiSelectDb, LookupBoxTakesTheConfirmedSelection)
{
    ASSERT_TRUE(db.Exec("INSERT INTO custgroup (code, name) VALUES (2, '서울')"));
    // The site column matches the current site set below, so the third row is held back only by
    // its hidden flag.
    ASSERT_TRUE(db.Exec("INSERT INTO customer (code, gcode, compalias, compname, part, ocode, hidden) VALUES "
                        "('C0000001', 2, '가나', '가나상사', 2, 1, 0), ('C0000002', 2, '다라', '다라상사', 2, 1, 0),"
                        "('C0000003', 2, '숨김', '숨김상사', 2, 1, 1)"));
    modMain::CurSiteCode = 1;
    ucFindBox fb;
    fb.SetFindType(0);
    QString shownKey;
    // The handler runs in place of the modal loop, inside MultiSelect, so it must be set before
    // the call. A failed ASSERT inside it leaves only the handler and not the test.
    FormRegistry::SetModalHandler([&](TaskForm* t) {
        auto* dlg = qobject_cast<FrmMultiSelect*>(t);
        ASSERT_TRUE(dlg);
        shownKey = dlg->FormKey();
        EXPECT_EQ(dlg->spList()->MaxRows(), 2);  // hidden customers are not offered
        dlg->ToggleRow(1);
        dlg->ToggleRow(2);
        dlg->btnOK()->click();
    });
    fb.MultiSelect();
    // The find type of the box becomes the form key, which also keeps the column widths of each
    // kind of lookup apart.
    EXPECT_EQ(shownKey, "0");
    EXPECT_EQ(fb.GetMultiSelCount(), 2);
    EXPECT_TRUE(fb.GetSQL().contains("'C0000001','C0000002'")) << qPrintable(fb.GetSQL());
    EXPECT_EQ(fb.Text(), QStringLiteral("가나 외 1건 선택"));

    // Esc closes without confirming: the fresh dialog's empty results drop the selection.
    FormRegistry::SetModalHandler([](TaskForm* t) {
        auto* dlg = qobject_cast<FrmMultiSelect*>(t);
        ASSERT_TRUE(dlg);
        EXPECT_TRUE(dlg->Ticked(1) && dlg->Ticked(2));  // pre-ticked from the box
        QTest::keyClick(dlg->spList(), Qt::Key_Escape);
    });
    fb.MultiSelect();
    // The handler is shared state and is removed so that no later dialog runs it.
    FormRegistry::SetModalHandler({});
    EXPECT_EQ(fb.GetMultiSelCount(), 0);
    EXPECT_FALSE(fb.GetSQL().contains("C0000001"));
}
