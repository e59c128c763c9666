#pragma once
// "신용카드 관리": every card company, hidden ones too.
#include "ui/controls/MasterForms.h"

class FrmCRCard_admin : public MasterListForm {
    Q_OBJECT
public:
    explicit FrmCRCard_admin(QWidget* parent = nullptr);
    void SyncUpdateCRCard(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    // Refused while a card voucher or a card line of the cash book names it.
    bool RecDelete(int code) override;
};
