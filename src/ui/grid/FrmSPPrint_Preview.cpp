/*
 * Shows the grid in g_oPrnSpread as page images below a one-row grid that serves as toolbar.
 * SpreadPreviewCtl keeps the pages laid out by Reload, sizes its canvas in relayout from the
 * factor Scale returns, and PreviewCanvas paints the visible pages at that same factor. The
 * window's Form_Load builds the toolbar, sets the zoom and then calls Form_Activate, which hands
 * over the grid and may insert a hidden helper column into it. Form_Unload removes that column
 * again, so g_oPrnSpread must still point to the same grid at that time. ToolbarClick handles
 * paging and zoom and runs Form_Activate again after the print and setup dialogs.
 */
#include "ui/grid/FrmSPPrint_Preview.h"
#include "ui/grid/FrmSPPrint_PageSetup.h"
#include "ui/grid/FrmSPPrint_PrintDlg.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpreadPrint.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

// ---- page view ----
class PreviewCanvas : public QWidget {
public:
    explicit PreviewCanvas(SpreadPreviewCtl* ctl) : QWidget(ctl), m_ctl(ctl) {}
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        fpSpread* sp = m_ctl->m_sp;
        // m_sp is a QPointer and turns null when the grid is destroyed, while the page set may
        // still exist; both are checked before any page is painted.
        if (!sp || !m_ctl->m_set) return;
        const SpreadPrint::PageSet& set = *m_ctl->m_set;
        const double scale = m_ctl->Scale();
        const QSizeF paper = set.PaperSize();
        const double dpi = logicalDpiX() * scale;
        // Must stay the same calculation as in relayout, or the pages no longer fit the canvas. A
        // 612 by 792 point page at 96 dpi and scale 0.5 becomes 408 by 528 pixels.
        const int w = int(paper.width() / 72.0 * dpi), h = int(paper.height() / 72.0 * dpi);
        const int across = m_ctl->PagesAcross(), down = m_ctl->PagesDown();
        const int gap = 10;
        int i = 0;
        for (int dy = 0; dy < down; ++dy)
            for (int dx = 0; dx < across; ++dx, ++i) {
                // PageCurrent counts from 1 and the page set from 0. When the pages run out, the
                // rest of the canvas stays grey.
                const int page = m_ctl->PageCurrent() - 1 + i;
                if (page >= set.PageCount()) return;
                // At least one pixel each way, because a painter can't open an empty image.
                QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
                // Gives the image the scaled resolution, so that a painter on it reports the
                // reduced dpi: 48 dpi is set as 1890 dots per metre.
                img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
                img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
                img.fill(Qt::white);
                QPainter ip(&img);
                set.PaintPage(ip, page);
                ip.end();
                p.drawImage(QPoint(gap + dx * (w + gap), gap + dy * (h + gap)), img);
            }
    }
private:
    SpreadPreviewCtl* m_ctl;
};

SpreadPreviewCtl::SpreadPreviewCtl(QWidget* parent) : QScrollArea(parent)
{
    m_canvas = new PreviewCanvas(this);
    setWidget(m_canvas);
    // The canvas keeps the size relayout gives it; otherwise the scroll area would stretch it to
    // the viewport and large pages could not be scrolled.
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
}

void SpreadPreviewCtl::SetSpread(fpSpread* sp)
{
    m_sp = sp;
    Reload();
}

// Lays the pages out anew and pulls the current page back into range if there are now fewer.
// PageChange isn't emitted here, so the caller has to refresh the page text itself, as
// Form_Activate does.
void SpreadPreviewCtl::Reload()
{
    m_set.reset();
    if (m_sp)
        m_set = std::make_unique<SpreadPrint::PageSet>(m_sp, SpreadPrint::PageLayoutFor(m_sp));
    m_pageCount = m_set ? std::max(1, m_set->PageCount()) : 1;
    if (m_page > m_pageCount) m_page = m_pageCount;
    relayout();
}

// Choosing a view ends the zoomed-in state. Both counts are raised to at least 1 because Scale
// divides by them.
void SpreadPreviewCtl::SetView(int viewCode, int percent, int across, int down)
{
    m_view = viewCode;
    m_percent = percent;
    m_across = std::max(1, across);
    m_down = std::max(1, down);
    m_zoomedIn = false;
    relayout();
}

void SpreadPreviewCtl::SetPageCurrent(int page)
{
    // m_pageCount is never below 1, so the range is valid even without a grid. Stepping past
    // either end stops at the first or last page, and the signal is sent only on a real change.
    page = std::clamp(page, 1, m_pageCount);
    if (page == m_page) return;
    m_page = page;
    relayout();
    emit PageChange(m_page);
}

void SpreadPreviewCtl::SetZoomState(int state)
{
    if (state != 3) return;
    m_zoomedIn = !m_zoomedIn;
    relayout();
}

// Turns the chosen view into a factor on the paper's size in screen pixels. A 612 by 792 point
// page is 816 by 1056 pixels at 96 dpi; in an 836 by 548 viewport the page height view gives (548
// - 20) / 1056 = 0.5. Two pages across would give the smaller of (816 - 10) / 1632 and 0.5, about
// 0.49.
double SpreadPreviewCtl::Scale() const
{
    if (m_zoomedIn) return 1.0;
    if (!m_sp) return 1.0;
    const QSizeF paper = SpreadPrint::PageLayoutFor(m_sp).fullRect(QPageLayout::Point).size();
    const double dpi = m_canvas->logicalDpiX();
    const double wpx = paper.width() / 72.0 * dpi, hpx = paper.height() / 72.0 * dpi;
    // The 20 pixels are the 10 pixel margins on both sides that relayout adds. A very small
    // viewport can make this negative, and the 0.05 floor below keeps the fitted factors positive.
    const QSize vp = viewport()->size() - QSize(20, 20);
    switch (m_view) {
    case 2: return m_percent / 100.0;
    case 3: return std::max(0.05, vp.width() / wpx);
    case 4: return std::max(0.05, vp.height() / hpx);
    case 5: return std::max(0.05, std::min((vp.width() - 10.0 * (m_across - 1)) / (wpx * m_across),
                                           (vp.height() - 10.0 * (m_down - 1)) / (hpx * m_down)));
    default: return std::max(0.05, std::min(vp.width() / wpx, vp.height() / hpx));
    }
}

void SpreadPreviewCtl::relayout()
{
    if (!m_sp) return;
    const QSizeF paper = SpreadPrint::PageLayoutFor(m_sp).fullRect(QPageLayout::Point).size();
    const double dpi = m_canvas->logicalDpiX() * Scale();
    const int w = int(paper.width() / 72.0 * dpi), h = int(paper.height() / 72.0 * dpi);
    // One gap before the first page and one after each page, matching where paintEvent draws them:
    // a single 408 by 528 page needs 428 by 548.
    m_canvas->resize(10 + PagesAcross() * (w + 10), 10 + PagesDown() * (h + 10));
    m_canvas->update();
}

void SpreadPreviewCtl::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    // The views that fit the page depend on the viewport's size, so the canvas is measured again
    // on each resize.
    relayout();
}

// ---- window ----
namespace {
const long kGrey = fpSpread::RGB(192, 192, 192);
const long kDisabled = fpSpread::RGB(128, 128, 128);
struct Button { int col; const char* caption; };
// The column numbers have to agree with the Btn constants, since ToolbarPicture and ToolbarClick
// select by those.
const Button kButtons[] = {{2, "Next"}, {4, "Previous"}, {6, "Zoom"}, {8, "Print"}, {10, "Setup"}, {16, "Close"}};
const char* kMergeCol = "MERGE_COL";

// The toolbar's pictures, drawn in black on a clear ground: a locked button
// shows them greyed.
QPixmap ToolbarPicture(int col)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::black);
    switch (col) {
    case FrmSPPrint_Preview::BtnNext: p.drawPolygon(QPolygonF({{5, 3}, {12, 8}, {5, 13}})); break;
    case FrmSPPrint_Preview::BtnPrevious: p.drawPolygon(QPolygonF({{11, 3}, {4, 8}, {11, 13}})); break;
    case FrmSPPrint_Preview::BtnZoom:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(Qt::black, 2.5));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
        break;
    case FrmSPPrint_Preview::BtnPrint:
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 2, 8, 4));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(2, 6, 12, 5));
        // The white sheet is drawn last so that it covers the lower part of the black body.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 9, 8, 5));
        break;
    case FrmSPPrint_Preview::BtnSetup:
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3, 1.5, 10, 13));
        for (double y : {5.0, 8.0, 11.0}) p.drawLine(QPointF(5, y), QPointF(11, y));
        break;
    default:
        p.setPen(QPen(Qt::black, 2.2));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    }
    return pm;
}
}

FrmSPPrint_Preview::FrmSPPrint_Preview() : TaskForm(QStringLiteral("FrmSPPrint_Preview"), Kind::Dialog)
{
    SetCaption(QStringLiteral("스프레드 인쇄 미리보기"));
    fpSpread1 = new fpSpread(this);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    fpSpreadPreview1 = new SpreadPreviewCtl(this);
    fpSpreadPreview1->setObjectName(QStringLiteral("fpSpreadPreview1"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(fpSpread1);
    lay->addWidget(fpSpreadPreview1, 1);
    resize(900, 700);
    connect(fpSpread1, &fpSpread::ButtonClicked, this, [this](int col, int, int) { ToolbarClick(col); });
    connect(fpSpreadPreview1, &SpreadPreviewCtl::PageChange, this, [this](int) { UpdatePageCount(); });
}

void FrmSPPrint_Preview::SetupToolbar()
{
    fpSpread* t = fpSpread1;
    t->SetMaxRows(1);
    t->SetMaxCols(17);
    t->SetRowHeadersShow(false);
    t->SetColHeadersShow(false);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFrameShape(QFrame::NoFrame);
    t->setShowGrid(false);
    // Column and row -1 address the whole grid. These settings, the lock included, come before the
    // loop below, which unlocks the six button cells again.
    t->SetCol(-1);
    t->SetRow(-1);
    t->SetBackColor(kGrey);
    t->SetForeColor(0);
    t->SetFontName(QStringLiteral("MS Sans Serif"));
    t->SetFontSize(10);
    t->SetFontBold(false);
    t->SetLock(true);
    for (int c = 1; c <= 17; c += 2) t->SetColWidth(c, 0.3);
    t->SetColWidth(14, 15);
    t->SetRowHeight(1, 15);
    for (const Button& b : kButtons) {
        t->SetCol(b.col);
        t->SetRow(1);
        t->SetCellType(fpSpread::CT_Button);
        t->SetTypeButtonText(QLatin1String(b.caption));
        t->SetTypeButtonPicture(ToolbarPicture(b.col));
        t->SetLock(false);
        t->SetForeColor(0);
    }
    // The row is 15 points high, which is 20 pixels at 96 dpi; 4 more give a fixed height of 24.
    t->setFixedHeight(int(15 * t->logicalDpiY() / 72.0) + 4);
    t->SetTextTip(1);
}

// The lock is the button's actual state, read by IsButtonEnabled and checked in ToolbarClick; the
// grey text only shows it. The second argument is ignored.
void FrmSPPrint_Preview::DisableButton(int col, int)
{
    fpSpread1->SetCol(col);
    fpSpread1->SetRow(1);
    fpSpread1->SetLock(true);
    fpSpread1->SetForeColor(kDisabled);
}

void FrmSPPrint_Preview::EnableButton(int col, int)
{
    fpSpread1->SetCol(col);
    fpSpread1->SetRow(1);
    fpSpread1->SetLock(false);
    fpSpread1->SetForeColor(0);
}

bool FrmSPPrint_Preview::IsButtonEnabled(int col) const { return !fpSpread1->IsCellLocked(col, 1); }

QString FrmSPPrint_Preview::PageText() const { return fpSpread1->GetText(PageCol, 1); }

void FrmSPPrint_Preview::UpdatePageCount()
{
    fpSpread1->SetText(PageCol, 1, QStringLiteral("Page ") + QString::number(fpSpreadPreview1->PageCurrent())
                                       + QStringLiteral(" of ") + QString::number(fpSpreadPreview1->PageCount()));
}

// The order matters: SetupToolbar unlocks every button, so Previous is disabled after it, and the
// page count used for Next is known only once Form_Activate has laid out the grid.
void FrmSPPrint_Preview::Form_Load()
{
    m_bPrintedOK = false;
    SetupToolbar();
    DisableButton(BtnPrevious);
    modSpreadPrint::SetPreviewZoom(modSpreadPrint::g_iPrnZoomType);
    Form_Activate();
    if (modSpreadPrint::g_oPrnSpread && fpSpreadPreview1->PageCount() == 1) DisableButton(BtnNext);
}

// Runs on loading and after the print and setup dialogs, so it must cope with a helper column that
// is already there. The column numbers each row by its page, which gives merging in the grid's
// first column something to stop at on a page break.
void FrmSPPrint_Preview::Form_Activate()
{
    fpSpread* sp = modSpreadPrint::g_oPrnSpread;
    if (!sp) return;
    fpSpreadPreview1->SetSpread(sp);
    sp->SetCol(1);
    // On a later run column 1 is the helper itself, whose merge value is 1, so this block is
    // entered again and the numbers are renewed; the tag in its header cell prevents a second
    // insertion.
    if (sp->MaxCols() >= 1 && sp->ColMerge() != 0) {
        if (sp->GetCellTag(1, 0) != QLatin1String(kMergeCol)) {
            // The grid grows by one column first, so the insertion at the front has room to shift
            // the last column into.
            sp->SetMaxCols(sp->MaxCols() + 1);
            sp->InsertCols(1, 1);
            sp->SetCellTag(1, 0, QLatin1String(kMergeCol));
            sp->SetCol(1);
            sp->SetColHidden(true);
            sp->SetCol(2);
            // Column 2 is now the grid's former first column; its merge value is kept for
            // Form_Unload to restore.
            m_savedMerge = short(sp->ColMerge());
            sp->SetColMerge(2);
        }
        sp->SetCol(1);
        // Merging is off while the numbers are written and is switched on again after the loop.
        sp->SetColMerge(0);
        // The hidden column moves no row: the breaks are those laid out.
        const SpreadPrint::PageSet& set = *fpSpreadPreview1->Pages();
        int breakIndex = 0;
        int b = set.PageBreakRow(breakIndex);
        int counter = 0;
        // Each row gets the number of page breaks at or before it, with -1 meaning no further
        // break. With breaks at rows 21 and 41, rows 1 to 20 get 0, rows 21 to 40 get 1 and the
        // rest get 2.
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            if (b != -1 && r >= b) {
                b = set.PageBreakRow(++breakIndex);
                ++counter;
            }
            sp->SetText(1, r, QString::number(counter));
        }
        sp->SetCol(1);
        sp->SetColMerge(1);
        // Lays the pages out with the new merging. It replaces the page set that the reference
        // above points to, so that reference must not be used after this call.
        fpSpreadPreview1->Reload();
    }
    UpdatePageCount();
}

void FrmSPPrint_Preview::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
}

// Undoes Form_Activate's change to the grid; the tag makes sure that only the inserted column is
// deleted. Deleting comes before shrinking, so the column dropped at the end is the spare one and
// not data. The saved merge value then goes back to column 1, where the original column has
// returned.
void FrmSPPrint_Preview::Form_Unload(int*)
{
    fpSpread* sp = modSpreadPrint::g_oPrnSpread;
    if (sp && sp->MaxCols() >= 1 && sp->GetCellTag(1, 0) == QLatin1String(kMergeCol)) {
        sp->DeleteCols(1, 1);
        sp->SetMaxCols(sp->MaxCols() - 1);
        sp->SetCol(1);
        sp->SetColMerge(m_savedMerge);
    }
}

void FrmSPPrint_Preview::Form_Resize()
{
    // The layout keeps the toolbar on top and the pages below it.
}

void FrmSPPrint_Preview::ToolbarClick(int col)
{
    // Separator cells, the page text and locked buttons are ignored.
    if (fpSpread1->CellTypeAt(col, 1) != fpSpread::CT_Button || !IsButtonEnabled(col)) return;
    SpreadPreviewCtl* pv = fpSpreadPreview1;
    switch (col) {
    case BtnNext:
        if (pv->PageCurrent() < pv->PageCount()) {
            // Moves by a full screen of pages. With 5 pages shown 2 at a time it goes from 1 to 3
            // to 5; Next is disabled once the current page reaches 5 - 2 + 1 = 4 or more, when the
            // last page is in view.
            pv->SetPageCurrent(pv->PageCurrent() + pv->PagesPerScreen());
            EnableButton(BtnNext);
            EnableButton(BtnPrevious);
        }
        if (pv->PageCurrent() >= pv->PageCount() - pv->PagesPerScreen() + 1) DisableButton(BtnNext);
        break;
    case BtnPrevious:
        if (pv->PageCurrent() > 1) {
            // SetPageCurrent limits the result, so going back 4 pages from page 3 ends on page 1.
            pv->SetPageCurrent(pv->PageCurrent() - pv->PagesPerScreen());
            EnableButton(BtnNext);
            EnableButton(BtnPrevious);
        }
        if (pv->PageCurrent() == 1) DisableButton(BtnPrevious);
        break;
    case BtnZoom:
        pv->SetZoomState(3);
        break;
    case BtnPrint: {
        auto* d = new FrmSPPrint_PrintDlg;
        d->ShowModal(this);
        if (d->IsLoaded()) d->Unload();
        // The grid's settings may have changed in the dialog, so the pages are laid out again,
        // provided this window is still loaded.
        if (IsLoaded()) Form_Activate();
        break;
    }
    case BtnSetup: {
        auto* d = new FrmSPPrint_PageSetup;
        d->ShowModal(this);
        if (d->IsLoaded()) d->Unload();
        if (IsLoaded()) Form_Activate();
        break;
    }
    case BtnClose:
        Unload();
        break;
    default:
        break;
    }
    // Close has unloaded the window by now, so the page text is refreshed only while it is still
    // loaded.
    if (IsLoaded()) UpdatePageCount();
}
