#pragma once
// "대기 매출 등록": the work list of waiting sales (sale_ready). Every edit
// of a stored row is written at once; rows are copied, deleted, settled
// against market payments and turned into sales lines ("주문"), with a
// receipt voucher for the customer's deposit ("주문 + 입금"). The records
// go through WaitingStore; the grid's arithmetic is WaitingCalc.
#include "ui/controls/MasterForms.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"
#include <QList>
#include <QStringList>

class HCCombo;
class HCDate;
class HCTerm;
class HCText;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class fpSpread;
class ucFindBox;
class ReadyGrid;
struct WaitingSale;
namespace WaitingStore {
class Converter;
struct Conversion;
enum class Convert;
}

// Grid columns of the waiting-sales list.
namespace ReadyCol {
enum : int {
    Sel = 1, Date, Cust, DecName, SHouse, Charge, Manager, State, PName, PNorm, Stock, Qnt, Price, Amount, Tax, DC,
    Total, Deliver, Market, PackageNo, Freight, Proof, Message, Rate, ChargeRate, CountAmt, ChkNum, Tel, HP, Zip,
    Addr1, Addr2, Email, Bigo, Cost, Code, SCode, ChargeC, CCode, SetCode, PCode, DeliverC, MarketC, DateFull,
    SumQnt, SumAmount, SumTax, SumDC, SumTotal, LabelEx, PackUnit, InsertTime, LoadPlace, Count = LoadPlace
};
}

class fSTrade_Ready : public TaskForm, public MasterSyncTarget {
    Q_OBJECT
public:
    explicit fSTrade_Ready(QWidget* parent = nullptr);

    void Refresh_Sheet();
    void SumColumns();
    void DesignGrid();
    void InitSearchBar();
    long GetRowCode(int row) const;
    void AddNewRow(int& row);
    bool RecSave(long& code, int row, int mode);
    bool RecDelete(int row);
    void CopyRow(int row, bool cellCopy);
    bool CalcRowAmounts(int col, int row);
    void CheckCountRate(int row);
    bool CheckDupLabel(int row);
    // One row into one sales line; run: the conversion run it belongs to.
    bool ConvertToSale(int row, QString& saleCode, const WaitingStore::Converter* run = nullptr);
    // The customer editor's call after each save.
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;

    // Grid events.
    void spList_EditMode(int col, int row, int mode, bool changed);
    void spList_KeyDown(int* key, int shift);
    void spList_ButtonClicked(int col, int row, int down);
    void spList_BlockSelected(int col, int row, int col2, int row2);

    // Buttons.
    void btnQuery_Click() { Refresh_Sheet(); }
    void btnPrint_Click();
    void btnExcel_Click();
    void btnExcelGet_Click();
    void btnRecDel_Click();
    void btnRecCopy_Click();
    void btnCellCopy_Click();
    void btnCustEdit_Click();
    void btnOption_Click(int index);
    void btnBlockMode_Click();
    void btnSel_Click();
    void btnPay_Click();
    void btnAutoPay_Click();
    void btnAccount_Click();
    void btnAccountSum_Click();
    void opState_Click(int index);
    void chkSelTotal_Click();

    // What the last conversion run made (quoted sales codes; waiting-sale codes).
    QString m_sSaleCodeList, m_sReadyCodeList;

    // Controls, for the tests.
    fpSpread* spList() const { return m_spList; }
    fpSpread* spSum() const { return m_spSum; }
    HCTerm* htDate() const { return m_htDate; }
    HCDate* hcDate() const { return m_hcDate; }
    QComboBox* cmbOrder() const { return m_cmbOrder; }
    ucFindBox* fbCust() const { return m_fbCust; }
    HCCombo* hcUser() const { return m_hcUser; }
    QComboBox* cmbMarket() const { return m_cmbMarket; }
    QComboBox* cmbCustGroup() const { return m_cmbCustGroup; }
    QComboBox* cmbFindKey() const { return m_cmbFindKey; }
    QComboBox* cmbFindOP() const { return m_cmbFindOP; }
    HCText* htName() const { return m_htName; }
    QRadioButton* opState(int i) const { return m_opState[i]; }
    QCheckBox* chkSelTotal() const { return m_chkSelTotal; }
    QCheckBox* chkDivision() const { return m_chkDivision; }
    QCheckBox* chkAheadReceive() const { return m_chkAheadReceive; }
    QCheckBox* chkFront() const { return m_chkFront; }
    QCheckBox* chkAutoBranch() const { return m_chkAutoBranch; }
    QCheckBox* chkSpecial() const { return m_chkSpecial; }
    QPushButton* btnSel() const { return m_btnSel; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnRecCopy() const { return m_btnRecCopy; }
    QPushButton* btnCellCopy() const { return m_btnCellCopy; }
    QPushButton* btnBlockMode() const { return m_btnBlockMode; }
    QPushButton* btnAccount() const { return m_btnAccount; }
    QPushButton* btnAutoPay() const { return m_btnAutoPay; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    int state() const;
    void applyBlockMode();
    void productLookup(int row, const QString& text, const QString& old);
    void fillProduct(int row, const QString& pcode, const QString& name, const QString& norm, const QString& price,
                     const QString& qnt, const QString& setcode);
    ReadyGrid grid() const;
    void setRowColor(int row, long color);
    void markRow(int row, bool on);
    bool isMarked(int row) const;
    void clearStoredMarks();
    QString specialCode(int index) const;
    bool openReceipt(const QString& ccode, int bankbook, QString* rate);
    void saveBlockMode();
    QString cell(int col, int row) const;
    double num(int col, int row) const;
    void focusGrid();
    WaitingStore::Conversion conversionOf(int row) const;
    bool converted(WaitingStore::Convert r, int row, const QString& refusal);
    // A change met a waiting sale ordered or changed meanwhile: say why
    // and list anew, the stored rows as they are.
    void listAgain(const QString& why);

    fpSpread *m_spList = nullptr, *m_spSum = nullptr;
    QWidget* m_pnlTop[5] = {};
    HCTerm* m_htDate = nullptr;
    HCDate* m_hcDate = nullptr;
    QComboBox *m_cmbOrder = nullptr, *m_cmbMarket = nullptr, *m_cmbCustGroup = nullptr, *m_cmbFindKey = nullptr,
              *m_cmbFindOP = nullptr;
    ucFindBox* m_fbCust = nullptr;
    HCCombo* m_hcUser = nullptr;
    HCText* m_htName = nullptr;
    QRadioButton* m_opState[2] = {};
    QCheckBox *m_chkSelTotal = nullptr, *m_chkDivision = nullptr, *m_chkAheadReceive = nullptr, *m_chkFront = nullptr,
              *m_chkAutoBranch = nullptr, *m_chkSpecial = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnExcelGet = nullptr,
                *m_btnClose = nullptr, *m_btnRecDel = nullptr, *m_btnRecCopy = nullptr, *m_btnCellCopy = nullptr,
                *m_btnCustEdit = nullptr, *m_btnOption[2] = {}, *m_btnBlockMode = nullptr, *m_btnAutoDivision = nullptr,
                *m_btnSel = nullptr, *m_btnPay = nullptr, *m_btnAutoPay = nullptr, *m_btnAccount = nullptr,
                *m_btnAccountSum = nullptr;

    QString m_editOld;
    bool m_enter = false;
    bool m_busy = false;
    bool m_filling = false;
    int m_reloads = 0;  // lists made anew after a change met an ordered sale
    FormKit::Place m_place;
};
