#pragma once
// "원격CID": the hidden window of remote caller ID. The main window loads it
// at start-up when this workstation sends or receives caller numbers; it
// reads the settings, prepares the day's log and starts the link.
#include "ui/grid/TaskForm.h"
#include <QHostAddress>
#include <functional>

class QLineEdit;
class QPushButton;
class RemoteCidLink;

class FrmRemoteCID : public TaskForm {
    Q_OBJECT
public:
    explicit FrmRemoteCID(QWidget* parent = nullptr);
    ~FrmRemoteCID() override;

    QLineEdit* Text2 = nullptr;
    QPushButton* Command2 = nullptr;

    Q_INVOKABLE void SendSock(const QString& sText);
    void WriteCIDLog(const QString& msg);
    void PrepareCIDLog();
    QString LogFile() const { return m_sLogFile; }
    RemoteCidLink* Link() const { return m_link; }

    // Where received numbers go: the main window's router (bDirect False).
    static void SetRouter(std::function<void(const QString&)> router);
    // Tests: where datagrams go and which address the sockets bind
    // (null: the interface's broadcast address, every address).
    static void SetNetwork(const QHostAddress& sendTo, const QHostAddress& bindTo);

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;

private:
    QString m_sLogFile;
    RemoteCidLink* m_link = nullptr;
};

namespace RemoteCidSettings {
// The port of both transports (datagrams are sent from the port + 1).
quint16 Port();
// The hosts whose numbers are taken: addresses or subnets; empty: this
// workstation's own networks.
QString AllowedHosts();
}
