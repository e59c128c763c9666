#pragma once
// "세금계산서 상세내역": every line of the purchase or sales tax invoices of a
// period of issue dates, by customer, with a subtotal per customer and the
// grand total. Reads only.
#include "taxreg/TaxRegFrame.h"

class FrmTax_list : public TaxRegFrame {
    Q_OBJECT
public:
    explicit FrmTax_list(QWidget* parent = nullptr);
    enum Col : int { cCCode = 1, cCName, cIssue, cSerial, cDeal, cPName, cUnit, cQnt, cPrice, cSupply, cVat, cTotal,
                     cRecved, cBigo, cE, cETaxNo, cKey1, cKey2 };

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    QString PrintCentre() const override;
};
