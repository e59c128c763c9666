#pragma once
// "담당별 매출현황" / "담당별 매입현황": the lines of a period per person in
// charge (the customer's or the line's), alone or by customer, product, day
// or month; lines without a valid person stay under "미지정".
#include "salesrpt/ReportFrame.h"

class FrmRPT_sale_chrg : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sale_chrg(QWidget* parent = nullptr);
    QCheckBox* chkHideSaleStop() const { return m_chkHideSaleStop; }

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;
    void AdjustFilter(SaleRpt::Filter& f) const override;
    void SumTypeChanged() override;

private:
    QCheckBox* m_chkHideSaleStop = nullptr;
};
