#pragma once
// "지역/그룹별 매출집계" / "지역/그룹별 매입집계": per customer, listed by
// customer group, the carry-forward, the period's trade, money and
// discounts and the closing balance, by the same computation as the
// receivables; with a product class chosen only the period's trade in it.
#include "salesrpt/ReportFrame.h"

class QCheckBox;
class QComboBox;

class FrmRPT_sum_cgroup : public ReportFrame {
    Q_OBJECT
public:
    enum Col { GroupCode = 1, GroupName, Alias, Prev, Trade, Money, Dc, Baln, ColCount = Baln };
    explicit FrmRPT_sum_cgroup(QWidget* parent = nullptr);
    QComboBox* cboGroup() const { return m_cboGroup; }
    QCheckBox* chkZeroView() const { return m_chkZeroView; }

protected:
    void InitSheet() override;
    void LoadOwnSettings() override;
    void ModeChanged() override;
    SaleRpt::Run FillSheet() override;
    QString PrintCentre() const override;

private:
    SaleRpt::Run balanceView();
    SaleRpt::Run classView();
    void finish(const std::vector<int>& sums, int remembered);

    QComboBox* m_cboGroup = nullptr;
    QCheckBox* m_chkZeroView = nullptr;
};
