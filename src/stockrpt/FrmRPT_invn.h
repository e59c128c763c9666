#pragma once
// "일별 재고현황": the stock of a period per product and warehouse (or per
// price layer), with the first-in first-out value, the stock at the base
// purchase and sale prices and subtotals per product and class. The stock
// is computed into the window's own work tables; the display options only
// re-read them. From a row the user corrects the stock through the stock
// adjustment window or edits the product.
//
// The stock adjustment window, when it exists, is opened by name
// ("FrmSlip_invn"): it gets SetFormMode(1, this window, product code), its
// fields are the children "hdField0" (date), "hcmbSHouse" (warehouse),
// "htField0" (signed quantity), "htField1" (cost) and "htField2" (note),
// and after saving a new adjustment it calls SyncUpdateInvnEdit(itself, 1).
#include "stockrpt/StockReportCommon.h"
#include "stockrpt/StockStatus.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

class HCCombo;
class HCTerm;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class fpSpread;
class ucFindBox;

class FrmRPT_invn : public TaskForm {
    Q_OBJECT
public:
    // Columns of the list.
    enum Col : int {
        cClsCode = 1, cClsName, cCode, cCode2, cBCode, cPName, cNorm, cPic, cSCode, cSName, cLoad, cPre, cIn, cOut,
        cCur, cBox, cPiece, cCost, cAmount, cBuyPrice, cBuyAmt, cSalePrice, cSaleAmt, cPack, kColCount = cPack
    };

    explicit FrmRPT_invn(QWidget* parent = nullptr);
    ~FrmRPT_invn() override;

    // bCreate: recompute the work tables first; otherwise only re-read them.
    void Refresh_Sheet(bool bCreate);
    // The query button.
    void btnQuery_Click();
    // The selection of the next computation as the controls stand.
    StockStatus::Selection QuerySelection() const;
    // Product code of a grid row; empty without rows.
    QString GetRowPCode(int row) const;
    // Stock correction of the active row through the stock adjustment.
    void btnEditQnt_Click();
    void btnEditList_Click();
    void OpenProdEditor();
    // The stock adjustment window's report of a saved adjustment.
    Q_INVOKABLE void SyncUpdateInvnEdit(QWidget* Frm, int eUpdateMode);

    const StockRpt::WorkTables& Tables() const { return m_tables; }
    fpSpread* spList() const { return m_sp; }
    QLabel* lblPurged() const { return m_purged; }
    HCTerm* hmDate() const { return m_hmDate; }
    HCCombo* hcmbBPlace() const { return m_hcmbBPlace; }
    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }
    HCCombo* cmbPCls() const { return m_cmbPCls; }
    HCCombo* cmbLoadPlace() const { return m_cmbLoadPlace; }
    ucFindBox* fbProd() const { return m_fbProd; }
    QComboBox* cmbGaDe() const { return m_cmbGaDe; }
    QCheckBox* chkPrice() const { return m_chkPrice; }
    QCheckBox* chkViewZero() const { return m_chkViewZero; }
    QCheckBox* chkViewNoP() const { return m_chkViewNoP; }
    QCheckBox* chkHidePD() const { return m_chkHidePD; }
    QCheckBox* chkFastView() const { return m_chkFastView; }
    QPushButton* btnQuery() const { return m_btnQuery; }
    QPushButton* btnEditQnt() const { return m_btnEditQnt; }
    QPushButton* btnEditList() const { return m_btnEditList; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_Resize() override;
    void Form_Unload(int* cancel) override;

private:
    void SpreadDesign();
    void FillRows(bool byPrice);
    void chkPrice_Click();
    void chkFastView_Click();
    void DisplayOption(QCheckBox* box, const QString& key);
    void OptionStored(const QString& key, bool on);
    void EmptyGrid();
    void Print();
    void AddToRow(int col, int row, double v);

    StockRpt::WorkTables m_tables;
    bool m_running = false;
    FormKit::Place m_place;

    fpSpread* m_sp = nullptr;
    QLabel* m_purged = nullptr;
    HCTerm* m_hmDate = nullptr;
    HCCombo *m_hcmbBPlace = nullptr, *m_hcmbSHouse = nullptr, *m_cmbPCls = nullptr, *m_cmbLoadPlace = nullptr;
    ucFindBox* m_fbProd = nullptr;
    QComboBox* m_cmbGaDe = nullptr;
    QCheckBox *m_chkPrice = nullptr, *m_chkViewZero = nullptr, *m_chkViewNoP = nullptr, *m_chkHidePD = nullptr,
              *m_chkFastView = nullptr;
    QWidget *m_pnlTop = nullptr, *m_pnlTop2 = nullptr, *m_pnlBottom = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnClose = nullptr,
                *m_btnEditQnt = nullptr, *m_btnEditList = nullptr;
};
