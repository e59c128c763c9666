#pragma once
// "사업장(지점) 추가, 수정": the editor of office. A new site gets its
// stock rows and the head office's per-site product rows in the same save.
#include "ui/controls/MasterForms.h"

class FrmOffice_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmOffice_save(QWidget* parent = nullptr);

protected:
    bool AfterInsert(SqlTransaction& tx, int code) override;
    void AfterSave() override;
};

// Postcode (10), address (11, 12) and memo (13) of a site or warehouse.
QList<MasterEditorForm::Field> AddressFields();
// The postcode field of a site or warehouse editor: the address search
// button, a changed postcode empties the address, Enter searches or moves on.
void WirePostcode(MasterEditorForm* ed);
