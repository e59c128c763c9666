#pragma once
// "상품별 매입매출 집계" and "월별 매입매출 집계": purchases beside sales of the
// login site's customers, per product or per month, on the report frame.
#include "profit/SumTotals.h"
#include "salesrpt/ReportFrame.h"

class FrmRPT_sum_prod : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sum_prod(QWidget* parent = nullptr);
    QCheckBox* chkAddVat() const { return m_chkAddVat; }
    SumTotals::Choice Choice() const;

protected:
    explicit FrmRPT_sum_prod(FrameSetup s, const QString& vatKey, QWidget* parent);
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void LoadOwnSettings() override;
    QString PrintCentre() const override;

    QCheckBox* m_chkAddVat = nullptr;
};

class FrmRPT_sum_month : public FrmRPT_sum_prod {
    Q_OBJECT
public:
    explicit FrmRPT_sum_month(QWidget* parent = nullptr);
    QCheckBox* chkCost() const { return m_chkCost; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;

private:
    void setCostHeader();
    QCheckBox* m_chkCost = nullptr;
};
