#pragma once
// "임대료 등록": the monthly rent lines of the rent customers whose
// contract day falls in a range of days, priced with the rent product;
// corrected in the grid and saved, the ticked ones, as sales lines
// ("주문"). The grid only prepares lines: removing one touches nothing
// stored. Due customers and the saving are RentStore's.
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

class HCCombo;
class HCTerm;
class QCheckBox;
class QPushButton;
class ReadyGrid;
class fpSpread;
class ucFindBox;
namespace RentStore {
struct Line;
}

// Grid columns of the rent lines.
namespace LeaseCol {
enum : int {
    Sel = 1, Date, Cust, Contract, SHouse, Charge, PName, PNorm, Qnt, Price, Amount, Tax, DC, Total, Bigo,
    SCode, ChargeC, CCode, PCode, SumQnt, SumAmount, SumTax, SumDC, SumTotal, Month, Count = Month
};
}

class fSLease_Admin : public TaskForm {
    Q_OBJECT
public:
    explicit fSLease_Admin(QWidget* parent = nullptr);

    void LoadLeaseList();
    void CalcLeaseLine(int col, int row);
    // Saves the ticked lines; the saved ones leave the grid.
    void btnSel_Click();
    void btnRecDel_Click();
    void btnPrint_Click();
    void btnExcel_Click();
    void btnBlockMode_Click();
    void chkSelTotal_Click();

    // Grid events.
    void spList_EditMode(int col, int row, int mode, bool changed);
    void spList_KeyDown(int* key, int shift);
    void spList_ButtonClicked(int col, int row, int down);
    void spList_BlockSelected(int col, int row, int col2, int row2);

    // Controls, for the tests.
    fpSpread* spList() const { return m_spList; }
    fpSpread* spSum() const { return m_spSum; }
    HCTerm* htDate() const { return m_htDate; }
    ucFindBox* fbProd() const { return m_fbProd; }
    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }
    QCheckBox* chkSelTotal() const { return m_chkSelTotal; }
    QPushButton* btnSel() const { return m_btnSel; }
    QPushButton* btnLeaseGet() const { return m_btnLeaseGet; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnBlockMode() const { return m_btnBlockMode; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void designGrid();
    void applyBlockMode();
    void sumColumns();
    RentStore::Line lineOf(int row) const;
    bool isTicked(int row) const;
    void tick(int row, bool on);
    ReadyGrid grid() const;
    void deleteRow(int row);
    QString cell(int col, int row) const;
    double num(int col, int row) const;
    void focusGrid();

    fpSpread *m_spList = nullptr, *m_spSum = nullptr;
    QWidget* m_pnlTop[3] = {};
    HCTerm* m_htDate = nullptr;
    ucFindBox* m_fbProd = nullptr;
    HCCombo* m_hcmbSHouse = nullptr;
    QCheckBox* m_chkSelTotal = nullptr;
    QPushButton *m_btnClose = nullptr, *m_btnSel = nullptr, *m_btnBlockMode = nullptr, *m_btnLeaseGet = nullptr,
                *m_btnRecDel = nullptr, *m_btnExcel = nullptr, *m_btnPrint = nullptr;

    QString m_editOld;
    bool m_enter = false;
    bool m_busy = false;
    bool m_loading = false;
    FormKit::Place m_place;
};
