#pragma once
// "계산서 합계표": per customer the number of invoices, supply amount, tax
// and total of the sales and of the purchases of one site and period, and
// their printing on the official summary forms (modSumBill). The forms
// carry the period the rows were queried for.
#include "taxreg/TaxRegFrame.h"

class FrmTax_tot : public TaxRegFrame {
    Q_OBJECT
public:
    explicit FrmTax_tot(QWidget* parent = nullptr);
    enum Col : int { cCCode = 1, cCompSn, cCName, cSCnt, cSSupply, cSTax, cSTotal, cBCnt, cBSupply, cBTax, cBTotal, cAlias };

    // Print on the official forms (the button, F7); a Ctrl-click opens the
    // margin and printer dialog instead.
    void PrintForms();
    // The total row last, with its sums.
    void AddTotalRow();

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool setPresenter();
    int m_lastSite = -1;
};
