// Remote caller ID between two workstations on the loopback address: each
// workstation is a link of its own (its own address of 127.0.0.0/8 for the
// datagrams), the TCP server and its clients, and the window's daily log.
#include "callerid/CallerIdForms.h"
#include "callerid/CallerIdMessage.h"
#include "callerid/FrmRemoteCID.h"
#include "callerid/RemoteCidLink.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/WorkstationSettings.h"
#include "support/TestEnv.h"
#include <QTest>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Polls while the event loop runs, which the sockets need to deliver anything. It returns as soon
// as the condition holds, or false after ms.
bool Wait(const std::function<bool()>& done, int ms = 5000) { return QTest::qWaitFor(done, ms); }
// The condition is never true, so the full time passes with events handled. It is used to show
// that something does not happen, which cannot be waited for.
void Settle(int ms = 200) { Wait([] { return false; }, ms); }

// A port free for datagrams on both addresses, and the one above it.
quint16 FreeUdpPort()
{
    // The system picks p, and p + 1 is tried on both addresses; the limit of 65000 keeps p + 1 in
    // range. The sockets are closed again on return, so the port is free but not reserved. After
    // fifty failed tries the result is 0, which the tests assert against.
    for (int tries = 0; tries < 50; ++tries) {
        QUdpSocket a;
        a.bind(QHostAddress::LocalHost, 0);
        const quint16 p = a.localPort();
        a.close();
        QUdpSocket t1, t2;
        if (p < 65000 && t1.bind(QHostAddress::LocalHost, p + 1) && t2.bind(QHostAddress(QStringLiteral("127.0.0.2")), p + 1))
            return p;
    }
    return 0;
}

// One link together with everything it reports. The callbacks hold this, so a Workstation must
// stay where it was built. The link is declared after the lists and therefore destroyed before
// them, so a callback raised while it closes still finds them.
struct Workstation {
    QStringList log, routed, boxes;
    std::unique_ptr<RemoteCidLink> link;
    Workstation(RemoteCidLink::Config c)
    {
        link = std::make_unique<RemoteCidLink>(
            c, [this](const QString& n) { routed << n; }, [this](const QString& l) { log << l; },
            [this](const QString& t) { boxes << t; });
        // Start runs only after the member is set. What it logs or shows at once is in the lists
        // when the constructor returns, so tests can read those texts without waiting.
        link->Start();
    }
    bool Logged(const QString& part) const { return !log.filter(part).isEmpty(); }
};

// Each workstation binds an address of its own, which lets two links use the same port on one
// computer.
RemoteCidLink::Config Udp(const char* address, quint16 port, const char* sendTo)
{
    RemoteCidLink::Config c;
    c.port = port;
    c.bindTo = QHostAddress(QString::fromLatin1(address));
    c.sendTo = QHostAddress(QString::fromLatin1(sendTo));
    return c;
}

// Binding to the given address makes it the sender that the receiver sees; port 0 leaves the
// source port to the system. A failed ASSERT here ends only this helper, not the calling test.
void SendFrom(const char* address, quint16 port, const QByteArray& data)
{
    QUdpSocket s;
    ASSERT_TRUE(s.bind(QHostAddress(QString::fromLatin1(address)), 0));
    s.writeDatagram(data, QHostAddress::LocalHost, port);
    s.waitForBytesWritten(1000);
}
}

TEST(RemoteCid, DatagramTextsRouteByTheInnerNumberRule)
{
    struct Case {
        const char* text;
        const char* inner;
        const char* routed;
    };
    // Text before the bar must match the own inner number, blanks aside: " 101 | 0311112222" gives
    // the number for 101 and nothing for 102. Without a bar the whole text is the number, even
    // when it equals the inner number, as "101" does.
    const Case cases[] = {
        {" 101 | 0311112222", "101", "0311112222"}, {" 101 | 0311112222", "102", ""}, {"|0311112222", "", "0311112222"},
        {"0311112222", "101", "0311112222"},  // the bare numbers this system sends
        {"0311112222", "", "0311112222"},     {"101|", "101", ""}, {"101", "101", "101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RemoteCidLink::DatagramNumber(QString::fromLatin1(c.text), QString::fromLatin1(c.inner)), QString::fromLatin1(c.routed));
    }
    // One number rule for the unit and the peers: what the unit gives here
    // is taken by every other workstation.
    for (const char* ok : {"0311112222", "010-1234-5678", "1588", "*23#0101", "#1234", "01234567890123456789"})
        EXPECT_TRUE(CallerIdMessage::IsNumber(QString::fromLatin1(ok))) << ok;
    // The limits of the rule: twenty characters pass above and twenty-one fail here, a dash may
    // not come first, and signs without a digit are no number.
    for (const char* bad : {"", "abc", "0311'; DROP", "-0101", "*#", "012345678901234567890", "031 1111"})
        EXPECT_FALSE(CallerIdMessage::IsNumber(QString::fromLatin1(bad))) << bad;
    // The default lets an empty list stand for this computer's own subnets; the loop below passes
    // Loopback to narrow it.
    const auto allowed = [](const char* peer, const char* list, AllowedHosts::WhenEmpty empty = AllowedHosts::WhenEmpty::OwnSubnets) {
        return AllowedHosts(QString::fromLatin1(list), empty).Allows(QHostAddress(QString::fromLatin1(peer)));
    };
    EXPECT_TRUE(allowed("192.168.0.23", "192.168.0.0/24"));
    EXPECT_FALSE(allowed("192.168.1.23", "192.168.0.0/24, 10.0.0.5"));
    EXPECT_TRUE(allowed("10.0.0.5", "192.168.0.0/24; 10.0.0.5"));
    // A socket that serves IPv4 and IPv6 together reports an IPv4 peer in this mapped form, so it
    // has to match the plain entry.
    EXPECT_TRUE(allowed("::ffff:10.0.0.5", "10.0.0.5"));
    // A list that is not empty is taken literally and shuts out even the loopback address, which
    // an empty list allows.
    EXPECT_FALSE(allowed("127.0.0.1", "10.0.0.5"));
    EXPECT_TRUE(allowed("127.0.0.1", ""));
    EXPECT_FALSE(allowed("203.0.113.9", ""));
    // This computer's own networks count only where the link says so.
    for (const QHostAddress& own : QNetworkInterface::allAddresses()) {
        // Loopback is allowed under both settings and would break the second check. On a computer
        // with no other IPv4 address the loop checks nothing.
        if (own.isLoopback() || own.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        EXPECT_TRUE(allowed(qPrintable(own.toString()), ""));
        EXPECT_FALSE(allowed(qPrintable(own.toString()), "", AllowedHosts::WhenEmpty::Loopback));
    }
}

TEST(RemoteCid, ANumberBroadcastByOneWorkstationReachesTheOther)
{
    const quint16 port = FreeUdpPort();
    ASSERT_NE(port, 0);
    Workstation sender(Udp("127.0.0.2", port, "127.0.0.1"));
    // The receiver sends to its own address, so that its own datagram comes back to it further
    // down.
    Workstation receiver(Udp("127.0.0.1", port, "127.0.0.1"));
    EXPECT_TRUE(sender.Logged(QStringLiteral("원격CID 시작(구방식)")));
    EXPECT_TRUE(sender.Logged(QStringLiteral("원격CID 신호 대기중...")));
    EXPECT_TRUE(sender.Logged(QStringLiteral("외부전달 IP:127.0.0.1")));

    sender.link->SendSock(QStringLiteral("0311112222"));
    ASSERT_TRUE(Wait([&] { return !receiver.routed.isEmpty(); }));
    EXPECT_EQ(receiver.routed, QStringList{QStringLiteral("0311112222")});
    EXPECT_TRUE(sender.Logged(QStringLiteral("[Send] 0311112222 -> 127.0.0.1")));
    EXPECT_TRUE(receiver.Logged(QStringLiteral("[Recv] 0311112222")));

    // Its own datagram is heard and ignored.
    receiver.link->SendSock(QStringLiteral("0219998888"));
    // The own number must not be routed, and only a pause can show that; without the rule a
    // workstation would announce its own broadcast to itself a second time.
    Settle();
    EXPECT_TRUE(receiver.Logged(QStringLiteral("[Recv] 0219998888")));
    EXPECT_EQ(receiver.routed.size(), 1);

    // Other senders: the inner-number form, garbage, Hangul in code page 949.
    SendFrom("127.0.0.3", port, " | 0213334444");
    // Meant for inner number x, so it is dropped without an error line.
    SendFrom("127.0.0.3", port, "x|0213334444");
    SendFrom("127.0.0.3", port, "\x01\x02garbage;--");
    SendFrom("127.0.0.3", port, Cp949::FromUnicode(QStringLiteral("전화")));
    SendFrom("127.0.0.3", port, QByteArray());
    // A good number goes last, so that waiting for the third routed number gives the bad datagrams
    // before it their turn.
    SendFrom("127.0.0.3", port, "0105556666");
    ASSERT_TRUE(Wait([&] { return receiver.routed.size() >= 3; }));
    Settle();
    EXPECT_EQ(receiver.routed, (QStringList{QStringLiteral("0311112222"), QStringLiteral("0213334444"), QStringLiteral("0105556666")}));
    EXPECT_TRUE(receiver.Logged(QStringLiteral("[Recv] 전화")));
    // The garbage and the Hangul text count as errors; the datagram for x and the empty one do
    // not.
    EXPECT_EQ(receiver.log.filter(QStringLiteral("[Error] 전화번호가 아닌")).size(), 2);
}

TEST(RemoteCid, DatagramsFromHostsNotAllowedAreLoggedAndIgnored)
{
    const quint16 port = FreeUdpPort();
    ASSERT_NE(port, 0);
    RemoteCidLink::Config c = Udp("127.0.0.1", port, "127.0.0.1");
    c.allowHosts = QStringLiteral("127.0.0.2");
    Workstation receiver(c);
    // The refused host sends first, so the number waited for below is the later of the two, and
    // the pause after it catches a late routing of the first.
    SendFrom("127.0.0.3", port, "0311112222");
    SendFrom("127.0.0.2", port, "0219998888");
    ASSERT_TRUE(Wait([&] { return !receiver.routed.isEmpty(); }));
    Settle();
    EXPECT_EQ(receiver.routed, QStringList{QStringLiteral("0219998888")});
    EXPECT_TRUE(receiver.Logged(QStringLiteral("[Error] 허용되지 않은 주소에서 받은 신호를 무시합니다. 127.0.0.3")));
}

TEST(RemoteCid, TcpServerPassesNumbersToItsClientsAndKeepsTenSlots)
{
    RemoteCidLink::Config s;
    s.tcp = true;
    s.server = true;
    // Port 0 lets the system choose; TcpPort() tells which one it was, and stays 0 if listening
    // failed.
    s.port = 0;
    s.bindTo = QHostAddress::LocalHost;
    Workstation server(s);
    ASSERT_NE(server.link->TcpPort(), 0);
    EXPECT_TRUE(server.Logged(QStringLiteral("원격CID 서버 준비 완료(Listen)")));

    RemoteCidLink::Config c;
    c.tcp = true;
    c.client = true;
    // The blanks are deliberate: the address must be trimmed, as the logged text below shows.
    c.serverIp = QStringLiteral(" 127.0.0.1 ");
    c.port = server.link->TcpPort();
    Workstation client(c);
    // Both ends are waited for. The client can be connected before the server has given it a slot,
    // and a number sent in between would not reach it.
    ASSERT_TRUE(Wait([&] { return client.link->ClientConnected() && server.link->ClientSlotsUsed() == 1; }));
    EXPECT_TRUE(client.Logged(QStringLiteral("원격CID 서버에 연결중...127.0.0.1")));
    EXPECT_TRUE(client.Logged(QStringLiteral("원격CID 서버에 연결 성공")));

    server.link->SendSock(QStringLiteral("0311112222"));
    ASSERT_TRUE(Wait([&] { return !client.routed.isEmpty(); }));
    EXPECT_EQ(client.routed, QStringList{QStringLiteral("0311112222")});
    EXPECT_TRUE(server.Logged(QStringLiteral("[Send] 0311112222 -> 127.0.0.1, Index: 1")));

    // Nine more fill the slots; the eleventh is refused, the box once.
    std::vector<std::unique_ptr<QTcpSocket>> more;
    // The first client holds slot 1, so after socket i the count is i + 2: two at i = 0, ten at i
    // = 8. At i = 9 it stays at ten and the box appears. Waiting in each round keeps the sockets
    // in slot order, so more[1] sits in slot 3.
    for (int i = 0; i < 10; ++i) {
        more.push_back(std::make_unique<QTcpSocket>());
        more.back()->connectToHost(QHostAddress::LocalHost, server.link->TcpPort());
        ASSERT_TRUE(Wait([&] { return server.link->ClientSlotsUsed() == std::min(i + 2, 10) && (i < 9 || !server.boxes.isEmpty()); }));
    }
    ASSERT_TRUE(Wait([&] { return server.Logged(QStringLiteral("[Error] 최대 소켓 수(10) 초과")); }));
    EXPECT_EQ(server.link->ClientSlotsUsed(), 10);
    EXPECT_EQ(server.boxes, QStringList{QStringLiteral("[Error] 최대 소켓 수(10) 초과")});
    // The socket in slot 3 goes; the next request takes slot 3.
    more[1]->disconnectFromHost();
    ASSERT_TRUE(Wait([&] { return server.Logged(QStringLiteral("TCPServer(3) Closed")); }));
    EXPECT_FALSE(server.link->UsedSlots().contains(3));
    QTcpSocket late;
    // The other nine slots are still taken, so the freed number has to be used again.
    late.connectToHost(QHostAddress::LocalHost, server.link->TcpPort());
    ASSERT_TRUE(Wait([&] { return server.link->UsedSlots().contains(3); }));
    // Filling the last free slot is no overflow and adds no box.
    EXPECT_EQ(server.boxes.size(), 1);
}

TEST(RemoteCid, ClientReconnectsWhenTheServerComesBack)
{
    // Held by pointer so that the test can end this server in the middle.
    auto server = std::make_unique<Workstation>([] {
        RemoteCidLink::Config s;
        s.tcp = s.server = true;
        s.port = 0;
        s.bindTo = QHostAddress::LocalHost;
        return s;
    }());
    // The port is kept because the client only knows this one; the second server has to listen on
    // it again.
    const quint16 port = server->link->TcpPort();
    RemoteCidLink::Config c;
    c.tcp = c.client = true;
    c.serverIp = QStringLiteral("127.0.0.1");
    c.port = port;
    Workstation client(c);
    // A short interval keeps the test quick; several attempts can fail before the server is back.
    client.link->SetReconnectInterval(100);
    ASSERT_TRUE(Wait([&] { return client.link->ClientConnected(); }));
    server.reset();  // the server program ends
    ASSERT_TRUE(Wait([&] { return client.Logged(QStringLiteral("TCPClient Closed")); }));
    // This line is written while nobody listens, so it proves that the client retries by itself.
    ASSERT_TRUE(Wait([&] { return client.Logged(QStringLiteral("원격CID 서버에 연결중(자동연결)...127.0.0.1")); }));
    RemoteCidLink::Config s;
    s.tcp = s.server = true;
    s.port = port;
    s.bindTo = QHostAddress::LocalHost;
    Workstation again(s);
    ASSERT_TRUE(Wait([&] { return client.link->ClientConnected(); }, 8000));
    // Once connected, no further attempt may be waiting, or it would disturb the live connection.
    EXPECT_FALSE(client.link->ReconnectPending());
    // The new connection must carry numbers too, not merely exist.
    again.link->SendSock(QStringLiteral("0105556666"));
    ASSERT_TRUE(Wait([&] { return !client.routed.isEmpty(); }));
    EXPECT_EQ(client.routed, QStringList{QStringLiteral("0105556666")});
}

TEST(RemoteCid, ClientWithoutServerAddressSaysSoAndNeverConnects)
{
    RemoteCidLink::Config c;
    c.tcp = c.client = true;
    Workstation client(c);
    // The box is raised during Start, so it is already there without waiting.
    ASSERT_EQ(client.boxes.size(), 1);
    EXPECT_TRUE(client.boxes[0].startsWith(QStringLiteral("원격CID 서버의 IP를 알 수 없습니다. 먼저 환경설정에서 서버주소를 입력하세요.")));
    EXPECT_TRUE(client.Logged(QStringLiteral("원격CID 서버의 IP를 알 수 없습니다.")));
    // With no address to try, a retry would only repeat the same message.
    EXPECT_FALSE(client.link->ReconnectPending());
}

TEST(RemoteCid, WindowLogsTheDayAndRoutesWhatItReceives)
{
    namespace W = WorkstationSettings;
    QStringList routed;
    // The callback refers to the local list, so the window must be gone before this test returns.
    CallerIdForms::Register([&](const QString& n) { routed << n; });
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    // The port is released again, since the window's own server has to listen on it.
    probe.close();
    W::Save(W::RemoteCidNetworkType, QStringLiteral("1"));
    W::Save(W::RemoteCidServer, QStringLiteral("1"));
    W::Save(W::RemoteCidClient, QStringLiteral("1"));
    W::Save(W::RemoteCidServerIP, QStringLiteral("127.0.0.1"));
    // The settings are saved before the window is fetched, because it starts its link from them as
    // it loads.
    W::Save(W::Key{"RemoteCIDPort", "16580"}, QString::number(port));
    FrmRemoteCID::SetNetwork(QHostAddress(), QHostAddress::LocalHost);

    auto* w = static_cast<FrmRemoteCID*>(FormRegistry::Get(QStringLiteral("FrmRemoteCID")));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Visible());
    const QString file = w->LogFile();
    // The file name carries only the day of the month, so the file of the 16th is met again a
    // month later. That is why the last date is kept as a setting and compared.
    EXPECT_EQ(file, AppEnv::AppPath() + QStringLiteral("/log/원격CID/원격CID_Log_") + Clock::Today().toString(QStringLiteral("dd")) +
                        QStringLiteral(".txt"));
    // This workstation is server and client at once: "Action!" reaches itself.
    ASSERT_TRUE(Wait([&] { return w->Link()->ClientConnected() && w->Link()->ClientSlotsUsed() == 1; }));
    // The number goes out through the window's server and comes back through its client. It is
    // routed here, unlike a workstation's own datagram.
    w->Text2->setText(QStringLiteral("0311112222"));
    w->Command2->click();
    ASSERT_TRUE(Wait([&] { return !routed.isEmpty(); }));
    EXPECT_EQ(routed, QStringList{QStringLiteral("0311112222")});
    // The log is read after this, so that its closing line is in the file.
    w->Unload();

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = Cp949::ToUnicode(f.readAll());
    f.close();
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    // The first 19 characters are the time stamp, the first ten of them the date; the text follows
    // after a blank.
    EXPECT_EQ(lines[0].mid(19), QStringLiteral(" 원격CID 시작(신방식)"));
    EXPECT_EQ(lines[0].left(10), Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(" 원격CID Unload")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Recv] 0311112222")));

    // A second start the same day appends; a start after the day's file of
    // last month (another last date) empties it first.
    w = static_cast<FrmRemoteCID*>(FormRegistry::Get(QStringLiteral("FrmRemoteCID")));
    w->Unload();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const int twice = int(Cp949::ToUnicode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size());
    f.close();
    // Loading and unloading once more adds lines, so the file was continued and not started again.
    EXPECT_GT(twice, lines.size());
    // A stored date other than today makes the next load empty the file. It then holds a single
    // run, fewer lines than the two runs counted before.
    W::Save(W::Key{"RCidLogLast", ""}, QStringLiteral("2000-01-01"));
    w = static_cast<FrmRemoteCID*>(FormRegistry::Get(QStringLiteral("FrmRemoteCID")));
    w->Unload();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_LT(int(Cp949::ToUnicode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size()), twice);
    FormRegistry::UnloadAll();
    FrmRemoteCID::SetNetwork(QHostAddress(), QHostAddress());
}

// The server ends each number with CR LF: two numbers in one write are
// routed each once, a number in two writes once and whole. A server of the
// older form, which writes each bare number at once, is still understood.
TEST(RemoteCid, TcpNumbersAreRoutedOnceAndWholeHoweverTheyArrive)
{
    // A bare socket server stands in for the peer, so the test decides which bytes go out together
    // and where a pause falls.
    QTcpServer sender;
    ASSERT_TRUE(sender.listen(QHostAddress::LocalHost, 0));
    RemoteCidLink::Config c;
    c.tcp = c.client = true;
    c.serverIp = QStringLiteral("127.0.0.1");
    c.port = sender.serverPort();
    // How long a number without a line end must stay quiet before it counts as complete. The
    // pauses below are chosen around it: 400 is longer, 40 is shorter.
    c.quietMs = 150;
    Workstation client(c);
    client.link->SetReconnectInterval(100);
    // Declared after the server and so destroyed first; the socket is a child of the server, which
    // would otherwise delete it as well.
    std::unique_ptr<QTcpSocket> peer;
    // Also serves for the second connection: the client comes back by itself after its reconnect
    // interval.
    auto accept = [&] {
        EXPECT_TRUE(Wait([&] { return sender.hasPendingConnections(); }));
        peer.reset(sender.nextPendingConnection());
        EXPECT_TRUE(Wait([&] { return client.link->ClientConnected(); }));
    };
    // The flush hands the bytes over at once, so two writes with a pause between them are not
    // gathered into one.
    auto write = [&](const char* bytes) {
        peer->write(bytes);
        peer->flush();
    };
    auto routedAfter = [&](const QStringList& expected) {
        // The result of the wait is not used; if a number is missing, the comparison of the
        // returned list fails and shows what came.
        Wait([&] { return client.routed.size() >= expected.size(); });
        Settle(400);  // longer than the quiet: nothing more comes
        return client.routed;
    };
    accept();
    ASSERT_TRUE(peer);
    write("0212345678\r\n0319876543\r\n");
    EXPECT_EQ(routedAfter({"0212345678", "0319876543"}), (QStringList{"0212345678", "0319876543"}));
    client.routed.clear();
    // This connection has already ended numbers with CR LF, so the quiet does not complete the
    // part: "01055" is held until "51234" and its line end arrive.
    write("01055");
    Settle(400);  // a pause longer than the quiet: the number waits for its end
    write("51234\r\n");
    EXPECT_EQ(routedAfter({"0105551234"}), QStringList{"0105551234"});

    // The older form on a new connection: one bare number a write.
    client.routed.clear();
    // A new connection starts without that knowledge, so here a bare number counts as complete
    // after the quiet.
    peer->disconnectFromHost();
    accept();
    write("0311112222");
    EXPECT_EQ(routedAfter({"0311112222"}), QStringList{"0311112222"});
    client.routed.clear();
    write("0311");
    // Shorter than the quiet, so "0311" and "113333" are joined into one number.
    Settle(40);
    write("113333");
    EXPECT_EQ(routedAfter({"0311113333"}), QStringList{"0311113333"});

    // What this system's server writes: each number with its CR LF.
    RemoteCidLink::Config s;
    s.tcp = s.server = true;
    s.port = 0;
    s.bindTo = QHostAddress::LocalHost;
    Workstation server(s);
    // A plain socket shows the bytes as they are sent, before any link takes them apart.
    QTcpSocket reader;
    reader.connectToHost(QHostAddress::LocalHost, server.link->TcpPort());
    ASSERT_TRUE(Wait([&] { return server.link->ClientSlotsUsed() == 1; }));
    server.link->SendSock(QStringLiteral("0212345678"));
    server.link->SendSock(QStringLiteral("0319876543"));
    QByteArray got;
    Wait([&] {
        got += reader.readAll();
        // Two numbers of ten digits, each with CR LF, make 24 bytes; they may arrive in pieces, so
        // they are gathered first.
        return got.size() >= 24;
    });
    EXPECT_EQ(got, "0212345678\r\n0319876543\r\n");
}
