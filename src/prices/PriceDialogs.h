#pragma once
// "기준단가 관리" (the product editor's base price and two percentages, with
// the buy and sale price they give) and "본사/지사간 단가복사" (the head
// office's site prices onto chosen branches).
#include "ui/grid/TaskForm.h"

class HCText;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class MasterEditorForm;

class FrmProd_save_price2 : public TaskForm {
    Q_OBJECT
public:
    explicit FrmProd_save_price2(QWidget* parent = nullptr);
    // The product editor whose fields the dialog reads and writes.
    Q_INVOKABLE void SetEditor(QWidget* editor);
    // p percent over the base price b, rounded to a whole unit.
    static double Derived(double p, double b);
    HCText* htField(int i) const { return m_htField[i]; }
    QLabel* lblPrice(int i) const { return m_lblPrice[i]; }
    void btnOK_Click();

private:
    void fieldChanged(int i);
    MasterEditorForm* m_editor = nullptr;
    QLabel* m_lblProdName = nullptr;
    HCText* m_htField[3] = {};
    QLabel* m_lblPrice[3] = {};
    QPushButton *m_btnOK = nullptr, *m_btnCancel = nullptr;
};

class FrmProd_OCopy : public TaskForm {
    Q_OBJECT
public:
    explicit FrmProd_OCopy(QWidget* parent = nullptr);
    QListWidget* List1() const { return m_list; }
    QCheckBox* chkAll() const { return m_chkAll; }
    QCheckBox* chkBaseApply() const { return m_chkBaseApply; }
    void btnCopy_Click(int k);

protected:
    void Form_Load() override;

private:
    QListWidget* m_list = nullptr;
    QCheckBox *m_chkAll = nullptr, *m_chkBaseApply = nullptr;
    QPushButton *m_btnCopy[2] = {}, *m_btnClose = nullptr;
    bool m_ready = false;
};
