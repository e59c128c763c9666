/*
 * Holds the controls of one modal dialog and hands them out through inline accessors, so code
 * outside works on the live widgets and not on a copied set of options. The outcome travels
 * separately in m_result, which Result() returns. The widget pointers start as null and no
 * accessor checks them, so they can be used only after the controls have been created. Loading,
 * key handling and event filtering are overrides of base class hooks, and the remaining slots are
 * plain public methods that other code can call directly.
 */
#pragma once
// "세금계산서 발행 환경설정": the print options of the tax invoices, shown
// modally by the issue window for every print. Each option is written the
// moment the user changes it; the issue date and the supplier site only on
// confirmation. Result tells how the dialog closed: 0 cancelled, 1 issue
// and print (F7), 2 issue without printing, 3 the e-invoice export (F8).
#include "ui/grid/TaskForm.h"

#include <QImage>

class HCCombo;
class HCDate;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class FrmPrn_taxopt : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPrn_taxopt(QWidget* parent = nullptr);

    int Result() const { return m_result; }
    // Reprint mode: what the print run hides and clears before showing.
    void SetReprintMode();
    bool ReprintMode() const;

    void Confirm(int result);
    void btnClose_Click();
    void cmdSeal_Click();
    void cmdSeal_eTax_Click();
    void DeleteSeal();
    void btnPrnterSetup_Click();
    void btnMargin_Click();

    QComboBox* cmbPaperStyle() const { return m_cmbPaperStyle; }
    HCCombo* hcmbBPlace() const { return m_hcmbBPlace; }
    QLabel* lblBPlace() const { return m_lblBPlace; }
    QCheckBox* chkLoginOCode() const { return m_chkLoginOCode; }
    QCheckBox* chkPrnDateCust() const { return m_chkPrnDateCust; }
    HCDate* hdDate() const { return m_hdDate; }
    // The index goes straight into a three-element array without a range check, so only 0 to 2 are
    // valid. The same holds for optPrnDate2 and optVatType.
    QRadioButton* optPrnDate(int i) const { return m_optPrnDate[i]; }
    QRadioButton* optPrnDate2(int i) const { return m_optPrnDate2[i]; }
    QRadioButton* optVatType(int i) const { return m_optVatType[i]; }
    // This array has two entries, unlike the three-way groups above, so only 0 and 1 are valid.
    QRadioButton* optBillType(int i) const { return m_optBillType[i]; }
    QGroupBox* FraVat() const { return m_fraVat; }
    QCheckBox* chkCPPrn() const { return m_chkCPPrn; }
    QCheckBox* chk_Phone() const { return m_chkPhone; }
    QCheckBox* chkDamDang() const { return m_chkDamDang; }
    QCheckBox* chkPrnBookNo() const { return m_chkPrnBookNo; }
    QCheckBox* chkPrnSerial() const { return m_chkPrnSerial; }
    QCheckBox* chkSeal() const { return m_chkSeal; }
    QCheckBox* chkFreeTaxForm() const { return m_chkFreeTaxForm; }
    QCheckBox* chkSkipPreview() const { return m_chkSkipPreview; }
    QComboBox* cmbFontSize() const { return m_cmbFontSize; }
    QPushButton* btnPrint(int i) const { return m_btnPrint[i]; }
    QPushButton* btnIgnorePrint() const { return m_btnIgnorePrint; }
    QPushButton* btnClose() const { return m_btnClose; }
    QLabel* Label2() const { return m_lblPrinter; }
    // Returns a reference to the member image, which ends with the dialog. A caller that needs the
    // seal for longer must take its own QImage copy.
    const QImage& Seal() const { return m_seal; }
    QLabel* imgPic() const { return m_imgPic; }
    QLabel* picSign() const { return m_picSign; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BuildUi();
    void LoadSealImg();
    void DispDestPrinter();
    void paperChanged();
    void saveCheck(QCheckBox* c, const char* key);
    QComboBox* m_cmbPaperStyle = nullptr;
    HCCombo* m_hcmbBPlace = nullptr;
    QLabel* m_lblBPlace = nullptr;
    QCheckBox *m_chkLoginOCode = nullptr, *m_chkPrnDateCust = nullptr, *m_chkCPPrn = nullptr, *m_chkPhone = nullptr,
              *m_chkDamDang = nullptr, *m_chkPrnBookNo = nullptr, *m_chkPrnSerial = nullptr, *m_chkSeal = nullptr,
              *m_chkFreeTaxForm = nullptr, *m_chkSkipPreview = nullptr;
    HCDate* m_hdDate = nullptr;
    // The empty braces set each element to null, so a button that was never created reads as null
    // and not as a stray address.
    QRadioButton *m_optPrnDate[3] = {}, *m_optPrnDate2[3] = {}, *m_optVatType[3] = {}, *m_optBillType[2] = {};
    QGroupBox* m_fraVat = nullptr;
    QComboBox* m_cmbFontSize = nullptr;
    QPushButton *m_btnPrint[2] = {}, *m_btnIgnorePrint = nullptr, *m_btnClose = nullptr, *m_btnMargin = nullptr,
                *m_btnPrnterSetup = nullptr, *m_btnPaperSample = nullptr, *m_cmdSeal = nullptr, *m_cmdSealETax = nullptr;
    QLabel *m_lblPrinter = nullptr, *m_imgPic = nullptr, *m_picSign = nullptr;
    QImage m_seal;
    // Starting at 0 makes a dialog that closes without any result being stored count as cancelled.
    int m_result = 0;
};
