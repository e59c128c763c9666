#pragma once
// "가매출 미납현황": per product and customer what the deliveries have not yet
// covered of the provisional lines, over all dates, with the last delivery.
#include "detailrpt/DetailFrame.h"

class QButtonGroup;

class FrmRPT_sale_gasum : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sale_gasum(QWidget* parent = nullptr);
    QButtonGroup* optSUMType() const { return m_optSum; }
    QButtonGroup* optSort() const { return m_optSort; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    QString PrintCentre() const override { return {}; }
    void Form_Load() override;

private:
    bool custFirst() const;
    QButtonGroup *m_optSum = nullptr, *m_optSort = nullptr;
};
