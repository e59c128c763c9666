#pragma once
// "운행차량 검색": the picker of the login site's vehicles; its Result is
// the code, NUL and the vehicle number.
#include "ui/controls/MasterForms.h"

class FrmDCar_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmDCar_sel(QWidget* parent = nullptr);
    void SyncUpdateDCar(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
};
