#pragma once
// The frame of the order lists that read order lines by product and
// customer ("일자별 주문현황", "상품별 주문잔량"): the date type of the period,
// the start with a customer or product and a period (the order balance
// hands them on), and the conditions of the customer, staff, product and
// class boxes over ordbook_m m, ordbook_d d, customer c, product_m p and
// pclass pc.
#include "salesrpt/ReportFrame.h"

class QComboBox;

class OrderReportFrame : public ReportFrame {
    Q_OBJECT
public:
    explicit OrderReportFrame(FrameSetup setup, QWidget* parent = nullptr);
    using ReportFrame::InitForm;
    void InitForm(const OrdReportStart& s);
    QComboBox* cboDateType() const { return m_cboDateType; }

protected:
    // Caption of the mode, the purchase tint and the shipping date type.
    void ModeChanged() override;
    // " AND ..." of the period (orders without a delivery date always
    // pass), customer or staff, product or name and class.
    QString Conditions(const SaleRpt::Filter& f, SqlValues& v) const;
    QString PrintCentre() const override;
    // Whether the shipping date is offered (purchase mode, special business type 5).
    bool Shipping() const;
    QString m_titleStem;

private:
    QComboBox* m_cboDateType = nullptr;
};
