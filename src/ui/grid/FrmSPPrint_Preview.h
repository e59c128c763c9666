#pragma once
// The grid print preview: a toolbar grid over a page view of the grid of the
// current print. It keeps merged cells of the grid's first column from
// running across a page break through a hidden page-number column.
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/TaskForm.h"
#include <QPointer>
#include <QScrollArea>
#include <memory>

class fpSpread;

// Page view of the grid being printed.
class SpreadPreviewCtl : public QScrollArea {
    Q_OBJECT
public:
    explicit SpreadPreviewCtl(QWidget* parent = nullptr);
    void SetSpread(fpSpread* sp);
    // viewCode 0 whole page, 2 percentage, 3 page width, 4 page height, 5 multiple pages.
    void SetView(int viewCode, int percent, int across, int down);
    int PageViewType() const { return m_view; }
    int ZoomPercent() const { return m_percent; }
    int PagesAcross() const { return m_view == 5 ? m_across : 1; }
    int PagesDown() const { return m_view == 5 ? m_down : 1; }
    // Pages shown at once.
    int PagesPerScreen() const { return PagesAcross() * PagesDown(); }
    int PageCurrent() const { return m_page; }
    void SetPageCurrent(int page);
    int PageCount() const { return m_pageCount; }
    // 3 switches between zoomed in (100 %) and the chosen view.
    void SetZoomState(int state);
    bool ZoomedIn() const { return m_zoomedIn; }
    // Re-reads the grid (after settings changed).
    void Reload();
    // The pages Reload laid out; null without a grid.
    const SpreadPrint::PageSet* Pages() const { return m_set.get(); }
    // Scale of the pages shown (1 = 100 %).
    double Scale() const;

signals:
    void PageChange(int page);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void relayout();
    QPointer<fpSpread> m_sp;
    // The pages as Reload laid them out: a repaint lays out no grid anew.
    std::unique_ptr<SpreadPrint::PageSet> m_set;
    QWidget* m_canvas;
    int m_view = 4, m_percent = 100, m_across = 1, m_down = 1;
    int m_page = 1, m_pageCount = 1;
    bool m_zoomedIn = false;
    friend class PreviewCanvas;
};

class FrmSPPrint_Preview : public TaskForm {
    Q_OBJECT
public:
    FrmSPPrint_Preview();
    // True once the grid was printed from this window's print dialog; it
    // keeps its value after the window has gone.
    static inline bool m_bPrintedOK = false;

    void SetupToolbar();
    void DisableButton(int col, int picture = 0);
    void EnableButton(int col, int picture = 0);
    void UpdatePageCount();
    // Runs what the window does when it becomes active.
    void Form_Activate();

    fpSpread* Toolbar() const { return fpSpread1; }
    SpreadPreviewCtl* Preview() const { return fpSpreadPreview1; }
    bool IsButtonEnabled(int col) const;
    QString PageText() const;
    // A click on a toolbar cell, as the user makes it.
    void ToolbarClick(int col);

    // Toolbar columns.
    enum : int { BtnNext = 2, BtnPrevious = 4, BtnZoom = 6, BtnPrint = 8, BtnSetup = 10, PageCol = 14, BtnClose = 16 };

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void showEvent(QShowEvent* e) override;

private:
    fpSpread* fpSpread1;
    SpreadPreviewCtl* fpSpreadPreview1;
    short m_savedMerge = 0;
};
