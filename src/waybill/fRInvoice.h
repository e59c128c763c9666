#pragma once
// "송장집계": the waybill lines of a period and site (sales lines without
// packages, and packages) counted by the ticked dimensions; in the mode
// "택배" the parcels (customer, recipient and label) instead.
#include "salesrpt/ReportFrame.h"

class QRadioButton;

class fRInvoice : public ReportFrame {
    Q_OBJECT
public:
    explicit fRInvoice(QWidget* parent = nullptr);
    enum Dim { Month, Day, Hour, User, Cust, Trade, Freight, Deliver, Printed, Label, DimCount };

    QCheckBox* chkBranch(int dim) const { return m_chk[dim]; }
    QRadioButton* opBranch(int i) const { return m_op[i]; }
    HCCombo* hcUser() const { return m_hcUser; }
    QComboBox* cmbDeliver() const { return m_cmbDeliver; }
    QComboBox* cmbTrade() const { return m_cmbTrade; }
    void opBranch_Click(int i);

protected:
    // Opens on the list of its filters as they start.
    void Form_Load() override;
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;

private:
    QString statement(bool packages, SqlValues& v, bool grouped) const;
    QCheckBox* m_chk[DimCount] = {};
    QRadioButton* m_op[2] = {};
    HCCombo* m_hcUser = nullptr;
    QComboBox *m_cmbDeliver = nullptr, *m_cmbTrade = nullptr;
};
