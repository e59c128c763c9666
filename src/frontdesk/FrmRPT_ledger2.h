#pragma once
// "매출장 약식": the front-desk window kept open at the telephone. The
// customer in the lookup box fbCust is the customer of the whole window:
// every query shows it in the customer panel, fills its look-up log, its
// short two-way statement (FrontDeskStatement.h) and its waiting sales,
// which are typed straight into the waiting-sales grid and saved cell by
// cell through the waiting-sales records (waiting/WaitingStore.h). An
// incoming call reaches InputCID from the shell's caller-ID router; the
// call goes into the call list and the call log file "CID수신목록.txt".
//
// A top-level window of its own, not a child of the main window.
#include "frontdesk/FrontDeskStatement.h"
#include "salesrpt/ReportFrame.h"

class HCText;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class ReadyGrid;

// Columns of the waiting-sales grid (48).
namespace RList {
enum : int {
    Mark = 1, Date, Time, Cust, SHouse, Charge, Manager, State, SetCode, Code2, PName, PNorm, Stock, Qnt, Price, Amount,
    Tax, DC, Total, Deliver, Market, Package, Freight, Proof, Message, Rate, ChargeRate, CountAmt, DecName, DeTel, DeHp,
    DeZip, DeAddr1, DeAddr2, Bigo, Code, SCode, ChargeC, CCode, PCode, DeliverC, MarketC, DateFull, SumQnt, SumAmount,
    SumTax, SumDC, SumTotal, Count = SumTotal
};
}

class FrmRPT_ledger2 : public ReportFrame {
    Q_OBJECT
public:
    explicit FrmRPT_ledger2(QWidget* parent = nullptr);

    // ---- statement ----
    void btnQuery_Click();
    void btnQueryNo_Click();
    void SyncCustPanel(int nRow);
    FrontDesk::StatementOptions StatementChoices() const;
    const FrontDesk::StatementResult& LastStatement() const { return m_stmt; }

    // ---- customer panel ----
    Q_INVOKABLE void fbCust_AfterFind(bool Succ);
    Q_INVOKABLE void SyncUpdateCust(QWidget* frm, int eUpdateMode);
    void DispCustInfo(const QString& code);
    void DispQueryLog(const QString& code);
    void ClearCustInfo();
    void SearchCust();
    void SelectCustRow(int row);
    void btnCustEdit_Click();
    void btnPay_Click();
    void btnDealList_Click();
    void btnInvoice_Click();
    void btnRepair_Click();
    void SaveMemo();
    void SaveAccount();
    void CopyCell(int index);
    QString CustCode() const { return m_sCustCode; }
    long QueryLogCode() const { return m_nQueryLogCode; }

    // ---- caller ID ----
    Q_INVOKABLE void InputCID(const QString& sTel);
    void WriteTelLog(const QString& text);
    void cmbCIDList_Click();
    // The call log in the program folder.
    static QString TelLogPath();

    // ---- waiting sales ----
    void Refresh_RList();
    void AddRListRow(int nRow);
    void SetRListSum();
    long GetRListCode(int nRow) const;
    bool RecDelete(int nRow);
    void btnRecDel_Click();
    bool CalcRListRow(int nCol, int nRow);
    bool RecSave(long& nCode, int nCol, int nRow, int nMode);
    void spRList_EditMode(int col, int row, int mode, bool changed);
    void spRList_BlockSelected(int col, int row, int col2, int row2);

    // Controls, for the tests and the hand-offs.
    fpSpread* spCList() const { return m_spCList; }
    fpSpread* spListLog() const { return m_spListLog; }
    fpSpread* spRList() const { return m_spRList; }
    fpSpread* spSum() const { return m_spSum; }
    HCText* htField(int i) const { return i == 6 ? m_htAccount : m_htSearch; }
    QPlainTextEdit* txtBigo() const { return m_txtBigo; }
    QLabel* pnlInfo(int i) const { return m_pnlInfo[i]; }
    QComboBox* cmbCIDList() const { return m_cmbCIDList; }
    QComboBox* cboGroup() const { return m_cboGroup; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }
    QCheckBox* chkTerm() const { return m_chkTerm; }
    QCheckBox* chkLinkCID() const { return m_chkLinkCID; }
    QCheckBox* chkTopMost() const { return m_chkTopMost; }
    QCheckBox* chkCustHidden() const { return m_chkCustHidden; }
    QCheckBox* chkHideNoData() const { return m_chkHideNoData; }
    QCheckBox* chkShowOffset() const { return m_chkShowOffset; }
    QWidget* pnlTop1() const { return m_pnlTop1; }
    QPushButton* button(const char* name) const;

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    void LoadOwnSettings() override;
    void ModeChanged() override;
    QString PrintCentre() const override;
    std::optional<QString> PeriodStart() const override;
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildPanel();
    void buildPanes();
    void connectOwn();
    void designRList();
    QString rcell(int col, int row) const;
    double rnum(int col, int row) const;
    void focusRList();
    // A change met a waiting sale ordered or changed meanwhile: say why and
    // list anew, the stored rows as they are.
    void rlistAgain(const QString& why);
    void takeCustomer(const QString& name, const QString& code, bool viaLookup);
    void firstProduct(int row, QString& text, const QString& old, QString& rest, bool& chosen);
    void fillStockCells(int row, const QString& pcode);
    void markRow(int row, bool on);
    ReadyGrid rgrid() const;
    bool saveCustomerText(const char* column, const QString& text, QString& remembered, const QString& notice, const char* proc);

    // statement
    FrontDesk::StatementResult m_stmt;
    QStringList m_sFindSaleCodes;
    QCheckBox *m_chkTerm = nullptr, *m_chkAddVat = nullptr, *m_chkBothBOnly = nullptr, *m_chkShowOffset = nullptr,
              *m_chkHideNoData = nullptr;
    QComboBox *m_cboGroup = nullptr, *m_cmbOrderBy = nullptr;
    QPushButton* m_btnRepair = nullptr;
    // bottom bar
    QComboBox* m_cmbCIDList = nullptr;
    QCheckBox *m_chkTopMost = nullptr, *m_chkLinkCID = nullptr, *m_chkCustHidden = nullptr;
    // customer panel
    QFrame* m_fraMain = nullptr;
    QLabel* m_pnlInfo[22] = {};
    QPlainTextEdit* m_txtBigo = nullptr;
    HCText* m_htAccount = nullptr;
    QPushButton* m_btnCustEdit = nullptr;
    QString m_sCustCode, m_sMemo, m_sAccount;
    QString m_deliv[6];  // recipient name, phone, mobile, postcode, address 1 and 2
    long m_nQueryLogCode = 0;
    // customer list and log
    QWidget* m_pnlTop1 = nullptr;
    HCText* m_htSearch = nullptr;
    QPushButton* m_btnQueryCust = nullptr;
    fpSpread *m_spCList = nullptr, *m_spListLog = nullptr;
    int m_nLastCustRow = -1;
    // waiting sales
    fpSpread *m_spRList = nullptr, *m_spSum = nullptr;
    QPushButton *m_btnRecDel = nullptr, *m_btnDealList = nullptr, *m_btnPay = nullptr, *m_btnQueryNo = nullptr,
                *m_btnInvoice = nullptr;
    QString m_editOld;
    bool m_enter = false, m_busy = false;
    int m_rlistReloads = 0;  // lists made anew after a change met an ordered sale
};
