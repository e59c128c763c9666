#pragma once
// "입금 전표(POS용)": takes the money of one counter sale — cash with
// change, one card payment (approved by the card terminal or recorded as
// approved elsewhere), points and a discount given at the counter — and
// writes it as one or two `receive` rows under the sale's slip number. It
// asks the terminal for card and cash-receipt approvals, opens the cash
// drawer and prints the receipts or the transaction statement. The counter
// window opens it modally (PosHandOff.h); with the reprint flag it is never
// shown: it reloads the stored approval of a paid sale, prints and closes.
//
// An approval that the terminal gave for the sale is never asked for twice:
// when its payment could not be written, the next confirmation saves the
// payment again with the approval already recorded for the slip.
#include "core/db/SqlTable.h"
#include "pos/PosHandOff.h"
#include "pos/PosReceipt.h"
#include "ui/controls/MasterForms.h"
#include "ui/grid/TaskForm.h"

#include <array>

class HCText;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class FrmSlip_pos;

class FrmSlip_posrecv : public TaskForm, public PosPaymentForm, public MasterSyncTarget {
    Q_OBJECT
public:
    // Amount fields (htField).
    enum : int { FCash = 0, FCardNo = 1, FDue = 2, FSpare = 3, FCard = 4, FSavePoint = 5, FUsePoint = 6, FDC = 7 };

    explicit FrmSlip_posrecv(QWidget* parent = nullptr);

    // ---- the counter window's side ----
    void SetAmounts(const QString& due, const QString& cash, const QString& card) override;
    void InitForm(const QString& date, const QString& ccode, const QString& slipNo, bool cardFocus,
                  bool reprint) override;
    bool Succ() const override { return m_succ; }
    long savecode() const override { return m_savecode; }
    // The card-company editor after a save.
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override { SyncUpdateCRCard(frm, eUpdateMode); }
    void SyncUpdateCRCard(MasterEditorForm* frm, int eUpdateMode);

    // ---- controls ----
    HCText* htField(int i) const { return m_fields[size_t(i)]; }
    QLabel* lblChange() const { return m_change; }
    QComboBox* cmbCardDiv() const { return m_cardDiv; }
    QComboBox* cmbCRCard() const { return m_crCard; }
    QComboBox* cmbRcptType() const { return m_rcptType; }
    QRadioButton* optCardInputType(int i) const { return m_inputType[size_t(i)]; }
    QWidget* fraCardType(int i) const { return m_fraCard[size_t(i)]; }
    QCheckBox* chkDefRecp() const { return m_defRecp; }
    QCheckBox* chk2Line() const { return m_2line; }
    QCheckBox* chkOpenCashDrawer() const { return m_drawer; }
    QCheckBox* chkSkipDC() const { return m_skipDC; }
    QPushButton* btnMon(int i) const { return m_mon[size_t(i)]; }
    QPushButton* button(const QString& name) const;

    // ---- operations ----
    void btnOK_Click();
    void btnRcpt_Click();
    void btnCashRcpt_Click();
    void btnClose_Click();
    void btnMon_Click(int i);
    void btnAutoCardMoney_Click();
    void btnPoint_Click();
    void btnSetUp_Click();
    void btnPrnterSetup_Click();
    void btnNotice_Click();
    void btnNewCRcard_Click();
    void optCardInputType_Click(int i);
    void htField_Change(int i);
    void htField_LostFocus(int i);
    void SetMoneyButtons();
    bool SaveReceive();
    void PrnRcpt(int iType);
    void PrnRcpt_Custom(int iType);
    void PrnRcptByKind(int iType);
    void PrnDealList();
    int RePrnCardCash();
    // What the receipts print, from the fields and the counter window.
    PosReceipt::Data ReceiptData() const;

    double Amount(int field) const;
    const QString& CardTrack() const { return m_sCardTrack; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool cardApproval();
    bool externalCard() const;
    bool haveApproval(long tranType);
    void keepApproval(long tranType);
    void setQuiet(int field, const QString& text);
    void showChange();
    void readCopies();
    void saveSetting(const QString& key, const QString& value);
    void openKeyPad(int field);
    FrmSlip_pos* counter() const;

    std::array<HCText*, 8> m_fields{};
    QLabel* m_change = nullptr;
    QComboBox *m_cardDiv = nullptr, *m_crCard = nullptr, *m_rcptType = nullptr;
    std::array<QRadioButton*, 2> m_inputType{};
    std::array<QWidget*, 2> m_fraCard{};
    QCheckBox *m_defRecp = nullptr, *m_2line = nullptr, *m_drawer = nullptr, *m_skipDC = nullptr;
    std::array<QPushButton*, 4> m_mon{};

    QString m_sDealDate, m_sCCode, m_sDealListNo, m_sTermNo, m_sCardTrack;
    int m_nCardRcptCnt = 2, m_nCashRcptCnt = 2, m_nRcptCnt = 1;
    SqlRecord m_office;
    bool m_hasOffice = false;
    bool m_succ = false;
    long m_savecode = 0;
    bool m_visible = false;  // the caller has shown the window
    bool m_loading = false;
    // The approval of this sale that the terminal gave and whose payment is
    // not written yet (-1 none), with the amount it was given for.
    long m_approved = -1;
    QString m_approvedAmount;
};
