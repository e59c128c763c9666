#pragma once
// "신용카드 추가, 수정": the editor of a card company (crcard), with its
// fee rate and settlement days.
#include "ui/controls/MasterForms.h"

class QPushButton;

class FrmCRCard_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmCRCard_save(QWidget* parent = nullptr);
    QPushButton* bntHelpmark() const { return m_help; }

private:
    QPushButton* m_help = nullptr;
};
