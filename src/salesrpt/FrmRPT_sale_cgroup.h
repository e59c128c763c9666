#pragma once
// "그룹별 매출현황" / "그룹별 매입현황": the lines of the login site in a period
// per customer group.
#include "salesrpt/ReportFrame.h"

class FrmRPT_sale_cgroup : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sale_cgroup(QWidget* parent = nullptr);
    QComboBox* cboGroup() const { return m_cboGroup; }

protected:
    void InitSheet() override;
    void LoadOwnSettings() override;
    SaleRpt::ListReport Describe() const override;
    void AdjustFilter(SaleRpt::Filter& f) const override;
    QString PrintCentre() const override;

private:
    QComboBox* m_cboGroup = nullptr;
};
