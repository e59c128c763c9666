#pragma once
// "EMail 전송 v2": sends the printed page to a customer by e-mail. The print
// preview fills sender, recipient, subject and the page picture, the e-mail
// service login the member; the mail goes out over SMTP, through the
// sender program or through the maker's web form, as the settings panel
// ("메일설정") chooses, and each sent mail is counted in the usage log.
#include "messaging/MailSetup.h"
#include "ui/grid/TaskForm.h"

#include <memory>

class cMySQL;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class FrmSendMail : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSendMail(QWidget* parent = nullptr);
    ~FrmSendMail() override;

    // Set by the login window before the window loads.
    static inline QString g_sEmailUserID, g_sEmailUserName;

    QLabel* LabName = nullptr;
    QLineEdit* TxtSendName = nullptr;
    QLineEdit* TxtSendMail = nullptr;
    QLineEdit* TxtReceName = nullptr;
    QLineEdit* TxtRecMail = nullptr;
    QLineEdit* TxtSubject = nullptr;
    QPlainTextEdit* TxtDetail = nullptr;
    QLineEdit* txtPathFile[3] = {};
    QPushButton* btnGetFile[3] = {};
    QPushButton* BtnSend = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnMailSetup = nullptr;
    QLabel* pnlSending = nullptr;
    // The settings panel.
    QFrame* fraEMailSetup = nullptr;
    QRadioButton* optMailType[2] = {};
    QRadioButton* optMailMethod[2] = {};
    QCheckBox* chkWeb = nullptr;
    QWidget* fraMailSetupDetail = nullptr;
    QLineEdit* txtSetup[5] = {};
    QCheckBox* chkSSL = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnTest = nullptr;
    QPushButton* btnSaveSetup = nullptr;
    QPushButton* btnCloseSetup = nullptr;

    void BtnSend_Click();
    void btnTest_Click();
    void btnSaveSetup_Click();
    bool SetupShown() const;
    long SQLExecute_EMAIL(const QString& sql, const QList<QVariant>& values);
    void EMAILDBClose();
    // The panel's present choices.
    MailSetup::Settings PanelSettings() const;

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;

private:
    void optMailType_Click();
    bool CheckMailSetup();
    bool SaveMailSetup();
    bool OpenEmailDB();
    void writeUsageLog();
    void sending(bool on);
    std::unique_ptr<cMySQL> m_db;
    bool m_bDBOpened = false;
    QStackedWidget* m_pages = nullptr;
};
