#pragma once
// "담당자 검색": the picker of the person in charge. The staff lookup loads
// it, calls FindRecords with the typed text, takes a single hit at once and
// shows the picker only when several users match; Result holds the choice
// (code + NUL + name).
#include "app/FrmLUser_save.h"
#include "ui/controls/MasterForms.h"

class FrmLUser_sel : public MasterPickerForm, public LUserSyncTarget {
    Q_OBJECT
public:
    explicit FrmLUser_sel(QWidget* parent = nullptr);
    // The user editor is not a template editor: its saves come back here.
    void SyncUpdateLUser(FrmLUser_save* frm, int eUpdateMode) override;

protected:
    void OpenEditor(int mode, const QString& code) override;
};

// Registers the user windows with the window registry (the staff picker and
// the user editor also serve the lookup driver); the shell calls it at start-up.
void RegisterUsersForms();
