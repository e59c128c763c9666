#pragma once
// "사용자 추가, 수정": creates a user of local_user (mode 1) or changes one
// (mode 2), and calls its opener back after each save.
//
// Passwords are stored as salted hashes, so an existing password is never
// shown: in mode 2 an empty password box keeps the stored password, and a
// typed one replaces it. A new user needs a password.
#include "ui/controls/MasterForms.h"

class HCCombo;

class FrmLUser_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmLUser_save(QWidget* parent = nullptr);

    void LockExceptPwd();
    // The code box left in mode 1 without the automatic code: a typed
    // start of at most one character is completed to the next free code.
    bool ValidateCode() override;

    HCCombo* cmbBPlace() const { return m_cmbBPlace; }
    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }
    QCheckBox* chkPDA() const { return chkFlag(QStringLiteral("pdause")); }
    QCheckBox* chkHidden() const { return chkFlag(QStringLiteral("hidden2")); }

protected:
    void Form_Load() override;
    bool BeforeSave() override;
    void AfterSave() override;
    void ExtraColumns(MasterRecord& r) const override;
    void ShowExtra(const MasterRecord& r) override;
    QString NextCode() override;

private:
    void FillLists();

    HCCombo* m_cmbBPlace = nullptr;
    HCCombo* m_hcmbSHouse = nullptr;
    // The hash of the typed password, made once per typed text (salted).
    mutable QString m_pwdTyped, m_pwdHash;
};
