#pragma once
// "거래처 추가, 수정": the one window in which a customer (a row of customer)
// is registered or changed. Openers load it, call SetFormMode, show it
// modally, read AddedRec (code NUL firm name) after it has closed and then
// unload it; after every save it calls the opener's SyncUpdate with itself
// and its mode, and the opener reads the saved values from its fields
// (windows that are no master window offer Q_INVOKABLE
// SyncUpdateCust(QWidget* frm, int eUpdateMode) instead).
//
//   auto* ed = new FrmCust_save;  ed->Load();
//   ed->SetFormMode(1, 0, this, typedName);
//   ed->ShowModal(this);          // a close while shown only hides it
//   QString rec = ed->AddedRec(); ed->Unload();
//
// A save is one transaction: the row, and for a changed opening balance the
// current balances and every month base of the customer by the same change
// (refused while a month-end closing builds the bases, else counted by it).
// An edit writes only the columns whose controls show something else than
// when the record was loaded (a value a control cannot show stays as
// stored), and refuses the save when another workstation or a job changed
// one of them since; the window then shows the record as stored.
// The order password is stored as a salted hash; an empty password box in
// mode 2 keeps the stored one.
#include "ui/controls/MasterForms.h"

#include <QPointer>

class FrmCust_addTel;
class HCCombo;
class HCDate;
class QCheckBox;
class SqlTransaction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ucFindBox;

class FrmCust_save : public MasterEditorForm {
    Q_OBJECT
    // The group picker writes the picked group's code here (0 = none).
    Q_PROPERTY(int g_iGCode MEMBER g_iGCode)
public:
    explicit FrmCust_save(QWidget* parent = nullptr);

    // Mode 1 new (param: a name to start with), 2 edit (param: the code).
    // The opener's customer kind is taken and not used: a new customer is
    // always of both kinds.
    void SetFormMode(int Mode, int custtype, QWidget* Frm, const QString& param);
    void SetFormMode(int Mode, QWidget* Frm, const QString& param) override;
    // The customer lookup ticks "외주 거래처" for an outsourcing customer.
    void ApplyEditorArgs(const modMain_sel::EditorArgs& args) override;

    void ClearFields() override;
    bool ValidateCode() override;

    // Every month base of the customer moves by the two changes, from the
    // month sYYYYMM on (every month when empty); nothing when both are 0.
    // Inside an open transaction it joins it. False when the statement failed.
    static bool UpdateCustBase(const QString& sCCode, double fBuy, double fSale, const QString& sYYYYMM);
    // "기본단가", then the price grades named by the options "다중단가명_NNN".
    void FillMultyPriceCombo();
    // Shows or hides the memo box and sizes the window to match.
    void ShowBigo(bool bShow);

    void cmbField_Click();
    void chkSaleStop_Click();
    void chkFreeLimit_Click();
    void btnGroup_Click();
    void btnGroup2_Click();
    void btnMemo_Click();
    void btnTelAdd_Click();
    void btnZipcode_Click(int n);
    void btnCopy_Click(int n);
    void btnCopyHP_Click(int n);
    void bntHelpmark_Click(int index);
    void htField_LostFocusSn();

    HCDate* hdField(int index) const { return index >= 0 && index < 3 ? m_hdField[index] : nullptr; }
    HCCombo* cmbField() const { return m_cmbField; }
    HCCombo* cmbBPlace() const { return m_cmbBPlace; }
    HCCombo* cmbVATType() const { return m_cmbVATType; }
    HCCombo* cmbMultyPrice() const { return m_cmbMultyPrice; }
    HCCombo* cmbMiSu() const { return m_cmbMiSu; }
    HCCombo* cmbWhatCode() const { return m_cmbWhatCode; }
    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }
    QComboBox* cboGroup() const { return m_cboGroup; }
    QComboBox* cmbMailDomain() const { return m_cmbMailDomain; }
    ucFindBox* fbUser(int n = 0) const { return n == 1 ? m_fbUser1 : n == 2 ? m_fbUser2 : m_fbUser; }
    QCheckBox* chkHidden() const { return m_chkHidden; }
    QCheckBox* chkOutMake() const { return m_chkOutMake; }
    QCheckBox* chkFront() const { return m_chkFront; }
    QCheckBox* chkSaleStop() const { return m_chkSaleStop; }
    QCheckBox* chkFreeLimit() const { return m_chkFreeLimit; }
    QPushButton* btnMemo() const { return m_btnMemo; }
    QPlainTextEdit* txtBigo() const { return m_txtBigo; }
    FrmCust_addTel* addTel() const { return m_addTel; }
    // The label panels the relabelling names: 1 firm name, 4 person, 9
    // business category, 11 business item, 15 discount rate, 17 date to remember.
    QLabel* pnlLabel(int n) const;

    double m_fBaseBuy = 0, m_fBaseSale = 0;
    int m_nLoadedPart = 2;
    int g_iGCode = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void FirstShown() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool BeforeSave() override;
    QString NextCode() override;
    bool RecSave() override;
    void SaveFailed() override;
    void AfterSave() override;
    void LoadRecord(const QString& param) override;
    // The columns of the combos, dates, lookups and switches; the order
    // password and ID as stored.
    void ExtraColumns(MasterRecord& r) const override;
    void ShowExtra(const MasterRecord& r) override;

private:
    void WireFields();
    void Relabel();
    void FillLists();
    void ApplySaleStop();
    void FieldValidate(int index);
    void PostcodeEnter(int index);
    void SetGroup(int code);
    QString GroupTagCode() const;
    // The update of an edit: the columns whose values differ from the row
    // as loaded, each refused (m_stale) when the stored value moved since.
    MasterData::Outcome UpdateChanged(SqlTransaction& tx, const QString& code, const MasterValues& vals,
                                      const QString& pwd, double baseBuy, double baseSale);
    // The values of the written columns as the controls give them.
    MasterValues WrittenValues(const MasterRecord& rec) const;
    // Remembers what the controls show as the record loaded or saved.
    void RememberShown();

    HCDate* m_hdField[3] = {nullptr, nullptr, nullptr};
    HCCombo *m_cmbField = nullptr, *m_cmbBPlace = nullptr, *m_cmbVATType = nullptr, *m_cmbMultyPrice = nullptr,
            *m_cmbMiSu = nullptr, *m_cmbWhatCode = nullptr, *m_hcmbSHouse = nullptr;
    QComboBox *m_cboGroup = nullptr, *m_cmbMailDomain = nullptr;
    ucFindBox *m_fbUser = nullptr, *m_fbUser1 = nullptr, *m_fbUser2 = nullptr;
    QCheckBox *m_chkHidden = nullptr, *m_chkOutMake = nullptr, *m_chkFront = nullptr, *m_chkSaleStop = nullptr,
              *m_chkFreeLimit = nullptr;
    QPushButton *m_btnMemo = nullptr, *m_btnTelAdd = nullptr;
    QLabel* m_lblSalePct = nullptr;
    QPlainTextEdit* m_txtBigo = nullptr;
    FrmCust_addTel* m_addTel = nullptr;
    int m_nFormHeight = 0;  // pixels, with the memo box shown
    bool m_validating = false;
    QString m_loadedPwd;  // the stored hash of the record shown
    MasterRecord m_stored;  // the row as loaded (or last saved)
    // What the controls showed when the row was loaded (or last saved), in
    // the order of the written columns, and the two openings shown: a
    // column is typed when its control shows something else now.
    MasterValues m_shown;
    double m_shownBaseBuy = 0, m_shownBaseSale = 0;
    bool m_stale = false;   // the last save met a value changed elsewhere
    QPointer<QWidget> m_byName;  // an opener that takes the save by name
};
