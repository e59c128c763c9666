#pragma once
// "발주 등록 관리(매입)" / "수주 등록 관리(매출)": one purchase or sales
// order with its lines. There is no save button: a new order's header goes
// in with its first line, and every later change of a header field or a
// cell is written at once (OrderBook). The state button of a line opens the
// delivery dialog FrmSlip_ordsub; "일괄완납" delivers every wholly open line.
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"
#include "vouchers/LineEntry.h"
#include "ui/grid/WindowStarts.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class HCDate;
class HCText;
class fpSpread;
class ucFindBox;

// Grid columns of the order lines.
namespace OrdCol {
enum : int {
    No = 1, PCode, Code2, BCode, PName, PNorm, Box, Piece, Qnt, Unit, State, Price, Amount, Date, Bigo,
    Remain, RemainAmt, RemainPrice, Seq, Level, Total, DelType, Parent, Pack, Count = Pack
};
}

class FrmSlip_ord : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_ord(QWidget* parent = nullptr);

    void InitForm(const ModeStart& s);
    void InitForm(int busiMode) { InitForm(ModeStart{busiMode}); }
    int m_eBusiMode = 1;

    void DispData(long nCode);
    void AfterFindCust();
    void FindOrderList(const QString& CCode, const QString& CName, int iTerm);
    void ClearForm(bool bKeepCust);
    void DispMaster(long n);
    void DispCustInfo();
    void DispDetail();
    void ShowLineState(int nRow, int nDelType, const QString& sRemain, bool bChild);
    void AddEntryRow();
    void ShowTotal();
    void SplitBoxQty(int nRow);
    int GetRowSeq(int nRow) const;
    long OrdNo() const;

    bool InsertDetail(int nRow, int& nSeq);
    bool UpdateMaster(const QString& sField, const QString& vValue, bool bQuote);
    bool UpdateDetail(long nBillNo, int nBillSEQ, int Col, const QString& vNewValue, int Row, const QString& sOldValue);

    // Grid handlers.
    void spList_EditMode(int Col, int Row, int Mode, bool ChangeMade);
    void spList_KeyDown(int* KeyCode, int Shift);
    void spList_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool* Cancel);
    void spList_ButtonClicked(int Col, int Row, int ButtonDown);
    bool AddNextPickedLine(QString& sRest, int& nRow, QString& sName);

    // Buttons.
    void btnNew_Click();
    void btnRecDel_Click();
    void btnFind_Click();
    void btnBatchSale_Click();
    void btnPrint_Click();
    void btnExcel_Click();

    // Header handlers.
    void fbCust_AfterFind(bool& Succ);
    void fbConst_AfterFind(bool& Succ);
    void fbCust2_AfterFind(bool& Succ);
    void optState_Click(int Index);
    void hdField_Change(int Index);
    void htField_LostFocus(int Index);
    void cboField_LostFocus();
    void btnZipcode_Click();
    void chkSkipBeSong_Click();

    // Controls, for the print and the tests.
    fpSpread* spList() const { return m_spList; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbConst() const { return m_fbConst; }
    ucFindBox* fbCust2() const { return m_fbCust2; }
    HCDate* hdField(int i) const { return m_hdField[i]; }
    HCText* htField(int i) const { return m_htField[i]; }
    QLabel* lblCode() const { return m_lblCode; }
    QLabel* lblOrdTime() const { return m_lblOrdTime; }
    QLabel* pnlTot() const { return m_pnlTot; }
    QLabel* pnlInfo(int i) const { return m_pnlInfo[i]; }
    QRadioButton* optState(int i) const { return m_optState[i]; }
    QComboBox* cboField0() const { return m_cboField0; }
    QCheckBox* chkSkipBeSong() const { return m_chkSkipBeSong; }
    QLabel* pnlHighLight() const { return m_pnlHighLight; }
    QPushButton* btnBatchSale() const { return m_btnBatchSale; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnNew() const { return m_btnNew; }
    QLabel* lblShipDate() const { return m_lblShipDate; }
    int SelState() const;

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void InitSpread();
    void setOrdNo(long n);
    void enableStates(int stored);
    void restore(int Col, int Row);
    void productLookup(int Col, int Row, const QString& text);
    void saveNewLine(int Row, const QString& oldName);
    void updateStored(int Col, int Row, QString newText);
    void fillPrice(int Row, const QString& pcode);
    void fillPack(int Row, const QString& pcode);
    void setDeliveryEnabled(bool on);
    void redrawAfterDelivery(int Row, const QString& result, int newSub, double delQnt);
    bool isEntryRow(int Row) const;

    fpSpread* m_spList = nullptr;
    QLabel* m_lblCode = nullptr;
    ucFindBox *m_fbCust = nullptr, *m_fbConst = nullptr, *m_fbCust2 = nullptr;
    HCDate* m_hdField[3] = {};
    HCText* m_htField[6] = {};
    QLabel* m_pnlInfo[3] = {};
    QRadioButton* m_optState[5] = {};
    QComboBox* m_cboField0 = nullptr;
    QLabel *m_pnlTot = nullptr, *m_lblOrdTime = nullptr, *m_lblNewOrd = nullptr, *m_pnlHighLight = nullptr;
    QLabel* m_lblShipDate = nullptr;
    QCheckBox *m_chkHideHighLight = nullptr, *m_chkSkipBeSong = nullptr;
    QGroupBox* m_pnlTop2 = nullptr;
    QPushButton *m_btnNew = nullptr, *m_btnRecDel = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr,
                *m_btnFind = nullptr, *m_btnClose = nullptr, *m_btnBatchSale = nullptr, *m_btnZipcode = nullptr;

    QString m_sOldCellText, m_sOldComboText;
    bool m_bEnterKey = false, m_bUpFromEntryRow = false;
    int m_stopSetting = 0;
    LineEntry::SlipCustomer m_cust;
    FormKit::Place m_place;
    bool m_filling = false;
};
