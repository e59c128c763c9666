#include "comm/HandheldLink.h"
#include "core/util/AllowedHosts.h"
#include "comm/HandheldWire.h"
#include "core/db/CommonOptions.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/LoginPassword.h"
#include "core/util/VbError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace {
QHostAddress plain(const QHostAddress& a) { return AllowedHosts::Plain(a); }

QStringList entries(const QString& list)
{
    static const QRegularExpression sep(QStringLiteral("[,;\\s]+"));
    return list.split(sep, Qt::SkipEmptyParts);
}

// The codes a request may begin with.
bool isCode(const QByteArray& c)
{
    return HandheldWire::IsBodiless(c) || HandheldWire::IsUpload(c) || c == "100" || c == "600";
}
bool beginsNoRequest(const QByteArray& b) { return b.size() >= 3 && !isCode(b.left(3)); }

// Whether a request of its code could begin at p and run to the end of seg.
bool wholeAt(const QByteArray& seg, qsizetype p)
{
    const QByteArray code = seg.mid(p, 3);
    if (code.size() < 3 || !isCode(code))
        return false;
    if (HandheldWire::IsBodiless(code))
        return p + 3 == seg.size() || wholeAt(seg, p + 3);
    const qsizetype tabs = seg.count(HandheldWire::kTab) - seg.left(p).count(HandheldWire::kTab);
    if (HandheldWire::IsUpload(code)) {
        const int n = HandheldWire::BodyTabs(code);
        return tabs == n || tabs == n - 1;
    }
    if (code == "100")
        return tabs <= 2;
    return code == "600" && tabs >= 1;
}

// The bytes of seg where the next request's code may stand: up to its first
// TAB, past a TAB in front (a key that came late).
std::pair<qsizetype, qsizetype> firstField(const QByteArray& seg)
{
    const qsizetype from = seg.startsWith(HandheldWire::kTab) ? 1 : 0;
    const qsizetype tab = seg.indexOf(HandheldWire::kTab, from);
    return {from, tab < 0 ? seg.size() : tab};
}

// Where the next request begins in seg: the latest place in its first field
// where a code begins whose request the rest makes whole, so that the late
// rest of a key may hold digits; -1 when there is none.
qsizetype requestStart(const QByteArray& seg)
{
    const auto [from, to] = firstField(seg);
    for (qsizetype p = to - 3; p >= from; --p)
        if (wholeAt(seg, p))
            return p;
    return -1;
}

// The first place in seg's first field where a code begins; withFields:
// only one that a TAB follows.
qsizetype firstCode(const QByteArray& seg, bool withFields)
{
    const auto [from, to] = firstField(seg);
    if (withFields && to == seg.size())
        return -1;
    for (qsizetype p = from; p + 3 <= to; ++p)
        if (isCode(seg.mid(p, 3)))
            return p;
    return -1;
}

// Lets a refused client go once it has its answer.
void refuse(QTcpSocket* s, const QByteArray& answer)
{
    s->write(answer);
    s->disconnectFromHost();
    if (s->state() == QAbstractSocket::UnconnectedState)
        s->deleteLater();
    else
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
}
}

HandheldLink::HandheldLink(QObject* parent) : QObject(parent)
{
    m_server = new QTcpServer(this);
    // Many handhelds pressing at once wait in the queue to be told "busy"
    // rather than time out.
    m_server->setMaxPendingConnections(200);
    m_server->setListenBacklogSize(200);
    connect(m_server, &QTcpServer::newConnection, this, &HandheldLink::onNewConnection);
    m_gather = new QTimer(this);
    m_gather->setSingleShot(true);
    connect(m_gather, &QTimer::timeout, this, &HandheldLink::onGathered);
    m_idle = new QTimer(this);
    m_idle->setSingleShot(true);
    connect(m_idle, &QTimer::timeout, this, [this] {
        emit Log(QStringLiteral("응답이 없어 연결을 끊었습니다."));
        endSession(true);
    });
    m_record = new QTimer(this);
    m_record->setSingleShot(true);
    connect(m_record, &QTimer::timeout, this, &HandheldLink::dropUnfinished);
    m_login = new QTimer(this);
    m_login->setSingleShot(true);
    connect(m_login, &QTimer::timeout, this, [this] {
        if (!m_user.isEmpty())
            return;
        emit Log(QStringLiteral("사용자 확인 없이 시간이 지나 연결을 끊었습니다: ") +
                 (m_sock ? plain(m_sock->peerAddress()).toString() : QString()));
        endSession(true);
    });
    m_clock.start();
}

HandheldLink::~HandheldLink()
{
    if (m_sock) {
        m_sock->disconnect(this);
        m_sock->abort();
    }
}

bool HandheldLink::Listen(const QHostAddress& address, quint16 port)
{
    if (m_server->isListening())
        return true;
    if (!m_server->listen(address, port)) {
        emit Log(QStringLiteral("포트 %1에서 대기할 수 없습니다: %2").arg(port).arg(m_server->errorString()));
        return false;
    }
    return true;
}

bool HandheldLink::IsListening() const { return m_server->isListening(); }
quint16 HandheldLink::Port() const { return m_server->serverPort(); }

void HandheldLink::Close()
{
    endSession(true);
    m_server->close();
}

bool HandheldLink::AddressAllowed(const QHostAddress& peer, const QString& allowList)
{
    // Nothing allowed yet: this computer only.
    return AllowedHosts(allowList, AllowedHosts::WhenEmpty::Loopback).Allows(peer);
}

bool HandheldLink::DeviceAllowed(const QString& device, const QString& allowList)
{
    const QStringList list = entries(allowList);
    if (list.isEmpty())
        return true;
    return !device.isEmpty() && list.contains(device, Qt::CaseInsensitive);
}

QString HandheldLink::ProveUser(const QString& loginId, const QString& password)
{
    const QString id = loginId.trimmed().toUpper();
    if (id.isEmpty() || password.isEmpty())
        return {};
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT code, loginpwd FROM local_user WHERE UPPER(loginid) = ? AND hidden = 0 AND pdause = 1"),
        {id});
    for (const SqlRow r : q.Rows()) {
        const QString stored = r.Text(1);
        bool rehash = false;
        // A user without a password has nothing to prove with.
        if (stored.isEmpty() || !LoginPassword::Verify(password, stored, &rehash))
            continue;
        if (rehash)
            modMySQL_Func::Execute(QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE code = ? AND loginpwd = ?"),
                                   {LoginPassword::Hash(password), r.Text(0), stored});
        return r.Text(0);
    }
    return {};
}

void HandheldLink::onNewConnection()
{
    while (QTcpSocket* s = m_server->nextPendingConnection()) {
        const QString peer = plain(s->peerAddress()).toString();
        if (!AddressAllowed(s->peerAddress(), CommonOptions::Get(CommonOptions::PdaAllowedHosts))) {
            emit Log(QStringLiteral("허용되지 않은 주소의 연결을 거부했습니다: ") + peer);
            refuse(s, HandheldWire::NotAllowed);
            continue;
        }
        if (m_sock) {
            emit Log(QStringLiteral("다른 PDA와 통신중이라 연결을 거부했습니다: ") + peer);
            refuse(s, HandheldWire::Busy);
            continue;
        }
        m_sock = s;
        m_peer = peer;
        m_buf.clear();
        m_overflow = false;
        m_crRecords = false;
        m_keyed = false;
        m_lateWaited = false;
        m_taken.reset();
        m_user.clear();
        m_device.clear();
        m_wrongPasswords = 0;
        connect(s, &QTcpSocket::readyRead, this, &HandheldLink::onReadyRead);
        connect(s, &QTcpSocket::disconnected, this, &HandheldLink::onDisconnected);
        m_idle->start(idleMs);
        m_login->start(loginMs);
        if (s->bytesAvailable() > 0)
            QTimer::singleShot(0, this, &HandheldLink::onReadyRead);
    }
}

void HandheldLink::onReadyRead()
{
    if (!m_sock)
        return;
    // Bytes alone keep no connection open: only whole requests do.
    const QByteArray in = m_sock->readAll();
    if (!in.isEmpty())
        m_lateWaited = false;
    if (m_overflow) {
        // The rest of an oversized request: dropped up to its CR, or until
        // quiet when it has none. What follows its CR is served.
        const qsizetype cr = in.indexOf(HandheldWire::kCr);
        if (cr < 0) {
            m_gather->start(MissingMs);
            return;
        }
        m_gather->stop();
        refuseOversized();
        m_buf = in.mid(cr + 1);
    } else {
        m_buf += in;
    }
    process();
}

void HandheldLink::refuseOversized()
{
    m_overflow = false;
    emit Log(QStringLiteral("너무 긴 자료를 받아 거부했습니다."));
    send(HandheldWire::BadRecord);
}

bool HandheldLink::takenOnQuiet(const QByteArray& pending) const
{
    const QByteArray code = pending.left(3);
    // A login that came whole is answered, with its fields or without.
    if (!HandheldWire::IsUpload(code))
        return true;
    // A handheld that ends its records with CR is waited for.
    if (m_crRecords)
        return false;
    // Quiet before the last field has begun is a pause, not the end: a
    // record short of a field, or of its key once the handheld sends keys,
    // is never whole.
    if (pending.endsWith(HandheldWire::kTab))
        return false;
    const qsizetype tabs = pending.count(HandheldWire::kTab);
    const int n = HandheldWire::BodyTabs(code);
    return tabs >= n || (tabs == n - 1 && !m_keyed);
}

void HandheldLink::process()
{
    if (m_handling)
        return;
    serve();
    // Whole requests were served; what is left is one not yet whole, which
    // may not grow beyond the limit.
    if (m_sock && !m_handling && m_buf.size() > HandheldWire::kMaxRequest) {
        m_buf.clear();
        m_taken.reset();
        m_gather->stop();
        m_record->stop();
        m_overflow = true;
        m_gather->start(MissingMs);
    }
}

void HandheldLink::serve()
{
    while (m_sock && !m_buf.isEmpty()) {
        // The CR or LF that ends a request of its own is no request.
        qsizetype lead = 0;
        while (lead < m_buf.size() && (m_buf[lead] == HandheldWire::kCr || m_buf[lead] == '\n'))
            ++lead;
        m_buf.remove(0, lead);
        if (lead > 0 && m_taken) {
            // Its CR came late: the record taken on quiet ended there.
            const Taken t = *std::exchange(m_taken, std::nullopt);
            m_lateWaited = false;
            ended(t);
        }
        if (m_buf.isEmpty())
            break;
        const QByteArray code = m_buf.left(3);
        const qsizetype cr = m_buf.indexOf(HandheldWire::kCr);
        // After a request taken on quiet the rest of its last field may
        // come before the next request, and bytes that begin no request are
        // set apart from the request after them: at the CR, else on quiet.
        if (m_taken || beginsNoRequest(m_buf)) {
            if (cr < 0) {
                if (!m_record->isActive())
                    m_record->start(recordMs);
                m_gather->start(quietMs);
                return;
            }
            m_gather->stop();
            setApart(cr, false);
            continue;
        }
        if (m_buf.size() >= 3 && HandheldWire::IsBodiless(code)) {
            m_gather->stop();
            m_record->stop();
            m_buf.remove(0, 3);
            handle(code);
            continue;
        }
        if (cr >= 0) {
            m_gather->stop();
            m_record->stop();
            if (cr > HandheldWire::kMaxRequest) {  // came in one piece with its CR
                m_buf.remove(0, cr + 1);
                refuseOversized();
                continue;
            }
            const QByteArray req = m_buf.left(cr);
            m_buf.remove(0, cr + 1);
            if (HandheldWire::IsUpload(req.left(3)))
                m_crRecords = true;
            handle(req);
            continue;
        }
        // Sent whole without CR: taken once the link is quiet after it. A
        // request short of its fields waits as long as its time allows.
        if (!m_record->isActive())
            m_record->start(recordMs);
        if (takenOnQuiet(m_buf))
            m_gather->start(quietMs);
        else
            m_gather->stop();
        return;
    }
    m_record->stop();
}

bool HandheldLink::setApart(qsizetype end, bool onQuiet)
{
    const QByteArray seg = m_buf.left(end);
    const bool afterTaken = m_taken.has_value();
    qsizetype at = requestStart(seg);
    if (at < 0 && afterTaken && onQuiet && !m_lateWaited)
        return false;  // the rest of a key, or a request begun: what comes next tells
    if (at < 0)
        at = firstCode(seg, afterTaken && onQuiet);
    if (at < 0 && !afterTaken) {
        // Nothing but bytes that begin no request: an unknown request.
        m_record->stop();
        m_buf.remove(0, end < m_buf.size() ? end + 1 : end);
        handle(seg);
        return true;
    }
    const QByteArray rest = at < 0 ? seg : seg.left(at);
    m_buf.remove(0, rest.size());
    const std::optional<Taken> taken = std::move(m_taken);
    m_taken.reset();
    m_lateWaited = false;
    if (rest.isEmpty()) {
        // Nothing came between: the record taken on quiet ended there.
        if (taken)
            ended(*taken);
        return true;
    }
    if (taken)
        takeRest(*taken, rest);
    else
        emit Log(QStringLiteral("요청이 아닌 자료 %1바이트를 버렸습니다.").arg(rest.size()));
    return true;
}

void HandheldLink::ended(const Taken& t)
{
    const bool kept = t.result == HandheldUpload::Result::Stored || t.result == HandheldUpload::Result::Repeated;
    if (t.key.isEmpty() || !kept)
        return;
    const QString code = QString::fromLatin1(t.code);
    if (!HandheldUpload::Ended(context(), code, t.key))
        emit Log(QStringLiteral("자료 키 %1(%2)의 자료가 끝까지 온 것을 기록하지 못했습니다.").arg(t.key, code));
    else if (!t.twinKey.isEmpty())
        emit Log(QStringLiteral("자료 키 %1(%2)의 자료 %3은(는) 끝까지 왔으므로 자료 %4(자료 키 %5)와 다른 자료입니다.")
                     .arg(t.key, code, t.ref, t.twinRef, t.twinKey));
}

void HandheldLink::settle()
{
    if (!m_sock || m_handling || !m_taken)
        return;
    // Whatever came before the end is all that will come.
    if (!m_overflow)
        m_buf += m_sock->readAll();
    qsizetype lead = 0;
    while (lead < m_buf.size() && (m_buf[lead] == HandheldWire::kCr || m_buf[lead] == '\n'))
        ++lead;
    const Taken t = *std::exchange(m_taken, std::nullopt);
    if (lead > 0) {
        ended(t);  // its CR came
        return;
    }
    if (!m_buf.isEmpty()) {
        // Its rest, or the next request begun: nothing more comes to wait for.
        m_taken = t;
        m_lateWaited = true;
        setApart(m_buf.size(), true);
        return;
    }
    // Taken as the stored record under its key sent again, and never seen
    // to end: it may as well have been another record equal to it whose key
    // lost its last bytes (a key the stored one's is the beginning of).
    if (t.result == HandheldUpload::Result::Repeated && !t.key.isEmpty())
        check(QStringLiteral("저장된 자료 %1(%2, 자료 키 %3)과(와) 같은 자료가 끝(CR)도 다음 요청도 없이 와서 그 자료를 다시 보낸 "
                             "것으로 보고 저장하지 않았는데, 키의 나머지도 다음 요청도 오지 않고 연결이 끝나 키가 잘린 다른 "
                             "자료(자료 키가 %3(으)로 시작하는)였는지 알 수 없습니다: 단말기의 자료 수와 맞는지 확인하세요.")
                  .arg(t.ref, QString::fromLatin1(t.code), t.key));
    if (t.result == HandheldUpload::Result::Stored && !t.twinKey.isEmpty())
        check(QStringLiteral("자료 %1(%2, 자료 키 %3)은(는) 저장된 자료 %4(자료 키 %5)가 키가 잘려 다시 온 것일 수 있는데, 키의 "
                             "나머지도 다음 요청도 오지 않고 연결이 끝나 같은 자료인지 다른 자료인지 알 수 없습니다: 둘 다 "
                             "두었으니 두 번 저장되었는지 확인하세요.")
                  .arg(t.ref, QString::fromLatin1(t.code), t.key, t.twinRef, t.twinKey));
}

QString HandheldLink::CheckLogPath() { return AppEnv::AppFile(QStringLiteral("log/PDA자료확인.txt")); }

void HandheldLink::check(const QString& line)
{
    emit Log(line);
    const QString path = CheckLogPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    const QString who = m_user.isEmpty() ? QString() : QStringLiteral(" [%1 %2]").arg(m_user, context().device);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) ||
        f.write(Cp949::FromUnicode(Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + who + QLatin1Char(' ') +
                                   line + QStringLiteral("\r\n"))) < 0)
        emit Log(QStringLiteral("확인할 내용을 파일에 남기지 못했습니다: ") + path);
}

HandheldUpload::Context HandheldLink::context() const
{
    // Keys are the handheld's own: one that gave no id is told apart by its
    // address, so that two of them reusing a key both post.
    const QString device = !m_device.isEmpty() ? m_device : QLatin1Char('@') + m_peer;
    return HandheldUpload::Context{m_user, device, filter.site, specialPrice};
}

bool HandheldLink::keyInDoubt(const QByteArray& record)
{
    const QByteArray code = record.left(3);
    if (m_user.isEmpty() || !HandheldWire::IsUpload(code) || !HandheldWire::IsText(record.mid(3)))
        return false;
    const QStringList f = Cp949::ToUnicode(record.mid(3)).split(QLatin1Char(HandheldWire::kTab));
    const int n = HandheldUpload::Fields(QString::fromLatin1(code));
    return f.size() == n + 1 && HandheldUpload::KeyInDoubt(context(), QString::fromLatin1(code), f[n].trimmed());
}

void HandheldLink::takeRest(const Taken& t, const QByteArray& rest)
{
    cMySQL::ReportScope quiet(cMySQL::ReportScope::Hold::All);
    const QString code = QString::fromLatin1(t.code);
    const QString more = HandheldWire::IsText(rest) ? Cp949::ToUnicode(rest) : QString();
    const QLatin1Char tab(HandheldWire::kTab);
    auto dropped = [&](const QString& why) {
        emit Log(QStringLiteral("앞 요청(%1)의 뒤에 늦게 온 %2바이트를 버렸습니다: ").arg(code).arg(rest.size()) + why);
    };
    if (more.isEmpty()) {
        dropped(QStringLiteral("한글 코드(CP949)가 아닌 자료입니다."));
        return;
    }
    if (t.code == "100") {
        // The handheld's id came cut: the rest is its own.
        const QStringList f = t.body.split(tab);
        if (!t.accepted || f.size() != 3 || more.contains(tab)) {
            dropped(QStringLiteral("로그인을 다시 하세요."));
            return;
        }
        const QString device = (f[2] + more).trimmed();
        if (!DeviceAllowed(device, CommonOptions::Get(CommonOptions::PdaAllowedDevices))) {
            emit Log(QStringLiteral("허용되지 않은 PDA입니다: ") + device);
            endSession(true);
            return;
        }
        m_device = device.left(20);
        m_keyed = HandheldUpload::UsesKeys(context());
        emit Log(QStringLiteral("PDA 번호의 나머지가 늦게 왔습니다: ") + m_device);
        return;
    }
    const HandheldUpload::Context ctx = context();
    if (t.result == HandheldUpload::Result::Repeated && !t.key.isEmpty() && !more.contains(tab)) {
        // Taken for the record stored under its key's beginning, it was
        // another one whose key came cut: told stored, it is stored now.
        const QString key = t.key + more;
        QStringList f = t.body.split(tab);
        f.last() = key;
        const HandheldUpload::Outcome o =
            HandheldUpload::Store(code, f.join(tab), ctx, m_orders, HandheldUpload::Arrival::Ended);
        switch (o.result) {
        case HandheldUpload::Result::Repeated:
            emit Log(QStringLiteral("자료 키 %1의 나머지가 늦게 와서 보니 자료 키 %2(%3)로 이미 저장된 자료입니다.")
                         .arg(t.key, key, code));
            break;
        case HandheldUpload::Result::Stored:
            emit Log(QStringLiteral("자료 키 %1의 나머지가 늦게 와서 보니 자료 키 %2로 저장된 자료가 아니라 자료 키 %3의 새 "
                                    "자료입니다: 자료 %4(으)로 저장했습니다(%5).")
                         .arg(t.key, t.key, key, o.ref, code));
            break;
        default:
            check(QStringLiteral("자료 키 %1(%2)의 자료는 저장되었다고 답했지만 키의 나머지가 늦게 와서 보니 자료 키 %3의 다른 "
                                 "자료였고, 저장하지 못했습니다(%4): PDA의 자료를 확인하세요.")
                      .arg(t.key, code, key, o.why));
            return;
        }
        if (o.result == HandheldUpload::Result::Stored)
            tell(o);
        return;
    }
    if (t.result != HandheldUpload::Result::Stored) {
        // Not stored now: the handheld was told, or the same record was
        // stored before and these bytes are no part of it.
        dropped(t.result == HandheldUpload::Result::Repeated ? QStringLiteral("이미 저장된 자료입니다.")
                                                             : QStringLiteral("저장되지 않은 자료입니다."));
        return;
    }
    auto change = [&](const QString& from, const QString& key, const QString& done) {
        QString stored;
        switch (HandheldUpload::ChangeKey(ctx, code, from, key, t.ref, &stored)) {
        case HandheldUpload::KeyChange::Done:
            m_keyed = true;
            emit Log(done.arg(code, key));
            break;
        case HandheldUpload::KeyChange::Merged:
            m_keyed = true;
            if (from.isEmpty())
                check(QStringLiteral("자료 키 %1(%2)의 나머지가 늦게 와서 보니 이미 저장된 자료 %3과(와) 같은 자료입니다: "
                                     "방금 저장한 자료 %4을(를) 되돌렸습니다.")
                          .arg(key, code, stored, t.ref));
            else
                check(QStringLiteral("자료 키 %1은(는) 잘린 키입니다: 자료 키 %2로 저장된 자료 %3이므로 방금 저장한 "
                                     "자료 %4을(를) 되돌렸습니다(%5).")
                          .arg(from, key, stored, t.ref, code));
            break;
        case HandheldUpload::KeyChange::NotTakenBack:
            check(QStringLiteral("자료 %1(%2)은(는) 자료 키 %3로 이미 저장된 자료 %4과(와) 같은 자료인데 되돌리지 "
                                 "못했습니다: 두 번 저장되었으니 확인하세요.")
                      .arg(t.ref, code, key, stored));
            break;
        case HandheldUpload::KeyChange::Failed:
            check(QStringLiteral("자료 %1(%2)의 자료 키를 %3(으)로 고치지 못했습니다: 저장된 내용을 확인하세요.")
                      .arg(t.ref, code, key));
            break;
        case HandheldUpload::KeyChange::Taken:
            check(QStringLiteral("자료 키 %1(%2)로 이미 저장된 자료가 있습니다: 자료 %3이(가) 두 번 저장되었는지 "
                                 "확인하세요.")
                      .arg(key, code, t.ref));
            break;
        case HandheldUpload::KeyChange::Refused:
            dropped(QStringLiteral("자료 키가 올바르지 않습니다."));
            break;
        }
    };
    if (t.key.isEmpty()) {
        // Stored without a key: the rest of its last field, its key, or both.
        if (more.count(tab) > 1) {
            dropped(QStringLiteral("필드가 너무 많습니다."));
            return;
        }
        const qsizetype at = more.indexOf(tab);
        if (at != 0) {
            QStringList f = t.body.split(tab);
            f.last() += at < 0 ? more : more.left(at);
            if (HandheldUpload::CompleteLast(code, t.ref, f.join(tab), ctx))
                emit Log(QStringLiteral("마지막 필드의 나머지가 늦게 와서 자료 %1을(를) 고쳤습니다(%2).").arg(t.ref, code));
            else
                check(QStringLiteral("자료 %1의 마지막 필드가 잘렸습니다(%2): 저장된 내용을 확인하세요.").arg(t.ref, code));
        }
        if (at >= 0)
            change(QString(), more.mid(at + 1).trimmed(), QStringLiteral("늦게 온 자료 키를 붙였습니다(%1): %2"));
        return;
    }
    // Stored under the key's beginning: it takes its whole key.
    if (more.contains(tab))
        dropped(QStringLiteral("자료 키 뒤에 필드가 더 있습니다."));
    else
        change(t.key, t.key + more, QStringLiteral("자료 키의 나머지가 늦게 와서 키를 고쳤습니다(%1): %2"));
}

void HandheldLink::dropUnfinished()
{
    if (!m_sock || m_buf.isEmpty())
        return;
    if (m_handling) {
        m_record->start(recordMs);
        return;
    }
    emit Log(QStringLiteral("끝나지 않은 자료를 시간이 지나 버렸습니다.(") + QString::fromLatin1(m_buf.left(3)) +
             QLatin1Char(')'));
    m_buf.clear();
    m_gather->stop();
    send(HandheldWire::BadRecord);
}

void HandheldLink::onGathered()
{
    if (!m_sock)
        return;
    if (m_handling) {
        m_gather->start();
        return;
    }
    if (m_overflow) {
        refuseOversized();
        return;
    }
    if (m_buf.isEmpty())
        return;
    if (m_taken || beginsNoRequest(m_buf)) {
        if (!setApart(m_buf.size(), true)) {
            m_lateWaited = true;
            m_gather->start(lateMs);
            return;
        }
        process();
        return;
    }
    if (!takenOnQuiet(m_buf))
        return;
    if (!m_lateWaited && keyInDoubt(m_buf)) {
        m_lateWaited = true;
        m_gather->start(lateMs);
        return;
    }
    const QByteArray req = m_buf;
    m_buf.clear();
    m_record->stop();
    m_lateWaited = false;
    handle(req, true);
    // The rest of its last field may still come.
    if (m_sock && m_last)
        m_taken = m_last;
    process();
}

void HandheldLink::onDisconnected()
{
    settle();
    emit Log(QStringLiteral("연결이 해제 되었습니다."));
    // The handheld that took its last chunk and went asks for no more: its
    // progress window closes with it (the chunks stay for one that comes back).
    if (m_downloadShown) {
        m_downloadShown = false;
        emit ProgressEnd();
    }
    endSession(false);
}

void HandheldLink::send(const QByteArray& bytes)
{
    if (m_sock && m_sock->state() == QAbstractSocket::ConnectedState) {
        m_sock->write(bytes);
        // Out now, not on the next turn of the event loop: a download is a
        // round trip a chunk.
        m_sock->flush();
    }
}

void HandheldLink::endSession(bool byUs)
{
    settle();
    m_gather->stop();
    m_idle->stop();
    m_record->stop();
    m_login->stop();
    m_buf.clear();
    m_overflow = false;
    m_crRecords = false;
    m_keyed = false;
    m_lateWaited = false;
    m_taken.reset();
    m_user.clear();
    m_device.clear();
    if (!m_sock)
        return;
    QTcpSocket* s = m_sock;
    m_sock = nullptr;
    s->disconnect(this);
    if (byUs)
        s->disconnectFromHost();
    if (s->state() == QAbstractSocket::UnconnectedState)
        s->deleteLater();
    else
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
}

void HandheldLink::handle(const QByteArray& request, bool onQuiet)
{
    m_handling = true;
    m_last.reset();
    // Nothing here may wait for a user at the workstation: failures go to
    // the log.
    cMySQL::ReportScope quiet(cMySQL::ReportScope::Hold::All);
    const QByteArray code = request.left(3);
    // Only a request the link knows keeps the connection open: bytes
    // answered as an unknown request hold the single slot no longer.
    if (isCode(code))
        m_idle->start(idleMs);
    const QString body = Cp949::ToUnicode(request.mid(3));
    try {
        if ((code == "100" || HandheldWire::IsUpload(code)) && !HandheldWire::IsText(request.mid(3))) {
            emit Log(QStringLiteral("한글 코드(CP949)가 아닌 자료를 거부했습니다.(") + QString::fromLatin1(code) +
                     QLatin1Char(')'));
            send(code == "100" ? HandheldWire::No : HandheldWire::BadRecord);
        } else if (code == "000") {
            nextChunk();
        } else if (code == "009") {
            emit Log(QString());
            emit Log(QStringLiteral("****** 모든 자료 전송 완료 되었습니다. ******"));
            endSession(true);
        } else if (code == "600") {
            const QStringList f = body.split(QLatin1Char(HandheldWire::kTab));
            const QString count = f.value(0), name = f.value(1);
            emit Log(QStringLiteral(" "));
            emit Log(name + QStringLiteral("자료 전송중...(") + count + QStringLiteral("건)"));
            emit ProgressStart(name + QStringLiteral(" 자료전송..."), int(std::nearbyint(HandheldWire::Number(count))));
            endSession(true);
        } else if (code == "700") {
            send(allData ? HandheldWire::Yes : HandheldWire::No);
            emit Log(QStringLiteral("전체 자료 전송체크"));
        } else if (code == "100") {
            login(body);
        } else if (HandheldWire::IsDownload(code)) {
            download(QString::fromLatin1(code));
        } else if (HandheldWire::IsUpload(code)) {
            upload(QString::fromLatin1(code), body, onQuiet);
        } else {
            send(HandheldWire::Ack);
        }
    } catch (const std::exception& e) {
        emit Log(QStringLiteral("작업이 비정상적으로 처리되었습니다. 재시도 하세요. (") + QString::fromLocal8Bit(e.what()) +
                 QLatin1Char(')'));
        endSession(true);
    } catch (...) {
        emit Log(QStringLiteral("작업이 비정상적으로 처리되었습니다. 재시도 하세요."));
        endSession(true);
    }
    m_handling = false;
}

void HandheldLink::login(const QString& body)
{
    const QStringList f = body.split(QLatin1Char(HandheldWire::kTab));
    const QString id = f.value(0).trimmed(), device = f.value(2).trimmed();
    const QString peer = m_sock ? plain(m_sock->peerAddress()).toString() : QString();
    Guesses& g = m_guesses[peer];
    const qint64 now = m_clock.elapsed();
    if (g.lockedUntil > now) {
        // Not even checked: a locked-out address learns nothing.
        emit Log(QStringLiteral("로그인 실패가 반복되어 잠긴 주소입니다(%1초 남음): ").arg((g.lockedUntil - now + 999) / 1000) +
                 id + QStringLiteral(" (") + peer + QLatin1Char(')'));
        send(HandheldWire::No);
        endSession(true);
        return;
    }
    m_last = Taken{};
    m_last->code = "100";
    m_last->body = body;
    if (f.size() < 2) {
        // Nothing to prove with, and no guess made.
        emit Log(QStringLiteral("PDA 사용자 확인 실패(암호 없음): ") + id + QStringLiteral(" (") + peer + QLatin1Char(')'));
        send(HandheldWire::No);
        return;
    }
    QString user;
    if (DeviceAllowed(device, CommonOptions::Get(CommonOptions::PdaAllowedDevices)))
        user = ProveUser(id, f.value(1));
    if (user.isEmpty()) {
        emit Log(QStringLiteral("PDA 사용자 확인 실패: ") + id + QStringLiteral(" (") + peer + QLatin1Char(')'));
        send(HandheldWire::No);
        ++m_wrongPasswords;
        if (++g.wrong >= GuessesPerLock) {
            g.wrong = 0;
            const qint64 ms = std::min<qint64>(qint64(lockMs) << std::min(g.lockouts, 10), 15LL * 60 * 1000);
            ++g.lockouts;
            g.lockedUntil = now + ms;
            emit Log(QStringLiteral("로그인 실패가 반복되어 %1초 동안 이 주소의 로그인을 막습니다: ").arg((ms + 999) / 1000) +
                     peer);
        }
        // A handheld that keeps guessing is let go.
        if (m_wrongPasswords >= GuessesPerLock || g.lockedUntil > now)
            endSession(true);
        return;
    }
    m_guesses.remove(peer);
    m_login->stop();
    m_user = user;
    m_device = device.left(20);
    m_wrongPasswords = 0;
    m_last->accepted = true;
    m_keyed = HandheldUpload::UsesKeys(context());
    emit Log(QStringLiteral("PDA 사용자 확인: ") + id);
    send(HandheldWire::Yes);
}

void HandheldLink::download(const QString& code)
{
    if (m_user.isEmpty()) {
        send(HandheldWire::NotLoggedIn);
        return;
    }
    const HandheldDownload::Answer a = HandheldDownload::Build(code, filter);
    if (a.rows > 0) {
        emit Log(QStringLiteral(" "));
        emit Log(a.label + QStringLiteral("자료 전송중...(컴퓨터->PDA)"));
        emit ProgressStart(a.label + QStringLiteral("자료 전송중..."), a.chunks);
        m_downloadShown = true;
    }
    // The pending chunks of an earlier answer give way to this one.
    m_chunks = HandheldWire::SplitChunks(a.text, a.chunks);
    m_chunkCount = a.chunks;
    m_chunkIndex = 0;
    m_chunkUser = m_user;
    send(HandheldWire::Ack);
}

void HandheldLink::nextChunk()
{
    if (m_user.isEmpty()) {
        send(HandheldWire::NotLoggedIn);
        return;
    }
    if (m_chunkUser == m_user && m_chunkIndex < m_chunkCount && m_chunkIndex < m_chunks.size()) {
        send(m_chunks[m_chunkIndex]);
        ++m_chunkIndex;
        emit ProgressStep();
        return;
    }
    m_downloadShown = false;
    emit ProgressEnd();
    m_chunks.clear();
    m_chunkCount = 0;
    m_chunkIndex = 0;
    endSession(true);
}

void HandheldLink::upload(const QString& code, const QString& body, bool onQuiet)
{
    if (m_user.isEmpty()) {
        send(HandheldWire::NotLoggedIn);
        return;
    }
    const HandheldUpload::Outcome o = HandheldUpload::Store(
        code, body, context(), m_orders, onQuiet ? HandheldUpload::Arrival::OnQuiet : HandheldUpload::Arrival::Ended);
    const QStringList f = body.split(QLatin1Char(HandheldWire::kTab));
    const int n = HandheldUpload::Fields(code);
    const QString key = f.size() == n + 1 ? f[n].trimmed() : QString();
    if (!key.isEmpty())
        m_keyed = true;
    m_last = Taken{code.toLatin1(), body, false, o.result, key, o.ref, o.twinKey, o.twinRef};
    if (o.result == HandheldUpload::Result::Repeated)
        emit Log(QStringLiteral("이미 처리된 자료입니다.(") + code + QLatin1Char(')'));
    else if (o.result == HandheldUpload::Result::Stored)
        tell(o);
    else
        emit Log(QStringLiteral("자료 저장 실패(") + code + QStringLiteral("): ") +
                 (o.result == HandheldUpload::Result::Closed ? QStringLiteral("마감된 월의 자료입니다.") : o.why));
    send(HandheldUpload::Answer(o.result));
}

void HandheldLink::tell(const HandheldUpload::Outcome& o)
{
    for (const QString& line : o.why.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        emit Log(line);
    for (const QString& line : o.check.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        check(line);
}
