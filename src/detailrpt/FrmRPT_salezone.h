#pragma once
// "출고 리스트": the goods that left on the sales lines of a period for
// picking, by customer, class, load place, product and warehouse, with
// boxes and loose units where box quantities are kept.
#include "detailrpt/DetailFrame.h"

class FrmRPT_salezone : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmRPT_salezone(QWidget* parent = nullptr);
    QComboBox* cmbSort() const { return m_cmbSort; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    QString PrintCentre() const override;
    void Form_Load() override;

private:
    QComboBox* m_cmbSort = nullptr;
};
