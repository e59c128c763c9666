#pragma once
// "POS용 매출전표": the counter window. The cashier scans or types products
// into the input line for one customer, corrects quantities and prices,
// holds and recalls sales and hands the total to the payment window. A sale
// is a slip (PosStore.h): its lines live in the grid until the slip is saved
// (payment, a new slip or closing); once it has a number, every change is
// written at once. The payment window reads the controls named below.
#include "pos/PosStore.h"
#include "ui/grid/TaskForm.h"

#include <array>

class HCCombo;
class HCDate;
class QLabel;
class QLineEdit;
class QPushButton;
class fpSpread;
class ucFindBox;

class FrmSlip_pos : public TaskForm {
    Q_OBJECT
public:
    // Grid columns.
    enum : int {
        ColBarcode = 1, ColName, ColNorm, ColQnt, ColPrice, ColTotal, ColDC, ColRowKey, ColPCode, ColSupply, ColTax,
        ColSum, ColCount = ColSum
    };

    explicit FrmSlip_pos(QWidget* parent = nullptr);

    // ---- the controls other windows read ----
    HCDate* hdDate() const { return m_date; }
    HCCombo* hcmbSHouse() const { return m_shouse; }
    ucFindBox* fbCust() const { return m_cust; }
    QLabel* lblSaleNo() const { return m_saleNo; }
    QString SaleNoTag() const { return m_slipNo; }  // lblSaleNo.Tag
    QLabel* lblBaln() const { return m_baln; }
    QLabel* lblPoint() const { return m_point; }
    QLabel* lblTot() const { return m_tot; }
    fpSpread* spList() const { return m_grid; }
    QLineEdit* txtInput() const { return m_input; }
    QPushButton* btnPay(int i) const { return m_pay[i]; }
    QPushButton* btnNumPad(int i) const { return m_numPad[i]; }
    QPushButton* button(const QString& name) const;

    // ---- state ----
    long m_nRecvCode = 0;
    int m_nMultiPrice = 0;
    QString m_sPosCust;
    QString m_sOldDate;
    bool m_bScaleBarcode = false;
    bool m_bMergeSame = false;
    bool m_bHotKeyOn = false;
    std::array<QString, 27> m_sHotKey;  // 1..26: A..Z
    // The held sale on the screen; it leaves salehold when the slip is saved.
    QString m_sHoldNo;

    // ---- operations ----
    void PrepareGrid();
    void LoadHotKeys();
    void ShowCustBalance();
    void AddProduct();
    void RecalcLine(int row);
    void UpdateTotal();
    bool SaveSlip();
    bool SaveLine(int row);
    bool ChangeQty(int row, double change);
    void QtyFromInput();
    bool ChangePrice(int row, double change);
    void Proc_PriceEdit(int mode);
    QString GetLineCode(int row) const;
    bool DeleteLine(const QString& code);
    void NewSlip(bool noAsk);
    void RecallSlip(const QString& slipNo);
    void DispMaster(const QString& key, bool held);
    bool HoldSale();
    void RecallHeldSale(const QString& holdNo);
    void ChangeSlipCustomer();
    void OpenApprovalCancel();
    // The input line's Enter (the text as typed).
    void InputEnter();
    // One key of the input line; true when it was eaten.
    bool InputKey(int key, const QString& text);

    // ---- buttons ----
    void btnNew_Click() { NewSlip(false); }
    void btnFindSlip_Click();
    void btnDelRow_Click();
    void btnPay_Click(int i);
    void btnQntCng_Click() { QtyFromInput(); }
    void btnSaleHold_Click();
    void btnOpenCD_Click();
    void btnPriceCng_Click() { Proc_PriceEdit(0); }
    void btnDCPct_Click(int i) { Proc_PriceEdit(i + 1); }
    void btnPrnRcpt_Click();
    void btnPosMoney_Click();
    void btnSetUp_Click();
    void btnProdHotKey_Click();
    void btnCustFind_Click();
    void btnUp_Click();
    void btnDown_Click();
    void btnPlus_Click();
    void btnMinus_Click();
    void btnNumPad_Click(int i);
    void fbCust_AfterFind(bool succ);
    void hdDate_GotFocus();
    void hdDate_LostFocus();

    // The line of a grid row, and back.
    PosLine LineAt(int row) const;
    void SetLine(int row, const PosLine& l);
    PosHead Head() const;
    int Rows() const;

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_Resize() override;
    void Form_Unload(int* cancel) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void FitColumns();

private:
    void setPaidState(bool paid);
    bool editLine(int row, int col, double change);
    void setDefaultCustomer();
    void appendLine(const PosLine& l);
    void focusInput();
    void showOwn(TaskForm* f);
    QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption);
    void showDisplayTotal();
    double total() const;
    QString cust() const;

    bool m_ready = false;  // first: the event filter runs while the fields are made
    HCDate* m_date;
    HCCombo* m_shouse;
    ucFindBox* m_cust;
    QLabel *m_saleNo, *m_baln, *m_balnTitle, *m_point, *m_pointTitle, *m_tot;
    QLineEdit* m_input;
    fpSpread* m_grid;
    QWidget* m_gridView = nullptr;  // the grid's viewport, once its columns are laid out
    QWidget *m_top, *m_right, *m_bottom;
    std::array<QPushButton*, 2> m_pay{};
    std::array<QPushButton*, 12> m_numPad{};
    QString m_slipNo;
    QRect m_loadGeom;
};
