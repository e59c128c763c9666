#pragma once
// "소분류별 매출현황" / "소분류별 매입현황": the lines of a period per product
// class, with a row per product or per class alone.
#include "salesrpt/ReportFrame.h"

class FrmRPT_sale_pcls : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sale_pcls(QWidget* parent = nullptr);
    QCheckBox* chkSum() const { return m_chkSum; }

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;
    void AdjustFilter(SaleRpt::Filter& f) const override;
    void SumTypeChanged() override;

private:
    QCheckBox* m_chkSum = nullptr;
};
