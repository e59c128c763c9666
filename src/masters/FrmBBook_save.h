#pragma once
// "은행계좌 추가, 수정": the editor of a bank account (bankbook). A new
// account belongs to the login site; codes are unique over all sites.
#include "ui/controls/MasterForms.h"

class FrmBBook_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmBBook_save(QWidget* parent = nullptr);
    // Deletes the account unless a voucher, a cash-book line or a sales
    // channel names it; true when the row is gone.
    static bool DeleteRecord(int code);

protected:
    void InsertColumns(QStringList& columns, MasterValues& values) const override;
};
