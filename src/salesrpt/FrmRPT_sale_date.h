#pragma once
// "일자별 매출현황" / "일자별 매입현황": the lines of a period day by day, one
// row per line or summed per customer, product, or customer and product;
// a double click opens the line's voucher. The voucher window opens it for a
// customer's returns (F6) and for a product's purchases.
#include "salesrpt/ReportFrame.h"

class FrmRPT_sale_date : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sale_date(QWidget* parent = nullptr);

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;
    void SumTypeChanged() override;
    void OpenRow(int row) override;
};
