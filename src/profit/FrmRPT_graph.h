#pragma once
// The two trade-analysis windows. Graph A ("거래분석 그래프(A형)") is a small
// filter window above all others that draws its groups in the graph window;
// graph B ("거래 분석 그래프(B형)") lists the groups in a grid with a red bar per
// row in proportion to the largest total.
#include "profit/TradeFilters.h"
#include "ui/grid/TaskForm.h"

class FrmNrGraph;
class QPushButton;
class fpSpread;

class FrmRPT_graphA : public TaskForm {
    Q_OBJECT
public:
    explicit FrmRPT_graphA(QWidget* parent = nullptr);
    TradeFilters* Filters() const { return m_f; }
    QPushButton* btnQuery() const { return m_btnQuery; }
    void btnQuery_Click();
    // The groups of the last query as handed to the graph window.
    const std::vector<TradeQuery::Group>& LastGroups() const { return m_last; }
    static FrmNrGraph* GraphWindow();

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void queryIfShown();
    TradeFilters* m_f = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnClose = nullptr;
    std::vector<TradeQuery::Group> m_last;
    bool m_topMost = false;
};

class FrmRPT_graphB : public TaskForm {
    Q_OBJECT
public:
    explicit FrmRPT_graphB(QWidget* parent = nullptr);
    TradeFilters* Filters() const { return m_f; }
    fpSpread* spList() const { return m_spList; }
    QPushButton* btnQuery() const { return m_btnQuery; }
    void Refresh_Sheet();
    void btnQuery_Click();
    void btnPrint_Click();
    void btnExcel_Click();
    QString PrintCentre() const;
    double LargestTotal() const { return m_max; }
    // The bar of a row: its width within a cell of the given width, 0 for none.
    int BarWidth(int row, int cellWidth) const;
    bool BarsOn() const { return m_barsOn; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void setHeaders();
    void setValueHeader();
    void setValueCells();
    void queryIfShown();
    TradeFilters* m_f = nullptr;
    fpSpread* m_spList = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnClose = nullptr;
    double m_max = 0;
    bool m_barsOn = false;
};
