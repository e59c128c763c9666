#pragma once
// "전자세금계산서 암호변경": changes the hub password of a firm's account,
// knowing the present one. Only the hub login window opens it, with
// m_sCompSN set. A new password is never empty; an account that has none
// yet takes an empty present password.
#include "ui/grid/TaskForm.h"

class QLineEdit;
class QPushButton;

class FrmETaxPwdCng : public TaskForm {
    Q_OBJECT
public:
    explicit FrmETaxPwdCng(QWidget* parent = nullptr);
    QString m_sCompSN;

    void btnOK_Click();
    // 0 present, 1 new, 2 new again.
    QLineEdit* txtInput(int i) const { return m_txt[i]; }
    QPushButton* btnOK() const { return m_btnOK; }
    int Failures() const { return m_nFail; }

protected:
    void Form_Load() override;

private:
    QLineEdit* m_txt[3];
    QPushButton *m_btnOK, *m_btnCancel;
    int m_nFail = 0;
};
