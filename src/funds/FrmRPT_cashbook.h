#pragma once
// "계정별 입출현황": the lines of the cash book of other income and expense of
// a period by account, with a subtotal per account and a total; narrowed by
// site, account, detail, money kind and one bank account or card.
#include "salesrpt/ReportFrame.h"

class FrmRPT_cashbook : public ReportFrame {
    Q_OBJECT
public:
    enum Col { cAcnt = 1, cDate, cKind, cDetail, cIncome, cOutlay };
    explicit FrmRPT_cashbook(QWidget* parent = nullptr);
    QComboBox* cmbAcnt() const { return m_cmbAcnt; }
    HCText* HCTxtDetail() const { return m_detail; }
    QComboBox* cboType() const { return m_cboType; }
    QComboBox* cboSubcode() const { return m_cboSubcode; }
    QComboBox* cmbGubun() const { return m_cmbGubun; }
    QCheckBox* chkHideTransfer() const { return m_chkHideTransfer; }
    QCheckBox* chkViewHidden() const { return m_chkViewHidden; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void LoadOwnSettings() override;

private:
    void fillSubcode();
    QComboBox *m_cmbAcnt = nullptr, *m_cboType = nullptr, *m_cboSubcode = nullptr, *m_cmbGubun = nullptr;
    HCText* m_detail = nullptr;
    QCheckBox *m_chkHideTransfer = nullptr, *m_chkViewHidden = nullptr;
};
