#pragma once
// Page setup of the grid print: margins, orientation, preview zoom and the
// way to the header and footer editor.
#include "ui/grid/TaskForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmSPPrint_PageSetup : public TaskForm {
    Q_OBJECT
public:
    FrmSPPrint_PageSetup();

    QPushButton* Command1;       // "머릿말/꼬릿말 변경"
    QLineEdit* pagemargin[4];    // left, right, top, bottom (inches)
    QComboBox* Combo1;           // zoom
    QRadioButton* porientation[2];  // "세로", "가로"
    QPushButton* Command2[2];    // "OK", "Cancel"

    void Command1_Click();
    void Command2_Click(int index);
    void pagemargin_LostFocus(int index);
    // A margin box's value as a number ("_" read as "0").
    double MarginValue(int index) const;

protected:
    void Form_Load() override;
};
