#pragma once
// "바코드 인쇄설정": the settings of the two thermal label printers (port,
// label size, what is printed where, barcode symbology, labels across).
#include "ui/grid/TaskForm.h"

class HCText;
class QCheckBox;
class QComboBox;
class QLineEdit;

class FrmBarcodeSetup : public TaskForm {
    Q_OBJECT
public:
    explicit FrmBarcodeSetup(QWidget* parent = nullptr);
    // Index 0 to 13 as the settings name them.
    HCText* htField(int i) const { return m_field[i]; }
    QComboBox* Combo1() const { return m_port; }
    QComboBox* cboBarType(int i) const { return m_barType[i]; }
    QCheckBox* chkPrn(int i) const { return m_chkPrn[i]; }
    QCheckBox* chkReversePrn() const { return m_reverse; }
    QCheckBox* chkHanMem() const { return m_hanMem; }
    QLineEdit* txtDevice() const { return m_device; }
    void btnSave_Click();

protected:
    void Form_Load() override;

private:
    void chkPrn_Click(int i);
    void across_Change();
    void showDevice();
    HCText* m_field[14] = {};
    QComboBox* m_port;
    QComboBox* m_barType[2];
    QCheckBox* m_chkPrn[3];
    QCheckBox *m_reverse, *m_hanMem;
    QLineEdit* m_device;
};
