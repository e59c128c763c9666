#pragma once
// "창고 추가, 수정": the editor of storehouse. A new warehouse gets its
// opening stock rows at every site in the same save.
#include "ui/controls/MasterForms.h"

class FrmSHouse_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmSHouse_save(QWidget* parent = nullptr);

protected:
    bool AfterInsert(SqlTransaction& tx, int code) override;
};
