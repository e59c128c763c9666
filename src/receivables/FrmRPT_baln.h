#pragma once
// "미수금 현황" / "미불금 현황": per customer (or customer and project) the
// carry-forward split by month of origin, the period's trade and money, the
// closing balance and the days since the last receipt; drill-downs into the
// receipt list, the ledger and the daily report.
#include "receivables/Receivables.h"
#include "salesrpt/ReportFrame.h"
#include <map>

class QCheckBox;
class QComboBox;
class QPushButton;

class QLabel;

class FrmRPT_baln : public ReportFrame {
    Q_OBJECT
public:
    enum Col {
        CCode = 1, CName, GCode, GName, Tel, DName, Delay, B0, B1, B12 = B1 + 11, Suply, Vat, Dc, Tot, Recv, Baln, Addr,
        Ceo, Bigo, ColCount = Bigo
    };
    explicit FrmRPT_baln(QWidget* parent = nullptr);

    // The split range from the period start and the split count, and the
    // captions of the month columns.
    void SetSplitMonths();
    // Fills the grid; reloadOnly reads balnlist again without computing.
    // False when a statement failed (already reported).
    bool ShowList(bool reloadOnly);
    // The drill-down of a double click on a cell.
    void OpenCell(int col, int row);
    void btnTel_Click();
    void btnSMS_Click();
    void btnCallBothB_Click();
    // Whether the rows are per project.
    bool ByConst() const;
    const Receivables::SplitRange& SplitRange() const { return m_split; }
    const std::vector<Receivables::Movement>& Movements() const { return m_moves; }
    QString InfoText(int i) const;

    QComboBox* cboGroup() const { return m_cboGroup; }
    QCheckBox* chkSumConst() const { return m_chkSumConst; }
    QCheckBox* chkDelay() const { return m_chkDelay; }
    // The word under the list of why some delay days are blank.
    QLabel* lblDelayLost() const { return m_lblDelayLost; }
    QCheckBox* chkZeroView() const { return m_chkZeroView; }
    QCheckBox* chkBothBHide() const { return m_chkBothBHide; }
    QCheckBox* chkHideTelNo() const { return m_chkHideTelNo; }
    QComboBox* cmbMonth() const { return m_cmbMonth; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }

protected:
    void InitSheet() override;
    void LoadOwnSettings() override;
    void ModeChanged() override;
    SaleRpt::Run FillSheet() override;
    void OpenRow(int row) override;
    QString PrintCentre() const override;
    void Form_Unload(int* cancel) override;

private:
    void projectColumns();
    void monthColumns();
    void showRowInfo(int row);
    void addTotalRow();

    Receivables::SplitRange m_split;
    std::vector<Receivables::Movement> m_moves;
    bool m_reloadOnly = false;
    QComboBox *m_cboGroup = nullptr, *m_cmbMonth = nullptr, *m_cmbOrderBy = nullptr;
    QCheckBox *m_chkSumConst = nullptr, *m_chkDelay = nullptr, *m_chkZeroView = nullptr, *m_chkBothBHide = nullptr,
              *m_chkHideTelNo = nullptr;
    QLabel* m_lblDelayLost = nullptr;
    QPushButton* m_pnlInfo[3] = {nullptr, nullptr, nullptr};
    QPushButton *m_btnSMS = nullptr, *m_btnTel = nullptr, *m_btnCallBothB = nullptr, *m_bntHelpmark = nullptr;
};
