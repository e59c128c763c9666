#pragma once
// "바코드 추가등록": the six barcodes of the product in the editor; OK hands
// them back as typed.
#include "ui/grid/TaskForm.h"

class HCText;
class QLabel;

class FrmProd_save_bcode : public TaskForm {
    Q_OBJECT
public:
    explicit FrmProd_save_bcode(QWidget* parent = nullptr);
    HCText* htField(int i) const { return i >= 0 && i < 6 ? m_code[i] : nullptr; }
    QLabel* lblProdName() const { return m_name; }
    bool Accepted() const { return m_ok; }
    void btnOK_Click();

protected:
    void Form_Load() override;

private:
    HCText* m_code[6] = {};
    QLabel* m_name = nullptr;
    bool m_ok = false;
};
