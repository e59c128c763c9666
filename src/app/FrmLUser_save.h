#pragma once
// "사용자 추가, 수정": creates a user of local_user (mode 1) or changes one
// (mode 2). After each save it calls its opener back (SyncUpdateLUser).
//
// Passwords are stored as salted hashes, so an existing password is never
// shown: in mode 2 an empty password box keeps the stored password, and a
// typed one replaces it. A new user needs a password.
#include "ui/controls/modMain_sel.h"
#include "ui/grid/TaskForm.h"
#include <QMap>
#include <QPointer>
#include <QString>

class HCText;
class HCCombo;
class QCheckBox;
class QPushButton;
class QLabel;
class FrmLUser_save;

// Windows that list users and take the editor's saves.
class LUserSyncTarget {
public:
    virtual ~LUserSyncTarget() = default;
    virtual void SyncUpdateLUser(FrmLUser_save* frm, int eUpdateMode) = 0;
};

class FrmLUser_save : public TaskForm, public modMain_sel::EditorForm {
    Q_OBJECT
public:
    explicit FrmLUser_save(QWidget* parent = nullptr);

    // Mode 1 new (param: a name to start with), 2 edit (param: the code).
    void SetFormMode(int Mode, QWidget* Frm, const QString& param) override;
    int Mode() const { return m_mode; }
    // After a save in mode 1: code + NUL + name.
    QString AddedRec() const override { return m_addedRec; }

    void DispRec(const QString& code);
    void LockExceptPwd();
    void ClearFields();
    // The save button; true when the record was stored.
    bool btnSave_Click();
    bool RecSave();

    HCText* htField(int index) const { return m_fields.value(index); }
    HCCombo* cmbBPlace() const { return m_cmbBPlace; }
    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }
    QCheckBox* chkPDA() const { return m_chkPDA; }
    QCheckBox* chkHidden() const { return m_chkHidden; }
    QCheckBox* chkAutoCode() const { return m_chkAutoCode; }
    QCheckBox* chkContinueAdd() const { return m_chkContinueAdd; }

    // The code check on leaving the code box (mode 1, automatic code off).
    bool ValidateCode();

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BuildUi();
    void FillLists();
    void ApplyAutoCode(bool focus);
    bool Required(int index, const QString& label);

    QMap<int, HCText*> m_fields;
    HCCombo* m_cmbBPlace = nullptr;
    HCCombo* m_hcmbSHouse = nullptr;
    QCheckBox *m_chkPDA = nullptr, *m_chkHidden = nullptr, *m_chkAutoCode = nullptr,
              *m_chkContinueAdd = nullptr;
    QPushButton *m_btnSave = nullptr, *m_btnClose = nullptr;
    int m_mode = 0;
    QPointer<QWidget> m_opener;
    QString m_addedRec;
    QString m_editCode;
    bool m_visible = false;
};
