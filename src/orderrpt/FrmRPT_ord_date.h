#pragma once
// "일자별 주문현황": the order lines of the site per order date with what was
// ordered, delivered, cancelled, postponed, held and is still open, each
// order closed by a subtotal row; a double click opens the order.
#include "orderrpt/OrderReportFrame.h"

class QCheckBox;
class QLineEdit;

class FrmRPT_ord_date : public OrderReportFrame {
    Q_OBJECT
public:
    enum Col {
        Date = 1, DelDate, ShipDate, CName, Memo, PName, PNorm, Ord, Del, Cancel, Delay, Keep, Open, Price,
        OrdAmt, OpenAmt, LineMemo, OrdNo, Route
    };
    explicit FrmRPT_ord_date(QWidget* parent = nullptr);
    QLineEdit* txtMemo() const { return m_txtMemo; }
    QCheckBox* chkSubOnly() const { return m_chkSubOnly; }
    long GetCurOrdNo() const;

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;
    SaleRpt::Run FillSheet() override;
    void ModeChanged() override;
    void OpenRow(int row) override;

private:
    void ShowSubOnly(bool on);
    QLineEdit* m_txtMemo = nullptr;
    QCheckBox* m_chkSubOnly = nullptr;
};
