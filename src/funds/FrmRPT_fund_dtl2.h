#pragma once
// The book of one fund kind of receipts and payments (notes, cheques, cards,
// bank accounts), for cards and bank accounts with their cash-book lines, a
// carried-forward row and a running balance. Opened on a kind and account
// through DoReport.
#include "salesrpt/ReportFrame.h"

class FrmRPT_fund_dtl2 : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_fund_dtl2(QWidget* parent = nullptr);
    // Sets the window up for fund kind iType and the card or bank account
    // sSubCode (empty: all) and runs the query.
    Q_INVOKABLE void DoReport(int iType, const QString& sSubCode);
    int FundType() const { return m_nFundType; }
    QComboBox* cboSubcode() const { return m_cboSubcode; }
    QComboBox* cboBNoteType() const { return m_cboBNoteType; }
    QComboBox* cmbSort() const { return m_cmbSort; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void LoadOwnSettings() override;

private:
    QString subCode() const;
    int m_nFundType = 0;
    bool m_filling = false;
    QComboBox *m_cboSubcode = nullptr, *m_cboBNoteType = nullptr, *m_cmbSort = nullptr;
};
