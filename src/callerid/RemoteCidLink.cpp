/*
 * Carries caller numbers between workstations over UDP broadcast or TCP, as the configuration
 * chooses. Start fixes the allowed hosts and this computer's addresses, then opens the sockets of
 * one transport; from there Qt signals drive the work. Received bytes come in through
 * readDatagrams or through clientRead and clientFlush, and both ways end in route, which hands
 * valid numbers to the router. SendSock goes the other way, to the broadcast address or to each
 * occupied server slot. The client side keeps itself connected through m_tmrAutoConnect, which the
 * error handler starts and a successful connection stops.
 */
#include "callerid/RemoteCidLink.h"
#include "callerid/CallerIdMessage.h"
#include "core/util/AllowedHosts.h"
#include "core/util/Cp949.h"
#include "core/util/modHostInfo.h"
#include <QCoreApplication>
#include <QNetworkInterface>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

namespace {
QHostAddress Plain(const QHostAddress& a) { return AllowedHosts::Plain(a); }
}

RemoteCidLink::RemoteCidLink(const Config& c, Router route, Logger log, Notifier info, QObject* parent)
    : QObject(parent), m_c(c), m_route(std::move(route)), m_log(std::move(log)), m_info(std::move(info))
{
    // The vector has its full size from the start, filled with null, so slot numbers 1 to 10 can
    // be used as index + 1 without growing it.
    m_slots.resize(kMaxClients);
    m_tmrAutoConnect = new QTimer(this);
    m_tmrAutoConnect->setInterval(30000);
    connect(m_tmrAutoConnect, &QTimer::timeout, this, &RemoteCidLink::autoConnect);
}

RemoteCidLink::~RemoteCidLink() = default;

// On a running timer Qt starts the wait again with the new interval.
void RemoteCidLink::SetReconnectInterval(int ms) { m_tmrAutoConnect->setInterval(ms); }

QString RemoteCidLink::error(const char* proc, int number, const QString& description) const
{
    return QStringLiteral("Error %1 (").arg(number) + description + QStringLiteral(") in procedure ") +
           QString::fromLatin1(proc) + QStringLiteral(" of Form FrmRemoteCID");
}

// The address lists must be filled before the sockets open, because the receiving handlers test
// each sender against them. They are not refreshed later, so a changed network address is noticed
// only at another Start.
void RemoteCidLink::Start()
{
    // Empty list: the workstations of this computer's own networks.
    m_allowed = AllowedHosts(m_c.allowHosts, AllowedHosts::WhenEmpty::OwnSubnets);
    m_ownAddresses.clear();
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        m_ownAddresses << Plain(a);
    if (m_c.tcp)
        startTcp();
    else
        startUdp();
}

// ------------------------------------------------------------------ datagrams

QHostAddress RemoteCidLink::BroadcastOf(const QHostAddress& ip)
{
    for (const QNetworkInterface& ifc : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry& e : ifc.addressEntries())
            if (Plain(e.ip()).isEqual(Plain(ip)))
                return e.broadcast();
    return QHostAddress();
}

void RemoteCidLink::startUdp()
{
    m_log(QStringLiteral("원격CID 시작(구방식)"));
    m_udpServer = new QUdpSocket(this);
    // Sharing the address lets several sockets on one computer listen on the same port. A failed
    // bind is only logged, and the sending socket is still set up.
    if (!m_udpServer->bind(m_c.bindTo, m_c.port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        m_log(error("StartUDP", int(m_udpServer->error()), m_udpServer->errorString()));
    } else {
        connect(m_udpServer, &QUdpSocket::readyRead, this, &RemoteCidLink::readDatagrams);
        m_log(QStringLiteral("원격CID 신호 대기중..."));
    }
    m_udpClient = new QUdpSocket(this);
    if (!m_udpClient->bind(m_c.bindTo, quint16(m_c.port + 1), QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
        m_log(error("StartUDP", int(m_udpClient->error()), m_udpClient->errorString()));
    m_myIP = Plain(m_udpClient->localAddress());
    if (m_myIP.isNull() || m_myIP == QHostAddress(QHostAddress::AnyIPv4))
        m_myIP = QHostAddress(modHostInfo::GetHostIPAddr(QString()));
    m_bcast = m_c.sendTo;
    if (m_bcast.isNull())
        m_bcast = BroadcastOf(m_myIP);
    if (m_bcast.isNull())  // no interface holds it: the /24 guess of old
        m_bcast = QHostAddress(m_myIP.toString().section(u'.', 0, 2) + QStringLiteral(".255"));
    m_log(QStringLiteral("내컴퓨터 IP: ") + m_myIP.toString());
    m_log(QStringLiteral("외부전달 IP:") + m_bcast.toString());
}

// With inner number "101", the text "101|5551234" gives "5551234", while "102|5551234" gives an
// empty string and is dropped by the caller. Only the first bar divides, and blanks around either
// part do not count.
QString RemoteCidLink::DatagramNumber(const QString& text, const QString& innerNum)
{
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0)
        return text.trimmed();  // a bare number, as this system sends them
    if (text.left(bar).trimmed() != innerNum.trimmed())
        return QString();
    return text.mid(bar + 1).trimmed();
}

void RemoteCidLink::readDatagrams()
{
    // All waiting datagrams are read in one go, since Qt does not signal readyRead again while one
    // is left unread.
    while (m_udpServer->hasPendingDatagrams()) {
        QHostAddress from;
        quint16 fromPort = 0;
        QByteArray data(int(qMax<qint64>(0, m_udpServer->pendingDatagramSize())), '\0');
        const qint64 n = m_udpServer->readDatagram(data.data(), data.size(), &from, &fromPort);
        data.truncate(int(qMax<qint64>(0, n)));
        const QString text = Cp949::ToUnicode(data);
        // Logged before the checks, so the day's log also shows our own broadcasts and signals
        // from hosts that are then refused.
        m_log(QStringLiteral("[Recv] ") + text);
        // Both port and address must match: another workstation sends from the same port number,
        // and another program on this computer may send from another port.
        const bool own = m_udpClient && fromPort == m_udpClient->localPort() &&
                         (Plain(from).isEqual(m_myIP) || m_ownAddresses.contains(Plain(from)));
        if (own)
            continue;  // our own broadcast
        if (!m_allowed.Allows(from)) {
            m_log(QStringLiteral("[Error] 허용되지 않은 주소에서 받은 신호를 무시합니다. ") + Plain(from).toString());
            continue;
        }
        const QString number = DatagramNumber(text, m_c.innerNum);
        if (!number.isEmpty())
            route(number, Plain(from).toString());
    }
}

// The common gate of both transports: text that CallerIdMessage does not accept as a number never
// reaches the router. The sender's address is used only for the log.
void RemoteCidLink::route(const QString& number, const QString& from)
{
    if (!CallerIdMessage::IsNumber(number)) {
        m_log(QStringLiteral("[Error] 전화번호가 아닌 신호를 무시합니다. ") + from);
        return;
    }
    if (m_route)
        m_route(number);
}

// ------------------------------------------------------------------------ TCP

void RemoteCidLink::startTcp()
{
    m_log(QStringLiteral("원격CID 시작(신방식)"));
    // The server and client parts are independent, and one workstation may run both.
    if (m_c.server) {
        m_tcpServer = new QTcpServer(this);
        m_tcpServer->setMaxPendingConnections(kMaxClients + 5);
        connect(m_tcpServer, &QTcpServer::newConnection, this, &RemoteCidLink::acceptClients);
        if (m_tcpServer->listen(m_c.bindTo, m_c.port))
            m_log(QStringLiteral("원격CID 서버 준비 완료(Listen)"));
        else
            m_log(QStringLiteral("[Error] TCPServer_Error %1(").arg(int(m_tcpServer->serverError())) +
                  m_tcpServer->errorString() + u')');
    }
    if (m_c.client) {
        m_tcpClient = new QTcpSocket(this);
        connect(m_tcpClient, &QTcpSocket::connected, this, &RemoteCidLink::clientConnect);
        m_clientQuiet = new QTimer(this);
        m_clientQuiet->setSingleShot(true);
        connect(m_clientQuiet, &QTimer::timeout, this, &RemoteCidLink::clientFlush);
        connect(m_tcpClient, &QTcpSocket::readyRead, this, &RemoteCidLink::clientRead);
        connect(m_tcpClient, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError) {
                m_log(QStringLiteral("TCPClient Closed"));
            } else {
                m_log(QStringLiteral("[Error] TCPClient_Error %1(").arg(int(e)) + m_tcpClient->errorString() + u')');
            }
            // Waits until the socket's signal handler has returned before aborting that socket.
            // The flush comes before the clear, or a last bare number would be lost; on a
            // connection with CR LF framing the flush does nothing and the clear drops the
            // unfinished line.
            QTimer::singleShot(0, this, [this] {
                clientFlush();  // a bare number the server sent before it went
                m_clientBuf.clear();
                m_clientFramed = false;
                m_tcpClient->abort();
                m_tmrAutoConnect->start();
            });
        });
        // Stored back trimmed because autoConnect uses the same field later.
        m_c.serverIp = m_c.serverIp.trimmed();
        if (m_c.serverIp.isEmpty()) {
            if (m_info)
                m_info(QStringLiteral("원격CID 서버의 IP를 알 수 없습니다. 먼저 환경설정에서 서버주소를 입력하세요.\r\n\r\n"
                                      "환경설정(개별) > [하드웨어] 탭 > 원격CID 설정 > 원격CID 서버 주소"));
            m_log(QStringLiteral("원격CID 서버의 IP를 알 수 없습니다."));
            return;
        }
        m_log(QStringLiteral("원격CID 서버 IP: ") + m_c.serverIp);
        m_log(QStringLiteral("원격CID 서버에 연결중...") + m_c.serverIp);
        m_tcpClient->connectToHost(m_c.serverIp, m_c.port);
    }
}

// Cuts the stream at each CR or LF, whatever the packet bounds. If "55512" arrives and
// "34\r\n5556789\r\n" follows within the quiet time, 5551234 and 5556789 are routed. The first
// line end marks the connection as framed, and from then on an unfinished rest waits for its line
// end instead of the timer.
void RemoteCidLink::clientRead()
{
    m_clientBuf += m_tcpClient->readAll();
    for (;;) {
        qsizetype end = 0;
        while (end < m_clientBuf.size() && m_clientBuf[end] != '\r' && m_clientBuf[end] != '\n')
            ++end;
        if (end == m_clientBuf.size())
            break;
        m_clientFramed = true;
        const QByteArray number = m_clientBuf.left(end).trimmed();
        // Removed before it is routed, so the number cannot be taken twice if the router runs the
        // event loop and this method is entered again.
        m_clientBuf.remove(0, end + 1);
        if (!number.isEmpty())  // the LF of a CR LF, or an empty line
            received(number);
    }
    // No number is this long: what cannot be one is let go.
    if (m_clientBuf.size() > 64) {
        m_log(QStringLiteral("[Error] 전화번호가 아닌 신호를 무시합니다. ") + m_c.serverIp);
        m_clientBuf.clear();
    }
    if (m_clientBuf.trimmed().isEmpty() || m_clientFramed)
        m_clientQuiet->stop();  // the rest of a number comes with its CR LF
    else
        m_clientQuiet->start(m_c.quietMs);
}

// Ends a bare number, either when the quiet timer fires or when the connection is lost. In a
// framed connection it keeps the buffer untouched, as an unfinished line there may be only part of
// a number.
void RemoteCidLink::clientFlush()
{
    if (!m_clientQuiet)
        return;
    m_clientQuiet->stop();
    if (m_clientFramed)
        return;
    const QByteArray number = m_clientBuf.trimmed();
    m_clientBuf.clear();
    if (!number.isEmpty())
        received(number);
}

void RemoteCidLink::received(const QByteArray& number)
{
    const QString text = Cp949::ToUnicode(number);
    m_log(QStringLiteral("[Recv] ") + text);
    route(text, m_c.serverIp);
}

void RemoteCidLink::clientConnect()
{
    // Whether the server frames its numbers is found out anew on each connection, and no bytes of
    // the last one may run into the first number.
    m_clientBuf.clear();
    m_clientFramed = false;
    m_log(QStringLiteral("원격CID 서버에 연결 성공"));
    m_tmrAutoConnect->stop();
}

void RemoteCidLink::autoConnect()
{
    m_log(QStringLiteral("자동연결 실행..."));
    if (!m_tcpClient)
        return;
    // The timer keeps running on this path, so the state is looked at again after the next
    // interval.
    if (m_tcpClient->state() != QAbstractSocket::UnconnectedState) {
        m_log(QStringLiteral("연결이 끊긴 상태가 아닙니다. State = %1").arg(int(m_tcpClient->state())));
        return;
    }
    if (m_c.serverIp.isEmpty()) {
        m_log(QStringLiteral("서버 ip를 알 수 없음"));
        return;
    }
    m_log(QStringLiteral("원격CID 서버에 연결중(자동연결)...") + m_c.serverIp);
    // One attempt at a time: the timer rests while the connection is being made, and a failure
    // starts it again through the error handler.
    m_tmrAutoConnect->stop();
    m_tcpClient->connectToHost(m_c.serverIp, m_c.port);
}

void RemoteCidLink::acceptClients()
{
    while (m_tcpServer->hasPendingConnections()) {
        QTcpSocket* s = m_tcpServer->nextPendingConnection();
        const QString peer = Plain(s->peerAddress()).toString();
        m_log(QStringLiteral("연결 요청 신호 받음 -> ") + peer + u':' + QString::number(s->peerPort()));
        if (!m_allowed.Allows(s->peerAddress())) {
            m_log(QStringLiteral("[Error] 허용되지 않은 주소의 연결요청을 거절합니다. ") + peer);
            s->abort();
            s->deleteLater();
            continue;
        }
        int slot = 0;
        // Takes the lowest free slot, and raises m_nSockMax only when none is free. With slots 1
        // to 3 in use and 2 closed, the next client gets 2 and m_nSockMax stays 3; it never falls.
        for (int i = 1; i <= m_nSockMax && slot == 0; ++i)
            if (!m_slots[i - 1])
                slot = i;
        if (slot == 0 && m_nSockMax < kMaxClients)
            slot = ++m_nSockMax;
        if (slot == 0) {
            const QString text = QStringLiteral("[Error] 최대 소켓 수(%1) 초과").arg(kMaxClients);
            m_log(text);
            s->abort();
            s->deleteLater();
            // The box appears once in the life of this object, later refusals only in the log. The
            // flag is set first, so a box that runs the event loop cannot bring up a second one.
            if (!m_refusalShown) {
                m_refusalShown = true;
                if (m_info)
                    m_info(text);
            }
            continue;
        }
        // SockLoad: the slot is taken for the requesting client.
        m_slots[slot - 1] = s;
        // The socket was the server's child; from here the link owns it.
        s->setParent(this);
        m_log(QStringLiteral("연결 요청 받아들임. Index: %1").arg(slot));
        m_log(QStringLiteral("Socket Connected. Index: %1").arg(slot));
        connect(s, &QTcpSocket::disconnected, this, [this, slot] { slotClosed(slot); });
        connect(s, &QTcpSocket::errorOccurred, this, [this, slot, s](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError)
                return;  // the close handler has it
            m_log(QStringLiteral("[Error] TCPServer_Error %1(").arg(int(e)) + s->errorString() + u')');
            slotClosed(slot);
        });
        connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });  // nothing travels this way
    }
}

// Both the disconnected and the error handler may come here, so an empty slot is simply ignored.
// The handlers are cut off before the abort: otherwise a late signal of the old socket could free
// the slot for a client that has since taken it. deleteLater is needed because the call comes from
// the socket's own signal.
void RemoteCidLink::slotClosed(int i)
{
    QTcpSocket* s = m_slots.value(i - 1);
    if (!s)
        return;
    m_slots[i - 1] = nullptr;
    m_log(QStringLiteral("TCPServer(%1) Closed").arg(i));
    s->disconnect(this);
    s->abort();
    s->deleteLater();
}

void RemoteCidLink::SendSock(const QString& sText)
{
    // Datagrams are whole by themselves; on TCP, CR LF ends the number.
    const QByteArray bytes = Cp949::FromUnicode(sText);
    const QByteArray line = bytes + QByteArrayLiteral("\r\n");
    if (!m_c.tcp) {
        if (!m_udpClient) {
            m_log(error("SendSock", 40006, QStringLiteral("Wrong protocol or connection state for the requested transaction or request")));
            return;
        }
        m_log(QStringLiteral("[Send] ") + sText + QStringLiteral(" -> ") + m_bcast.toString());
        if (m_udpClient->writeDatagram(bytes, m_bcast, m_c.port) < 0)
            m_log(error("SendSock", int(m_udpClient->error()), m_udpClient->errorString()));
        return;
    }
    // On a workstation without the server part m_nSockMax is 0 and nothing is sent.
    for (int i = 1; i <= m_nSockMax; ++i) {
        QPointer<QTcpSocket> s = m_slots[i - 1];
        if (!s)
            continue;
        m_log(QStringLiteral("[Send] ") + sText + QStringLiteral(" -> ") + Plain(s->peerAddress()).toString() +
              QStringLiteral(", Index: %1").arg(i));
        if (s->write(line) < 0)
            m_log(error("SendSock", int(s->error()), s->errorString()));
        else
            s->flush();
        // Lets waiting events run between clients, and these may close or fill slots. That is why
        // each pass reads its slot and m_nSockMax afresh.
        QCoreApplication::processEvents();
    }
}

void RemoteCidLink::CloseClient()
{
    m_tmrAutoConnect->stop();
    if (m_clientQuiet)
        m_clientQuiet->stop();
    m_clientBuf.clear();
    if (m_tcpClient) {
        // Must precede the abort, so that no signal from the closing socket starts the reconnect
        // timer again. The server's clients and the datagram sockets stay open.
        m_tcpClient->disconnect(this);
        m_tcpClient->abort();
    }
}

// Gives the port really bound, which matters when the configured port is 0 and the system picks
// one; 0 means no listening server.
quint16 RemoteCidLink::TcpPort() const { return m_tcpServer ? m_tcpServer->serverPort() : 0; }
int RemoteCidLink::ClientSlotsUsed() const { return int(UsedSlots().size()); }
// Returns slot numbers, not indexes: clients at index 0 and 2 give 1 and 3.
QVector<int> RemoteCidLink::UsedSlots() const
{
    QVector<int> v;
    for (int i = 0; i < kMaxClients; ++i)
        if (m_slots[i])
            v << i + 1;
    return v;
}
bool RemoteCidLink::ClientConnected() const { return m_tcpClient && m_tcpClient->state() == QAbstractSocket::ConnectedState; }
// False also while an attempt is under way, since autoConnect stops the timer before it connects.
bool RemoteCidLink::ReconnectPending() const { return m_tmrAutoConnect->isActive(); }
