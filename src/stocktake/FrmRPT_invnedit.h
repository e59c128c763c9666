#pragma once
// "재고조정 내역": the stock adjustments of the logged-in site for a period,
// narrowed to a warehouse, a product and to adjustments into or out of
// stock, with the quantity total; a single adjustment outside closed months
// is deleted with its stock taken back as it was stored.
#include "stockrpt/StockViewForm.h"

class HCTerm;

class FrmRPT_invnedit : public StockViewForm {
    Q_OBJECT
public:
    enum Col { cDate = 1, cPCode, cPName, cPNorm, cSCode, cSName, cPrice, cQnt, cBigo, cCode, kColCount = cCode };
    explicit FrmRPT_invnedit(QWidget* parent = nullptr);

    QString PrintCentre() const override;
    // The adjustment of the active row (F4, "삭제 F4").
    void RecDelete();
    // code of the active row; 0 for none and for the total row.
    long GetRowCode() const;

    HCTerm* hmDate() const { return m_hmDate; }
    QLabel* lblPurged() const { return m_purged; }
    QComboBox* cboFilter() const { return m_cboFilter; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }

protected:
    void SpreadDesign() override;
    bool Fill() override;
    void LoadLists() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void ShowTotals(bool addRow);

    HCTerm* m_hmDate = nullptr;
    QLabel* m_purged = nullptr;
    QComboBox* m_cboFilter = nullptr;
    QPushButton* m_btnRecDel = nullptr;
};
