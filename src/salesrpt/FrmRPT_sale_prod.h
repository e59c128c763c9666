#pragma once
// "상품별 매출현황" / "상품별 매입현황": the lines of a period summed per product,
// split further by customer, day, month or unit price; a quantity filter on
// the groups' sums and the order by name or code.
#include "salesrpt/ReportFrame.h"

class QLineEdit;

class FrmRPT_sale_prod : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sale_prod(QWidget* parent = nullptr);
    QCheckBox* chkQnt() const { return m_chkQnt; }
    QComboBox* cmbQntOP() const { return m_cmbQntOP; }
    QLineEdit* txtQnt() const { return m_txtQnt; }

protected:
    void InitSheet() override;
    SaleRpt::ListReport Describe() const override;
    void SumTypeChanged() override;

private:
    QCheckBox* m_chkQnt = nullptr;
    QComboBox* m_cmbQntOP = nullptr;
    QLineEdit* m_txtQnt = nullptr;
};
