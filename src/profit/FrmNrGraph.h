#pragma once
// "그래프": draws labelled values handed in by the trade-analysis graph as
// a bar-and-line graph, a page of bars at a time. The display choices are
// kept per workstation; printing and saving a picture use the title box.
#include "ui/grid/TaskForm.h"

class GraphControl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmNrGraph : public TaskForm {
    Q_OBJECT
public:
    explicit FrmNrGraph(QWidget* parent = nullptr);

    // Filled in this order: ClearGraph, AddData per point, ReDrawGraph.
    void ClearGraph();
    void AddData(double fData, const QString& sName);
    void ReDrawGraph();

    void cmdRefresh_Click();
    void MovePage(int step);
    void btnPrint_Click();
    // Saves the page shown as a picture; the file written, empty on failure.
    QString SavePicture();
    int CurrentPage() const { return m_page; }

    GraphControl* NrGraph() const { return m_graph; }
    QLineEdit* txtTitle() const { return m_txtTitle; }
    QComboBox* cboGraphType() const { return m_cboGraphType; }
    QComboBox* cboUnit() const { return m_cboUnit; }
    QPushButton* btnColor(int i) const { return m_btnColor[i]; }
    QLineEdit* htMax(int i) const { return i == 0 ? m_htCols : m_htBottom; }
    QCheckBox* chkGrpStat(int i) const { return m_chk[i]; }
    QPushButton* cmdMovePage(int i) const { return m_move[i]; }
    QLabel* lblPage() const { return m_lblPage; }
    QLabel* lblDataCnt() const { return m_lblDataCnt; }

    static const QString kGraphApp;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void updatePageInfo();
    void numberChanged(int index);
    void chooseColor(int index);
    void applyColor(int index, long color);

    GraphControl* m_graph = nullptr;
    QLineEdit* m_txtTitle = nullptr;
    QComboBox *m_cboGraphType = nullptr, *m_cboUnit = nullptr;
    QPushButton* m_btnColor[2] = {nullptr, nullptr};
    QLineEdit *m_htCols = nullptr, *m_htBottom = nullptr;
    QCheckBox* m_chk[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* m_move[2] = {nullptr, nullptr};
    QPushButton *m_cmdRefresh = nullptr, *m_btnPrint = nullptr, *m_btnPicture = nullptr, *m_btnClose = nullptr;
    QLabel *m_lblPage = nullptr, *m_lblDataCnt = nullptr;
    int m_page = 1;
    bool m_skip = false;  // the number box is being reset by the window
};
