#pragma once
// "입출금 전표": one receipt from a customer (receive, busiMode 1) or one
// payment to a supplier (payment, busiMode 0) at a time, with its fund kind
// and the kind's details (card, bank account, note), discount, points, the
// customer's balances before and after, and the options each workstation
// keeps per direction. Callers load it, call SetFormMode once and show it;
// g_sRate holds the card fee rate of the card voucher last saved.
#include "receipts/RecvStore.h"
#include "ui/controls/MasterForms.h"
#include "ui/grid/TaskForm.h"

class HCDate;
class HCText;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class ucFindBox;

class FrmSlip_recv : public TaskForm, public MasterSyncTarget {
    Q_OBJECT
public:
    explicit FrmSlip_recv(QWidget* parent = nullptr);

    Q_INVOKABLE void SetFormMode(int SaveMode, int busiMode, const QString& param, int nBKCode);
    // The pay button of a sales (busiMode 1) or purchase (0) voucher: the
    // rights check, a new voucher for the customer on the voucher's date,
    // shown modally; the card fee rate of a card voucher saved, else empty.
    // Callers reach it by name through the window registry.
    Q_INVOKABLE QString PayFromSlip(int busiMode, const QString& ccode, const QString& date);
    void SetSaveMode(int mode, const QString& text);
    void DispCustInfo(const QString& code);
    void DispRec(long code);
    void DesignByCashType();

    // The save button and F2: checks, writes; true when saved.
    bool btnSave_Click();
    void btnListRecv_Click();
    void btnPoint_Click();
    void btnOffset_Click();
    void btnCalculator_Click();
    void btnNewCRcard_Click();
    void bntEditBNote_Click();
    // Card fee and settlement date from the chosen card company.
    void cmbCRCard_Validate();
    // The rate's share of the total becomes the discount.
    void cmbRate_LostFocus();
    // The rest of the day's outstanding becomes the discount.
    void htAmount_LostFocus();
    // Enter in the note number: find the note, or offer to register it.
    void NoteLookup();
    void AddNewBNote();
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;

    QString g_sRate;
    int BusiMode() const { return m_eBusiMode; }
    int SaveMode() const { return m_eSaveMode; }
    long EditCode() const { return m_nEditCode; }
    double DayRest() const { return m_fDayRest; }
    int Kind() const;

    HCDate* hdField(int i) const { return m_hd[i]; }
    HCText* htField(int i) const;
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbConst() const { return m_fbConst; }
    ucFindBox* fbUser() const { return m_fbUser; }
    QComboBox* cmbCashType() const { return m_cmbCashType; }
    QComboBox* cmbCRCard() const { return m_cmbCRCard; }
    QComboBox* cmbBBook() const { return m_cmbBBook; }
    QComboBox* cmbRate() const { return m_cmbRate; }
    QComboBox* cmbField(int i) const { return m_cmbField[i]; }
    QCheckBox* chkCashTypeFix() const { return m_chkFix; }
    QCheckBox* chkBaseDay() const { return m_chkBaseDay; }
    QCheckBox* chkSkipAmt() const { return m_chkSkipAmt; }
    QCheckBox* chkSkipDC() const { return m_chkSkipDC; }
    QCheckBox* chkContinueAdd() const { return m_chkContinue; }
    QLabel* pnlPrevBaln() const { return m_pnlPrev; }
    QLabel* pnlTotal() const { return m_pnlTotal; }
    QLabel* pnlCurBaln() const { return m_pnlCur; }
    // Under the balances: the other side's balance they net, when not 0.
    QLabel* lblNetted() const { return m_lblNetted; }
    QLabel* Label1(int i) const { return i == 4 ? m_lblRate : m_lblDays; }
    QLabel* pnlNoteInfo(int i) const { return m_noteInfo[i]; }
    QWidget* pnlDetail() const { return m_pnlDetail; }
    QPushButton* btnSave() const { return m_btnSave; }
    QPushButton* btnNewRecv() const { return m_btnNew; }
    QPushButton* btnListRecv() const { return m_btnList; }
    QPushButton* btnPoint() const { return m_btnPoint; }
    QPushButton* btnOffset() const { return m_btnOffset; }
    QPushButton* bntEditBNote() const { return m_btnEditNote; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ClearVoucher();
    void DispBalance(double net);
    void ShowNetted(double other);
    void CalcTotal();
    void ClearNoteInfo();
    void ShowNote(const QString& amount, const QString& due, const QString& issuer, const QString& memo);
    bool DispNoteInfo();
    bool RecSave();
    QString Option(const QString& suffix, const QString& def) const;
    void SaveOption(const QString& suffix, const QString& value) const;
    void chkCashTypeFix_Click();
    void chkSkip_Click();
    double PanelNumber(const QLabel* l) const;
    void SetPanel(QLabel* l, double v) const;
    bool refuse(const QString& text, QWidget* focus, const QString& title = {});

    int m_eBusiMode = 1, m_eSaveMode = 0;
    long m_nEditCode = 0;
    RecvStore::Voucher m_asRead;  // the voucher shown for an edit, as read
    int m_iCustPart = 0;
    double m_fOldTotal = 0, m_fOldPointNet = 0, m_fDayRest = 0;
    double m_fOtherSide = 0;  // the customer's balance of the other side, which the shown ones net
    bool m_bForCustomer = false;  // set up with a customer given (a voucher, a list), not from the menu
    QString m_sOldDate, m_sOldCust, m_sBalnDate, m_sTblName, m_sSlipName;
    bool m_ready = false;

    HCDate* m_hd[2] = {};
    HCText* m_ht[14] = {};
    ucFindBox *m_fbCust = nullptr, *m_fbConst = nullptr, *m_fbUser = nullptr;
    QComboBox *m_cmbCashType = nullptr, *m_cmbCRCard = nullptr, *m_cmbBBook = nullptr, *m_cmbRate = nullptr;
    QComboBox* m_cmbField[2] = {};
    QCheckBox *m_chkFix = nullptr, *m_chkBaseDay = nullptr, *m_chkSkipAmt = nullptr, *m_chkSkipDC = nullptr,
              *m_chkContinue = nullptr;
    QLabel *m_pnlPrev = nullptr, *m_pnlTotal = nullptr, *m_pnlCur = nullptr, *m_lblRate = nullptr,
           *m_lblDays = nullptr, *m_lblPrev = nullptr, *m_lblCur = nullptr, *m_lblTotal = nullptr,
           *m_lblDate = nullptr, *m_lblAmount = nullptr, *m_lblAccount = nullptr, *m_lblHeading = nullptr,
           *m_lblNetted = nullptr;
    QLabel* m_noteInfo[4] = {};
    QString m_noteTag;
    QWidget *m_pnlDetail = nullptr, *m_subCard = nullptr, *m_subNote = nullptr, *m_rowApprove = nullptr,
            *m_rowSettle = nullptr;
    QPushButton *m_btnSave = nullptr, *m_btnList = nullptr, *m_btnNew = nullptr, *m_btnClose = nullptr,
                *m_btnOffset = nullptr, *m_btnPoint = nullptr, *m_btnCalc = nullptr, *m_btnNewCard = nullptr,
                *m_btnEditNote = nullptr;
};
