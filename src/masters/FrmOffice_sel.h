#pragma once
// "사업장(지점) 검색": the site picker of the site lookups.
#include "ui/controls/MasterForms.h"

class FrmOffice_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmOffice_sel(QWidget* parent = nullptr);
    void SyncUpdateBPlace(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
};
