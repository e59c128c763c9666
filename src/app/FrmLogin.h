#pragma once
#include <functional>
#include <optional>
// The login window of the start-up. It checks the login id and password
// against local_user (three tries), remembers recent login ids and, on
// request, the password (in the platform's credential store), and tests the
// workstation allow-list when it closes after a good password.
//
// The shell calls FrmLogin::Run and, on LoggedIn, performs the login
// completion (user values, user-log line, start-up notice, main window);
// every other outcome ends the program. Run leaves CurLoginID alone.
//
//   own-server road:  FrmLogin::Run()
//   launcher road:    FrmLogin::Run(loginIdFromHandOver)  (id fixed, password asked)
#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QCheckBox;
class QPushButton;
class QLabel;

class FrmLogin : public QDialog {
    Q_OBJECT
public:
    enum class Outcome {
        LoggedIn,      // password right and workstation allowed
        Cancelled,     // closed by Escape or the close box
        TooManyTries,  // third wrong password
        NotAllowed,    // workstation not on the allow-list for this id
    };
    struct Result {
        Outcome outcome = Outcome::Cancelled;
        QString loginId;  // the id in capitals, on LoggedIn
    };

    // Shows the window modally and returns when it closes.
    static Result Run(const QString& fixedLoginId = {});

    explicit FrmLogin(const QString& fixedLoginId = {}, QWidget* parent = nullptr);
    ~FrmLogin() override;

    Result result() const { return m_result; }

    // The password check (three tries are the window's, not this call's):
    // a visible user (hidden 0) whose login id matches in capitals and whose
    // stored password matches. A plain password of an older database is
    // replaced by its hash on the way.
    static bool CheckPassword(const QString& loginId, const QString& password);
    // True when the visible user of that id has no password, or there is none.
    static bool HasEmptyPassword(const QString& loginId);
    // The login id box of the login windows: typed letters become capitals,
    // as the login ids are kept.
    static void CapitalIds(QLineEdit* box);
    // The administrator of a new database has no password: the first login
    // asks for one (typed twice) and stores its hash. The asker returns the
    // typed text, or nothing when the user gives up; tests replace it.
    using PasswordAsker = std::function<std::optional<QString>(const QString& prompt)>;
    static void SetPasswordAsker(PasswordAsker asker);
    static bool SetFirstPassword(const QString& loginId);
    // The workstation allow-list: "ADMIN" always passes; any other id needs
    // a regmacaddress row with this workstation's adapter address whose
    // allowid is empty or that id. A database error refuses.
    static bool IsWorkstationAllowed(const QString& loginId);
    // What a click on the home-page link does (the shell registers it); the
    // link is hidden while there is none.
    static void SetHomeLinkHandler(std::function<void()> handler);

    // Recent login ids of this workstation ("RecentIDs" "1", "2", ...).
    void LoadRecentIDs();
    static void SaveRecentID(const QString& loginId);
    static QStringList RecentIDs();

    // Controls, for tests and for the shell's look.
    QComboBox* cmbUser() const { return m_cmbUser; }
    QLineEdit* txtPass() const { return m_txtPass; }
    QCheckBox* chkSavePwd() const { return m_chkSavePwd; }
    QPushButton* btnAdmin() const { return m_btnAdmin; }
    QPushButton* btnLogin() const { return m_btnLogin; }
    bool ShowsHint() const { return m_showsHint; }
    int Attempts() const { return m_attempts; }

    // The login button.
    void btnLogin_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void cmbUser_Change(const QString& text);
    void txtPass_Change(const QString& text);
    void chkSavePwd_Click(bool checked);
    void ShowHint(bool on);
    void FinishClose();

    QString m_fixedId;
    QComboBox* m_cmbUser = nullptr;
    QLineEdit* m_txtPass = nullptr;
    QCheckBox* m_chkSavePwd = nullptr;
    QPushButton* m_btnAdmin = nullptr;
    QPushButton* m_btnLogin = nullptr;
    QLabel* m_lblHomeLink = nullptr;

    short m_attempts = 0;
    bool m_loggedIn = false;
    bool m_passwordTyped = false;
    bool m_showsHint = false;
    bool m_visibleNow = false;
    bool m_settingText = false;
    bool m_closing = false;
    Outcome m_failOutcome = Outcome::Cancelled;
    Result m_result;
};
