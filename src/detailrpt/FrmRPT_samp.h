#pragma once
// "샘플 출고현황": the sample and other non-sale issues of a period with the
// amount as quantity times price and a total row that stays last.
#include "detailrpt/DetailFrame.h"

class FrmRPT_samp : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmRPT_samp(QWidget* parent = nullptr);
    QComboBox* cboSaleType() const { return m_cboSaleType; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    QString PrintCentre() const override;
    void Form_Load() override;

private:
    QComboBox* m_cboSaleType = nullptr;
};
