#pragma once
// "출고분 주문잔량 현황": the ordinary purchase and sales lines of a period,
// each beside what its customer still has open on orders of the same kind
// for the same product (two statements however many lines). A double click
// on a remaining quantity opens the order search on it.
#include "detailrpt/DetailFrame.h"

class FrmRPT_saleVsOrd : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmRPT_saleVsOrd(QWidget* parent = nullptr);
    QComboBox* cboGroup() const { return m_cboGroup; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    QString PrintCentre() const override;
    void OpenRow(int row) override;
    void Form_Load() override;

private:
    QComboBox *m_cboGroup = nullptr, *m_cmbOrderBy = nullptr;
    int m_dblCol = 0;
};
