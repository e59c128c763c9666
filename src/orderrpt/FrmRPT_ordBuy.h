#pragma once
// "구매처별 주문현황": the sales order lines of a period grouped by the
// supplier the product master names, at the site's purchase price, and the
// supplier statements printed from the list.
#include "orderrpt/OrderListFrame.h"

class QComboBox;

class FrmRPT_ordBuy : public OrderListFrame {
    Q_OBJECT
public:
    enum Col { SCode = 1, SName, CName, PName, PNorm, Qty, BuyPrice, Amount };
    explicit FrmRPT_ordBuy(QWidget* parent = nullptr);
    void btnPrint2_Click();

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;
    QString PrintCentre() const override;
    void Form_Load() override;
};
