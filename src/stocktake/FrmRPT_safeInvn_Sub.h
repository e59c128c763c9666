#pragma once
// The reduced safety-stock list of one supplier (main or second supplier):
// target stock, current stock and the order quantity up to the target, with
// its own order sheet. Opened modally from the safety-stock list.
#include "stocktake/SafeStockForm.h"

class FrmRPT_safeInvn_Sub : public SafeStockForm {
    Q_OBJECT
public:
    enum Col { cPCode = 1, cPName, cPNorm, cPack, cTarget, cStock, cOrder, cPrice, cAmount, cSupp1, cSupp2, cCCode1, cCCode2,
               kColCount = cCCode2 };
    explicit FrmRPT_safeInvn_Sub(QWidget* parent = nullptr);
    // The query with the current choices (the opener calls it before showing).
    void Refresh() { Refresh_Sheet(); }

protected:
    void SpreadDesign() override;
    bool Fill() override;

private:
    void spList_DblClick(int col, int row);
};
