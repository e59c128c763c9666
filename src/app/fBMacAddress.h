#pragma once
// "접속가능한 MAC주소 관리": the workstations (adapter addresses) allowed to
// run the system, and its editor "접속가능한 MAC주소 등록".
#include "ui/controls/MasterForms.h"

class fBMacAddress_Save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit fBMacAddress_Save(QWidget* parent = nullptr);
    void SetFormMode(int Mode, QWidget* Frm, const QString& param) override;
    void btnNowMAC_Click();
    // The code of the row being edited; the new row's after an insert.
    int g_iCode() const { return Code().toInt(); }
    // The six groups, each padded to two characters, joined by "-".
    QString Address() const;

protected:
    bool BeforeSave() override;
    void ExtraColumns(MasterRecord& r) const override;
    void ShowExtra(const MasterRecord& r) override;
};

class fBMacAddress : public MasterListForm {
    Q_OBJECT
public:
    explicit fBMacAddress(QWidget* parent = nullptr);
    void LoadMacList() { Refresh_Sheet(); }
    int GetActiveCode() const { return SelectedCode(); }
    void SyncUpdateMac(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    bool RecDelete(int code) override;
};
