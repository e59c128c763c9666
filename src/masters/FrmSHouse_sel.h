#pragma once
// "창고 검색": the warehouse picker of the warehouse lookups.
#include "ui/controls/MasterForms.h"

class FrmSHouse_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmSHouse_sel(QWidget* parent = nullptr);
    void SyncUpdateSHouse(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
};
