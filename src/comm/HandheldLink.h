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
// is complete with its three characters. Any other request is complete at
// its CR, or, sent whole without CR, once the link has been quiet for
// quietMs after it. An upload record is taken on quiet only with all its
// fields: those of its layout, or those and its key (a handheld that has
// sent keys is waited for its key); one never whole within recordMs is
// dropped unposted. A key that may be the cut beginning of one stored
// before waits lateMs more. The rest of a last field that comes after its
// record was taken completes that record (its key, a login's handheld id)
// and never begins a request. A connection that has ended a record with CR
// ends its records so: they wait for their CR however slowly they come.
// Every whole request in what came is served; the one not yet whole may
// not grow beyond HandheldWire::kMaxRequest: it is dropped up to its CR (or
// until quiet) and refused once. A record taken on quiet has ended once the
// next request (or its late CR) follows it with nothing between; until then
// its key may be a cut one (see HandheldUpload::Store). What came before a
// connection ends is still read as the rest of such a record; one after
// which nothing came, and that may be a cut copy of a stored record, stays
// beside it and is told (the window's log and CheckLogPath).
//
// Who is served: only peers whose address the firm allows (common option
// "PDA허용주소"; this computer only while it is empty), and after "100" only users with
// "PDA 사용" whose password matches, from handhelds the firm allows
// ("PDA허용단말"). A connection must prove its user within loginMs and is
// closed after idleMs without a whole request of a code the link knows
// (bytes answered as an unknown request keep no connection open). Wrong passwords from one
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
#include <optional>

class QTcpServer;
class QTimer;

class HandheldLink : public QObject {
    Q_OBJECT
public:
    explicit HandheldLink(QObject* parent = nullptr);
    ~HandheldLink() override;

    // Quiet that ends the rest of an oversized request.
    static constexpr int MissingMs = 500;
    // Wrong passwords an address may try before it is locked out.
    static constexpr int GuessesPerLock = 3;

    // Time limits (tests shorten them).
    // Quiet after a request without CR before it is taken. Pieces of one
    // send come apart by a delayed acknowledgement (up to 200 ms) or one
    // retransmission at the shortest timeout of common stacks (200-300 ms).
    int quietMs = 500;
    int recordMs = 30000;  // a record or login begun must be whole by then
    int loginMs = 5000;    // a connection must prove its user by then
    int idleMs = 60000;    // closed after this long without a whole request
    int lockMs = 30000;    // first lockout of an address; doubled up to 15 minutes
    // Further quiet before a record whose key may be the cut beginning of
    // one stored before (a resend whose key's last bytes are late).
    int lateMs = 3000;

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
    // The file that keeps, after the window is closed, every line the clerk
    // must check: records kept twice where one may be a copy, records taken
    // back. Code page 949 text, a line each, appended.
    static QString CheckLogPath();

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
    void serve();
    void refuseOversized();
    // Whether quiet after the pending bytes makes them a whole request.
    bool takenOnQuiet(const QByteArray& pending) const;
    // onQuiet: taken on quiet without CR (its last field may still come).
    void handle(const QByteArray& request, bool onQuiet = false);
    void send(const QByteArray& bytes);
    void endSession(bool byUs);
    void login(const QString& body);
    void download(const QString& code);
    void nextChunk();
    void upload(const QString& code, const QString& body, bool onQuiet);
    void dropUnfinished();
    // Sets apart the bytes before the next request in the first end bytes of
    // the buffer: the late rest of the request taken on quiet, or bytes that
    // begin no request. False when it cannot tell yet (on quiet, at most
    // once for lateMs).
    bool setApart(qsizetype end, bool onQuiet);
    bool keyInDoubt(const QByteArray& record);
    HandheldUpload::Context context() const;

    QTcpServer* m_server = nullptr;
    QPointer<QTcpSocket> m_sock;
    QTimer* m_gather = nullptr;  // the quiet that ends a request without CR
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
    bool m_crRecords = false;  // this connection ends its records with CR
    bool m_keyed = false;      // this handheld sends its records with keys
    bool m_lateWaited = false; // the pending record waited lateMs already
    // The last request taken on quiet: the rest of its last field may still
    // come.
    struct Taken {
        QByteArray code;
        QString body;
        bool accepted = false;        // a login answered "1"
        HandheldUpload::Result result = HandheldUpload::Result::BadRecord;
        QString key, ref;             // a record's key as taken, what it became
        QString twinKey, twinRef;     // a stored record it may be a cut copy of
    };
    std::optional<Taken> m_taken;     // set while its rest may come
    std::optional<Taken> m_last;      // what the request just handled was
    // What came late after t completes it, or is told in the log.
    void takeRest(const Taken& t, const QByteArray& rest);
    // The next request followed t with nothing between: it came whole.
    void ended(const Taken& t);
    // The connection ends: what came after the record taken on quiet is
    // its rest; a record after which nothing came stays in doubt, told.
    void settle();
    // A line the clerk must check: in the window's log and in the check log.
    void check(const QString& line);
    // The lines of what became of a record.
    void tell(const HandheldUpload::Outcome& o);
    bool m_handling = false;
    QString m_user, m_device;
    QString m_peer;  // the handheld's address, kept once it is gone
    int m_wrongPasswords = 0;

    QList<QByteArray> m_chunks;
    int m_chunkCount = 0;
    int m_chunkIndex = 0;
    QString m_chunkUser;
    // A download's progress window is up: the handheld going closes it.
    bool m_downloadShown = false;
    HandheldUpload::OrderState m_orders;
};
