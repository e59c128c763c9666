#pragma once
// What the safety-stock list and its reduced form share: the list kind, the
// supplier box, the order date, the order sheet ("발주서 F6") of the rows
// with an order quantity, the purchase orders made from those rows
// ("발주등록"), the total row, and prints without a print log unless the
// window keeps one.
#include "stockrpt/StockViewForm.h"
#include "stocktake/SafeStock.h"

class HCDate;
class QHBoxLayout;
class QComboBox;

class SafeStockForm : public StockViewForm {
    Q_OBJECT
public:
    // Where a window keeps the figures the shared work reads.
    struct Cols {
        int pcode, pname, pnorm, order, price, amount, ccode1;
        int sheetCols;              // the order sheet takes the first columns
        std::vector<int> sheetShown;
        int sheetPack;
        int count;
    };
    SafeStockForm(const QString& formName, const QString& kindKey, int kinds, Cols cols, bool logPrints,
                  QWidget* parent = nullptr);

    void btnOrderSheet_Click();
    void btnPrint_Click();
    void btnExcel_Click();
    // Purchase orders from the rows with an order quantity, one per
    // supplier (the supplier box, or each row's main supplier), through
    // the order book. Returns the number of orders stored.
    int btnPurchase_Click();

    QComboBox* cboMode() const { return m_cboMode; }
    ucFindBox* fbCust() const { return m_fbCust; }
    HCDate* hcDate() const { return m_hcDate; }
    QPushButton* btnOrderSheet() const { return m_btnOrderSheet; }
    QPushButton* btnPurchase() const { return m_btnPurchase; }
    fpSpread* spOrd() const { return m_spOrd; }
    QString PrintCentre() const override;
    virtual QString OrderCentre() const;

protected:
    SafeStock::Options BaseOptions() const;
    void LoadLists() override;
    void Form_KeyDown(int* key, int shift) override;
    // The first row of choices: kind, site, warehouse and class.
    QHBoxLayout* ChoiceRow();
    // The order, print and export buttons at the end of a row.
    void AddOutputButtons(QHBoxLayout* row);
    // Headers and widths, every cell locked but the order quantity and the
    // price (drawn green), their number cells and the amount, and the hidden
    // supplier codes.
    void DesignList(const std::vector<std::pair<const char*, double>>& heads, int ccode2);
    // The product editor, modal, for a product; caller gets its callback
    // after a save. Without a caller the user is told once (unless silenced)
    // that the list shows the change only when opened again.
    void EditProduct(const QString& pcode, QWidget* caller);
    // The total row of order quantity and amount and the cursor.
    void FinishList(int remembered);
    void DesignOrderSheet();
    // Rows before the total row.
    int DataRows() const;

    Cols m_cols;
    QComboBox* m_cboMode = nullptr;
    ucFindBox* m_fbCust = nullptr;
    HCDate* m_hcDate = nullptr;
    QPushButton *m_btnOrderSheet = nullptr, *m_btnPurchase = nullptr;
    fpSpread* m_spOrd = nullptr;
    QLabel* m_hint = nullptr;

private:
    QString m_kindKey;
    int m_kinds;
    bool m_logPrints;
};
