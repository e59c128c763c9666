#pragma once
// "현금 출납장": the cash receipts, payments and cash lines of the cash book of
// a period with the balance carried in, a running balance, day subtotals and
// a total. The funds summary opens it on its period.
#include "salesrpt/ReportFrame.h"

class FrmRPT_fund_dtl1 : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_fund_dtl1(QWidget* parent = nullptr);
    // The query as the query button runs it.
    Q_INVOKABLE void DoReport() { btnQuery_Click(); }
    QComboBox* cmbAcnt() const { return m_cmbAcnt; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void LoadOwnSettings() override;

private:
    QComboBox* m_cmbAcnt = nullptr;
};
