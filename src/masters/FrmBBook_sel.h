#pragma once
// "은행계좌 검색": the picker of the login site's bank accounts; its Result
// is the code, NUL and the account number.
#include "ui/controls/MasterForms.h"

class FrmBBook_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmBBook_sel(QWidget* parent = nullptr);
    void SyncUpdateBBook(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
};
