#pragma once
// "송장출력": the shipping list of the day's sales lines and courier
// packages. Ticked rows become shipments with booking numbers on the
// courier sheet (exported for the courier or printed), the picking labels
// and the courier total sheet; package rows are edited in place.
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"
#include "waybill/WaybillStore.h"

class HCCombo;
class HCTerm;
class HCText;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class fpSpread;
class ucFindBox;

class fPPrn_Invoice : public TaskForm {
    Q_OBJECT
public:
    explicit fPPrn_Invoice(QWidget* parent = nullptr);

    void Refresh_Sheet(const QString& sSelCodes = {});
    // Builds the courier sheet from the ticked rows, then the product and
    // label sheets. With numbers, each shipment gets its booking number in
    // the list; false when no number could be drawn (nothing built).
    bool BuildCourierSheets(bool bNoNumbers);
    bool CheckCourierSet();
    // Ticked lines without an address: named and, when the clerk agrees,
    // unticked; false when nothing is to be exported.
    bool LeaveOutLinesWithoutAddress();
    void FillLoadPlace2(QComboBox* cmb);
    QString GetSaleCode(int nRow) const;
    QString GetProdSheetName(int nRow) const;

    void btnQuery_Click();
    void btnSearchSale_Click();
    void btnExcel_Click();
    void btnPrint_Click();
    void btnInvoiceSum_Click();
    void RecDelete();
    void chkAllSel_Click();
    // The click of a check box in column 1 or 2.
    void spList_ButtonClicked(int col, int row);
    void spList_BlockSelected(int col, int row, int col2, int row2);
    void spList_EditMode(int col, int row, int mode, bool changeMade);

    HCTerm* hmDate() const { return m_hmDate; }
    HCCombo* hcmbBPlace() const { return m_hcmbBPlace; }
    HCCombo* hcUser() const { return m_hcUser; }
    ucFindBox* fbCust() const { return m_fbCust; }
    QComboBox* cmbSort() const { return m_cmbSort; }
    QComboBox* cmbDeliver() const { return m_cmbDeliver; }
    QComboBox* cmbMarket() const { return m_cmbMarket; }
    QComboBox* cmbLoadPlace() const { return m_cmbLoadPlace; }
    QComboBox* cmbTrade() const { return m_cmbTrade; }
    HCText* htCheckNo() const { return m_htCheckNo; }
    QCheckBox* chkSpecial() const { return m_chkSpecial; }
    QCheckBox* chkAddr() const { return m_chkAddr; }
    QCheckBox* chkRece() const { return m_chkRece; }
    QCheckBox* chkAllSel() const { return m_chkAllSel; }
    QRadioButton* opPrint(int i) const { return m_opPrint[i]; }
    QPushButton* btnQuery() const { return m_btnQuery; }
    QPushButton* btnExcel() const { return m_btnExcel; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnInvoiceSum() const { return m_btnInvoiceSum; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnSearchSale() const { return m_btnSearchSale; }
    fpSpread* spList() const { return m_spList; }
    fpSpread* spExcel() const { return m_spExcel; }
    fpSpread* spProd() const { return m_spProd; }
    fpSpread* spProd2() const { return m_spProd2; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void SetupGrid();
    void InitFilters();
    void fillRows(const class SqlResult& r);
    void orderRows();
    void UpdateSelCount();
    void paintRow(int row);
    bool marked(int row) const;
    bool isPackage(int row) const;
    bool askSortOrder();
    void buildProductSheets();
    void appendLabelRows();
    void balance(int row, double diff, double unit);
    void savePackageRow(int row);
    // The package of a list row, saved with quantity qnt.
    WaybillStore::PackageEdit packageEdit(int row, double qnt) const;
    void setColumnsShown();
    void focusList();
    QString cell(int col, int row) const;
    // The address cell's text, empty for a line without an address.
    QString address(int row) const;

    HCTerm* m_hmDate = nullptr;
    HCCombo *m_hcmbBPlace = nullptr, *m_hcUser = nullptr;
    ucFindBox* m_fbCust = nullptr;
    QComboBox *m_cmbSort = nullptr, *m_cmbDeliver = nullptr, *m_cmbMarket = nullptr, *m_cmbLoadPlace = nullptr,
              *m_cmbTrade = nullptr;
    HCText* m_htCheckNo = nullptr;
    QCheckBox *m_chkSpecial = nullptr, *m_chkAddr = nullptr, *m_chkRece = nullptr, *m_chkAllSel = nullptr;
    QRadioButton* m_opPrint[5] = {};
    QPushButton *m_btnQuery = nullptr, *m_btnSearchSale = nullptr, *m_btnRecDel = nullptr, *m_btnPrint = nullptr,
                *m_btnExcel = nullptr, *m_btnInvoiceSum = nullptr, *m_btnCont = nullptr, *m_btnClose = nullptr;
    fpSpread *m_spList = nullptr, *m_spExcel = nullptr, *m_spProd = nullptr, *m_spProd2 = nullptr;
    QString m_oldValue;
    bool m_filling = false;
    FormKit::Place m_place;
};
