#pragma once
// "수불 현황": the receipts-and-issues ledger window. The user chooses a site,
// a warehouse, a product class or one product, a period, optionally
// customers, receipts only and the order (일자순 / 입출순); F5 lists per
// product the carried-forward stock, every receipt and issue with the
// running stock, a subtotal per product and the grand total (StockLedger).
#include "stockrpt/StockLedger.h"
#include "stockrpt/StockReportCommon.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

class HCCombo;
class HCTerm;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class fpSpread;
class ucFindBox;

class FrmRPT_invnIO : public TaskForm {
    Q_OBJECT
public:
    explicit FrmRPT_invnIO(QWidget* parent = nullptr);

    // The query button (and F5).
    void RefreshLedger();
    // The options of the next query as the controls stand.
    StockLedger::Options QueryOptions() const;
    const StockLedger::Result& LastResult() const { return m_last; }
    const StockRpt::WorkTables& Work() const { return m_work; }

    fpSpread* spList() const { return m_sp; }
    QLabel* lblPurged() const { return m_purged; }
    HCCombo* hcmbBPlace() const { return m_site; }
    HCCombo* hcmbSHouse() const { return m_shouse; }
    HCCombo* cmbPCls() const { return m_class; }
    QCheckBox* chkTerm() const { return m_chkTerm; }
    HCTerm* hmDate() const { return m_hmDate; }
    ucFindBox* fbProd() const { return m_fbProd; }
    ucFindBox* fbCust() const { return m_fbCust; }
    QCheckBox* chkInOnly() const { return m_chkInOnly; }
    QRadioButton* optSort(int i) const { return m_optSort[i]; }
    QPushButton* btnQuery() const { return m_btnQuery; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnExcel() const { return m_btnExcel; }
    // The centre of the print header for the list on the grid.
    QString PrintHeader() const;

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_Resize() override;
    void Form_Unload(int* cancel) override;

private:
    void SpreadDesign();
    void EmptyGrid();
    void Print();

    StockRpt::WorkTables m_work;
    StockLedger::Result m_last;
    // The period of the list on the grid, for the print header.
    QString m_shownPeriod;
    FormKit::Place m_place;

    fpSpread* m_sp = nullptr;
    QLabel* m_purged = nullptr;
    HCCombo *m_site = nullptr, *m_shouse = nullptr, *m_class = nullptr;
    QCheckBox *m_chkTerm = nullptr, *m_chkInOnly = nullptr;
    HCTerm* m_hmDate = nullptr;
    ucFindBox *m_fbProd = nullptr, *m_fbCust = nullptr;
    QRadioButton* m_optSort[2] = {};
    QPushButton *m_btnQuery = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnClose = nullptr;
};
