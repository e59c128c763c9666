#pragma once
// "매출전표 등록" / "매입전표 등록": the one window in which a firm types its
// purchases (mode 0, table buy) and sales (mode 1, table sale). A voucher is
// what one customer traded on one day; every grid row is one stored line,
// and the last row is the blank input line on which the next one is typed.
// Each finished cell edit is stored at once through SlipLines (the record
// side); this window is the frame, the grid's events, the lookups and the
// cell edit cycle around it.
//
//   FormRegistry::OpenWithInit(kSlipSale, SlipStart{1, "C0000001", "", "2026-12-16", ""});
#include "ui/grid/TaskForm.h"
#include "ui/grid/WindowStarts.h"
#include "vouchers/SlipGrid.h"
#include "vouchers/SlipLines.h"
#include <QString>
#include <functional>
#include <memory>

class HCCombo;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SSPanel;
class fpSpread;
class ucFindBox;

// Services of the shell that this library cannot reach itself.
struct SlipShellHooks {
    void (*alarmBuyPrice)(const QString& pcode) = nullptr;  // the purchase-price alarm of a product
    void (*displayerPanel)(const QString& text) = nullptr;  // the main window's key-hint panel
};

class FrmSlip_sale : public TaskForm, public SlipView {
    Q_OBJECT
    // Settings that the two settings windows hand over while the window is open.
    Q_PROPERTY(int m_iNoLOCK MEMBER m_iNoLOCK)
    Q_PROPERTY(int m_iUseSpecDC READ UseSpecDC WRITE SetUseSpecDC)
    Q_PROPERTY(int m_iTypeBatchDC READ TypeBatchDC WRITE SetTypeBatchDC)
    Q_PROPERTY(int m_iInputTypePri READ InputTypePri WRITE SetInputTypePri)
    Q_PROPERTY(int m_iAllowEditSale READ AllowEditSale WRITE SetAllowEditSale)
    Q_PROPERTY(int m_iAllowTStop MEMBER m_iAllowTStop)
    Q_PROPERTY(QString m_iAutoToday MEMBER m_iAutoToday)
    Q_PROPERTY(int m_iAutoMVCol MEMBER m_iAutoMVCol)
    Q_PROPERTY(int m_iSkipQnt MEMBER m_iSkipQnt)
    Q_PROPERTY(int m_iFirstProdMsg READ FirstProdMsg WRITE SetFirstProdMsg)
    Q_PROPERTY(int m_iViewOnlyMine READ ViewOnlyMine WRITE SetViewOnlyMine)
    Q_PROPERTY(int m_iEditLog READ EditLog WRITE SetEditLog)

public:
    using Hooks = SlipShellHooks;
    static void SetHooks(const Hooks& h) { s_hooks = h; }

    explicit FrmSlip_sale(QWidget* parent = nullptr);
    ~FrmSlip_sale() override;

    // ---- opening ----
    void InitForm(const SlipStart& s);
    void SetupGrid();
    void SetCaptionTaxNo(int nRow);
    Q_INVOKABLE bool InputFromSeeID(const QString& sTelNo);
    Q_INVOKABLE void SetMemoExist(bool bExist);
    Q_INVOKABLE void SyncUpdateCust();
    // A receipt or payment of that business mode was saved elsewhere (the
    // ledger, the receipt list): the totals and the balance are shown anew.
    Q_INVOKABLE void SyncUpdateRecv(int busiMode, const QString& ccode);

    // ---- list, panel and totals ----
    void DispSlipList(bool bSkipSum, const QString& sPCode);
    void DispCustInfo();
    void DispSumInfo(const QString& sDate, bool bSkipBaln) override;
    int GetSumHideMode() const;
    void DispCustPoint();

    // ---- the cell edit cycle (the grid's edit-mode event) ----
    void spList_EditMode(int col, int row, int mode, bool changeMade);

    // ---- handlers (public so that tests drive them as the controls do) ----
    void fbCust_AfterFind(bool succ);
    void fbProdInput_AfterFind(bool succ);
    void fbUser_AfterFind(bool succ);
    void hcmbSHouse_Click();
    void optListDay_Click(int index);
    void MonthView1_DateClick(const QDate& d);
    void cmdMoveMon_Click(int index);
    void btnDelete_Click();
    void txtMemo_LostFocus();
    void btnEditDate_Click();
    void btnPrnSale_Click();
    void btnPrnTax_Click();
    void btnExcel_Click();
    void btnOrdbook_Click();
    void btnPriceList_Click();
    void btnBuyList_Click();
    void btnCalcProfit_Click();
    void btnShowProfitList_Click();
    void btnQuery2_Click();
    void btnSMS_Click();
    void btnTel_Click();
    void btnCustEdit_Click();
    void btnPay_Click();
    void btnFindDealNo_Click();
    void btnFindProd_Click();
    void cboIME_Click();
    void btnBlockMode_Click();
    void ChkRealTimeProfit_Click();
    // The period of the recent purchases of a line of that day, by the
    // stock valuation method and its averaging period.
    static void BuyListPeriod(const QString& day, int method, int sub, QString& from, QString& to);

    // ---- state ----
    int BusiMode() const { return m_slip.BusiMode(); }
    const QString& Table() const { return m_slip.Table(); }
    QString WorkMonth() const { return m_slip.Month; }
    QString WorkDay() const { return m_slip.Day; }
    int FirstCol() const { return m_nFirstCol; }
    int CheckCount() const { return m_nCheckCount; }
    int LastEditRow() const { return m_nLastEditRow; }
    const SlipSiteLink& SiteLink() const { return m_slip.Link; }
    bool HasSiteLink() const { return m_bSiteLink; }
    double QntLimit() const { return m_fQntLimit; }
    SlipLines& Slip() { return m_slip; }
    QString GetSaleNo(int nRow) const { return m_slip.GetRowSaleNo(nRow); }
    QString GetRowDate(int nRow) const { return m_slip.GetRowDate(nRow); }

    // ---- controls ----
    fpSpread* spList() const { return m_spList; }
    fpSpread* spSum() const { return m_spSum; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbProdInput() const { return m_fbProdInput; }
    ucFindBox* fbUser() const { return m_fbUser; }
    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }
    QRadioButton* optListDay(int i) const { return m_optListDay[i]; }
    QPushButton* btnDate() const { return m_btnDate; }
    QLineEdit* txtMemo() const { return m_txtMemo; }
    QLabel* lblJego() const { return m_lblJego; }
    QLabel* lblSumPurged() const { return m_lblSumPurged; }
    SSPanel* pnlInfo(int i) const { return m_pnlInfo[i]; }
    QLineEdit* txtInput(int i) const { return i == 2 ? m_txtPrice : m_txtDC; }
    QPushButton* btnPay() const { return m_btnPay; }
    QPushButton* btnMemo() const { return m_btnMemo; }
    QPushButton* btnCopySite() const { return m_btnCopyData[1]; }
    QFrame* pnlProfit() const { return m_pnlProfit; }
    QFrame* fraProduct() const { return m_fraProduct; }
    QCalendarWidget* MonthView1() const { return m_monthView; }
    QLabel* lblProfit(int i) const { return m_lblProfit[i]; }

    // SlipView
    void FocusGrid() override;
    void SetStockLabel(const QString& text) override;
    void SetProfitLabel(int index, const QString& text) override;
    bool CreditAllows(double delta) override;
    bool AskCopyTarget(int nIndex, const SlipCopyTarget& preset, SlipCopyTarget& chosen) override;
    void ShowCopiedLines(const SlipCopyTarget& target) override;
    void ProgressStart(const QString& title, int steps) override;
    void ProgressStep() override;
    void ProgressEnd() override;

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fitSumColumns();
    // A window of another issue by its registered name (reloaded when
    // fresh); null after saying so while it is not there.
    static TaskForm* OpenByName(const QString& name, const QString& label, bool fresh = false);
    void buildLayout();
    void wire();
    // grid events
    void spList_BlockSelected(int col, int row, int col2, int row2);
    void spList_ButtonClicked(int col, int row, int down);
    void spList_KeyDown(int* key, int shift);
    void spList_LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void spList_ComboCloseUp(int col, int row);
    void storeImeMode();
    // the edit cycle's parts
    bool leaveEdit(int col, int row, bool changeMade);
    bool prodNameCell(int row, QString& sNew);
    void waitForServer(int col, int row);
    bool lookupCell(int col, int row, QString& sNew);
    bool creditLimitStops();
    // The focus where the customer taken sends it: the input line's first
    // cell, or the product box.
    void focusAfterCustomer();
    // What the answers to its questions keep for the customer (a special
    // price or discount, the product's price) goes into `kept`, to be
    // written once the line's change is stored.
    bool storedLineEntry(int& col, int row, QString& sNew, std::function<void()>& kept);
    bool amountAsTyped(double v, const QString& title);
    void restoreCell(int col, int row);
    void nextSetLines(QString& setInfo, int row);
    bool nextSetLine(QString& setInfo, int& row, QString& name);
    void fillFromProduct(int row, const QString& pcode);
    // helpers
    void addInputRow() { m_slip.AddInputRow(); }
    void moveTo(int col, int row);
    int nextEnterCol(int col, int row) const;
    void lockSavedRow(int row);
    void clearSiteLink();
    void clearGrid();
    void applyMode();
    void showKeyHint(bool on);
    void dispStockInfo(int row);
    bool hasTable(const QString& name) const;
    QString serverMonth() const;
    void readSettings();
    void setMonth(const QString& month);
    // settings handed over by the settings windows
    int UseSpecDC() const { return m_slip.Settings.specialDC; }
    void SetUseSpecDC(int v) { m_slip.Settings.specialDC = v; }
    int TypeBatchDC() const { return m_slip.Settings.batchDC; }
    void SetTypeBatchDC(int v) { m_slip.Settings.batchDC = v; }
    int InputTypePri() const { return m_slip.Settings.priceInput; }
    void SetInputTypePri(int v) { m_slip.Settings.priceInput = v; }
    int AllowEditSale() const { return m_slip.Settings.allowEditSale; }
    void SetAllowEditSale(int v) { m_slip.Settings.allowEditSale = v; }
    int FirstProdMsg() const { return m_slip.Settings.firstTradeNotice; }
    void SetFirstProdMsg(int v) { m_slip.Settings.firstTradeNotice = v; }
    int ViewOnlyMine() const { return m_slip.Settings.viewOnlyMine; }
    void SetViewOnlyMine(int v) { m_slip.Settings.viewOnlyMine = v; }
    int EditLog() const { return m_slip.Settings.editLog; }
    void SetEditLog(int v) { m_slip.Settings.editLog = v; }

    inline static Hooks s_hooks{};

    bool m_built = false;  // the controls exist (set before the first of them is made)
    // controls
    fpSpread* m_spList = nullptr;
    fpSpread* m_spSum = nullptr;
    ucFindBox *m_fbCust = nullptr, *m_fbProdInput = nullptr, *m_fbUser = nullptr;
    HCCombo* m_hcmbSHouse = nullptr;
    QRadioButton* m_optListDay[2] = {nullptr, nullptr};
    QPushButton *m_btnDate = nullptr, *m_btnRefresh = nullptr, *m_cmdMoveMon[2] = {nullptr, nullptr};
    QPushButton *m_btnCustEdit = nullptr, *m_btnQuery = nullptr, *m_btnQuery2 = nullptr;
    QPushButton *m_btnTax = nullptr, *m_btnPrnSale = nullptr, *m_btnOrder = nullptr, *m_btnExcel = nullptr;
    QPushButton *m_btnClose = nullptr, *m_btnDelete = nullptr, *m_btnPay = nullptr, *m_btnMemo = nullptr;
    QPushButton *m_btnSMS = nullptr, *m_btnTel = nullptr, *m_btnPriceList = nullptr, *m_btnFindDealNo = nullptr;
    QPushButton *m_btnCopyData[2] = {nullptr, nullptr}, *m_btnMoveDate = nullptr, *m_btnFindProd = nullptr;
    QPushButton *m_btnCalcProfit = nullptr, *m_btnShowProfitList = nullptr, *m_btnBuyList = nullptr;
    QToolButton* m_btnBlockMode = nullptr;
    SSPanel* m_pnlInfo[13] = {};
    QLineEdit *m_txtPrice = nullptr, *m_txtDC = nullptr, *m_txtMemo = nullptr, *m_htName = nullptr;
    QComboBox *m_cmbBranch = nullptr, *m_cmbFindOP = nullptr, *m_cmbSort = nullptr, *m_cboIME = nullptr;
    HCCombo* m_cmbFindKey = nullptr;
    QLabel* m_lblJego = nullptr;
    // Under the totals: which of them a purge cut.
    QLabel* m_lblSumPurged = nullptr;
    QFrame *m_pnlTop = nullptr, *m_pnlTop1 = nullptr, *m_pnlList = nullptr, *m_pnlBottom1 = nullptr;
    QFrame *m_pnlProfit = nullptr, *m_pnlJego = nullptr, *m_fraProduct = nullptr, *m_pnlCustInfoAdv = nullptr;
    QLabel *m_lblMemo = nullptr, *m_lblJegoTitle = nullptr;
    QCheckBox* m_chkRealProfit = nullptr;
    QLabel* m_lblProfit[3] = {nullptr, nullptr, nullptr};
    QCalendarWidget* m_monthView = nullptr;

    // state
    std::unique_ptr<SpreadSlipGrid> m_grid;
    SlipLines m_slip;
    int m_nFirstCol = 18;
    int m_nCheckCount = 0;
    bool m_bSiteLink = false;
    int m_iProfitView = 0;
    double m_fQntLimit = 999999;
    int m_iNoLOCK = 0, m_iAllowTStop = 0, m_iAutoMVCol = 0, m_iSkipQnt = 0;
    QString m_iAutoToday = QStringLiteral("0");
    QString m_sFindDealNo;
    int m_nLastEditRow = -1;
    QString m_sPrevText;
    QString m_sOldMemo;
    int m_nMemoMax = 100;  // bytes of a printed remark
    QString m_setInfo;       // components of a set still to be laid out
    bool m_bFirstActivate = true;
    bool m_bSyncSHouse = false;
    bool m_bEnterKey = false, m_bUpFromNew = false, m_bEnterMove = false;
    // The cell's handling keeps the cursor on its cell, Enter or not: a
    // look-up could not reach the server, or the input line stored nothing.
    bool m_bKeepCursor = false;
    bool m_bSumHidden = false;  // the right "SaleSumHide"
    bool m_bLoading = false;
    int m_nInGridEvent = 0;    // depth of the grid's edit and leave-cell events
    int m_nHighRow = 0;         // the product box's highlighted row
    double m_geom[4] = {0, 0, 0, 0};
    bool m_dragging = false;
    QPoint m_dragStart;
    mutable int m_tables = -1;  // bit set of the optional master tables present
};
