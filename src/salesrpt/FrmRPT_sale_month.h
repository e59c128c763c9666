#pragma once
// "월별 매출현황" / "월별 매입현황": amounts or quantities of a period spread over
// its calendar months, one row for the firm or per person, customer or
// product, with a row total and a column total.
#include "salesrpt/ReportFrame.h"
#include "salesrpt/SalesReports.h"

class QRadioButton;

class FrmRPT_sale_month : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_sale_month(QWidget* parent = nullptr);
    QRadioButton* optQty() const { return m_optQty; }
    QCheckBox* chkAddVat() const { return m_chkAddVat; }
    SaleRpt::MonthChoice Choice() const;

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void AdjustFilter(SaleRpt::Filter& f) const override;
    void SumTypeChanged() override;

private:
    QRadioButton *m_optAmt = nullptr, *m_optQty = nullptr;
    QCheckBox* m_chkAddVat = nullptr;
};
