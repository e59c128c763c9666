#pragma once
// "PDA간 자료송/수신": the workstation's side of the handheld link. The
// window sets the download choices (last transfer date, all data, purchase
// prices hidden), estimates what a full download sends, starts listening on
// port 25030 and logs what the handhelds do. The link itself is
// HandheldLink; the allowed addresses and handhelds are common settings
// edited here.
#include "ui/grid/TaskForm.h"
#include <QHostAddress>
#include <functional>
#include <memory>

class AdoConnection;
class HCDate;
class HandheldLink;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class fpSpread;

class FrmPDASocket : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPDASocket(QWidget* parent = nullptr);
    ~FrmPDASocket() override;

    QPushButton* cmdListen = nullptr;
    QCheckBox* ChkAllData = nullptr;
    HCDate* hdField0 = nullptr;
    QCheckBox* chkBuyPriceHide = nullptr;
    QCheckBox* chkSPPrice = nullptr;
    QPushButton* btnDataSize = nullptr;
    QPushButton* btnPdaUpgrade = nullptr;
    QPushButton* btnClose = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    fpSpread* spList[7] = {};
    QLabel* picArrow = nullptr;
    QTimer* Timer1 = nullptr;
    QLineEdit* txtAllowHosts = nullptr;
    QLineEdit* txtAllowDevices = nullptr;
    QPushButton* btnSaveAllow = nullptr;

    HandheldLink* Link() const { return m_link; }
    int AniFrame() const { return m_nAniFrame; }

    void cmdListen_Click();
    void ChkAllData_Click();
    void btnDataSize_Click();
    void btnPdaUpgrade_Click();
    void btnSaveAllow_Click();
    void addLog(const QString& text);
    bool DBOpen(const QString& sPath, const QString& sPassword);

    // Where cmdListen listens (every address, 25030); tests use the
    // loopback address and a free port.
    static void SetListenAddress(const QHostAddress& address, quint16 port);
    // How a web address is opened; tests record instead.
    using Opener = std::function<bool(const QString& address)>;
    static void SetOpener(Opener o);

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;

private:
    void openWebPage(const QString& address);
    void applyFilter();
    void tick();
    HandheldLink* m_link = nullptr;
    std::unique_ptr<AdoConnection> m_oConn;
    short m_nAniFrame = 0;
    bool m_loading = true;
};

namespace CommForms {
// Registers the windows of the device links (called at start-up).
void Register();
}
