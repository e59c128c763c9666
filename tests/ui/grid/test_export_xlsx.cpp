// Spreadsheet export: the written .xlsx is read back cell by cell.
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/UserPrompt.h"
#include "support/TestEnv.h"
#include "support/XlsxCells.h"
#include "ui/grid/SpreadXlsx.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modSpread60.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
using xlsxcells::ReadSheet;
using xlsxcells::XCell;

// Exports small grids to .xlsx files and reads the cells back to compare values, formulas and
// heading style with the grid. The fixture replaces the step that opens a finished file with one
// that notes its path in opened, and it clears the deny flag, which is global, before and after a
// test. Fill builds the shared grid: two data rows, two empty ones and an amount column computed
// from the quantity. Other tests cover file naming, the message boxes, refusals and hidden
// columns.
struct ExportFixture : ::testing::Test {
    void SetUp() override
    {
        modMain::DenyExcelExport = false;
        modExcel_sp::SetOpenHandler([this](const QString& f) { opened.append(f); });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it has to be removed before the fixture
        // goes away.
        modExcel_sp::SetOpenHandler({});
        modMain::DenyExcelExport = false;
    }
    void Fill(fpSpread& sp)
    {
        sp.setObjectName("spList");
        sp.SetMaxCols(3);
        sp.SetMaxRows(4);
        sp.SetText(1, 0, "품명");
        sp.SetText(2, 0, "수량");
        sp.SetText(3, 0, "금액");
        sp.SetCol(2);
        // Row -1 addresses the whole column, so the number type applies to all the quantities.
        sp.SetRow(-1);
        sp.SetCellType(fpSpread::CT_Number);
        sp.SetText(1, 1, "볼펜 'A'");
        sp.SetText(2, 1, "3");
        sp.SetText(1, 2, "공책");
        sp.SetText(2, 2, "1234.5");
        // Style 2 makes the grid read formulas as R1C1, so it is set before the formulas are
        // given.
        sp.SetRefStyle(2);
        // RC[-1] is the cell to the left in the same row: 3 gives 6 in row 1, and 1234.5 gives
        // 2469 in row 2.
        sp.SetFormula(3, 1, "RC[-1]*2");
        sp.SetFormula(3, 2, "RC[-1]*2");
    }
    QStringList ExportFiles() const
    {
        return QDir(AppEnv::AppFile("ExpExcel")).entryList({"*.xlsx"}, QDir::Files);
    }
    QStringList opened;
};
}

// Relative references are resolved against the cell that holds the formula, given as column and
// row. A number without brackets is absolute and gets a dollar sign; a bare R or C means the
// formula's own row or column. So R[-1]C at column 2, row 5 becomes B4, and RC1 at row 7 becomes
// $A7. Text already in A1 form passes through unchanged.
TEST(ExportFormula, R1C1ReferencesBecomeA1)
{
    struct Case { const char* f; int col, row; const char* a1; };
    const Case cases[] = {
        {"RC[-1]*2", 3, 2, "B2*2"},
        {"SUM(R1C2:R[-1]C)", 2, 5, "SUM($B$1:B4)"},
        {"R3C2+R[1]C[1]", 1, 1, "$B$3+B2"},
        {"B2+C2", 4, 4, "B2+C2"},
        {"SUM(B1:B3)", 2, 4, "SUM(B1:B3)"},
        {"-(RC1)/2", 3, 7, "-($A7)/2"},
    };
    for (const Case& c : cases) EXPECT_EQ(SpreadXlsx::R1C1ToA1(c.f, c.col, c.row), c.a1) << c.f;
}

TEST_F(ExportFixture, WritesHeadingsCellsAndFormulasAndPutsTheGridBack)
{
    fpSpread sp;
    Fill(sp);
    // Protection is switched on so that the checks at the end can tell whether the export put it
    // back.
    sp.SetProtect(true);
    const QString file = modExcel_sp::ExportToExcelFile(&sp, "Sheet1", true, false, false, true, true);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QRegularExpression(R"(/ExpExcel/Exp\d{6}_\d{6}\.xlsx$)").match(file).hasMatch()) << file.toStdString();
    // Cutting the five characters of .xlsx leaves the stem that the log file shares with the
    // sheet.
    EXPECT_TRUE(QFileInfo::exists(file.chopped(5) + "LOG.TXT"));
    EXPECT_EQ(opened, QStringList{file});
    ASSERT_EQ(TestEnv::Boxes().size(), 2);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "엑셀로 자료를 내보내기 하시겠습니까?");
    // Then where the file went, with the button that opens its folder.
    EXPECT_EQ(TestEnv::Boxes()[1].prompt, "엑셀 파일로 내보냈습니다.\r\n파일: " + file);
    // The style is a set of bits, so the folder button is tested with a mask and not by equality.
    EXPECT_TRUE(TestEnv::Boxes()[1].style & modMsgBox::StyleOpenFolder);

    const auto cells = ReadSheet(file);
    struct Want { const char* ref; const char* value; const char* formula; bool bold; };
    // Headings take sheet row 1, so grid row 1 lands in row 2. The formula of grid cell (3,1)
    // therefore points at B2, not B1.
    const Want wants[] = {
        {"A1", "품명", "", true}, {"B1", "수량", "", true}, {"C1", "금액", "", true},
        {"A2", "볼펜 'A'", "", false}, {"B2", "3", "", false}, {"C2", "6", "B2*2", false},
        {"A3", "공책", "", false}, {"B3", "1234.5", "", false}, {"C3", "2469", "B3*2", false},
    };
    for (const Want& w : wants) {
        ASSERT_TRUE(cells.contains(w.ref)) << w.ref;
        const XCell& c = cells[w.ref];
        EXPECT_EQ(c.value, QString::fromUtf8(w.value)) << w.ref;
        EXPECT_EQ(c.formula, QString::fromUtf8(w.formula)) << w.ref;
        EXPECT_EQ(c.bold, w.bold) << w.ref;
    }
    EXPECT_EQ(cells["A1"].hAlign, "center");
    // The grid has four rows but text in two, so the sheet ends at row 3.
    EXPECT_FALSE(cells.contains("A4"));

    // The grid is as it was.
    EXPECT_EQ(sp.MaxRows(), 4);
    EXPECT_EQ(sp.GetText(1, 1), "볼펜 'A'");
    // The file received A1 formulas while the grid keeps its own R1C1 text.
    EXPECT_EQ(sp.GetFormula(3, 2), "RC[-1]*2");
    EXPECT_EQ(sp.GetText(3, 2), "2469");
    EXPECT_EQ(sp.GetRefStyle(), 2);
    EXPECT_TRUE(sp.Protect());
    EXPECT_TRUE(sp.ReDraw());
    EXPECT_EQ(sp.CellTypeAt(1, 1), fpSpread::CT_Edit);
}

TEST_F(ExportFixture, RefusalNoDataAndDeclineWriteNothing)
{
    fpSpread empty;
    empty.SetMaxCols(2);
    empty.SetMaxRows(3);
    // The grid is empty as well, so the message received shows that permission is checked before
    // the data.
    modMain::DenyExcelExport = true;
    EXPECT_TRUE(modExcel_sp::ExportToExcelFile(&empty).isEmpty());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith("[엑셀로 자료 내보내기] 사용권한이 없습니다."));
    modMain::DenyExcelExport = false;

    TestEnv::Clear();
    // Three rows exist but none holds text, and that counts as no data.
    EXPECT_TRUE(modExcel_sp::ExportToExcelFile(&empty).isEmpty());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "엑셀로 보낼 데이터가 없습니다.\n자료 조회 후 엑셀로 보내세요.");

    fpSpread sp;
    Fill(sp);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    EXPECT_TRUE(modExcel_sp::ExportToExcelFile(&sp).isEmpty());
    // The single box is the question itself; declining adds no closing notice.
    EXPECT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(ExportFiles().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(sp.MaxRows(), 4);
}

TEST_F(ExportFixture, ExportsInOneSecondKeepEveryFile)
{
    const QDateTime at(QDate(2026, 12, 14), QTime(15, 30, 45));
    QString log1, log2;
    const QString first = modExcel_sp::NewExportFile(at, &log1);
    EXPECT_TRUE(first.endsWith("/ExpExcel/Exp261214_153045.xlsx")) << first.toStdString();
    EXPECT_TRUE(log1.endsWith("/ExpExcel/Exp261214_153045LOG.TXT"));
    fpSpread sp;
    Fill(sp);
    // Writing the workbook takes the first name, so asking again for the same moment yields the
    // suffix _2 instead of overwriting it.
    ASSERT_TRUE(SpreadXlsx::ExportToExcel(&sp, first, "Sheet1", log1));
    const QString second = modExcel_sp::NewExportFile(at, &log2);
    EXPECT_TRUE(second.endsWith("/ExpExcel/Exp261214_153045_2.xlsx"));
    EXPECT_NE(log1, log2);

    // Two real exports in a row: two files.
    const QString a = modExcel_sp::ExportToExcelFile(&sp, "Sheet1", true, true, false, false, false);
    // Differs from the call above in the fifth argument alone, which leaves out the headings and
    // moves the first data row up to A1.
    const QString b = modExcel_sp::ExportToExcelFile(&sp, "Sheet1", true, true, true, false, false);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b));
    EXPECT_EQ(ReadSheet(b)["A1"].value, "볼펜 'A'");  // without headings
    // No question; each says where its file went.
    ASSERT_EQ(TestEnv::Boxes().size(), 2);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.endsWith("파일: " + a));
    EXPECT_TRUE(TestEnv::Boxes()[1].prompt.endsWith("파일: " + b));
    EXPECT_TRUE(opened.isEmpty());
}

// The notice of a written file: its folder opens from the box's button, and
// a window exporting several grids at once tells them in one box.
TEST_F(ExportFixture, TellsWhereTheFileWentAndOpensItsFolder)
{
    QStringList folders;
    UserPrompt::SetOpenHandler([&](const QString& f) { folders << f; });
    fpSpread sp;
    Fill(sp);
    // This export asks no question first, so the queued answer goes to the closing notice and
    // presses its folder button.
    TestEnv::QueueAnswers({modMsgBox::AnsOpenFolder});
    const QString file = modExcel_sp::ExportToExcelFile(&sp, "Sheet1", true, true, false, false, true);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(folders, QStringList{AppEnv::AppFile("ExpExcel")});

    TestEnv::Clear();
    folders.clear();
    QStringList files;
    {
        // The notices are held back for as long as this object lives, so it needs a name and a
        // block of its own; an unnamed temporary would end before the first export.
        const modExcel_sp::NoticeBatch oneNotice;
        for (int i = 0; i < 3; ++i)
            files << modExcel_sp::ExportToExcelFile(&sp, "Sheet1", true, true, false, false, true);
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << "told when the batch ends";
    }
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    // One heading line is followed by a line for each of the three files, in export order.
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "엑셀 파일로 내보냈습니다.\r\n파일: " + files.join("\r\n파일: "));
    EXPECT_TRUE(folders.isEmpty()) << "the box was left with 확인";
    UserPrompt::SetOpenHandler({});
}

// A hidden column holds working values, not what the window shows: the
// sheet leaves it out, the columns after it move up, a formula's references
// follow them, and a formula over a left-out column comes as its value.
TEST_F(ExportFixture, LeavesOutHiddenColumns)
{
    fpSpread sp;
    Fill(sp);
    // With the name hidden, quantity becomes column A and amount column B, so the formula that
    // read B2 must now read A2.
    modSpread60::SetColHidden(&sp, 1, true);
    const QString file = modExcel_sp::ExportToExcelFile(&sp, "Sheet1", true, true, false, true, true);
    ASSERT_FALSE(file.isEmpty());
    auto cells = ReadSheet(file);
    struct Want { const char* ref; const char* value; const char* formula; };
    const Want wants[] = {{"A1", "수량", ""}, {"B1", "금액", ""}, {"A2", "3", ""},
                          {"B2", "6", "A2*2"}, {"A3", "1234.5", ""}, {"B3", "2469", "A3*2"}};
    for (const Want& w : wants) {
        ASSERT_TRUE(cells.contains(w.ref)) << w.ref;
        EXPECT_EQ(cells[w.ref].value, QString::fromUtf8(w.value)) << w.ref;
        EXPECT_EQ(cells[w.ref].formula, QString::fromUtf8(w.formula)) << w.ref;
    }
    for (const char* ref : {"C1", "C2", "C3"})
        EXPECT_FALSE(cells.contains(ref)) << ref;

    // The quantity hidden instead: the amount comes as the value it shows.
    modSpread60::SetColHidden(&sp, 1, false);
    // The formula's source is now missing from the sheet, so B3 carries the plain result, 1234.5 *
    // 2 = 2469, and an empty formula.
    modSpread60::SetColHidden(&sp, 2, true);
    const QString again = modExcel_sp::ExportToExcelFile(&sp, "Sheet1", true, true, false, true, true);
    ASSERT_FALSE(again.isEmpty());
    cells = ReadSheet(again);
    EXPECT_EQ(cells["A1"].value, "품명");
    EXPECT_EQ(cells["B1"].value, "금액");
    EXPECT_EQ(cells["B3"].value, "2469");
    EXPECT_EQ(cells["B3"].formula, "");
    EXPECT_FALSE(cells.contains("C1"));
    EXPECT_TRUE(sp.IsColHidden(2)) << "the grid keeps its hidden column";
}
