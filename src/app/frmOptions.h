/*
 * Gives read access to the form's controls through one accessor for each control or group, while
 * loading, checking and saving go through overrides of SettingsForm. The accessors hand out the
 * live widgets, so a caller that ticks a box through one has changed the form itself. Controls of
 * one group sit in a QList and are told apart by position alone, so the order in which a list is
 * filled is part of its meaning.
 */
#pragma once
// "환경설정(공통)": the firm-wide settings of the options table, the same on
// every workstation that uses the database. Opened modally from the main
// menu; every opening refreshes this workstation's login-state copies and
// loads the controls afresh. Apply writes the changed groups in a fixed
// order, updates the login state and an open sales voucher window, and says
// where a restart or a reopening is needed.
#include "app/SettingsForm.h"
#include <QList>

// Forward declarations are enough because this header uses these types only as pointers. A source
// file that calls anything on a returned widget has to include that widget's own header.
class HCText;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmOptions : public SettingsForm {
    Q_OBJECT
public:
    frmOptions();

    void ReadValue();
    void bntHelpmark_Click();

    // Controls, by their names.
    QComboBox* cmbDecNum(int i) const { return m_cmbDecNum.value(i); }
    // The list is constant but the buttons in it are not: a caller can check one, yet cannot add
    // or remove any. The reference stays valid as long as the form exists.
    const QList<QRadioButton*>& optTaxCalcType() const { return m_optTaxCalcType; }
    const QList<QRadioButton*>& OptSpecPri() const { return m_OptSpecPri; }
    QComboBox* cmbSPriceType() const { return m_cmbSPriceType; }
    const QList<QRadioButton*>& OptSpecDC() const { return m_OptSpecDC; }
    const QList<QRadioButton*>& optMPriCalcType() const { return m_optMPriCalcType; }
    QComboBox* cmbDecRnd() const { return m_cmbDecRnd; }
    // QList::value answers an index outside the list, negative ones included, with a null pointer,
    // so a caller with an uncertain index must test the result.
    QCheckBox* chkAdminAllow(int i) const { return m_chkAdminAllow.value(i); }
    QComboBox* cmbBarcodeLen() const { return m_cmbBarcodeLen; }
    QCheckBox* chkBoxInput() const { return m_chkBoxInput; }
    QCheckBox* chkEditLog() const { return m_chkEditLog; }
    // The index is kept although a single field stands behind it: 0 gives that field and any other
    // number gives null.
    HCText* htField(int i) const { return i == 0 ? m_htField0 : nullptr; }
    QCheckBox* chkCngBasicUnit(int i) const { return m_chkCngBasicUnit.value(i); }
    QCheckBox* chkOnlyViewMine() const { return m_chkOnlyViewMine; }
    QCheckBox* chkProdCharge() const { return m_chkProdCharge; }
    HCText* htQntLimit() const { return m_htQntLimit; }
    QCheckBox* chkStockAlert(int i) const { return m_chkStockAlert.value(i); }
    QCheckBox* chkJegoAddOrd(int i) const { return m_chkJegoAddOrd.value(i); }
    QCheckBox* chkStockShare() const { return m_chkStockShare; }
    const QList<QRadioButton*>& OptPriceType() const { return m_OptPriceType; }
    const QList<QRadioButton*>& OptDCType() const { return m_OptDCType; }
    const QList<QRadioButton*>& OptDCBatch() const { return m_OptDCBatch; }
    QCheckBox* chkBuyConst() const { return m_chkBuyConst; }
    QCheckBox* chkSetAutoMake() const { return m_chkSetAutoMake; }
    // The switches that show families of menu entries.
    const QList<QCheckBox*>& chkMenuSwitch() const { return m_chkMenuSwitch; }
    QCheckBox* ChkOnOrd() const { return m_ChkOnOrd; }
    QCheckBox* chkOnOrdSPPrice() const { return m_chkOnOrdSPPrice; }
    QCheckBox* chkOnOrdHidePrice() const { return m_chkOnOrdHidePrice; }
    QCheckBox* chkOrdBuyAuto() const { return m_chkOrdBuyAuto; }
    QCheckBox* chkOrdLimit() const { return m_chkOrdLimit; }
    QCheckBox* chkOrdHanDoHide() const { return m_chkOrdHanDoHide; }
    QGroupBox* fraFrame() const { return m_fraFrame; }
    QLineEdit* txtFrame(int i) const { return m_txtFrame.value(i); }
    QPushButton* bntHelpmark() const { return m_bntHelpmark; }

protected:
    void Form_Load() override;
    bool CheckInput() override;
    void WriteMarked() override;
    // Qt calls this for events of the objects on which the form is installed as a filter, before
    // those objects see them. Returning true stops the event there.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildGeneral(QWidget* frame);
    void buildVouchers(QWidget* frame);

    QList<QComboBox*> m_cmbDecNum;
    QList<QRadioButton*> m_optTaxCalcType, m_OptSpecPri, m_OptSpecDC, m_optMPriCalcType;
    // Single controls start as null, so an accessor used before its control has been created
    // returns null and not a stray pointer.
    QComboBox *m_cmbSPriceType = nullptr, *m_cmbDecRnd = nullptr, *m_cmbBarcodeLen = nullptr;
    QList<QCheckBox*> m_chkAdminAllow, m_chkCngBasicUnit, m_chkStockAlert, m_chkJegoAddOrd;
    QCheckBox *m_chkBoxInput = nullptr, *m_chkEditLog = nullptr, *m_chkOnlyViewMine = nullptr,
              *m_chkProdCharge = nullptr, *m_chkStockShare = nullptr, *m_chkBuyConst = nullptr,
              *m_chkSetAutoMake = nullptr, *m_ChkOnOrd = nullptr, *m_chkOnOrdSPPrice = nullptr,
              *m_chkOnOrdHidePrice = nullptr, *m_chkOrdBuyAuto = nullptr, *m_chkOrdLimit = nullptr,
              *m_chkOrdHanDoHide = nullptr;
    HCText *m_htField0 = nullptr, *m_htQntLimit = nullptr;
    QList<QRadioButton*> m_OptPriceType, m_OptDCType, m_OptDCBatch;
    QGroupBox* m_fraFrame = nullptr;
    QList<QLineEdit*> m_txtFrame;
    QPushButton* m_bntHelpmark = nullptr;
    QList<QCheckBox*> m_chkMenuSwitch;
};
