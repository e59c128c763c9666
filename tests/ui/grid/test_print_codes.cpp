// Header and footer codes, their composition, the saved print settings and
// the header and footer editor.
#include "core/util/VbSettings.h"
#include "support/TestEnv.h"
#include "ui/grid/FrmSPPrint_HeaderFooter.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpreadPrint.h"
#include <QPushButton>
#include <gtest/gtest.h>

using HeaderCodes::Field;
using HeaderCodes::Parse;
using HeaderCodes::PartText;

namespace {
// Line texts as "left|centre|right".
QStringList Shape(const QString& codes)
{
    // Compares text only: fonts and the parse error are dropped here, so a test that cares about
    // them has to call Parse itself.
    QStringList out;
    for (const HeaderCodes::Line& l : Parse(codes).lines)
        out.append(PartText(l.parts[0]) + "|" + PartText(l.parts[1]) + "|" + PartText(l.parts[2]));
    return out;
}

// Swaps real printing for a list: each print call adds its page numbers to printed, so a test can
// check both how often and what was printed.
struct PrintFixture : ::testing::Test {
    void SetUp() override
    {
        // The settings section read and written by these tests is built from this name plus
        // "_PritSetUp", so the literals in the tests must match it.
        modSpreadPrint::g_sPrnAppName = "벼루솔CS";
        modSpreadPrint::g_oPrnSpread = nullptr;
        SpreadPrint::SetPrintHandler([this](fpSpread*, const QList<int>& pages) { printed.append(pages); });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it must be taken out before the fixture
        // is destroyed.
        SpreadPrint::SetPrintHandler({});
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
    }
    QList<QList<int>> printed;
};
}

TEST(HeaderCodes, ReadsEveryCodeOfTheLanguage)
{
    struct Case { const char* codes; QStringList shape; };
    // Text before any alignment code goes left. A trailing "/n" adds no line, but an empty line
    // between two breaks is kept. In "/p///pc" the reader takes "/p", then "//" as one slash, then
    // "/pc", which gives number, slash, count.
    const Case cases[] = {
        {"abc", {"abc||"}},
        {"/lLeft/cMid/rRight", {"Left|Mid|Right"}},
        {"a/nb", {"a||", "b||"}},
        {"a/n", {"a||"}},
        {"a/n/n/cb", {"a||", "||", "|b|"}},
        {"/lPage: /p///pc", {"Page: <Page Number>/<Page Count>||"}},
        {"a//b", {"a/b||"}},
        {"a/xb", {"ab||"}},                       // unknown code passed over
        {"/cTitle at the end", {"|Title at the end|"}},
        {"/l/p", {"<Page Number>||"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Shape(QString::fromUtf8(c.codes)), c.shape) << c.codes;

    // A long run of plain text must come through whole, and the "/c" right after it must still be
    // seen as a code.
    const QString longRun(150, QChar('x'));
    EXPECT_EQ(Shape("/l" + longRun + "/ctail"), QStringList{longRun + "|tail|"});
}

TEST(HeaderCodes, FontsAreSetStoredAndRecalled)
{
    // "/fs3" stores the font as it stands (Arial, 12, bold, italic, strikeout) in slot 3. The
    // later "/fn" and "/fb0" change only the current font, so A is drawn in Other without bold,
    // and "/f3" brings the stored font back for B.
    const auto r = Parse(R"(/fn"Arial"/fz"12"/fb1/fi1/fu0/fk1/fs3/fn"Other"/fb0/lA/f3/cB/f0/rC)");
    ASSERT_EQ(r.lines.size(), 1);
    const HeaderCodes::Part& left = r.lines[0].parts[0];
    EXPECT_EQ(left.font.name, "Other");
    EXPECT_FALSE(left.font.bold);
    const HeaderCodes::Part& mid = r.lines[0].parts[1];
    EXPECT_EQ(mid.font.name, "Arial");
    EXPECT_EQ(mid.font.size, 12);
    EXPECT_TRUE(mid.font.bold);
    EXPECT_TRUE(mid.font.italic);
    EXPECT_TRUE(mid.font.strike);
    EXPECT_FALSE(mid.font.underline);
    // "/f0" changes nothing.
    EXPECT_EQ(r.lines[0].parts[2].font, mid.font);

    // A quote that is never closed stops with an error, yet the text read before it is kept, so a
    // damaged header still yields its good part.
    const auto bad = Parse(R"(/lA/fn"Arial)");
    EXPECT_EQ(bad.error, "Error parsing FONT NAME");
    ASSERT_EQ(bad.lines.size(), 1);
    EXPECT_EQ(PartText(bad.lines[0].parts[0]), "A");
    EXPECT_EQ(Parse(R"(/fz"12)").error, "Error parsing FONT SIZE");
}

TEST(PrintCompose, HeaderAndFooterAsComposed)
{
    // Slot 1 is the title font and takes the size passed in. Slots 2 and 5 keep their fixed sizes
    // of 10 and 9 whatever that size is.
    EXPECT_TRUE(modSpreadPrint::FontDefinitions(16).startsWith(R"(/fn"굴림체"/fz"16"/fb1/fu0/fs1/fn"굴림체"/fz"10"/fb1/fu0/fs2)"));
    EXPECT_TRUE(modSpreadPrint::FontDefinitions(16).endsWith(R"(/fn"굴림체"/fz"9"/fb0/fu0/fs5)"));

    // The third argument is empty, so its "/f4/c" is written with no text after it. The closing
    // "/n" adds no fourth line, which leaves title, blank line and left text: three lines.
    const QString head = modSpreadPrint::ComposeHeader("사업장 목록", "본사", "", 16);
    EXPECT_EQ(head, modSpreadPrint::FontDefinitions(16) + "/f1/c사업장 목록/n/n/f2/l본사/f4/c/n");
    const auto lines = Parse(head).lines;
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(PartText(lines[0].parts[1]), "사업장 목록");
    EXPECT_EQ(lines[0].parts[1].font.size, 16);
    EXPECT_TRUE(lines[0].parts[1].font.bold);
    EXPECT_TRUE(lines[1].IsEmpty());
    EXPECT_EQ(PartText(lines[2].parts[0]), "본사");
    EXPECT_TRUE(PartText(lines[2].parts[1]).isEmpty());

    // A caller's slash stays a slash on paper.
    EXPECT_EQ(PartText(Parse(modSpreadPrint::ComposeHeader("거래처 그룹/지역 관리", "", "", 16)).lines[0].parts[1]),
              "거래처 그룹/지역 관리");

    // A fixed date is passed in so that the printed date can be compared as a literal.
    const QDate day(2026, 12, 14);
    // The line break in the note becomes "/n", and the note stands before the font definitions.
    // Those produce no text, so the shape has the two note lines followed by the page line.
    const QString foot = modSpreadPrint::ComposeFooter("첫줄\r\n둘째줄", true, 16, day);
    EXPECT_TRUE(foot.startsWith("첫줄/n둘째줄/fn"));
    EXPECT_TRUE(foot.endsWith("/n/f3/lPage: /p///pc/f5/c출력일:2026.12.14"));
    EXPECT_EQ(Shape(foot), (QStringList{"첫줄||", "둘째줄||", "Page: <Page Number>/<Page Count>|출력일:2026.12.14|"}));
    // Without the page line no fonts are defined either: the footer is the note alone, and an
    // empty note gives an empty footer.
    EXPECT_EQ(modSpreadPrint::ComposeFooter("", false, 16, day), "");
    EXPECT_EQ(modSpreadPrint::ComposeFooter("a\r\nb", false, 16, day), "a/nb");
}

TEST_F(PrintFixture, SavedSettingsAndDefaultsApplyToTheGrid)
{
    fpSpread sp;
    sp.SetMaxCols(2);
    sp.SetMaxRows(3);
    sp.SetText(1, 1, "x");
    cFpPreview pv;
    pv.SetAppName("벼루솔CS");
    // No saved settings: the caller's values.
    EXPECT_TRUE(pv.SpreadPreview(&sp, "FrmOffice_admin", "사업장 목록", "본사", "", 2, 0.2, 0.3, 0.5, 0.6, true, 1, "",
                                 true, 16));
    // This is a reference to the grid's own settings, so the checks after each later preview call
    // see what that call has just loaded.
    const SpreadPrintProps& pr = SpreadPrint::Props(&sp);
    // Margins are passed in plain units and stored times 1440, so 0.2 becomes 288.
    EXPECT_DOUBLE_EQ(pr.PrintMarginLeft, 0.2 * 1440);
    EXPECT_DOUBLE_EQ(pr.PrintMarginRight, 0.3 * 1440);
    EXPECT_DOUBLE_EQ(pr.PrintMarginTop, 0.5 * 1440);
    EXPECT_DOUBLE_EQ(pr.PrintMarginBottom, 0.6 * 1440);
    EXPECT_EQ(pr.PrintOrientation, 2);
    EXPECT_EQ(modSpreadPrint::g_iPrnZoomType, 8);
    EXPECT_TRUE(pr.PrintColHeaders && pr.PrintRowHeaders && pr.PrintGrid && pr.PrintBorder && pr.PrintColor
                && pr.PrintShadows);
    // The caller passed 1 for scaling, but that only permits fitting: with no CheckBox_7 saved the
    // method stays 0.
    EXPECT_EQ(pr.PrintScalingMethod, 0);
    EXPECT_FALSE(pr.PrintFooter.isEmpty());
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0], QList<int>{1});

    const QString app = "벼루솔CS_PritSetUp";
    VbSettings::SaveSetting(app, "FrmOffice_admin", "PrintMarginLeft", "1.25");
    VbSettings::SaveSetting(app, "FrmOffice_admin", "PrintOrientation", "1");
    VbSettings::SaveSetting(app, "FrmOffice_admin", "PrintZoomType", "12");
    // CheckBox_2 stands for the grid lines, CheckBox_7 for fit to page and CheckBox_8 for the
    // footer, as the checks below show.
    VbSettings::SaveSetting(app, "FrmOffice_admin", "CheckBox_2", "0");
    VbSettings::SaveSetting(app, "FrmOffice_admin", "CheckBox_7", "1");
    VbSettings::SaveSetting(app, "FrmOffice_admin", "CheckBox_8", "0");
    // Scaling 0: fit to page never applies.
    pv.SpreadPreview(&sp, "FrmOffice_admin", "t", "", "", 2, 0.2, 0.3, 0.5, 0.6, true, 0, "말", true, 16);
    // A saved value wins over the caller's: 1.25 gives 1800, not the 288 from the 0.2 passed in.
    EXPECT_DOUBLE_EQ(pr.PrintMarginLeft, 1.25 * 1440);
    EXPECT_EQ(pr.PrintOrientation, 1);
    EXPECT_EQ(modSpreadPrint::g_iPrnZoomType, 12);
    EXPECT_FALSE(pr.PrintGrid);
    EXPECT_EQ(pr.PrintScalingMethod, 0);
    // Switching the footer off empties only the grid's property. The composed text stays in
    // g_sPrnFooter, so it can be put back later.
    EXPECT_TRUE(pr.PrintFooter.isEmpty());
    EXPECT_TRUE(modSpreadPrint::g_sPrnFooter.startsWith("말"));
    // A scaling other than 0 or 1 is replaced by the saved option.
    pv.SpreadPreview(&sp, "FrmOffice_admin", "t", "", "", 2, 0.2, 0.3, 0.5, 0.6, true, 5, "", true, 16);
    EXPECT_EQ(pr.PrintScalingMethod, 1);
    // Another section keeps its own settings.
    pv.SpreadPreview(&sp, "FrmOther", "t", "", "", 1, 0.2, 0.3, 0.5, 0.6, false, 1, "", true, 16);
    EXPECT_EQ(pr.PrintOrientation, 1);
    // The margin is the caller's again, so nothing saved or loaded for the first section leaks
    // into this one.
    EXPECT_DOUBLE_EQ(pr.PrintMarginLeft, 0.2 * 1440);
    EXPECT_TRUE(pr.PrintFooter.isEmpty());
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(PrintFixture, MissingProgramNameIsReportedAndPrintingGoesOn)
{
    fpSpread sp;
    sp.SetMaxCols(1);
    sp.SetMaxRows(1);
    cFpPreview pv;
    pv.SetAppName("");
    EXPECT_TRUE(pv.SpreadPreview(&sp, "FrmX", "t", "", "", 1, 0.5, 0.5, 0.5, 0.5, true, 1, "", true, 16));
    // The missing name costs one message and no more: the call still returns true, and the
    // settings section is then the bare suffix.
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "사용 프로그램이 설정되지 않았습니다.");
    EXPECT_EQ(modSpreadPrint::SettingsApp(), "_PritSetUp");
}

namespace {
// Adds an editor working on the fixture's own grid. The grid is registered as the print grid
// before the form is made, and props() gives the settings the editor reads and writes.
struct EditorFixture : PrintFixture {
    void SetUp() override
    {
        PrintFixture::SetUp();
        modSpreadPrint::g_oPrnSpread = &sp;
        ed = new FrmSPPrint_HeaderFooter;
    }
    void TearDown() override
    {
        // A test that has already closed the editor must set ed to null, or it would be unloaded
        // twice.
        if (ed) ed->Unload();
        // The chooser is static and can hold references to a test's local variables, so it must
        // not outlive the test.
        FrmSPPrint_HeaderFooter::SetFontChooser({});
        PrintFixture::TearDown();
    }
    SpreadPrintProps& props() { return SpreadPrint::Props(&sp); }
    fpSpread sp;
    FrmSPPrint_HeaderFooter* ed = nullptr;
};
}

TEST_F(EditorFixture, ComposedTextsSurviveTheEditor)
{
    props().PrintHeader = modSpreadPrint::ComposeHeader("매출 현황", "본사", "( 검색기간: 2026-01-01 ~ 2026-01-31 )", 16);
    props().PrintFooter = modSpreadPrint::ComposeFooter("비고 줄", true, 16, QDate(2026, 12, 14));
    // The shapes are taken before the editor saves, because saving overwrites both properties.
    const QStringList head = Shape(props().PrintHeader), foot = Shape(props().PrintFooter);
    ed->Load();
    // Left, centre and right texts sit in columns 1, 3 and 5 of the editor grid, with one row per
    // header line.
    EXPECT_EQ(ed->fpSpread1->GetText(3, 1), "매출 현황");
    EXPECT_EQ(ed->CellFont(3, 1).size, 16);
    EXPECT_TRUE(ed->fpSpread1->GetText(1, 2).isEmpty());
    EXPECT_EQ(ed->fpSpread1->GetText(1, 3), "본사");
    ed->SaveConfiguration();
    // Only the shape is compared: the editor writes explicit font codes instead of stored slots,
    // so the code string itself differs.
    EXPECT_EQ(Shape(props().PrintHeader), head);
    EXPECT_FALSE(props().PrintHeader.contains("/fs"));
    // Every written text carries its full font codes.
    EXPECT_TRUE(props().PrintHeader.startsWith(R"(/fn"굴림체"/fz"16"/fb1/fi0/fu0/fk0/c매출 현황/n/n)"));

    // Switches the editor from the header to the footer, whose first line is the note, so the page
    // text is in row 2.
    ed->Option3_Click(1);
    EXPECT_EQ(ed->Command3->text(), "Save Footer Text");
    EXPECT_EQ(ed->fpSpread1->GetText(1, 2), "Page: <Page Number>/<Page Count>");
    ed->SaveConfiguration();
    EXPECT_EQ(Shape(props().PrintFooter), foot);
    EXPECT_TRUE(props().PrintFooter.contains("/lPage: /p///pc"));
}

TEST_F(EditorFixture, LinesPageCellsAndReset)
{
    ed->Load();
    fpSpread* g = ed->fpSpread1;
    g->SetText(1, 1, "왼쪽");
    g->SetText(5, 3, "오른쪽");
    g->SetActiveCell(3, 1);
    ed->fpSpread1_RightClick(1, 3, 1);  // empty cell: becomes a page-number cell
    EXPECT_TRUE(ed->IsPageNumberCell(3, 1));
    g->SetActiveCell(1, 1);
    // The answer has to be queued before the click, since the question is asked and answered
    // inside it.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    ed->fpSpread1_RightClick(1, 1, 1);  // text kept on No
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].title, "Replace Existing Text");
    EXPECT_EQ(g->GetText(1, 1), "왼쪽");
    HeaderCodes::Font chosen;
    chosen.name = "Serif";
    chosen.size = 14;
    chosen.italic = true;
    // Stands in for the font dialog: it fills in the font and returns true for a choice made.
    FrmSPPrint_HeaderFooter::SetFontChooser([&](HeaderCodes::Font& f) { f = chosen; return true; });
    ed->FontButton_Click(6, 3);
    ed->Command3_Click();
    EXPECT_FALSE(ed->Command3->isEnabled());
    const QString saved = props().PrintHeader;
    // Row 1 gives the left text and the page cell, each with default font codes. Row 2 is empty
    // and gives only its "/n". Row 3 carries the chosen font, which shows that button column 6
    // sets the font of text column 5.
    EXPECT_EQ(saved, HeaderCodes::FontCodes(HeaderCodes::Font{}) + "/l왼쪽" + HeaderCodes::FontCodes(HeaderCodes::Font{})
                         + "/c/p/n/n" + R"(/fn"Serif"/fz"14"/fb0/fi1/fu0/fk0/r오른쪽/n)");
    // The page cell goes back to an empty text cell.
    g->SetActiveCell(3, 1);
    ed->fpSpread1_RightClick(1, 3, 1);
    EXPECT_FALSE(ed->IsPageNumberCell(3, 1));
    EXPECT_TRUE(g->GetText(3, 1).isEmpty());

    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ed->Command4_Click();
    EXPECT_TRUE(props().PrintHeader.isEmpty());
    EXPECT_TRUE(g->GetText(1, 1).isEmpty());
    // Closes the form, hence the null on the next line, which keeps TearDown from unloading it
    // again.
    ed->Command2_Click();  // Cancel keeps the reset
    ed = nullptr;
    EXPECT_TRUE(props().PrintHeader.isEmpty());
}
