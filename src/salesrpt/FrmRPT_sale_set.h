#pragma once
// "세트별 매출현황": how much of each product left in a period, sold on its own
// and consumed as a component of the sets sold, with a subtotal per product
// that can show its current stock.
#include "salesrpt/ReportFrame.h"

class FrmRPT_sale_set : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sale_set(QWidget* parent = nullptr);
    QCheckBox* chkJegoShow() const { return m_chkJegoShow; }
    QCheckBox* chkSubOnly() const { return m_chkSubOnly; }

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;
    SaleRpt::Run FillSheet() override;

private:
    void ShowSubtotalsOnly(bool on);
    QCheckBox *m_chkJegoShow = nullptr, *m_chkSubOnly = nullptr;
};
