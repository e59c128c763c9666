#pragma once
// "어음 검색": the picker of the notes; its Result is the note number, the
// face value as listed, the issuer, the maturity date and the memo joined
// by NUL.
#include "ui/controls/MasterForms.h"

class FrmBNote_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmBNote_sel(QWidget* parent = nullptr);

protected:
    // Negative face values in red.
    void Form_Load() override;
};
