#pragma once
// "다른 ID로 로그인": another user takes over the running program. The login
// state is loaded for the new user, the status bar shows him and the user
// log gets his login line; on any refusal the previous user stays.
#include "ui/grid/TaskForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class FrmReLogin : public TaskForm {
    Q_OBJECT
public:
    explicit FrmReLogin(QWidget* parent = nullptr);

    // Every visible user with a login id, in order of login id.
    void LoadLoginIDs();
    // As the login window's check: the id in capitals, a visible user, the
    // stored password.
    static bool CheckPassword(const QString& loginId, const QString& password);
    void btnOK_Click();

    QComboBox* cmbUser() const { return m_cmbUser; }
    QLineEdit* txtPass() const { return m_txtPass; }
    int Attempts() const { return m_attempts; }

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QComboBox* m_cmbUser = nullptr;
    QLineEdit* m_txtPass = nullptr;
    QPushButton *m_btnOK = nullptr, *m_btnClose = nullptr;
    short m_attempts = 0;
    bool m_loggedIn = false;
};
