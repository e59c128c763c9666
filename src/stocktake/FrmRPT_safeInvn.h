#pragma once
// "적정보유량 미달현황": the stock-managed products with their stock, safety
// stock, period purchases and sales, expected use, run-out date and
// suggested order quantity; the order sheet of the rows with a quantity,
// purchase orders from them, and the reduced list of a supplier.
#include "stocktake/SafeStockForm.h"

class HCDateAdv;
class HCTerm;

class FrmRPT_safeInvn : public SafeStockForm {
    Q_OBJECT
public:
    enum Col {
        cPCode = 1, cCode2, cBCode, cClsName, cCharge, cState, cPName, cPNorm, cBought, cSold, cLoadPlace, cPack, cMin, cMax,
        cExpected, cStock, cRunOut, cOrder, cPrice, cAmount, cShelfLife, cSupp1, cSupp2, cBigo, cCCode1, cCCode2,
        kColCount = cCCode2
    };
    explicit FrmRPT_safeInvn(QWidget* parent = nullptr);

    SafeStock::Options Selection() const;
    // The order quantity of a row by the chosen basis.
    void CalcOrderQnt(int row);
    // "상품수정": the product editor for the active row's product.
    void btnEdit_Click();
    // The product editor saved: the active row takes the product's stored values.
    Q_INVOKABLE void SyncUpdateProd(QWidget* editor, int eUpdateMode);

    QComboBox* cmbOrderType() const { return m_cmbOrderType; }
    QComboBox* cmbUseup() const { return m_cmbUseup; }
    HCDate* hcDate2() const { return m_hcDate2; }
    HCTerm* htDate() const { return m_htDate; }
    QPushButton* btnEdit() const { return m_btnEdit; }

protected:
    void SpreadDesign() override;
    bool Fill() override;
    void LoadLists() override;

private:
    void FillRow(int n, const SafeStock::Row& x);
    void spList_DblClick(int col, int row);

    QComboBox *m_cmbOrderType = nullptr, *m_cmbUseup = nullptr;
    HCDate* m_hcDate2 = nullptr;
    HCTerm* m_htDate = nullptr;
    QPushButton* m_btnEdit = nullptr;
};
