#pragma once
// "품목 추가, 수정": the one window in which a product is registered,
// changed or copied. Openers load it, call SetFormMode (1 new, 2 edit, 3
// copy), show it modally, read AddedRec (the eight fields of a picked
// product joined by NUL) and unload it. After every save the opener's
// SyncUpdate (master windows) or SyncUpdateProd(QWidget*, int) by name is
// called while the fields still hold the saved product.
#include "ui/controls/MasterForms.h"

#include <QPointer>

class HCCombo;
class HCDate;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ucFindBox;

class FrmProd_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmProd_save(QWidget* parent = nullptr);

    void SetFormMode(int Mode, QWidget* Frm, const QString& param) override;
    // The class the opener chose (the product list's active class).
    void SetFormMode(int Mode, const QString& classcode, QWidget* Frm, const QString& param);
    void ApplyEditorArgs(const modMain_sel::EditorArgs& args) override;
    // A lookup's new product on a firm without a class: the class tree instead.
    bool MayAddNew(QWidget* owner) override;
    QString AddedRec() const override { return m_added; }

    void ClearFields() override;
    bool ValidateCode() override;
    void LoadProdImg();
    void btnAddBarcode_Click();
    void btnPic_Click(int index);
    void btnPicDel_Click(int index);
    void btnColor_Click(int which);
    void btnQlty_Click();
    void htBarcode_Enter();
    void htBarcode_Leave();
    void htCode2_Leave();
    void htNameNorm_Leave();
    void htBuyPrice_Leave();
    // Special business type 3: the purchase rate from the two prices, the
    // purchase price from the rate and the list price.
    void htSalePrice_Leave();
    void htBuyRate_Leave();
    // The largest whole percent not above buy / sale (0 when either is 0).
    static double BuyRate(double buy, double sale);

    HCCombo* cmbField() const { return m_cmbField; }
    HCCombo* cmbVatType() const { return m_cmbVatType; }
    QComboBox* cmbUnit() const { return m_cmbUnit; }
    QComboBox* cmbLoadPlace() const { return m_cmbLoadPlace; }
    QComboBox* cboQlty() const { return m_cboQlty; }
    ucFindBox* fbCust(int n = 0) const { return n == 1 ? m_fbCust2 : m_fbCust; }
    ucFindBox* fbUser() const { return m_fbUser; }
    HCDate* hcDate() const { return m_hcDate; }
    QCheckBox* chkAutoCode(int i) const { return i == 0 ? m_chkAuto0 : m_chkAuto1; }
    QCheckBox* chkSkipCode(int i) const { return i >= 0 && i < 3 ? m_chkSkip[i] : nullptr; }
    QCheckBox* chkBCodeChkDGT() const { return m_chkDgt; }
    QCheckBox* chkNoInvn() const { return m_chkNoInvn; }
    QCheckBox* chkAllOffice() const { return m_chkAllOffice; }
    QCheckBox* chkKeepData() const { return m_chkKeepData; }
    QCheckBox* chkHidePrice() const { return m_chkHidePrice; }
    QPushButton* btnColor(int which) const { return which == 0 ? m_btnColor : m_btnColor2; }
    QLabel* imgPic(int i) const { return i >= 0 && i < 6 ? m_pic[i] : nullptr; }
    // The path a picture box holds ("" none).
    QString PicPath(int i) const;
    void SetPicPath(int i, const QString& path);
    // The colour number a colour button holds.
    long ColorOf(int which) const;
    void SetColor(int which, long color);
    int m_nBarcodeLen = 6;
    QString m_sDefUnit;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool BeforeSave() override;
    bool RecSave() override;
    void AfterSave() override;
    void LoadRecord(const QString& param) override;
    void ExtraColumns(MasterRecord& r) const override;

private:
    void DispRec(const QString& code);
    void Wire();
    void ApplyAuto(int i, bool focus);
    void ApplySkip(int i);
    void saveFlag(const QString& section, const QString& key, bool on) const;
    void showRow(QWidget* w, bool on);

    HCCombo *m_cmbField = nullptr, *m_cmbVatType = nullptr;
    QComboBox *m_cmbUnit = nullptr, *m_cmbLoadPlace = nullptr, *m_cboQlty = nullptr;
    ucFindBox *m_fbCust = nullptr, *m_fbCust2 = nullptr, *m_fbUser = nullptr;
    HCDate* m_hcDate = nullptr;
    QCheckBox *m_chkAuto0 = nullptr, *m_chkAuto1 = nullptr, *m_chkDgt = nullptr;
    QCheckBox* m_chkSkip[3] = {nullptr, nullptr, nullptr};
    QCheckBox *m_chkNoInvn = nullptr, *m_chkAllOffice = nullptr, *m_chkKeepData = nullptr, *m_chkHidePrice = nullptr;
    QRadioButton* m_optIME[2] = {nullptr, nullptr};
    QPushButton *m_btnColor = nullptr, *m_btnColor2 = nullptr, *m_btnBasePrice = nullptr;
    QPushButton* m_btnMulti[2] = {nullptr, nullptr};
    QLabel* m_pic[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    QString m_added;
    QString m_oldName, m_oldNorm;
    MasterRecord m_stored;  // the product as loaded (or last saved) at the site
    MasterRecord m_shown;   // the record as the controls showed it then
    QPointer<QWidget> m_byName;
};
