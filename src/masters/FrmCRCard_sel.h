#pragma once
// "신용카드 검색": the picker of the card companies in use; its Result is
// the code, NUL and the name.
#include "ui/controls/MasterForms.h"

class FrmCRCard_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmCRCard_sel(QWidget* parent = nullptr);
    void SyncUpdateCRCard(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
};
