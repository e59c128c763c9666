#pragma once
// "담당자 검색": the picker of the person in charge. The staff lookup loads
// it, calls FindRecords with the typed text, takes a single hit at once and
// shows the picker only when several users match; Result holds the choice
// (code + NUL + name).
#include "ui/controls/MasterForms.h"

class FrmLUser_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmLUser_sel(QWidget* parent = nullptr);
};

// Registers the user windows with the window registry (the staff picker and
// the user editor also serve the lookup driver); the shell calls it at start-up.
void RegisterUsersForms();
