#pragma once
// The sockets of remote caller ID: the numbers of this workstation's unit go
// to the other workstations, numbers from them come back to the router.
//
// Datagrams: every workstation listens on the port; a sender sends the bare
// number from port + 1 to the broadcast address of its interface. A
// datagram is taken only from an allowed host (the firm's workstations),
// never from this workstation's own sending socket; it carries the bare
// number or "inner number|number", the latter only for this inner number.
// TCP: the server listens on the port and keeps up to ten clients; a client
// connects to the server and tries again every 30 seconds once it is cut off.
// The server ends each number with CR LF, so that numbers that arrive
// together or in pieces are told apart; a server of the older form sends
// the bare number in one write, taken once the connection has been quiet
// for quietMs after it (docs/remote-caller-id.md).
// Every text on the wire is code page 949, without length.
#include "core/util/AllowedHosts.h"
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;

class RemoteCidLink : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxClients = 10;
    struct Config {
        bool tcp = false;
        bool server = false;      // sends this workstation's numbers
        bool client = false;      // TCP: connects to the server
        QString serverIp;         // TCP client
        QString innerNum;         // datagrams of the "inner|number" form
        quint16 port = 16580;
        QString allowHosts;       // addresses or subnets; empty: this workstation's own subnets
        QHostAddress sendTo;      // datagrams; null: the interface's broadcast address
        QHostAddress bindTo = QHostAddress::AnyIPv4;
        int quietMs = 500;        // TCP client: quiet that ends a number without CR LF
    };
    using Router = std::function<void(const QString& number)>;
    using Logger = std::function<void(const QString& line)>;
    using Notifier = std::function<void(const QString& text)>;  // an information box

    RemoteCidLink(const Config& c, Router route, Logger log, Notifier info, QObject* parent = nullptr);
    ~RemoteCidLink() override;

    void Start();
    void SendSock(const QString& sText);
    void CloseClient();
    void SetReconnectInterval(int ms);

    // What a received text routes: empty when the datagram is not for us.
    static QString DatagramNumber(const QString& text, const QString& innerNum);
    // The broadcast address of the interface that holds ip (null when none).
    static QHostAddress BroadcastOf(const QHostAddress& ip);

    QString MyIP() const { return m_myIP.toString(); }
    QString BcastIP() const { return m_bcast.toString(); }
    quint16 TcpPort() const;
    int ClientSlotsUsed() const;
    QVector<int> UsedSlots() const;
    bool ClientConnected() const;
    bool ReconnectPending() const;

private:
    void startUdp();
    void startTcp();
    void readDatagrams();
    void route(const QString& number, const QString& from);
    void acceptClients();
    void slotClosed(int i);
    void clientConnect();
    void clientRead();
    void clientFlush();
    void received(const QByteArray& number);
    void autoConnect();
    QString error(const char* proc, int number, const QString& description) const;

    Config m_c;
    Router m_route;
    Logger m_log;
    Notifier m_info;
    QUdpSocket* m_udpServer = nullptr;
    QUdpSocket* m_udpClient = nullptr;
    QTcpServer* m_tcpServer = nullptr;
    QTcpSocket* m_tcpClient = nullptr;
    QTimer* m_tmrAutoConnect = nullptr;
    QTimer* m_clientQuiet = nullptr;  // ends a bare number of the older form
    QByteArray m_clientBuf;           // received, not yet routed
    bool m_clientFramed = false;      // this connection's server ends numbers with CR LF
    QVector<QTcpSocket*> m_slots;  // 1 to 10 at index 0 to 9
    int m_nSockMax = 0;
    bool m_refusalShown = false;
    QHostAddress m_myIP, m_bcast;
    AllowedHosts m_allowed;             // set at Start
    QList<QHostAddress> m_ownAddresses;  // this computer's, at Start
};
