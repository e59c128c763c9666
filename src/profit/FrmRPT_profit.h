#pragma once
// "영업이익 현황": the operating profit of the sales of a period in one of
// eight groupings, and the cost fill-in of the period's lines as an action
// of its own ("원가채움").
#include "profit/ProfitReport.h"
#include "salesrpt/ReportFrame.h"

class FrmRPT_profit : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_profit(QWidget* parent = nullptr);
    QComboBox* cboGroup() const { return m_cboGroup; }
    QCheckBox* chkAddVat() const { return m_chkAddVat; }
    QPushButton* btnCngCalc() const { return m_btnCngCalc; }
    QPushButton* btnFillCost() const { return m_btnFillCost; }
    QLabel* lblNoCost() const { return m_lblNoCost; }
    ProfitReport::Choice Choice() const;
    void btnFillCost_Click();
    QString PrintHeader() const { return PrintCentre(); }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void AdjustFilter(SaleRpt::Filter& f) const override;
    void LoadOwnSettings() override;
    void SumTypeChanged() override;
    QString PrintCentre() const override;

private:
    QComboBox* m_cboGroup = nullptr;
    QCheckBox* m_chkAddVat = nullptr;
    QPushButton* m_btnCngCalc = nullptr;
    QPushButton* m_btnFillCost = nullptr;
    QLabel* m_lblNoCost = nullptr;
};
