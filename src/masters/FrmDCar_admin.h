#pragma once
// "운행차량 관리": the delivery vehicles of the login site.
#include "ui/controls/MasterForms.h"

class FrmDCar_admin : public MasterListForm {
    Q_OBJECT
public:
    explicit FrmDCar_admin(QWidget* parent = nullptr);
    void SyncUpdateDCar(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    bool RecDelete(int code) override;
    // The count covers the vehicles of every site.
    void DispRecordCount() override;

protected:
    // A site without vehicles starts with the editor of a new one.
    void Form_Load() override;
};
