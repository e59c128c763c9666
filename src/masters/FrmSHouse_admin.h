#pragma once
// "창고 관리": the list of the warehouses, and the warehouse merge (Ctrl +
// right mouse button on the edit button, for users with its right).
#include "ui/controls/MasterForms.h"

class FrmSHouse_admin : public MasterListForm {
    Q_OBJECT
public:
    explicit FrmSHouse_admin(QWidget* parent = nullptr);
    void SyncUpdateSHouse(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    bool RecDelete(int code) override;
    // Asks, checks the right, and merges in one transaction; true when merged.
    bool MergeWarehouses();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
