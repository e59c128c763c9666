#pragma once
// "사업장(지점) 관리": the list of the business sites.
#include "ui/controls/MasterForms.h"

class QPushButton;

class FrmOffice_admin : public MasterListForm {
    Q_OBJECT
public:
    explicit FrmOffice_admin(QWidget* parent = nullptr);
    void SyncUpdateBPlace(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    bool RecDelete(int code) override;
    QPushButton* btnSpecCCode() const { return m_btnSpecCCode; }

protected:
    void PrepareLoad() override;
    void AfterAppend() override;

private:
    QPushButton* m_btnSpecCCode = nullptr;
};
