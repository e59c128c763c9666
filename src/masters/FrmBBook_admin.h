#pragma once
// "은행계좌 관리": the bank accounts of the login site.
#include "ui/controls/MasterForms.h"

class FrmBBook_admin : public MasterListForm {
    Q_OBJECT
public:
    explicit FrmBBook_admin(QWidget* parent = nullptr);
    void SyncUpdateBBook(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    bool RecDelete(int code) override;

protected:
    // A site without accounts starts with the editor of a new one.
    void Form_Load() override;
};
