#pragma once
// "추가 전화번호": telephones 2 to 4 of the customer in the editor. The
// numbers live only in these boxes; the dialog stays loaded, mostly hidden,
// as long as the editor is, and a close while it is shown only hides it.
#include "ui/grid/TaskForm.h"

class HCText;

class FrmCust_addTel : public TaskForm {
    Q_OBJECT
public:
    explicit FrmCust_addTel(QWidget* parent = nullptr);
    // Index 0 telephone 2, 1 telephone 3, 2 telephone 4.
    HCText* htField2(int index) const { return index >= 0 && index < 3 ? m_tel[index] : nullptr; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;

private:
    HCText* m_tel[3] = {nullptr, nullptr, nullptr};
};
