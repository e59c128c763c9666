#pragma once
#include "core/db/ShownRow.h"
// "견적서": one estimate with its lines. There is no save button: the header
// goes in with the first line and every later change of a header field or
// a cell is written at once (EstimateBook). "매출로 넘김" turns the whole
// estimate into sales lines in one transaction.
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"
#include "vouchers/LineEntry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class HCDate;
class HCText;
class fpSpread;
class ucFindBox;
struct EstimateHeader;

// Grid columns of the estimate lines.
namespace EstCol {
enum : int { No = 1, PName, PNorm, Unit, Qnt, Price, Amount, Vat, Total, Bigo, Seq, PCode, Count = PCode };
}

class FrmSlip_esti : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_esti(QWidget* parent = nullptr);

    void DispData(const QString& sCode);
    void DispMaster(const QString& sCode);
    void LoadDetail();
    void LoadCustInfo();
    void ClearWindow(bool bKeepCust);
    void AddEntryRow();
    int GetRowSeq(int nRow) const;
    QString Code() const;
    int EstiState() const { return m_iEstiState; }
    // 1 included, 0 added, 2 exempt, as stored in vattype.
    int VatMode() const;
    bool VatHidden() const;
    QString ChargeName() const;

    bool SaveNewLine(int nRow, int& nSeq);
    bool UpdateMasterField(const QString& sField, const QString& vValue, bool bQuote);
    bool UpdateDetail(const QString& sBillNo, int nBillSEQ, const QString& sColName, const QString& vNewValue, int nRow,
                      const QString& sOldValue);
    bool CalcLineAmount(double oldQ, double oldP, double& amount, double& vat, int nRow);

    // Grid handlers.
    void spList_EditMode(int Col, int Row, int Mode, bool ChangeMade);
    void spList_KeyDown(int* KeyCode, int Shift);
    void spList_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool* Cancel);

    // Buttons and header handlers.
    void btnNew_Click();
    void btnRecDel_Click();
    void btnFind_Click();
    void btnMoveSale_Click();
    void btnPrint_Click();
    void btnPrnSale_Click();
    void btnExcel_Click();
    void btnPrnterSetup_Click();
    void chkVatHide_Click();
    void cmdDefBigo_Click();
    void OptVat_Click(int Index);
    void fbCust_AfterFind(bool& Succ);
    void fbConst_AfterFind(bool& Succ);
    void hdField_Change(int Index);
    void htField_LostFocus(int Index);

    // Controls, for the prints and the tests.
    fpSpread* spList() const { return m_spList; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbConst() const { return m_fbConst; }
    ucFindBox* fbUser() const { return m_fbUser; }
    HCDate* hdField(int i) const { return m_hdField[i]; }
    HCText* htField(int i) const { return m_htField[i]; }
    QComboBox* cboField(int i) const { return m_cboField[i]; }
    QPlainTextEdit* txtBigo() const { return m_txtBigo; }
    QLabel* lblCode() const { return m_lblCode; }
    QLabel* lblHanKum() const { return m_lblHanKum; }
    QLabel* pnlInfo(int i) const { return m_pnlInfo[i]; }
    QLabel* pnlHighLight() const { return m_pnlHighLight; }
    QRadioButton* OptVat(int i) const { return m_optVat[i]; }
    QCheckBox* chkVatHide() const { return m_chkVatHide; }
    QPushButton* btnMoveSale() const { return m_btnMoveSale; }
    QPushButton* btnPrnSale() const { return m_btnPrnSale; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnNew() const { return m_btnNew; }
    QPushButton* btnPrint() const { return m_btnPrint; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void DesignGrid();
    void setCode(const QString& code);
    void applyVatHide(bool announce);
    void restore(int Col, int Row);
    bool productLookup(int Row, const QString& text, QString& rest);
    void fillPrice(int Row, const QString& pcode);
    bool AddSetComponentRow(QString& sRest, int& nRow, QString& sName);
    void storeEntryRow(int Row, QString rest);
    void priceFollowUp(int Row, const QString& price);
    void deleteLine();
    void setAmount(double v);
    void collectHeader(EstimateHeader& h) const;
    bool askSaleDate(QString& date);
    bool chooseWarehouse(int& scode);

    fpSpread* m_spList = nullptr;
    QLabel *m_lblCode = nullptr, *m_lblHanKum = nullptr, *m_pnlHighLight = nullptr;
    QLabel* m_pnlInfo[2] = {};
    ucFindBox *m_fbCust = nullptr, *m_fbConst = nullptr, *m_fbUser = nullptr;
    HCDate* m_hdField[2] = {};
    HCText* m_htField[5] = {};
    QComboBox* m_cboField[2] = {};
    QPlainTextEdit* m_txtBigo = nullptr;
    QRadioButton* m_optVat[3] = {};
    QCheckBox *m_chkVatHide = nullptr, *m_chkHideHighLight = nullptr;
    QPushButton *m_btnFind = nullptr, *m_btnMoveSale = nullptr, *m_btnExcel = nullptr, *m_btnPrnSale = nullptr,
                *m_btnPrnterSetup = nullptr, *m_btnNew = nullptr, *m_btnRecDel = nullptr, *m_btnPrint = nullptr,
                *m_btnClose = nullptr, *m_cmdDefBigo = nullptr;

    int m_iEstiState = 0;
    QString m_sPrevValue, m_sOldText;
    bool m_bPickEmpty = false, m_bUpFromEntry = false;
    int m_nQntNextPos = 0;
    int m_iStopCustAllow = 0;
    LineEntry::SlipCustomer m_cust;
    // The customer of the stored estimate shown (its code may be freed by
    // a purge and taken by another estimate).
    QString m_shownCust;
    QString m_shownRowNo;  // its row number, which no later estimate has
    // What the window shows of the stored estimate, for a change by its code.
    ShownRow shownHeader(const char* column) const;
    FormKit::Place m_place;
    bool m_filling = false;
};
