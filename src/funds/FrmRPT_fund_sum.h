#pragma once
// "자금현황": per fund kind, card and bank account (and on request per
// cash-book account) the balance carried in, the money in and out of the
// period, its net and the balance at its end. The detail opens the cash
// book or the fund book behind a row.
#include "salesrpt/ReportFrame.h"

class FrmRPT_fund_sum : public ReportFrame {
    Q_OBJECT
public:
    enum Col { cKind = 1, cDetail, cAcnt, cCarry, cIn, cOut, cNet, cFinal, cType, cSub };
    explicit FrmRPT_fund_sum(QWidget* parent = nullptr);
    QCheckBox* chkHideCRCard() const { return m_chkHideCRCard; }
    QCheckBox* chkCashDetail() const { return m_chkCashDetail; }
    QPushButton* btnDetail() const { return m_btnDetail; }
    // Opens the book of the active row.
    void ShowDetail();

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void OpenRow(int row) override;

private:
    QCheckBox *m_chkHideCRCard = nullptr, *m_chkCashDetail = nullptr;
    QPushButton* m_btnDetail = nullptr;
};
