#pragma once
// The workstation's side of the handheld link: listens on TCP port 25030
// (HandheldWire::kPort),
// serves one handheld at a time (another one is told "busy" and let go),
// gathers each request, answers it and keeps listening whatever a client
// does.
//
//   HandheldLink link;
//   link.filter = {...};                       // the window's download choices
//   connect(&link, &HandheldLink::Log, ...);
//   link.Listen();                             // every address, port 25030
//
// Framing: a request of a code without a body ("000", "004", "700" ...)
// is complete with its three characters. An upload record and a login
// ("100") end with CR, as every download record does: however slowly their
// bytes come, they are taken only whole, and one never finished within
// recordMs is dropped unposted. Any other request ends with CR or with
// GatherMs of quiet. A request beyond HandheldWire::kMaxRequest is dropped
// whole and refused once.
//
// Who is served: only peers whose address the firm allows (common option
// "PDA허용주소"; this computer only while it is empty), and after "100" only users with
// "PDA 사용" whose password matches, from handhelds the firm allows
// ("PDA허용단말"). A connection must prove its user within loginMs and is
// closed after idleMs without a whole request. Wrong passwords from one
// address lock that address out for lockMs, doubled with each lockout.
#include "comm/HandheldDownload.h"
#include "comm/HandheldUpload.h"
#include "comm/HandheldWire.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

class QTcpServer;
class QTimer;

class HandheldLink : public QObject {
    Q_OBJECT
public:
    explicit HandheldLink(QObject* parent = nullptr);
    ~HandheldLink() override;

    static constexpr int GatherMs = 20;
    static constexpr int MissingMs = 500;
    // Wrong passwords an address may try before it is locked out.
    static constexpr int GuessesPerLock = 3;

    // Time limits (tests shorten them).
    int recordMs = 30000;  // a record or login begun must be whole by then
    int loginMs = 5000;    // a connection must prove its user by then
    int idleMs = 60000;    // closed after this long without a whole request
    int lockMs = 30000;    // first lockout of an address; doubled up to 15 minutes

    bool Listen(const QHostAddress& address = QHostAddress::Any, quint16 port = HandheldWire::kPort);
    bool IsListening() const;
    quint16 Port() const;
    void Close();
    // True while a handheld is connected.
    bool Serving() const { return m_sock != nullptr; }

    // Choices of the window, read when a request arrives.
    HandheldDownload::Filter filter;
    bool allData = false;       // "700" answers "1"
    bool specialPrice = false;  // uploads keep a differing price as special price

    // The pending answer of the last download.
    int ChunkCount() const { return m_chunkCount; }
    int ChunkIndex() const { return m_chunkIndex; }

    // Whether an address may reach the link under the allow-list text.
    static bool AddressAllowed(const QHostAddress& peer, const QString& allowList);
    static bool DeviceAllowed(const QString& device, const QString& allowList);
    // The user of loginid when the password matches and the user works
    // with a handheld; empty otherwise.
    // A plain password of an older database is replaced by its hash once
    // it has matched.
    static QString ProveUser(const QString& loginId, const QString& password);

signals:
    void Log(const QString& line);
    void ProgressStart(const QString& caption, int maximum);
    void ProgressStep();
    void ProgressEnd();

private:
    void onNewConnection();
    void onReadyRead();
    void onGathered();
    void onDisconnected();
    void process();
    void handle(const QByteArray& request);
    void send(const QByteArray& bytes);
    void endSession(bool byUs);
    void login(const QString& body);
    void download(const QString& code);
    void nextChunk();
    void upload(const QString& code, const QString& body);
    void dropUnfinished();

    QTcpServer* m_server = nullptr;
    QPointer<QTcpSocket> m_sock;
    QTimer* m_gather = nullptr;
    QTimer* m_idle = nullptr;
    QTimer* m_record = nullptr;  // the request begun must be whole by then
    QTimer* m_login = nullptr;   // the user must be proven by then
    // Wrong passwords per address, across connections.
    struct Guesses {
        int wrong = 0;
        int lockouts = 0;
        qint64 lockedUntil = 0;  // ms of m_clock
    };
    QHash<QString, Guesses> m_guesses;
    QElapsedTimer m_clock;
    QByteArray m_buf;
    bool m_overflow = false;
    bool m_handling = false;
    QString m_user, m_device;
    int m_wrongPasswords = 0;

    QList<QByteArray> m_chunks;
    int m_chunkCount = 0;
    int m_chunkIndex = 0;
    QString m_chunkUser;
    HandheldUpload::OrderState m_orders;
};
