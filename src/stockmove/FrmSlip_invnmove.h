#pragma once
// "창고/사업장간 재고이동": the transfer lines of a period between warehouses
// and sites, typed and changed in the grid (each cell saved as it is left)
// and deleted, with the grid print, the export and the transfer sheet of a
// day between one pair of warehouses.
#include "stockmove/StockMoveStore.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

class HCCombo;
class HCTerm;
class QCheckBox;
class QGroupBox;
class QPushButton;
class fpSpread;
class ucFindBox;

namespace MoveCol {
enum : int {
    Date = 1, OSite, OSiteName, OStore, OStoreName, ISite, ISiteName, IStore, IStoreName, PCode, Code2, BCode, PName,
    PNorm, Box, Piece, Qnt, Price, Amount, SalePrice, SaleAmount, Bigo, Code, DealNo, Pack, TotBox, TotPiece, TotQnt,
    TotAmount, TotSaleAmount, Count = TotSaleAmount
};
}

class FrmSlip_invnmove : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_invnmove(QWidget* parent = nullptr);

    void Refresh_Sheet();
    void AddNewRow();
    void SetSumCells();
    // The total row from the sums of the grid as they stand.
    void ShowTotals();
    void ShowBoxPiece(int row);
    // Saves the line of a grid row: mode 1 inserts (code gets the number),
    // any other mode stores the edited column of line code.
    bool RecSave(long& code, int col, int row, const QString& oldText, const QString& newText, int mode);
    long GetRowCode(int row) const;
    void btnRecDel_Click();
    void btnPrint_Click();
    void btnPrint2_Click();
    void btnExcel_Click();
    void spList_EditMode(int col, int row, int mode, bool changed);
    void spList_LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    // The quick entry box found a product (or not).
    void fbProdInput_AfterFind(bool found);

    QString DealDate() const { return m_sDealDate; }
    HCTerm* hmDate() const { return m_hmDate; }
    HCCombo* hcmbBPlace(int i) const { return m_site[i]; }
    HCCombo* hcmbSHouse(int i) const { return m_store[i]; }
    ucFindBox* fbProd() const { return m_fbProd; }
    ucFindBox* fbProdInput() const { return m_fbProdInput; }
    QGroupBox* fraProduct() const { return m_fraProduct; }
    QCheckBox* chkViewSalePrice() const { return m_chkViewSalePrice; }
    fpSpread* spList() const { return m_sp; }
    fpSpread* spTotal() const { return m_total; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnQuery() const { return m_btnQuery; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void editMode(int col, int row, int mode, bool changed);
    void spreadDesign();
    void emptyGrid();
    void restore(int col, int row);
    bool lookupStore(int col, int row, const QString& text);
    bool lookupSite(int col, int row, const QString& text);
    bool lookupProduct(int col, int row, const QString& text, QString& rest);
    void fillPack(int row, const QString& pcode);
    bool nextPicked(QString& rest, int& row, QString& name);
    void saveEntryRow(int col, int row, QString rest);
    // Empties the product cells of the entry row (a line that was not stored).
    void clearProduct(int row);
    void showStored(int row, const StockMove::Transfer& t);
    bool isEntryRow(int row) const;

    QString m_sDealDate;
    int m_iOwnSlipOnly = 0;
    bool m_bEnterKey = false;
    bool m_bUpKey = false;
    bool m_bQuick = false;
    QString m_sOldText;
    bool m_bShownStored = false;  // the last edit was refused and shows the stored line
    QString m_sOldCode;
    int m_nCodeCol = 0;
    int m_nMarkedRow = 0;
    bool m_bDrag = false;
    QPoint m_dragFrom;
    FormKit::Place m_place;

    HCTerm* m_hmDate;
    HCCombo* m_site[2];
    HCCombo* m_store[2];
    ucFindBox* m_fbProd;
    ucFindBox* m_fbProdInput;
    QGroupBox* m_fraProduct;
    QCheckBox* m_chkViewSalePrice;
    QPushButton* m_btnRecDel;
    QPushButton* m_btnQuery;
    QPushButton* m_btnPrint;
    QPushButton* m_btnPrint2;
    QPushButton* m_btnExcel;
    QPushButton* m_btnClose;
    QWidget* m_pnlTop;
    fpSpread* m_sp;
    fpSpread* m_total;
};
