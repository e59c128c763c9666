#pragma once
// "환경설정(개별)": the settings of this workstation only (the per-user
// settings store), in three tabs: general, vouchers and hardware. Opened
// modally from the main menu. Apply saves only the changed settings in a
// fixed order; the caller-ID devices are closed before and opened again
// after, so that new ports take effect at once.
//
// The hardware tab also decides this workstation's part in remote caller
// ID and tests, for a client of the new method, that the server accepts a
// TCP connection (nothing is sent).
#include "app/SettingsForm.h"
#include <QList>

class HCText;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTcpSocket;
class QTimer;

class frmOptions2 : public SettingsForm {
    Q_OBJECT
public:
    frmOptions2();

    void ReadValue();
    bool CheckInput() override;
    // The start program: chosen in the file dialog and saved at once.
    QString ChooseStartProgram(const QString& current);
    void bntStartPg_Click();
    void btnSvrSetup_Click();
    void bntHelpmark_Click(int index);
    void btnRCidTest_Click();
    // The connection test gives up after this long (milliseconds).
    void SetConnectTimeout(int ms) { m_timeoutMs = ms; }
    // The attempt has lasted too long: reported as a timed-out connection.
    void OnTestTimeout();
    bool TestRunning() const { return m_testing; }
    // Tests: the port the connection test uses (0 restores the server's port).
    static void SetTestPort(int port);

    // Controls, by their names.
    const QList<QRadioButton*>& optStartForm() const { return m_optStartForm; }
    QCheckBox* Check(const QString& name) const;
    QCheckBox* chkShowPCode(int i) const { return m_chkShowPCode.value(i); }
    const QList<QRadioButton*>& optAutoMvCol() const { return m_optAutoMvCol; }
    QComboBox* cmbSnCDP(int i) const { return i == 0 ? m_cmbSnCDP : nullptr; }
    QComboBox* cmbSnCDP2(int i) const { return m_cmbSnCDP2.value(i); }
    QComboBox* cmbSnBCode(int i) const { return m_cmbSnBCode.value(i); }
    const QList<QRadioButton*>& optCidType() const { return m_optCidType; }
    QComboBox* cmbCIDPortNo(int i) const { return m_cmbCIDPortNo.value(i); }
    QCheckBox* chkRemoteCID(int i) const { return m_chkRemoteCID.value(i); }
    const QList<QRadioButton*>& optRCidNtType() const { return m_optRCidNtType; }
    QLineEdit* txtRCidSvrIP() const { return m_txtRCidSvrIP; }
    HCText* htField(int i) const { return i == 10 ? m_htField10 : nullptr; }
    QPushButton* btnRCidTest() const { return m_btnRCidTest; }
    QPushButton* btnSvrSetup() const { return m_btnSvrSetup; }
    QPushButton* bntStartPg() const { return m_bntStartPg; }
    QPushButton* btnInit() const { return m_btnInit; }
    QTcpSocket* TCPClient() const { return m_tcp; }

protected:
    void Form_Load() override;
    void WriteMarked() override;
    QString FailureText() const override;

private:
    void buildGeneral(QWidget* frame);
    void buildVouchers(QWidget* frame);
    void buildHardware(QWidget* frame);
    QCheckBox* addCheck(QWidget* parent, const QString& name, const QString& caption, const QString& holder = {});
    QComboBox* addCombo(QWidget* parent, const QString& name, bool editable);
    void applyRemoteRule();
    void endTest();

    QList<QRadioButton*> m_optStartForm, m_optAutoMvCol, m_optCidType, m_optRCidNtType;
    QList<QCheckBox*> m_checks, m_chkShowPCode, m_chkRemoteCID;
    QComboBox* m_cmbSnCDP = nullptr;
    QList<QComboBox*> m_cmbSnCDP2, m_cmbSnBCode, m_cmbCIDPortNo;
    QLineEdit* m_txtRCidSvrIP = nullptr;
    HCText* m_htField10 = nullptr;
    QPushButton *m_btnRCidTest = nullptr, *m_btnSvrSetup = nullptr, *m_bntStartPg = nullptr, *m_btnInit = nullptr;
    QTcpSocket* m_tcp = nullptr;
    QTimer* m_tcpTimer = nullptr;
    int m_timeoutMs = 10000;
    bool m_testing = false;
};
