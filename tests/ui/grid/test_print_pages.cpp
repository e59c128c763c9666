// Pages of a grid print (through a recording paint device and PDF), the
// preview window, the print dialog and the page setup.
#include "PrintRecorder.h"
#include "core/util/VbSettings.h"
#include "support/PrintedCells.h"
#include "support/TestEnv.h"
#include "ui/grid/FrmSPPrint_PageSetup.h"
#include "ui/grid/FrmSPPrint_Preview.h"
#include "ui/grid/FrmSPPrint_PrintDlg.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpreadPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
// Every cell text names its own row and column ("r3c2" is row 3, column 2), so a test can find the
// page of a cell by its text alone. Row 0 holds the headings.
void FillGrid(fpSpread& sp, int rows, int cols = 3)
{
    sp.setObjectName("spList");
    sp.SetMaxCols(cols);
    sp.SetMaxRows(rows);
    for (int c = 1; c <= cols; ++c) sp.SetText(c, 0, QString("열%1").arg(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) sp.SetText(c, r, QString("r%1c%2").arg(r).arg(c));
}

// Paints every page of the grid's current print onto a recording device.
int PaintAll(fpSpread& sp, RecordingDevice& dev)
{
    // The set is built anew on each call, so changes made to the print settings between two calls
    // take effect.
    const SpreadPrint::PageSet set(&sp, SpreadPrint::PageLayoutFor(&sp));
    QPainter p(&dev);
    for (int i = 0; i < set.PageCount(); ++i) {
        // The device is already on its first page, so a new page is started only before the second
        // and later ones.
        if (i) dev.NewPage();
        set.PaintPage(p, i);
    }
    return set.PageCount();
}

// Page on which a cell text was drawn; 0 when never, -1 when twice.
int PageOf(const RecordingDevice& dev, const QString& text)
{
    // Whole texts are compared, so "r1c1" does not match "r11c1". A second match turns the result
    // into -1, and since -1 counts as true, further matches leave it there, even when all are on
    // one page.
    int page = 0;
    for (const auto& t : dev.Texts())
        if (t.text == text) page = page ? -1 : t.page;
    return page;
}

struct PagesFixture : ::testing::Test {
    void SetUp() override
    {
        modSpreadPrint::g_sPrnAppName = "벼루솔CS";
        SpreadPrint::SetPrintHandler([this](fpSpread*, const QList<int>& pages) { printed.append(pages); });
    }
    void TearDown() override
    {
        SpreadPrint::SetPrintHandler({});
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        // The global points at a grid local to the test, which no longer exists here.
        modSpreadPrint::g_oPrnSpread = nullptr;
    }
    // Composes header and footer as a print button does.
    void Compose(fpSpread& sp, const QString& title = "거래처 목록")
    {
        // The grid and the settings key are handed over through globals, so both must be set
        // before LoadPrintSetup runs.
        modSpreadPrint::g_oPrnSpread = &sp;
        modSpreadPrint::g_sPrnRegKey = "FrmTest";
        modSpreadPrint::LoadPrintSetup(title, "본사", "조건", 1, 0.5, 0.5, 0.5, 0.5, true, "", 16);
    }
    // The grid's print preview as the window "FrmTest" shows it, each
    // preview window handed to the check; what the preview gave (printed).
    static bool InPreview(fpSpread& sp, const std::function<void(FrmSPPrint_Preview*)>& check)
    {
        // The handler takes the place of showing a window modally and runs inside SpreadPreview,
        // so the references it captures are alive while it works. A failed ASSERT inside it leaves
        // only the handler, not the test.
        cFpPreview pv;
        pv.SetAppName("벼루솔CS");
        FormRegistry::SetModalHandler([&](TaskForm* f) {
            auto* p = dynamic_cast<FrmSPPrint_Preview*>(f);
            ASSERT_NE(p, nullptr);
            check(p);
        });
        return pv.SpreadPreview(&sp, "FrmTest", "t", "", "", 1, 0.5, 0.5, 0.5, 0.5, true, 1, "", false, 16);
    }
    QList<QList<int>> printed;
};
}

TEST_F(PagesFixture, RowsFlowOverPagesUnderHeaderAndAboveFooter)
{
    fpSpread sp;
    FillGrid(sp, 150);
    Compose(sp);
    RecordingDevice dev;
    const int pages = PaintAll(sp, dev);
    ASSERT_GE(pages, 3);
    int last = 0;
    // PageOf gives 0 for a row never drawn and -1 for one drawn twice, so the assertion demands
    // each row exactly once. The page number may not fall from row to row.
    for (int r = 1; r <= 150; ++r) {
        const int pg = PageOf(dev, QString("r%1c2").arg(r));
        ASSERT_GT(pg, 0) << "row " << r;
        EXPECT_GE(pg, last) << "row " << r;
        last = pg;
    }
    // The last row lies on the last page, so no empty page trails behind.
    EXPECT_EQ(last, pages);
    const QString today = QDate::currentDate().toString("yyyy.MM.dd");
    for (int pg = 1; pg <= pages; ++pg) {
        const QStringList lines = dev.Lines(pg);
        // Four is the least a page can hold: two header lines, the headings and the footer.
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines.first(), "거래처 목록") << pg;
        // Lines joins the parts of one printed line without a gap, so the left and centre texts
        // run together here, as do the page number and the date in the footer.
        EXPECT_EQ(lines[1], "본사조건") << pg;
        EXPECT_EQ(lines.last(), QString("Page: %1/%2출력일:%3").arg(pg).arg(pages).arg(today)) << pg;
        // Column headings on every page, between header and rows.
        EXPECT_TRUE(lines[2].startsWith("열1열2열3")) << lines[2].toStdString();
    }
}

TEST_F(PagesFixture, BreaksHiddenRowsAndOptions)
{
    fpSpread sp;
    FillGrid(sp, 30);
    // The row and column properties act on the current row or column, so SetRow or SetCol has to
    // come before each of them. The break is set on row 12, which makes that row the first of page
    // 2.
    sp.SetRow(12);
    sp.SetRowPageBreak(true);
    sp.SetRow(5);
    sp.SetRowHidden(true);
    sp.SetCol(3);
    sp.SetColHidden(true);
    Compose(sp);
    RecordingDevice dev;
    ASSERT_EQ(PaintAll(sp, dev), 2);
    EXPECT_EQ(PageOf(dev, "r11c1"), 1);
    EXPECT_EQ(PageOf(dev, "r12c1"), 2);
    EXPECT_EQ(PageOf(dev, "r5c1"), 0);
    EXPECT_EQ(PageOf(dev, "r1c3"), 0);
    EXPECT_EQ(PageOf(dev, "열1"), -1);  // once on each page
    // Cell texts look like "r11c1", so an item that is just "11" can only be the row number.
    EXPECT_NE(dev.Items(1).indexOf("11"), -1);  // row number

    SpreadPrintProps& pr = SpreadPrint::Props(&sp);
    pr.PrintColHeaders = false;
    pr.PrintRowHeaders = false;
    pr.PrintFooter.clear();
    // A fresh device is needed, as the first one still holds the items of the earlier print.
    RecordingDevice bare;
    PaintAll(sp, bare);
    EXPECT_EQ(PageOf(bare, "열1"), 0);
    EXPECT_EQ(bare.Items(1).indexOf("3"), -1);
    EXPECT_FALSE(bare.Lines(1).last().startsWith("Page:"));
}

TEST_F(PagesFixture, OrientationFitAndPrintRanges)
{
    fpSpread sp;
    FillGrid(sp, 200, 3);
    Compose(sp);
    SpreadPrintProps& pr = SpreadPrint::Props(&sp);
    // The portrait count is kept for later: the cases below need it to know where the whole print
    // ends.
    const int portrait = SpreadPrint::PageCount(&sp);
    pr.PrintOrientation = 2;
    const int landscape = SpreadPrint::PageCount(&sp);
    // A landscape page is lower and holds fewer rows, so the same 200 rows take more pages.
    EXPECT_GT(landscape, portrait);

    // Wide grid: columns go onto further pages unless fitted to the page.
    fpSpread wide;
    FillGrid(wide, 5, 30);
    for (int c = 1; c <= 30; ++c) wide.SetColWidth(c, 20);
    Compose(wide);
    EXPECT_GT(SpreadPrint::PageCount(&wide), 1);
    SpreadPrint::Props(&wide).PrintScalingMethod = 1;
    EXPECT_EQ(SpreadPrint::PageCount(&wide), 1);

    pr.PrintOrientation = 1;
    // Types as the cases show them: 0 prints everything, 2 the current page, 3 a range. An empty
    // list means the expected pages depend on the page count and are filled in by the loop.
    struct Case { int type; int start, end, current; QList<int> pages; };
    const QList<Case> cases = {
        {0, 1, 1, 1, {}},
        {2, 1, 1, 2, {2}},
        {3, 2, 3, 1, {2, 3}},
        {3, 3, 99, 1, {}},
    };
    for (const Case& c : cases) {
        pr.PrintType = c.type;
        pr.PrintPageStart = c.start;
        pr.PrintPageEnd = c.end;
        pr.PrintCurrentPage = c.current;
        QList<int> want = c.pages;
        if (c.type == 0) for (int i = 1; i <= portrait; ++i) want.append(i);
        // The range 3 to 99 is cut off at the last page: with 5 pages it would give 3, 4, 5.
        if (c.type == 3 && c.start == 3) for (int i = 3; i <= portrait; ++i) want.append(i);
        EXPECT_EQ(SpreadPrint::PagesToPrint(&sp), want) << c.type;
    }
    // The selected cells alone.
    pr.PrintType = 1;
    // Type 1 prints the block only: column 2, rows 3 and 4. The checks look at cells inside it and
    // at one neighbour below and one to the left.
    pr.BlockCol = 2; pr.BlockCol2 = 2; pr.BlockRow = 3; pr.BlockRow2 = 4;
    RecordingDevice dev;
    QPainter p(&dev);
    // The callback is how the renderer asks for a new page. The block fits on one, so the recorder
    // stays at page 1.
    SpreadPrint::Render(&sp, p, 72, 72, [&] { dev.NewPage(); });
    p.end();
    EXPECT_EQ(dev.Pages(), 1);
    EXPECT_EQ(PageOf(dev, "r3c2"), 1);
    EXPECT_EQ(PageOf(dev, "r4c2"), 1);
    EXPECT_EQ(PageOf(dev, "r5c2"), 0);
    EXPECT_EQ(PageOf(dev, "r3c1"), 0);
}

TEST_F(PagesFixture, PdfFileHasOnePagePerPrintedPage)
{
    fpSpread sp;
    FillGrid(sp, 150);
    Compose(sp);
    const QString path = QDir(TestEnv::TempRoot()).filePath("grid.pdf");
    ASSERT_TRUE(SpreadPrint::PrintToPdf(&sp, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // A page object is counted by the character after its type, because a bare "/Type /Page" would
    // also match the "/Type /Pages" node of the page tree.
    const int pages = int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/"));
    EXPECT_EQ(pages, SpreadPrint::PageCount(&sp));
}

TEST_F(PagesFixture, PreviewPagesZoomsAndClosesWithoutPrint)
{
    fpSpread one;
    FillGrid(one, 3);
    bool seen = false;
    EXPECT_FALSE(InPreview(one, [&](FrmSPPrint_Preview* p) {
        // The checks live inside the handler, so without this flag the test would pass even if no
        // preview had opened.
        seen = true;
        EXPECT_EQ(p->Caption(), "스프레드 인쇄 미리보기");
        EXPECT_FALSE(p->IsButtonEnabled(FrmSPPrint_Preview::BtnNext));
        EXPECT_FALSE(p->IsButtonEnabled(FrmSPPrint_Preview::BtnPrevious));
        EXPECT_EQ(p->PageText(), "Page 1 of 1");
        p->ToolbarClick(FrmSPPrint_Preview::BtnClose);
    }));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(printed.isEmpty());

    fpSpread many;
    FillGrid(many, 700);
    // The saved zoom type 12 must reach the preview control, where it shows as view type 5 with 4
    // pages on a screen.
    VbSettings::SaveSetting("벼루솔CS_PritSetUp", "FrmTest", "PrintZoomType", "12");
    EXPECT_FALSE(InPreview(many, [&](FrmSPPrint_Preview* p) {
        SpreadPreviewCtl* c = p->Preview();
        const int n = c->PageCount();
        // Nine pages make at least three screens of four, so Next is sure to have somewhere to go.
        ASSERT_GE(n, 9);
        EXPECT_EQ(c->PageViewType(), 5);
        EXPECT_EQ(c->PagesPerScreen(), 4);
        EXPECT_TRUE(p->IsButtonEnabled(FrmSPPrint_Preview::BtnNext));
        p->ToolbarClick(FrmSPPrint_Preview::BtnNext);
        // Next moves by a whole screen, not by one page: from 1 with 4 pages on screen to 5.
        EXPECT_EQ(c->PageCurrent(), 5);
        EXPECT_EQ(p->PageText(), QString("Page 5 of %1").arg(n));
        EXPECT_TRUE(p->IsButtonEnabled(FrmSPPrint_Preview::BtnPrevious));
        p->ToolbarClick(FrmSPPrint_Preview::BtnPrevious);
        EXPECT_EQ(c->PageCurrent(), 1);
        EXPECT_FALSE(p->IsButtonEnabled(FrmSPPrint_Preview::BtnPrevious));
        p->ToolbarClick(FrmSPPrint_Preview::BtnPrevious);  // disabled: nothing
        EXPECT_EQ(c->PageCurrent(), 1);
        p->ToolbarClick(FrmSPPrint_Preview::BtnZoom);
        EXPECT_TRUE(c->ZoomedIn());
        p->Unload();
    }));
}

TEST_F(PagesFixture, MergedFirstColumnGetsAPageColumnWhileThePreviewIsOpen)
{
    fpSpread sp;
    FillGrid(sp, 200, 2);
    // The run of "A" is 100 rows long so that it crosses the first page break, which is the case
    // the extra column exists for.
    for (int r = 1; r <= 200; ++r) sp.SetText(1, r, r <= 100 ? "A" : "B");
    sp.SetCol(1);
    sp.SetColMerge(1);
    cFpPreview pv;
    pv.SetAppName("벼루솔CS");
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        // While the preview is open a hidden, tagged column stands in front, so the grid's own
        // columns are each one place further right.
        ASSERT_EQ(sp.MaxCols(), 3);
        EXPECT_EQ(sp.GetCellTag(1, 0), "MERGE_COL");
        EXPECT_TRUE(sp.IsColHidden(1));
        sp.SetCol(2);
        // The moved column has merge mode 2 instead of 1 as long as the extra column is there.
        EXPECT_EQ(sp.ColMerge(), 2);
        const SpreadPrint::PageSet set(&sp, SpreadPrint::PageLayoutFor(&sp));
        // This is the first row of page 2. The hidden column holds the page index of each row, so
        // it goes from "0" to "1" exactly here, while the text in column 2 is still "A" on both
        // sides.
        const int b = set.PageBreakRow(0);
        ASSERT_GT(b, 1);
        EXPECT_EQ(sp.GetText(1, b - 1), "0");
        EXPECT_EQ(sp.GetText(1, b), "1");
        EXPECT_EQ(sp.GetText(2, b), "A");
        // The merged "A" is printed again at the top of page 2.
        RecordingDevice dev;
        PaintAll(sp, dev);
        EXPECT_TRUE(dev.Items(2).contains("A"));
        static_cast<FrmSPPrint_Preview*>(f)->ToolbarClick(FrmSPPrint_Preview::BtnClose);
    });
    pv.SpreadPreview(&sp, "FrmTest", "t", "", "", 1, 0.5, 0.5, 0.5, 0.5, true, 1, "", false, 16);
    // Closing the preview must undo all of it: column count, tag, merge mode and the place of the
    // texts. Row 150 lies in the "B" half, and its second text is back in column 2.
    EXPECT_EQ(sp.MaxCols(), 2);
    EXPECT_NE(sp.GetCellTag(1, 0), "MERGE_COL");
    sp.SetCol(1);
    EXPECT_EQ(sp.ColMerge(), 1);
    EXPECT_EQ(sp.GetText(1, 150), "B");
    EXPECT_EQ(sp.GetText(2, 150), "r150c2");

    // A first column that does not merge gets no extra column.
    fpSpread plain;
    FillGrid(plain, 3, 2);
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        EXPECT_EQ(plain.MaxCols(), 2);
        f->Unload();
    });
    pv.SpreadPreview(&plain, "FrmTest", "t", "", "", 1, 0.5, 0.5, 0.5, 0.5, true, 1, "", false, 16);
}

TEST_F(PagesFixture, PrintDialogOptionsRangesAndPrint)
{
    fpSpread sp;
    FillGrid(sp, 150);
    cFpPreview pv;
    pv.SetAppName("벼루솔CS");
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        // The same handler receives both windows: clicking Print in the preview opens the dialog,
        // which comes back in here as a nested call. The cast tells them apart.
        if (auto* p = dynamic_cast<FrmSPPrint_Preview*>(f)) {
            p->ToolbarClick(FrmSPPrint_Preview::BtnPrint);  // first: closed with "닫기"
            p->ToolbarClick(FrmSPPrint_Preview::BtnPrint);  // then printed
            return;
        }
        auto* d = dynamic_cast<FrmSPPrint_PrintDlg*>(f);
        ASSERT_NE(d, nullptr);
        // Counts the dialogs, not the handler calls, because the preview branch has returned
        // before this line. It has to keep its value between calls.
        static int round = 0;
        ++round;
        // All options start checked but number 7, fit to page. The second dialog must find the
        // same state, so the first round puts back what it changes.
        for (int n = 0; n < 9; ++n) EXPECT_EQ(d->Check1[n]->isChecked(), n != 7) << n;
        EXPECT_TRUE(d->Option1[0]->isChecked());
        EXPECT_FALSE(d->Text1[0]->isEnabled());
        SpreadPrintProps& pr = SpreadPrint::Props(&sp);
        if (round == 1) {
            const QString footer = pr.PrintFooter;
            // A marker that differs from the composed footer. Checking the box again must bring
            // back the composed text, so the option does not simply keep what was last in the
            // property.
            pr.PrintFooter = "edited";
            d->Check1[8]->setChecked(false);
            EXPECT_TRUE(pr.PrintFooter.isEmpty());
            EXPECT_EQ(VbSettings::GetSetting("벼루솔CS_PritSetUp", "FrmTest", "CheckBox_8"), "0");
            d->Check1[8]->setChecked(true);
            EXPECT_EQ(pr.PrintFooter, footer);
            d->Check1[2]->setChecked(false);
            EXPECT_FALSE(pr.PrintGrid);
            d->Check1[2]->setChecked(true);
            // Leaves the dialog without printing, and the preview stays open for the second click.
            d->Command3_Click();
            return;
        }
        d->Option1[3]->click();
        EXPECT_TRUE(d->Text1[0]->isEnabled());
        d->Text1[0]->setText("x");
        // Setting the text in code sends no key event, so the key handler is called by hand. It
        // replaces the non-numeric "x" with "1".
        d->Text1_KeyUp(0);
        EXPECT_EQ(d->Text1[0]->text(), "1");
        d->Text1[1]->setText("2");
        d->Command2_Click();
    });
    EXPECT_TRUE(pv.SpreadPreview(&sp, "FrmTest", "t", "", "", 1, 0.5, 0.5, 0.5, 0.5, true, 1, "", false, 16));
    // Two dialogs were opened but only the second printed, with the range 1 to 2.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0], (QList<int>{1, 2}));
    // The handler never closes the preview itself, so this shows that a print made from it closes
    // it.
    EXPECT_EQ(FormRegistry::Find("FrmSPPrint_Preview"), nullptr);
}

TEST_F(PagesFixture, FitToPageUnavailableWhenTheCallerSaysSo)
{
    fpSpread sp;
    FillGrid(sp, 3);
    // A saved wish to fit to page, which must lose against the 0 the caller passes for scaling:
    // the box is then unchecked and cannot be checked.
    VbSettings::SaveSetting("벼루솔CS_PritSetUp", "FrmTest", "CheckBox_7", "1");
    cFpPreview pv;
    pv.SetAppName("벼루솔CS");
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        if (auto* p = dynamic_cast<FrmSPPrint_Preview*>(f)) {
            p->ToolbarClick(FrmSPPrint_Preview::BtnPrint);
            // Nothing was printed, so the preview is closed by hand.
            p->Unload();
            return;
        }
        auto* d = static_cast<FrmSPPrint_PrintDlg*>(f);
        EXPECT_FALSE(d->Check1[7]->isChecked());
        EXPECT_FALSE(d->Check1[7]->isEnabled());
        d->Unload();
    });
    pv.SpreadPreview(&sp, "FrmTest", "t", "", "", 1, 0.5, 0.5, 0.5, 0.5, true, 0, "", false, 16);
    EXPECT_EQ(SpreadPrint::Props(&sp).PrintScalingMethod, 0);
}

TEST_F(PagesFixture, PageSetupSavesPlainNumbersAndCancelKeepsAll)
{
    fpSpread sp;
    FillGrid(sp, 3);
    Compose(sp);
    SpreadPrintProps& pr = SpreadPrint::Props(&sp);
    // An orientation of 0 is shown as the first option and is saved as 1 when the setup is
    // confirmed.
    pr.PrintOrientation = 0;
    modSpreadPrint::g_iPrnZoomType = 8;
    const QString app = "벼루솔CS_PritSetUp";

    auto* cancel = new FrmSPPrint_PageSetup;
    cancel->Load();
    EXPECT_EQ(cancel->pagemargin[0]->text(), "0.50");
    EXPECT_TRUE(cancel->porientation[0]->isChecked());
    EXPECT_EQ(cancel->Combo1->count(), 14);
    EXPECT_EQ(cancel->Combo1->currentText(), "Page Height");
    cancel->pagemargin[0]->setText("1.00");
    // Argument 1 is Cancel and 0 is OK. After Cancel the margin is still 720, that is 0.5 times
    // 1440, and nothing has been saved.
    cancel->Command2_Click(1);
    EXPECT_DOUBLE_EQ(pr.PrintMarginLeft, 720);
    EXPECT_TRUE(VbSettings::GetSetting(app, "FrmTest", "PrintMarginLeft").isEmpty());

    auto* ok = new FrmSPPrint_PageSetup;
    ok->Load();
    ok->pagemargin[0]->setText("1.25");
    ok->pagemargin[3]->clear();  // prompt characters only
    // Clearing a field in code does not move the focus, so the handler is called by hand. An
    // emptied margin counts as 0.
    ok->pagemargin_LostFocus(3);
    // The list index is the zoom type itself: index 2 is saved as "2", just as type 8 was shown
    // above as "Page Height".
    ok->Combo1->setCurrentIndex(2);
    ok->Command2_Click(0);
    EXPECT_DOUBLE_EQ(pr.PrintMarginLeft, 1.25 * 1440);
    EXPECT_DOUBLE_EQ(pr.PrintMarginBottom, 0);
    EXPECT_EQ(pr.PrintOrientation, 1);
    EXPECT_EQ(modSpreadPrint::g_iPrnZoomType, 2);
    EXPECT_EQ(VbSettings::GetSetting(app, "FrmTest", "PrintMarginLeft"), "1.25");
    // The field shows "0.50", but the number is saved without padding.
    EXPECT_EQ(VbSettings::GetSetting(app, "FrmTest", "PrintMarginTop"), "0.5");
    EXPECT_EQ(VbSettings::GetSetting(app, "FrmTest", "PrintMarginBottom"), "0");
    EXPECT_EQ(VbSettings::GetSetting(app, "FrmTest", "PrintOrientation"), "1");
    EXPECT_EQ(VbSettings::GetSetting(app, "FrmTest", "PrintZoomType"), "2");

    // Fit to page: margins and orientation cannot be changed.
    pr.PrintScalingMethod = 1;
    auto* fit = new FrmSPPrint_PageSetup;
    fit->Load();
    EXPECT_FALSE(fit->pagemargin[0]->isEnabled());
    EXPECT_FALSE(fit->porientation[1]->isEnabled());
    // OK with the fields locked must leave the saved margin as it was.
    fit->Command2_Click(0);
    EXPECT_EQ(VbSettings::GetSetting(app, "FrmTest", "PrintMarginLeft"), "1.25");
}

namespace {
// The ink of one toolbar button as painted: x ranges of dark columns and
// whether any of them is black (an enabled caption) or only grey.
struct ButtonInk {
    std::vector<std::pair<int, int>> blobs;  // column runs, gaps under 3 pixels joined
    int black = 0, grey = 0;
};

ButtonInk InkOf(const QImage& img, QRect cell)
{
    ButtonInk ink;
    // Four pixels are cut from each side so that the cell's border is not taken for ink.
    const QRect in = cell.adjusted(4, 4, -4, -4);
    // The start value lies far enough back for the first dark column to open a run.
    int runStart = -1, last = -10;
    for (int x = in.left(); x <= in.right(); ++x) {
        bool any = false;
        for (int y = in.top(); y <= in.bottom(); ++y) {
            const QColor c = img.pixelColor(x, y);
            const int v = c.value();
            // The value of a colour is its strongest channel, so below 70 all three are dark. Mid
            // tones count as grey only if red and blue are close, which leaves out the coloured
            // parts of a picture.
            if (v < 70) ++ink.black, any = true;
            else if (v < 160 && std::abs(c.red() - c.blue()) < 20) ++ink.grey, any = true;
        }
        if (!any) continue;
        // With the last dark column at 10, one at 12 still belongs to the same run, while one at
        // 13 closes it and starts the next.
        if (x - last >= 3) {
            if (runStart >= 0) ink.blobs.emplace_back(runStart, last);
            runStart = x;
        }
        last = x;
    }
    // The loop closes a run only when a new one begins, so the last run is added here.
    if (runStart >= 0) ink.blobs.emplace_back(runStart, last);
    return ink;
}
}

TEST_F(PagesFixture, PreviewToolbarButtonsShowPictureAndCaptionAndGreyWhenDisabled)
{
    fpSpread many;
    FillGrid(many, 400);
    bool seen = false;
    EXPECT_FALSE(InPreview(many, [&](FrmSPPrint_Preview* p) {
        seen = true;
        p->resize(900, 700);
        p->show();
        // The window must be laid out before it is grabbed, or the cell rectangles and the image
        // would not agree.
        QApplication::processEvents();
        fpSpread* bar = p->Toolbar();
        const QImage img = bar->grab().toImage();
        struct Want { int col; const char* caption; bool enabled; };
        // A print of several pages opens on page 1: nothing to go back to.
        const Want wants[] = {{FrmSPPrint_Preview::BtnNext, "Next", true},
                              {FrmSPPrint_Preview::BtnPrevious, "Previous", false},
                              {FrmSPPrint_Preview::BtnZoom, "Zoom", true},
                              {FrmSPPrint_Preview::BtnPrint, "Print", true},
                              {FrmSPPrint_Preview::BtnSetup, "Setup", true},
                              {FrmSPPrint_Preview::BtnClose, "Close", true}};
        for (const Want& w : wants) {
            SCOPED_TRACE(w.caption);
            EXPECT_EQ(p->IsButtonEnabled(w.col), w.enabled);
            const QModelIndex idx = bar->model()->index(0, w.col - 1);
            // visualRect counts from the viewport, while the image covers the whole widget, so the
            // viewport's offset is added.
            const QRect cell = bar->visualRect(idx).translated(bar->viewport()->pos());
            ASSERT_TRUE(img.rect().contains(cell)) << cell.x() << "," << cell.width() << " of " << img.width();
            const ButtonInk ink = InkOf(img, cell);
            // The picture, then the caption as wide as its text in the cell's font.
            ASSERT_GE(ink.blobs.size(), 2u);
            const QVariant font = idx.data(Qt::FontRole);
            const QFontMetrics fm(font.isValid() ? font.value<QFont>() : bar->font());
            const int textWidth = fm.boundingRect(QString::fromLatin1(w.caption)).width();
            // Blob 0 is the picture and the caption may fall apart into several blobs. Its width
            // runs from the start of blob 1 to the end of the last: with blobs 26 to 31 and 34 to
            // 60 that is 60 - 26 + 1 = 35.
            const int caption = ink.blobs.back().second - ink.blobs[1].first + 1;
            // Ink and font metrics differ by a few pixels at the edges of the letters, hence the
            // tolerance.
            EXPECT_NEAR(caption, textWidth, 4);
            if (w.enabled) EXPECT_GT(ink.black, 0);
            else EXPECT_EQ(ink.black, 0) << "a disabled button is greyed";
            EXPECT_GT(ink.grey + ink.black, 0);
            // Its caption is the tip of an enabled button; a disabled one has none.
            EXPECT_EQ(idx.data(Qt::ToolTipRole).toString(), w.enabled ? QString::fromLatin1(w.caption) : QString());
        }
        p->ToolbarClick(FrmSPPrint_Preview::BtnClose);
    }));
    EXPECT_TRUE(seen);
}

// A printed column is as wide as its widest text (its header's too) at the
// print font, or the fitted page scales the widened columns: no text runs
// past its cell, as pdftotext reads the PDF.
TEST_F(PagesFixture, ColumnsHoldTheirWidestTextAtThePrintFont)
{
    ASSERT_TRUE(PdfText::Available()) << "pdftotext (poppler-utils) is one of the project's packages";
    fpSpread sp;
    sp.SetMaxCols(5);
    sp.SetMaxRows(40);
    const QStringList heads = {"코드", "거래처명", "전화번호", "지연일", "잔액"};
    const double widths[] = {5, 8, 8, 3, 6};  // narrower than the texts, as the reports lay them out
    for (int c = 1; c <= 5; ++c) {
        sp.SetText(c, 0, heads[c - 1]);
        sp.SetColWidth(c, widths[c - 1]);
    }
    sp.SetCol(5);
    // Row -1 addresses the whole column, so every balance cell becomes a number cell.
    sp.SetRow(-1);
    sp.SetCellType(fpSpread::CT_Number);
    for (int r = 1; r <= 40; ++r) {
        sp.SetText(1, r, QString("%1").arg(r, 8, 10, QChar('0')));
        sp.SetText(2, r, QString("부가세별도 상사%1").arg(r));
        sp.SetText(3, r, QString("02-123-%1").arg(4560 + r));
        sp.SetText(4, r, QString::number(r * 31));
        // Format 'f' with no decimals keeps the large amounts from being written with an exponent.
        sp.SetText(5, r, QString::number(r * 1234567.0, 'f', 0));
    }
    // A title joined across the code and the name runs over both.
    sp.SetMaxRows(41);
    sp.SetText(1, 41, "[합 계] 거래처 40곳, 부가세별도 상사 전체의 잔액");
    // The span covers two columns and one row, so this title is measured against both columns
    // together, not the narrow first one.
    sp.AddCellSpan(1, 41, 2, 1);
    // A cell of two lines prints both, one under the other.
    sp.SetMaxRows(42);
    sp.SetText(3, 42, "첫째 줄\r\n둘째 줄은 조금 더 깁니다");
    sp.SetRowHeight(42, 24);
    struct Case { const char* name; int scaling; int orientation; };
    for (const Case& k : {Case{"as set up", 0, 1}, Case{"landscape", 0, 2}, Case{"fitted to the page", 1, 1}}) {
        SCOPED_TRACE(k.name);
        Compose(sp);
        // Set after Compose, because Compose loads the print setup again with orientation 1.
        SpreadPrint::Props(&sp).PrintScalingMethod = k.scaling;
        SpreadPrint::Props(&sp).PrintOrientation = k.orientation;
        // Scaling and orientation go into the name, so each case writes its own file.
        const QString path = QDir(TestEnv::TempRoot()).filePath(QString("cut%1%2.pdf").arg(k.scaling).arg(k.orientation));
        ASSERT_TRUE(SpreadPrint::PrintToPdf(&sp, path));
        // Gives a description of each text that does not fit its cell, so an empty string means
        // success and a full one serves as the failure message.
        const std::string faults = PrintedCells::Faults(&sp, path);
        EXPECT_TRUE(faults.empty()) << faults;
    }
    // The widening keeps a column that is wide enough as it is.
    Compose(sp);
    SpreadPrint::Props(&sp).PrintScalingMethod = 0;
    SpreadPrint::Props(&sp).PrintOrientation = 2;
    // Both widths are taken while the columns are still narrower than their texts, so they are the
    // widened ones. Each call builds a new PageSet from the grid's current state.
    const double name = SpreadPrint::PageSet(&sp, SpreadPrint::PageLayoutFor(&sp)).CellRect(0, 2, 1).width();
    const double code = SpreadPrint::PageSet(&sp, SpreadPrint::PageLayoutFor(&sp)).CellRect(0, 1, 1).width();
    // Now far wider than its longest text, so the printed column has to follow the set width,
    // while column 1 keeps exactly the width it had.
    sp.SetColWidth(2, 60);
    const SpreadPrint::PageSet wide(&sp, SpreadPrint::PageLayoutFor(&sp));
    EXPECT_GT(wide.CellRect(0, 2, 1).width(), name + 50);
    EXPECT_DOUBLE_EQ(wide.CellRect(0, 1, 1).width(), code);
}
