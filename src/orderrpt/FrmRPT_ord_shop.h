#pragma once
// "쇼핑몰 주문자료 매출처리": the open lines of the orders an outside shop
// system wrote, and the batch that turns every listed paid order into sales
// lines, each with its receipt.
#include "salesrpt/ReportFrame.h"

class FrmRPT_ord_shop : public ReportFrame {
    Q_OBJECT
public:
    enum Col { Date = 1, OrdNo, CName, Memo, PName, PNorm, Qty, Price, Amount, StateCode, State, Key };
    explicit FrmRPT_ord_shop(QWidget* parent = nullptr);
    QCheckBox* Check1() const { return m_check1; }
    QPushButton* btnBatchSale() const { return m_btnBatchSale; }
    void btnBatchSale_Click();
    static QString ShopStateName(int state);

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;
    QString PrintCentre() const override;

private:
    QCheckBox* m_check1 = nullptr;
    QPushButton* m_btnBatchSale = nullptr;
};
