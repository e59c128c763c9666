#pragma once
// "POS 영수증 종류": which printout a receipt reprint makes; the choice is
// stored as the workstation's receipt kind ("Config"/"POS영수증종류"), which
// the payment window's printing uses.
#include "ui/grid/TaskForm.h"

class QPushButton;
class QRadioButton;

class FrmSlip_posrcptsel : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_posrcptsel(QWidget* parent = nullptr);
    bool m_bOk = false;
    QRadioButton* Option1(int i) const { return m_opt[i]; }
    void btnOK_Click();
    void btnCancel_Click() { Hide(); }

protected:
    void Form_Load() override;

private:
    QRadioButton* m_opt[3];
};
