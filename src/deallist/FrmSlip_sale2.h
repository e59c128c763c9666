#pragma once
// "거래명세표": a transaction statement typed freely for one customer,
// apart from the sales vouchers (deallist_m, deallist_d). There is no save
// button: a new statement's header goes in with its first line, and every
// later cell edit or header change is written at once. The right half
// lists the stored statements; choosing one opens it on the left.
//
// The front-desk ledger opens it afresh, sets the customer box
// (fbCust()->SetCODE / FindName), calls CustAfterFind, then fills line
// grid rows 1..n (품목, 수량, 단가, 금액, 세액, pcode) and calls AddDealList
// with each row: each row is stored as it stands, the first with the header.
#include "ui/controls/MasterForms.h"
#include "ui/grid/TaskForm.h"
#include <QImage>

struct DealLine;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class HCDate;
class HCTerm;
class HCText;
class fpSpread;
class ucFindBox;

// Line grid columns.
namespace DealCol {
enum : int { Seq = 1, PName, Unit, Qnt, Price, Amount, Tax, PCode, SumAmount, SumTax, SumQnt, Count = SumQnt };
}
// List grid columns.
namespace DealListCol {
enum : int { Date = 1, CName, Lines, Total, RowKey, Count = RowKey };
}

class FrmSlip_sale2 : public TaskForm, public MasterSyncTarget {
    Q_OBJECT
public:
    explicit FrmSlip_sale2(QWidget* parent = nullptr);

    // Public members (the front-desk ledger, the editors).
    bool SaveDetail(int nRow);
    void Refresh_Sheet(bool bSearch = false);
    void AddDealList(int nRow);
    void CustAfterFind();
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    void SyncUpdateCust(MasterEditorForm* frm, int eUpdateMode);
    void SyncUpdateBPlace(MasterEditorForm* frm, int eUpdateMode);

    bool DispDealList(const QString& code);
    void ClearDeal(bool bKeepCust);
    long DealCode() const { return m_nDealCode; }
    // The entry row: the row after the last line.
    int EntryRow() const;
    int VatOption() const;

    // Handlers.
    void spDetl_EditMode(int Col, int Row, int Mode, bool ChangeMade);
    void spDetl_KeyDown(int* KeyCode, int Shift);
    void spDetl_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool* Cancel);
    void spMast_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool* Cancel);
    void OptVat_Click(int Index);
    void cboBPlace_Click();
    void fbCust_AfterFind(bool& Succ);
    void hdField_LostFocus();
    void htbaln_LostFocus(int Index);
    void btnNew_Click();
    void btnQuery_Click();
    void btnDelCustomer_Click();
    void btnRecDel_Click();
    void btnPrintSale_Click();
    void btnPrint2_Click();
    void btnExcel_Click();
    void btnOptions_Click();
    void btnBigo_Click();
    void btnCustEdit_Click();
    void btnUserEdit_Click();
    void btnRowDel_Click();

    // Controls, for the tests.
    fpSpread* spDetl() const { return m_spDetl; }
    fpSpread* spMast() const { return m_spMast; }
    QComboBox* cboBPlace(int i) const { return m_cboBPlace[i]; }
    HCDate* hdField() const { return m_hdField; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbCust2() const { return m_fbCust2; }
    HCTerm* htDate() const { return m_htDate; }
    QComboBox* cmbPeriod() const { return m_cmbPeriod; }
    QLabel* lblDispFr(int i) const { return m_lblDispFr[i]; }
    QLabel* lblDispTo(int i) const { return m_lblDispTo[i]; }
    QLabel* lblSN() const { return m_lblSN; }
    QLabel* lblDispTax() const { return m_lblDispTax; }
    QLabel* lblBigo() const { return m_lblBigo; }
    QLabel* lblListCnt() const { return m_lblListCnt; }
    QLabel* lblDispTot(int i) const { return m_lblDispTot[i]; }
    HCText* htbaln(int i) const { return m_htbaln[i]; }
    QRadioButton* OptVat(int i) const { return m_optVat[i]; }
    QCheckBox* chkAutoUncollect() const { return m_chkAutoUncollect; }
    QCheckBox* chkSkipOption() const { return m_chkSkipOption; }
    QCheckBox* chkSearch() const { return m_chkSearch; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnRowDel() const { return m_btnRowDel; }
    QPushButton* btnPrintSale() const { return m_btnPrintSale; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void InitSheets();
    void ResetLines();
    void SetSumCells();
    void UnlockRow(int row);
    void AddNewLine();
    void SetListTotal();
    void DispOffice(int site);
    void DispCustomer(const QString& code);
    void ShowTotals();
    bool UpdateMaster(const QString& field, const QString& value, bool bQuote);
    bool CalcLineAmount(double fOldQnt, double fOldPrice, double& fAmount, double& fTax, int nRow);
    void productLookup(int Row, const QString& text);
    void setPeriod();
    int listRowOf(long code) const;
    int siteCode() const;
    void setCurBaln(double v);
    void removeListRow(long code);
    void highlight(int row, bool on);
    DealLine rowLine(int r) const;
    // Moves the list's cursor without loading the row.
    void moveList(int row);

    fpSpread *m_spDetl = nullptr, *m_spMast = nullptr;
    QComboBox* m_cboBPlace[2] = {};
    QComboBox* m_cmbPeriod = nullptr;
    HCDate* m_hdField = nullptr;
    HCTerm* m_htDate = nullptr;
    ucFindBox *m_fbCust = nullptr, *m_fbCust2 = nullptr;
    QLabel* m_lblDispFr[8] = {};
    QLabel* m_lblDispTo[8] = {};
    QLabel *m_lblSN = nullptr, *m_lblDispTax = nullptr, *m_lblBigo = nullptr, *m_lblListCnt = nullptr;
    QLabel* m_lblDispTot[3] = {};
    HCText* m_htbaln[2] = {};
    QRadioButton* m_optVat[3] = {};
    QCheckBox *m_chkAutoUncollect = nullptr, *m_chkSkipOption = nullptr, *m_chkSearch = nullptr;
    QPushButton *m_btnNew = nullptr, *m_btnQuery = nullptr, *m_btnDelCustomer = nullptr, *m_btnRecDel = nullptr,
                *m_btnPrintSale = nullptr, *m_btnPrint2 = nullptr, *m_btnExcel = nullptr, *m_btnOptions = nullptr,
                *m_btnBigo = nullptr, *m_btnCustEdit = nullptr, *m_btnUserEdit = nullptr, *m_btnRowDel = nullptr,
                *m_btnClose = nullptr;

    long m_nDealCode = 0;
    bool m_bLoading = false;
    bool m_bEnterKey = false;
    bool m_filling = false;
    bool m_listMoving = false;
    // The value each header control held when last written or shown.
    QString m_prevSite, m_prevCust, m_prevDate;
    QString m_sOldText;
    QString m_sCurrency;
    QString m_sealPath;
    QImage m_seal;
};
