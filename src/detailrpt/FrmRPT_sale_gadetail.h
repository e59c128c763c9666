#pragma once
// "가매출 명세서": provisional lines and the deliveries against them in a
// period per customer and product, with the lines before the period carried
// forward first, so that the open figures of every row count from it.
#include "detailrpt/DetailFrame.h"

class QCheckBox;

class FrmRPT_sale_gadetail : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sale_gadetail(QWidget* parent = nullptr);

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    QString PrintCentre() const override { return {}; }

private:
    QCheckBox* m_chkTerm = nullptr;
};
