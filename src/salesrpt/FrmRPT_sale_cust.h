#pragma once
// "업체별 매출현황" / "업체별 매입현황": the lines of a period per customer,
// alone or by product, day, month, or product and unit price.
#include "salesrpt/ReportFrame.h"

class FrmRPT_sale_cust : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sale_cust(QWidget* parent = nullptr);

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;
    void SumTypeChanged() override;
};
