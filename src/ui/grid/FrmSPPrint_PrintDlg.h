#pragma once
// Print dialog of the grid print: print range, the nine print options and
// the print itself.
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmSPPrint_PrintDlg : public TaskForm {
    Q_OBJECT
public:
    FrmSPPrint_PrintDlg();
    // Applies the chosen range to the grid and prints it.
    void PrintSpread();

    QRadioButton* Option1[4];
    QLineEdit* Text1[2];
    QCheckBox* Check1[9];
    QPushButton* Command1;  // "세부설정"
    QPushButton* Command2;  // "인쇄"
    QPushButton* Command3;  // "닫기"
    QPushButton* Command4;  // "프린터 설정"

    // Handlers, as the controls call them.
    void Check1_Click(int index);
    void Option1_Click(int index);
    void Text1_KeyUp(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void Form_Load() override;

private:
    bool m_loading = false;
};
