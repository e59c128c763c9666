#pragma once
// "받는자 설정": how many copies a statement of the blank half-A4 layout
// prints and the label of each copy ("(공급자 보관용)", ...). Every change is
// written to the shared settings at once; there is nothing to cancel.
#include "ui/grid/TaskForm.h"

class QLineEdit;
class QPushButton;
class fpSpread;

class FrmPrn_saleWhoUse : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPrn_saleWhoUse(QWidget* parent = nullptr);

    QLineEdit* txtBu() const { return m_count; }
    fpSpread* spList() const { return m_list; }
    QPushButton* btnDefault() const { return m_default; }
    QPushButton* btnClose() const { return m_close; }
    void btnDefault_Click();

protected:
    void Form_Load() override;

private:
    void countChanged(const QString& text);
    void fill(int n);
    bool m_loading = false;
    QLineEdit* m_count;
    fpSpread* m_list;
    QPushButton* m_default;
    QPushButton* m_close;
};
