#pragma once
// "e메일 발송 서비스 로그인": the member of the maker's e-mail service logs
// in (checked by the maker's web server over HTTPS, never by reading the
// member table), the id and, when asked, the password are remembered on
// this workstation (the password in the credential store), then the compose
// window opens for the member.
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmEmailLogin : public TaskForm {
    Q_OBJECT
public:
    explicit FrmEmailLogin(QWidget* parent = nullptr);

    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkpwdSave = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* btnCharge = nullptr;
    QPushButton* btnPointCharge = nullptr;

    // The member's name, "Unknown" for a member without one, empty when the
    // id and password do not match or the service cannot be reached.
    static QString priv_CheckMemberID(const QString& id, const QString& password);
    void cmdOK_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Activate();
    void chkpwdSave_Click();
    void openPage(const QString& question, const QString& path);
    bool m_loading = false;
};
