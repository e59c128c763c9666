#pragma once
// "대분류별 단가율 설정": one purchase and/or sales percentage over the base
// price for every visible product of one small class, with the prices made
// from it, at every site; the special prices of those products go.
#include "ui/grid/TaskForm.h"

class HCCombo;
class HCText;
class QCheckBox;
class QProgressBar;
class QPushButton;

class FrmProd_util_pricepct : public TaskForm {
    Q_OBJECT
public:
    explicit FrmProd_util_pricepct(QWidget* parent = nullptr);

    HCCombo* cmbPCls() const { return m_cmbPCls; }
    QCheckBox* chkApply(int i) const { return m_chkApply[i]; }
    HCText* htField(int i) const { return m_htField[i]; }
    QPushButton* btnOK() const { return m_btnOK; }
    // The number of products changed; -1 when nothing was applied.
    int btnOK_Click();

protected:
    void Form_Load() override;

private:
    HCCombo* m_cmbPCls = nullptr;
    QCheckBox* m_chkApply[2] = {};
    HCText* m_htField[2] = {};
    QProgressBar* m_progress = nullptr;
    QPushButton *m_btnOK = nullptr, *m_btnCancel = nullptr;
};
