#pragma once
// "상품별 주문잔량": the quantity still open on each product and order date of
// the purchase or sales orders, with the average price and the open amount.
#include "orderrpt/OrderReportFrame.h"

class QCheckBox;

class FrmRPT_ord_prod : public OrderReportFrame {
    Q_OBJECT
public:
    enum Col { PCode = 1, Code2, BCode, PName, PNorm, Date, Rest, Price, RestAmt };
    explicit FrmRPT_ord_prod(QWidget* parent = nullptr);
    QCheckBox* chkSubOnly() const { return m_chkSubOnly; }

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;

private:
    QCheckBox* m_chkSubOnly = nullptr;
};
