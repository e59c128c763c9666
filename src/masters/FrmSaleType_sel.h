#pragma once
// "출고구분 선택": the issue types (saletype) but ordinary trade (code 1)
// whose name contains the typed word; its Result is the code, NUL and name.
#include "ui/controls/MasterForms.h"

class FrmSaleType_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmSaleType_sel(QWidget* parent = nullptr);
};
