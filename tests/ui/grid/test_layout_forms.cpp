/*
 * Checks window layout and the small services forms rely on. Layout tests write an ini file
 * through modFormIni or modINI, load it into a form and compare positions in twips, with the DPI
 * fixed by a fixture so that pixels convert the same way on each machine. Other tests drive window
 * opening, minimum sizes and popup placement, then combo boxes, code tables, text and dates, and
 * the postcode search. Forms, message boxes, the clock and the modal handler are shared state, so
 * tests put back what they override.
 */
#include "support/TestEnv.h"
#include "core/util/VbError.h"
#include "core/util/modINI.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/Twips.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modComboBox.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMy_ComboBox.h"
#include "ui/grid/modMy_Function.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
// Both grids carry the same object name and differ only by index, like a control array. The index
// becomes part of the ini section, as in spList_0_ColsWidth and spList_1_ColsWidth, so the two
// must not overwrite each other's widths. The form is their parent and deletes them.
class FrmLayout : public TaskForm {
public:
    explicit FrmLayout(const QString& name = "FrmLayout") : TaskForm(name, Kind::Dialog)
    {
        sp0 = new fpSpread(this);
        sp0->setObjectName("spList");
        sp0->SetIndex(0);
        sp1 = new fpSpread(this);
        sp1->setObjectName("spList");
        sp1->SetIndex(1);
        for (fpSpread* s : {sp0, sp1}) s->SetMaxCols(3);
    }
    fpSpread* sp0;
    fpSpread* sp1;
};

// At 96 DPI a pixel is 1440 / 96 = 15 twips. That is the tolerance of 15 in the tests below: a
// position may be off by one pixel of rounding. TearDown unloads the forms and drops both
// overrides, so nothing pinned here reaches the next test.
struct FormsFixture : ::testing::Test {
    void SetUp() override { Twips::SetDpiOverride(96, 96); }
    void TearDown() override
    {
        FormRegistry::UnloadAll(true);
        Twips::SetDpiOverride(0, 0);
        modFrmCtrl::SetScreenSizeOverride(0, 0);
    }
};

TEST_F(FormsFixture, PositionSizeAndColumnWidthsRoundTrip)
{
    {
        // The first form lives in its own block and is gone before the second loads, so what the
        // second shows can come only from the file.
        FrmLayout f;
        f.Load();
        f.Move(1500, 900, 6000, 4500);
        // The form has to be visible before the save: SaveFormIni writes nothing for a hidden one.
        f.show();
        f.sp0->show();
        f.sp1->show();
        modFormIni::SaveFormIni(&f);
        f.sp0->SetColWidth(2, 14.5);
        f.sp1->SetColWidth(2, 20);
        for (fpSpread* s : {f.sp0, f.sp1}) {
            int c = 2;
            modFormIni::SaveColWidthIni(&f, s, c, QString(), s->Index());
        }
        modFormIni::SaveSpreadIni_Gn(&f, f.sp0, "RowHeight", "20");
    }
    const QString path = modFormIni::FormIniPath("FrmLayout");
    EXPECT_EQ(modINI::GetIniString(path, "FormPosition", "Left"), "1500");
    EXPECT_EQ(modINI::GetIniString(path, "spList_0_ColsWidth", "2"), "14.5");
    EXPECT_EQ(modINI::GetIniString(path, "spList_1_ColsWidth", "2"), "20");
    modINI::WriteIniString(path, "spList_0_ColsWidth", "9", "33");  // beyond MaxCols: ignored
    modINI::WriteIniString(path, "spList_0_General", "RowHeight", "20");

    FrmLayout g;
    g.Load();
    // The file has no width for column 4, so it must keep the default of 8 while column 2 takes
    // its stored 14.5.
    g.sp0->SetMaxCols(4);  // a column added since the file was written
    modFormIni::LoadFormIni(&g);
    EXPECT_NEAR(g.Left(), 1500, 15);
    EXPECT_NEAR(g.Width(), 6000, 15);
    EXPECT_NEAR(g.Height(), 4500, 15);
    EXPECT_DOUBLE_EQ(g.sp0->ColWidth(2), 14.5);
    EXPECT_DOUBLE_EQ(g.sp1->ColWidth(2), 20);
    EXPECT_DOUBLE_EQ(g.sp0->ColWidth(4), 8.0);
    EXPECT_DOUBLE_EQ(g.sp0->RowHeight(1), 20);
    // The header row is set 2 higher than the data rows: 20 gives 22.
    EXPECT_DOUBLE_EQ(g.sp0->RowHeight(0), 22);
}

// Reading keeps nine characters of a number, so 1234567890 arrives as 123456789. A stored position
// of 0 counts as not set and leaves the form where it is.
TEST_F(FormsFixture, ReadersCutLongValuesAndSkipBadOnes)
{
    const QString path = modFormIni::FormIniPath("FrmLayout");
    modINI::WriteIniString(path, "FormPosition", "Left", "0");
    modINI::WriteIniString(path, "FormPosition", "Top", "12345678901");  // 9 characters: 123456789
    modINI::WriteIniString(path, "FormPosition", "Width", "abc");
    modINI::WriteIniString(path, "spList_0_ColsWidth", "1", "1234567890");
    FrmLayout f;
    f.Load();
    f.Move(300, 300, 5000, 5000);
    // With true only the position is taken from the file; the width stays at the 5000 set above.
    modFormIni::LoadFormIni(&f, true);
    EXPECT_NEAR(f.Left(), 300, 15);      // 0 is not applied
    EXPECT_NEAR(f.Width(), 5000, 15);    // keep size
    EXPECT_DOUBLE_EQ(f.sp0->ColWidth(1), 123456789);
}

TEST_F(FormsFixture, MaximisedOrHiddenWindowsWriteLittleOrNothing)
{
    const QString path = modFormIni::FormIniPath("FrmLayout");
    FrmLayout hidden;
    hidden.Load();
    modFormIni::SaveFormIni(&hidden);
    // Not even an empty file may appear. This needs a folder without a layout file from an earlier
    // test.
    EXPECT_FALSE(QFileInfo::exists(path));

    FrmLayout f;
    f.Load();
    f.show();
    f.SetWindowState(TaskForm::StateMaximized);
    // Some platforms ignore a request to maximise. The state is read back, and the rest is skipped
    // if it did not take.
    if (f.WindowState() != TaskForm::StateMaximized) GTEST_SKIP() << "platform cannot maximise";
    modFormIni::SaveFormIni(&f);
    EXPECT_EQ(modINI::GetIniString(path, "FormPosition", "WindowState"), "2");
    // Only the state is written for a maximised window; reading Left gives the fallback, so the
    // maximised position is never stored as the normal one.
    EXPECT_EQ(modINI::GetIniString(path, "FormPosition", "Left", "<none>"), "<none>");
}

// Column 1 is marked "01" and gets hidden, column 2 is marked "1" and stays, and column 3 has no
// entry and stays too. Passing false shows the marked column again. The section is spList_RPTCOL,
// without the grid index that the width sections carry.
TEST_F(FormsFixture, ReportColumnsHideOnlyColumnsMarkedZero)
{
    FrmLayout f;
    f.Load();
    modFormIni::LoadRptColHidden(&f, f.sp0, true);  // no file: nothing changes
    EXPECT_FALSE(f.sp0->IsColHidden(1));
    const QString path = modFormIni::FormIniPath("FrmLayout");
    modINI::WriteIniString(path, "spList_RPTCOL", "1", "01");
    modINI::WriteIniString(path, "spList_RPTCOL", "2", "1");
    modFormIni::LoadRptColHidden(&f, f.sp0, true);
    EXPECT_TRUE(f.sp0->IsColHidden(1));
    EXPECT_FALSE(f.sp0->IsColHidden(2));
    EXPECT_FALSE(f.sp0->IsColHidden(3));
    modFormIni::LoadRptColHidden(&f, f.sp0, false);
    EXPECT_FALSE(f.sp0->IsColHidden(1));
}

TEST_F(FormsFixture, FormFocusOpensOneInstanceAndRestoresAMinimisedWindow)
{
    int made = 0;
    // Counting inside the factory proves that the second call found the open form and did not
    // build another. The two lookups use other letter case than the registered name.
    FormRegistry::Register("FrmLayout", [&] { ++made; return new FrmLayout; });
    TaskForm* a = modFrmCtrl::FormFocus("FrmLayout");
    ASSERT_NE(a, nullptr);
    a->SetWindowState(TaskForm::StateMinimized);
    TaskForm* b = modFrmCtrl::FormFocus("frmlayout");
    EXPECT_EQ(a, b);
    EXPECT_EQ(made, 1);
    EXPECT_NE(b->WindowState(), TaskForm::StateMinimized);
    EXPECT_TRUE(modBasic::IsFormLoaded("FRMLAYOUT"));
}

TEST_F(FormsFixture, MinimumSizeSnapsBackOnlyInNormalState)
{
    FrmLayout f;
    f.Load();
    f.show();
    // Both sides are below the default minimum of 4635 by 5000 twips, so both grow and the call
    // returns true.
    f.Move(0, 0, 3000, 3000);
    EXPECT_TRUE(modFrmCtrl::CheckFormMinSize(&f));
    EXPECT_NEAR(f.Width(), 4635, 15);
    EXPECT_NEAR(f.Height(), 5000, 15);
    f.Move(0, 0, 9000, 3000);
    // A caller's own minimum replaces the default: width 9000 passes 4635 but not 15270.
    modFrmCtrl::CheckFormMinSize(&f, 15270, 9165);
    EXPECT_NEAR(f.Width(), 15270, 15);
    f.SetWindowState(TaskForm::StateMinimized);
    // Checked only where the platform really minimises; in that state the call must leave the size
    // alone and return false.
    if (f.WindowState() == TaskForm::StateMinimized) {
        EXPECT_FALSE(modFrmCtrl::CheckFormMinSize(&f));
    }
}

TEST_F(FormsFixture, PopupsArePlacedBesideTheirControl)
{
    modFrmCtrl::SetScreenSizeOverride(15000, 12000);
    QWidget host;
    host.move(100, 100);
    host.resize(400, 300);
    auto* anchor = new QLineEdit(&host);
    anchor->setGeometry(20, 30, 120, 20);
    host.show();
    // Taken after show(), since the window system may place the host somewhere other than asked.
    const QPoint g = anchor->mapToGlobal(QPoint(0, 0));
    const double cx = g.x() * 15.0, cy = g.y() * 15.0;

    FrmLayout pop("FrmPop");
    pop.Load();
    pop.Move(0, 0, 3000, 1500);
    struct Case { long h, v; double x, y; };
    // The control is 120 by 20 pixels, so 1800 by 300 twips. Horizontally, 2 centres the popup on
    // it (cx - 600), 0 lines up left edges and 1 right edges (cx - 1200). Vertically, 3 is below,
    // 6 level with its top and 4 above. Codes outside the known ones, here 7 and 9, give 0.
    const Case cases[] = {
        {2, 3, cx - (3000 - 1800) / 2.0, cy + 300},
        {0, 6, cx, cy},
        {1, 4, cx - 3000 + 1800, cy - 1500},
        {7, 9, 0, 0},
    };
    for (const Case& c : cases) {
        modFrmCtrl::MoveFormByCtrl(&pop, anchor, c.h, c.v, 0, 0);
        EXPECT_NEAR(pop.Left(), c.x, 15) << c.h << "/" << c.v;
        EXPECT_NEAR(pop.Top(), c.y, 15) << c.h << "/" << c.v;
    }
    // Without a control the popup is centred on the screen and then shifted: 6000 + 150 = 6150
    // across, 5250 - 150 = 5100 down.
    modFrmCtrl::MoveFormByCtrl(&pop, nullptr, 2, 3, 150, -150);
    EXPECT_NEAR(pop.Left(), (15000 - 3000) / 2.0 + 150, 15);
    EXPECT_NEAR(pop.Top(), (12000 - 1500) / 2.0 - 150, 15);
}

TEST_F(FormsFixture, RequiredFieldsAndUnloadOthers)
{
    QLineEdit edit;
    struct Case { const char* text; bool zero; const char* caption; bool missing; };
    // CheckRequired returns true when the value is missing. "0" counts as missing only if the zero
    // flag is set; an empty text does even without it.
    const Case cases[] = {
        {"abc", true, "거래처", false}, {"0", false, "거래처", false},
        {"0", true, "거래처", true}, {"", false, "", true},
    };
    for (const Case& c : cases) {
        // Empties the recorded boxes, so each case counts only its own message.
        TestEnv::Clear();
        edit.setText(c.text);
        EXPECT_EQ(modFrmCtrl::CheckRequired(&edit, c.caption, c.zero), c.missing) << c.text;
        EXPECT_EQ(TestEnv::Boxes().size(), c.missing ? 1 : 0);
    }
    // This box comes from the last case, whose caption is empty, so the general wording is used
    // instead of the one naming the field.
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "필수 입력사항을 입력하지 않았습니다.");
    edit.setText("0");
    modFrmCtrl::CheckRequired(&edit, "거래처", true);
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "[거래처]은(는) 필수 입력 사항입니다.");
    EXPECT_EQ(TestEnv::Boxes().last().title, "필수입력");

    auto* keep = new FrmLayout("frmMain");
    auto* other = new FrmLayout("FrmOther");
    keep->Load();
    other->Load();
    // The name is matched without regard to case, so "frmMain" is the form that stays.
    modFrmCtrl::UnloadOtherForms("FRMMAIN");
    EXPECT_EQ(FormRegistry::LoadedForms(), (QList<TaskForm*>{keep}));
}

TEST(ComboServices, FindSelectAndCopy)
{
    QComboBox c;
    const char* names[] = {"부산", "서울", "서초"};
    for (int i = 0; i < 3; ++i) modBasic::AddItem(&c, names[i], (i + 1) * 10);
    // Matches on the beginning of the text and takes the first hit: both 서울 and 서초 start with it,
    // and index 1 wins. An empty search text finds nothing and clears the selection.
    EXPECT_EQ(modBasic::FindCmbText(&c, "서", true), 1);
    EXPECT_EQ(c.currentIndex(), 1);
    EXPECT_EQ(modBasic::FindCmbText(&c, "", true), -1);
    EXPECT_EQ(c.currentIndex(), -1);
    // With nothing selected, the second argument comes back as the default.
    EXPECT_EQ(modBasic::GetCmbItemData(&c, -5), -5);

    c.setCurrentIndex(2);
    // The two lookups differ on a miss: FindCmbItemData keeps the selection at 2, while
    // SetCmbItemData clears it.
    EXPECT_EQ(modBasic::FindCmbItemData(&c, 99, true), -1);
    EXPECT_EQ(c.currentIndex(), 2);
    modMy_ComboBox::SetCmbItemData(&c, 99);
    EXPECT_EQ(c.currentIndex(), -1);
    // Passing true also selects the entry found, which is why the next line reads 20 from the
    // current item.
    EXPECT_EQ(modBasic::GetCmbItemDataText(&c, 20, true), "서울");
    EXPECT_EQ(modBasic::GetCmbItemData(&c, 0), 20);

    QComboBox t;
    modComboBox::CmbCopyItems(&c, &t, true, 0);
    EXPECT_EQ(t.count(), 3);
    // The copy takes over the source's selection and item data as well as the texts.
    EXPECT_EQ(t.currentIndex(), 1);
    EXPECT_EQ(modBasic::ItemData(&t, 2), 30);

    QComboBox list;  // pick-only
    list.addItems({"a", "b"});
    list.setCurrentIndex(0);
    modMy_ComboBox::SetCmbText(&list, "zz");
    EXPECT_EQ(list.currentIndex(), -1);
}

TEST(ComboServices, FixedCodeTablesAndOptionGroups)
{
    EXPECT_EQ(modBasic::GetPayKindName(8), "수기카드");
    EXPECT_EQ(modBasic::GetPayKindName(9), "");
    EXPECT_EQ(modBasic::GetOrdStateName(5), "오류");
    EXPECT_EQ(modBasic::GetOrdStateName(0), "주문");
    EXPECT_EQ(modBasic::GetMarketTypeCode("직거래"), 2);
    // Names are compared exactly; one trailing space is enough to get 0, the code for no match.
    EXPECT_EQ(modBasic::GetMarketTypeCode("직거래 "), 0);
    EXPECT_EQ(modBasic::GetFreightName(2), "착불");
    EXPECT_EQ(modBasic::GetFreightCode("선불"), 1);

    QWidget box;
    // Declared after their parent, so they are destroyed first and the parent does not try to
    // delete objects on the stack.
    QRadioButton a("가", &box), b("나", &box);
    QList<QAbstractButton*> group{&a, &b};
    // Index 0 is returned both for no choice and for the first button; only the empty caption
    // tells the two apart.
    EXPECT_EQ(modComboBox::GetSelOptionIdx(group), 0);
    EXPECT_EQ(modOptionBtn::GetSelOptionCaption(group), "");
    b.setChecked(true);
    EXPECT_EQ(modComboBox::GetSelOptionIdx(group), 1);
    EXPECT_EQ(modOptionBtn::GetSelOptionCaption(group), "나");
}

TEST(TextServices, NamesMarksAndDates)
{
    EXPECT_EQ(modBasic::MakeNameNorm("볼트", QString("M8")), "볼트(M8)");
    EXPECT_EQ(modBasic::MakeNameNorm("볼트", QVariant()), "볼트");
    EXPECT_EQ(modMy_Function::RemoveCorpMark("(주)한빛상사"), "한빛상사");
    // Only the mark is removed; the space after it stays.
    EXPECT_EQ(modMy_Function::RemoveCorpMark("㈜ 한빛"), " 한빛");

    // Fixes the time so that the formatted strings can be compared exactly. An empty date in
    // AddDaysStr means this day too. A format number that is not known gives an empty string.
    modMy_Function::SetClockOverride("2025-01-05T13:45:02");
    EXPECT_EQ(modMy_Function::GetNowStr(false, 0), "20250105 134502");
    EXPECT_EQ(modMy_Function::GetNowStr(false, 2), "13:45");
    EXPECT_EQ(modMy_Function::GetNowStr(false, 3), "2025-01-05 13:45:02");
    EXPECT_EQ(modMy_Function::GetNowStr(false, 7), "");
    EXPECT_EQ(modMy_Function::AddDaysStr(0, ""), "2025-01-05");
    modMy_Function::SetClockOverride({});
    // 2024 is a leap year, so the day before 1 March is the 29th.
    EXPECT_EQ(modMy_Function::AddDaysStr(-1, "2024-03-01"), "2024-02-29");
    EXPECT_THROW(modMy_Function::AddDaysStr(1, "어제"), VbError);
}

// The address search window as its library will register it.
class FrmZipProbe : public TaskForm, public modMy_Function::IZipcodeForm {
public:
    FrmZipProbe() : TaskForm("frmZipcode", Kind::Dialog) {}
    int InitForm(const QString& s) override { lastSearch = s; return 2; }
    QString Post() const override { return choose ? "123-456" : QString(); }
    QString Addr() const override { return "서울 중구 1"; }
    // Static because the search creates the form itself through the registry: the test never holds
    // the instance and talks to it through these two members.
    static inline QString lastSearch;
    static inline bool choose = true;
};

TEST_F(FormsFixture, PostcodeEntryGoesThroughTheAddressSearch)
{
    FormRegistry::Register("frmZipcode", [] { return new FrmZipProbe; });
    // Returns at once, so the modal search window does not block the test and counts as closed by
    // the user.
    FormRegistry::SetModalHandler([](TaskForm*) {});
    QLineEdit post, addr;
    struct Case { const char* typed; const char* searched; };
    // Six digits are read as a number and split before the last three, so a leading zero is lost:
    // 012345 becomes 12-345. Five digits, or text that already has a dash, are searched as typed.
    const Case cases[] = {{"123456", "123-456"}, {"012345", "12-345"}, {"12345", "12345"}, {"12-3456", "12-3456"}};
    for (const Case& c : cases) {
        post.setText(c.typed);
        modMy_Function::InputZipCode(&post, &addr, nullptr);
        EXPECT_EQ(FrmZipProbe::lastSearch, c.searched) << c.typed;
    }
    EXPECT_EQ(post.text(), "123-456");
    EXPECT_EQ(addr.text(), "서울 중구 1");
    // An empty postcode stands for a window closed without a choice: the call returns false and
    // the caller's values stay untouched.
    FrmZipProbe::choose = false;
    QString p = "x", a = "y";
    EXPECT_FALSE(modMy_Function::FindZipCode("abc", p, a));
    EXPECT_EQ(p, "x");
    // The fixture's TearDown resets neither the static flag nor the modal handler, so both are put
    // back here.
    FrmZipProbe::choose = true;
    FormRegistry::SetModalHandler({});
}
}
