#pragma once
// "바코드 인쇄 설정": the label sheet of ordinary printers (sheet type and
// sizes, margin corrections, which fields stand where around the bars) and
// the printer of barcode labels.
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class frmBarCodePrintSet : public TaskForm {
    Q_OBJECT
public:
    explicit frmBarCodePrintSet(QWidget* parent = nullptr);
    QComboBox* cmbPaperList() const { return m_paper; }
    // 0 width, 1 height, 2 horizontal gap, 3 across, 4 top, 5 left, 6 vertical gap, 7 per sheet.
    QLineEdit* txtField(int i) const { return m_field[i]; }
    QComboBox* cmbNote(int i) const { return m_note[i]; }
    QCheckBox* chkNormSkip() const { return m_normSkip; }
    QLabel* lblPrinter() const { return m_printer; }
    void DispDestPrinter();
    void btnSave_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void sheetRule();
    void loadSettings();
    void noteChanged(int i);
    bool blank(int i) const;
    bool rowUsed(int row) const { return !blank(2 * row) || !blank(2 * row + 1); }
    void enableRow(int row, bool on);
    QComboBox* m_paper;
    QLineEdit* m_field[8];
    QComboBox* m_note[8];
    QCheckBox* m_normSkip;
    QLabel *m_printer, *m_info;
    bool m_loading = false;
};
