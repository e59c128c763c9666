// Spreadsheet export: the written .xlsx is read back cell by cell.
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/UserPrompt.h"
#include "support/TestEnv.h"
#include "ui/grid/SpreadXlsx.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
QByteArray ZipEntry(const QString& file, const QString& entry)
{
    QProcess p;
    p.start("unzip", {"-p", file, entry});
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

struct XCell {
    QString value;    // text, or the number as written
    QString formula;
    bool bold = false;
    QString hAlign;
};

// Cells of the first sheet by their A1 address.
QMap<QString, XCell> ReadSheet(const QString& file)
{
    QStringList shared;
    {
        QXmlStreamReader x(ZipEntry(file, "xl/sharedStrings.xml"));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") { inSi = true; cur.clear(); }
            else if (x.isStartElement() && x.name() == u"t" && inSi) cur += x.readElementText();
            else if (x.isEndElement() && x.name() == u"si") { shared.append(cur); inSi = false; }
        }
    }
    QList<bool> boldFont;
    QList<QPair<int, QString>> xfs;  // font id, horizontal alignment
    {
        QXmlStreamReader x(ZipEntry(file, "xl/styles.xml"));
        bool inFonts = false, inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == u"fonts") inFonts = true;
                else if (x.name() == u"cellXfs") inXfs = true;
                else if (inFonts && x.name() == u"font") boldFont.append(false);
                else if (inFonts && x.name() == u"b") boldFont.last() = true;
                else if (inXfs && x.name() == u"xf") xfs.append(qMakePair(x.attributes().value("fontId").toInt(), QString()));
                else if (inXfs && x.name() == u"alignment") xfs.last().second = x.attributes().value("horizontal").toString();
            } else if (x.isEndElement()) {
                if (x.name() == u"fonts") inFonts = false;
                else if (x.name() == u"cellXfs") inXfs = false;
            }
        }
    }
    QMap<QString, XCell> cells;
    QXmlStreamReader x(ZipEntry(file, "xl/worksheets/sheet1.xml"));
    QString ref, type;
    XCell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            ref = x.attributes().value("r").toString();
            type = x.attributes().value("t").toString();
            cell = XCell{};
            const int s = x.attributes().value("s").toInt();
            if (s < xfs.size()) {
                cell.bold = xfs[s].first < boldFont.size() && boldFont[xfs[s].first];
                cell.hAlign = xfs[s].second;
            }
        } else if (x.isStartElement() && x.name() == u"f") {
            cell.formula = x.readElementText();
        } else if (x.isStartElement() && x.name() == u"v") {
            const QString v = x.readElementText();
            cell.value = type == "s" ? shared.value(v.toInt()) : v;
        } else if (x.isEndElement() && x.name() == u"c") {
            cells.insert(ref, cell);
        }
    }
    return cells;
}

struct ExportFixture : ::testing::Test {
    void SetUp() override
    {
        modMain::DenyExcelExport = false;
        modExcel_sp::SetOpenHandler([this](const QString& f) { opened.append(f); });
    }
    void TearDown() override
    {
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
        sp.SetRow(-1);
        sp.SetCellType(fpSpread::CT_Number);
        sp.SetText(1, 1, "볼펜 'A'");
        sp.SetText(2, 1, "3");
        sp.SetText(1, 2, "공책");
        sp.SetText(2, 2, "1234.5");
        sp.SetRefStyle(2);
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
    sp.SetProtect(true);
    const QString file = modExcel_sp::ExportToExcelFile(&sp, "Sheet1", true, false, false, true, true);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QRegularExpression(R"(/ExpExcel/Exp\d{6}_\d{6}\.xlsx$)").match(file).hasMatch()) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file.chopped(5) + "LOG.TXT"));
    EXPECT_EQ(opened, QStringList{file});
    ASSERT_EQ(TestEnv::Boxes().size(), 2);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "엑셀로 자료를 내보내기 하시겠습니까?");
    // Then where the file went, with the button that opens its folder.
    EXPECT_EQ(TestEnv::Boxes()[1].prompt, "엑셀 파일로 내보냈습니다.\r\n파일: " + file);
    EXPECT_TRUE(TestEnv::Boxes()[1].style & modMsgBox::StyleOpenFolder);

    const auto cells = ReadSheet(file);
    struct Want { const char* ref; const char* value; const char* formula; bool bold; };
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
    EXPECT_FALSE(cells.contains("A4"));

    // The grid is as it was.
    EXPECT_EQ(sp.MaxRows(), 4);
    EXPECT_EQ(sp.GetText(1, 1), "볼펜 'A'");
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
    modMain::DenyExcelExport = true;
    EXPECT_TRUE(modExcel_sp::ExportToExcelFile(&empty).isEmpty());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith("[엑셀로 자료 내보내기] 사용권한이 없습니다."));
    modMain::DenyExcelExport = false;

    TestEnv::Clear();
    EXPECT_TRUE(modExcel_sp::ExportToExcelFile(&empty).isEmpty());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "엑셀로 보낼 데이터가 없습니다.\n자료 조회 후 엑셀로 보내세요.");

    fpSpread sp;
    Fill(sp);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    EXPECT_TRUE(modExcel_sp::ExportToExcelFile(&sp).isEmpty());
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
    ASSERT_TRUE(SpreadXlsx::ExportToExcel(&sp, first, "Sheet1", log1));
    const QString second = modExcel_sp::NewExportFile(at, &log2);
    EXPECT_TRUE(second.endsWith("/ExpExcel/Exp261214_153045_2.xlsx"));
    EXPECT_NE(log1, log2);

    // Two real exports in a row: two files.
    const QString a = modExcel_sp::ExportToExcelFile(&sp, "Sheet1", true, true, false, false, false);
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
    TestEnv::QueueAnswers({modMsgBox::AnsOpenFolder});
    const QString file = modExcel_sp::ExportToExcelFile(&sp, "Sheet1", true, true, false, false, true);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(folders, QStringList{AppEnv::AppFile("ExpExcel")});

    TestEnv::Clear();
    folders.clear();
    QStringList files;
    {
        const modExcel_sp::NoticeBatch oneNotice;
        for (int i = 0; i < 3; ++i)
            files << modExcel_sp::ExportToExcelFile(&sp, "Sheet1", true, true, false, false, true);
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << "told when the batch ends";
    }
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "엑셀 파일로 내보냈습니다.\r\n파일: " + files.join("\r\n파일: "));
    EXPECT_TRUE(folders.isEmpty()) << "the box was left with 확인";
    UserPrompt::SetOpenHandler({});
}
