#include "core/db/cMySQL.h"
#include "core/db/PreparedRuns.h"
#include "core/db/ColumnWidths.h"
#include "core/db/JobGuard.h"
#include "core/db/SqlDeferred.h"
#include "core/db/StatementWait.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/modINI.h"
#include "core/util/modMsgBox.h"
#include "core/util/StateReset.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <utility>
#include <iconv.h>
#include <mysql.h>
#include <errmsg.h>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <poll.h>
#include <sys/socket.h>

namespace {
int s_holdAll = 0, s_holdLoss = 0, s_holdRepeat = 0;
long long s_losses = 0, s_connectFails = 0, s_repeatBase = 0;

// A statement or a connect that failed for good because the server could
// not be reached (a loss overcome by a reopened connection is none).
void noteLoss(long number)
{
    if (cMySQL::IsServerLoss(number))
        ++s_losses;
}

// One action of the user (a key, a click, and all the statements it runs,
// each of which tries to connect again) tells a failed connect once: the
// mark holds until the program next waits for the user, outside the box
// that told it.
bool s_connectTold = false, s_telling = false;
[[maybe_unused]] const bool s_reset = StateReset::Add([] { s_connectTold = s_telling = false; });

void forgetAtNextWait()
{
    static QPointer<QAbstractEventDispatcher> armed;
    StateReset::ForgetAtNextWait(&armed, [] {
        if (!s_telling)
            s_connectTold = false;
    });
}

// Whether a failed connect's box was told already in the action.
bool connectToldAlready() { return s_connectTold || (s_holdRepeat > 0 && s_connectFails > s_repeatBase + 1); }

// A statement of the action the user is in waited out a table another
// session held: the action's later statements wait for no table's lock
// (each would wait the whole wait again), and the action's box about it
// is told once. Both last until the program next waits for the user, not
// while a box of the action is up.
bool s_tableWaitedOut = false, s_tableLockTold = false;
long long s_tableLocks = 0;
// The server's words of the action's first such wait, for the log its box names.
QString s_tableLockWords;
[[maybe_unused]] const bool s_tableReset = StateReset::Add([] { s_tableWaitedOut = s_tableLockTold = false; });

void noteTableLocked(const QString& serverText)
{
    if (!s_tableWaitedOut)
        s_tableLockWords = serverText;
    ++s_tableLocks;
    s_tableWaitedOut = true;
    static QPointer<QAbstractEventDispatcher> armed;
    StateReset::ForgetAtNextWait(&armed, [] {
        if (!modMsgBox::Showing())
            s_tableWaitedOut = s_tableLockTold = false;
    });
}

// A Galera node cut off from its cluster refuses every statement of the
// action (each read of a save's line, the save itself): the first box
// tells it, until the program next waits for the user outside a box.
bool s_cutOffTold = false;
[[maybe_unused]] const bool s_cutOffReset = StateReset::Add([] { s_cutOffTold = false; });

void noteCutOffTold()
{
    s_cutOffTold = true;
    static QPointer<QAbstractEventDispatcher> armed;
    StateReset::ForgetAtNextWait(&armed, [] {
        if (!modMsgBox::Showing())
            s_cutOffTold = false;
    });
}

// Whether the box of a failure is held back: by a scope that holds it, as
// a lost server's failure after the action's connect box said so, or as a
// table's lock or a cut-off node the action told already.
bool heldBack(long number)
{
    return s_holdAll > 0 || (s_holdLoss > 0 && cMySQL::IsServerLoss(number)) ||
           ((s_connectTold || (s_holdRepeat > 0 && s_connectFails > s_repeatBase)) && cMySQL::IsServerLoss(number)) ||
           (number == cMySQL::ErrTableLocked && s_tableLockTold) || (number == 1047 && s_cutOffTold) ||
           number == cMySQL::ErrSessionWaiting;
}

// The first word of a statement's wire bytes, upper case (blanks and
// opening brackets before it skipped).
QByteArray firstWord(const QByteArray& q)
{
    qsizetype i = 0;
    while (i < q.size() && (q[i] == ' ' || q[i] == '\t' || q[i] == '\r' || q[i] == '\n' || q[i] == '('))
        ++i;
    qsizetype e = i;
    while (e < q.size() && ((q[e] >= 'A' && q[e] <= 'Z') || (q[e] >= 'a' && q[e] <= 'z')))
        ++e;
    return q.mid(i, e - i).toUpper();
}

// A statement that may wait for a table's lock (not one that ends or
// begins a transaction or sets the session's state; one that sets its
// own waits for a statement does).
bool mayWaitForTables(const QByteArray& q)
{
    static const QByteArray control[] = {"COMMIT", "ROLLBACK", "START", "BEGIN", "SET", "SAVEPOINT", "RELEASE", "UNLOCK", "XA"};
    const QByteArray w = firstWord(q);
    if (w == "SET")
        return firstWord(q.mid(q.toUpper().indexOf("SET") + 3)) == "STATEMENT";
    return std::find(std::begin(control), std::end(control), w) == std::end(control);
}
}


namespace {
QString s_wireCharSet = QStringLiteral("euckr");
cMySQL::TlsSettings s_tls;

// The database server's time, asked on the program's current connection;
// invalid when it cannot be asked, as the clock promises (a caller inside a
// transaction finds the transaction failed by it, never an exception).
QDateTime serverNow()
{
    if (!modMySQL_Func::g_oMySQL[modMySQL_Func::g_iDBIndex == 1 ? 1 : 0])
        return {};
    const SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT NOW()"));
    return r.Ok() ? QDateTime::fromString(r.Value(), QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QDateTime();
}

const QString kCrLf = QStringLiteral("\r\n");

// Code page 949 double-byte characters by lead and trail byte, read once
// from the converter; 0 marks a pair that is no character.
struct DoubleByteTable {
    char16_t map[128][256] = {};
    DoubleByteTable()
    {
        iconv_t cd = iconv_open("UTF-16LE", "CP949");
        if (cd == iconv_t(-1))
            return;
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x41; trail <= 0xFE; ++trail) {
                char in[2] = {char(lead), char(trail)};
                char16_t out[2] = {0, 0};
                char* ip = in;
                char* op = reinterpret_cast<char*>(out);
                size_t il = 2, ol = sizeof(out);
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &ip, &il, &op, &ol) != size_t(-1) && il == 0 && ol == sizeof(out) - 2)
                    map[lead - 0x80][trail] = out[0];
            }
        iconv_close(cd);
    }
};

const DoubleByteTable& dbTable()
{
    static const DoubleByteTable t;
    return t;
}

// Code page 949 bytes into UTF-16 at out (room for n characters); returns
// the characters written. A byte that starts no character gives U+FFFD.
size_t decodeCp949(const char* p, size_t n, char16_t* out)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    size_t i = 0, o = 0;
    for (; i < n && b[i] < 0x80; ++i)
        out[o++] = char16_t(b[i]);
    if (i == n)
        return o;
    const DoubleByteTable& t = dbTable();
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            out[o++] = char16_t(c);
            ++i;
        } else if (i + 1 < n && t.map[c - 0x80][b[i + 1]] != 0) {
            out[o++] = t.map[c - 0x80][b[i + 1]];
            i += 2;
        } else {
            out[o++] = u'\xFFFD';
            ++i;
        }
    }
    return o;
}

// Length of a value under the text rule: up to the first NUL, without
// trailing blanks (a trailing byte of a double-byte character is never 0x20).
size_t ruleLength(const char* p, size_t len)
{
    if (const void* z = std::memchr(p, 0, len))
        len = size_t(static_cast<const char*>(z) - p);
    while (len > 0 && p[len - 1] == ' ')
        --len;
    return len;
}

// First word of a statement, after blanks, comments and opening brackets.
QStringView firstKeyword(const QString& sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && (sql[i].isSpace() || sql[i] == QLatin1Char('(')))
            ++i;
        if (i + 1 < n && sql[i] == QLatin1Char('/') && sql[i + 1] == QLatin1Char('*')) {
            qsizetype e = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        if ((i + 1 < n && sql[i] == QLatin1Char('-') && sql[i + 1] == QLatin1Char('-')) ||
            (i < n && sql[i] == QLatin1Char('#'))) {
            qsizetype e = sql.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e + 1;
            continue;
        }
        break;
    }
    qsizetype st = i;
    while (i < n && sql[i].isLetter())
        ++i;
    return QStringView(sql).mid(st, i - st);
}

// A statement that may be sent again when its first sending may have run:
// it reads, or only sets session state.
bool isResendable(const QString& sql)
{
    static const QLatin1String reads[] = {
        QLatin1String("SELECT"), QLatin1String("SHOW"), QLatin1String("DESCRIBE"), QLatin1String("DESC"),
        QLatin1String("EXPLAIN"), QLatin1String("SET"),  QLatin1String("USE"),      QLatin1String("CHECKSUM")};
    const QStringView k = firstKeyword(sql);
    const auto read = std::find_if(std::begin(reads), std::end(reads),
                                   [&](QLatin1String r) { return k.compare(r, Qt::CaseInsensitive) == 0; });
    if (read == std::end(reads))
        return false;
    // SELECT ... INTO writes a file or variables: not resent.
    if (read == std::begin(reads)) {
        const QChar* c = sql.constData();
        for (qsizetype i = 0, n = sql.size(); i + 5 < n; ++i)
            if (c[i] == u' ' && (c[i + 1] == u'I' || c[i + 1] == u'i') && (c[i + 2] == u'N' || c[i + 2] == u'n') &&
                (c[i + 3] == u'T' || c[i + 3] == u't') && (c[i + 4] == u'O' || c[i + 4] == u'o') && c[i + 5] == u' ')
                return false;
    }
    return true;
}

QByteArray toWire(const QString& s)
{
    QByteArray b = Cp949::FromUnicode(s);
    qsizetype z = b.indexOf('\0');
    if (z >= 0)
        b.truncate(z);
    return b;
}

const char* orNull(const QByteArray& b)
{
    return b.isEmpty() ? nullptr : b.constData();
}
}

void cMySQL::SetWireCharSet(const QString& cs)
{
    s_wireCharSet = cs.trimmed().isEmpty() ? QStringLiteral("euckr") : cs.trimmed();
}

QString cMySQL::WireCharSet() { return s_wireCharSet; }

void cMySQL::SetTls(const TlsSettings& tls) { s_tls = tls; }
cMySQL::TlsSettings cMySQL::Tls() { return s_tls; }

QString cMySQL::RefusalText(unsigned num, const QString& libraryText, bool tlsRequired)
{
    // The numbers of MariaDB 10.11; a plain connection refused by a server
    // or an account that takes TLS only comes as 1045 there (3159 on MySQL).
    // A refusal sent before the TLS handshake (too many connections) reaches
    // a TLS client only inside the library's text, as the server's word.
    static const QRegularExpression unverified(QStringLiteral("cannot be verified: (\\d+)"));
    if (const QRegularExpressionMatch m = unverified.match(libraryText); m.hasMatch() && m.captured(1).toUInt() != num)
        if (const QString said = RefusalText(m.captured(1).toUInt(), QString(), tlsRequired); !said.isEmpty())
            return said;
    switch (num) {
    case 1045:
        return QStringLiteral("서버가 데이터베이스 계정을 거부했습니다. 사용자 ID와 암호를 확인해 주세요.") +
               (tlsRequired ? QString()
                            : QStringLiteral("\r\n이 작업장의 접속은 암호화(TLS)를 쓰지 않습니다. 서버가 TLS 접속만 받으면 "
                                             "접속 설정에서 TLS와 서버 인증서를 지정해 주세요."));
    case 1044:
        return QStringLiteral("이 데이터베이스 계정에는 회사 데이터베이스를 사용할 권한이 없습니다.");
    case 4151:
        return QStringLiteral("이 데이터베이스 계정은 잠겨 있습니다. 서버 관리자에게 계정의 잠금을 풀어 달라고 하세요.");
    case 4150:
        return QStringLiteral("암호를 여러 번 잘못 넣어 이 데이터베이스 계정이 차단되었습니다. "
                              "서버 관리자에게 차단을 풀어 달라고 하세요.");
    case 1862:  // refused at the login
    case 1820:  // let in, but no statement taken
        return QStringLiteral("이 데이터베이스 계정의 암호가 만료되었습니다. 서버 관리자에게 새 암호를 받아 접속 설정에 넣어 주세요.");
    case 1203:
    case 1226:
        return QStringLiteral("이 데이터베이스 계정으로 동시에 접속할 수 있는 수를 넘었습니다. "
                              "다른 작업장의 프로그램을 닫거나 서버 관리자에게 문의해 주세요.");
    case 1040:
        return QStringLiteral("데이터베이스 서버의 접속 수가 한도에 이르렀습니다. 잠시 후 다시 접속해 주세요.");
    case 3159:
        return QStringLiteral("서버는 암호화(TLS)된 접속만 받습니다. 접속 설정에서 TLS 사용과 서버 인증서를 지정해 주세요.");
    default:
        break;
    }
    if (num == 2026 || (tlsRequired && libraryText.contains(QLatin1String("SSL"), Qt::CaseInsensitive))) {
        const QString t = libraryText.toLower();
        if (t.contains(QLatin1String("support")) || t.contains(QLatin1String("not enabled")))
            return QStringLiteral("서버가 암호화(TLS) 접속을 지원하지 않습니다. 암호화되지 않은 접속은 하지 않습니다.");
        return QStringLiteral("서버 인증서를 확인할 수 없습니다. 인증서가 다르거나 서버 이름이 맞지 않습니다. 접속하지 않았습니다.");
    }
    return {};
}

QString cMySQL::ConnectFailureText(long num, const QString& libraryText, bool tlsRequired, const QString& where, bool overTcp)
{
    if (const QString refused = RefusalText(unsigned(num), libraryText, tlsRequired); !refused.isEmpty())
        return refused;
    if (num == 2005)
        return QStringLiteral("데이터베이스 서버에 접속할 수 없습니다. 서버 컴퓨터 (%1) 를 네트워크에서 찾을 수 없습니다. "
                              "접속 설정의 서버 주소와 이 컴퓨터의 네트워크 연결을 확인해 주세요.")
            .arg(where);
    if (IsServerLoss(num) && !overTcp)
        return QStringLiteral("데이터베이스 서버에 접속할 수 없습니다. 이 컴퓨터의 데이터베이스 서버 (%1) 가 돌고 있지 "
                              "않습니다. 프로그램을 끝내고 다시 시작해 주세요. 프로그램이 시작할 때 이 컴퓨터의 서버도 "
                              "시작합니다.")
            .arg(where);
    if (IsServerLoss(num))
        return QStringLiteral("데이터베이스 서버에 접속할 수 없습니다. 서버 컴퓨터 (%1) 가 켜져 있고 그 데이터베이스 서버가 "
                              "돌고 있는지 확인해 주세요.")
                   .arg(where) +
               kCrLf + kCrLf + QStringLiteral("인터넷이 연결되어 있는지 확인 해 주세요.") + kCrLf + kCrLf +
               QStringLiteral("인터넷이 연결되어 있다면 방화벽이나 각종 스파이웨어 차단 프로그램이 가동중인지 확인해 주세요.") +
               kCrLf + QStringLiteral("관련 프로그램이 데이터베이스 접속을 방해하는 경우 일 수도 있습니다.");
    return QStringLiteral("데이터베이스 서버에 접속하지 못했습니다. 잠시 후 다시 해 보고, 되풀이되면 서버 관리자에게 "
                          "알려 주세요.");
}

QString cMySQL::ConnectLogPath() { return AppEnv::AppFile(QStringLiteral("start.log")); }

void cMySQL::LogConnectFailure(const QString& text)
{
    QFile f(ConnectLogPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(Clock::Now().toString(Qt::ISODate).toUtf8() + ' ' + text.toUtf8() + '\n');
}

QString cMySQL::CStrToBstr(const char* p, size_t len)
{
    if (!p)
        return {};
    if (len == size_t(-1))
        len = std::strlen(p);
    len = ruleLength(p, len);
    QString s(qsizetype(len), Qt::Uninitialized);
    s.resize(qsizetype(decodeCp949(p, len, reinterpret_cast<char16_t*>(s.data()))));
    return s;
}

cMySQL::cMySQL()
{
    m_owner = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : QThread::currentThread();
    initRecord();
}

cMySQL::Settings cMySQL::SettingsOf(const cMySQL& c)
{
    return Settings{c.m_host, c.m_user, c.m_password, c.m_db, c.m_unixSocket, c.m_charSet, c.m_port, c.m_clientFlags};
}

std::unique_ptr<cMySQL> cMySQL::OpenWorker(const Settings& s, QString* error)
{
    auto c = std::make_unique<cMySQL>();
    c->m_owner = QThread::currentThread();
    c->m_worker = true;
    if (!c->real_connect(s.host, s.user, s.password, s.db, s.port, s.socket, s.clientFlags, true, s.charSet)) {
        if (error)
            *error = c->m_connectError.isEmpty() ? QStringLiteral("데이터베이스 서버에 접속할 수 없습니다.") : c->m_connectError;
        return nullptr;
    }
    return c;
}

bool cMySQL::rightThread() const
{
    if (QThread::currentThread() == m_owner)
        return true;
    qCritical("cMySQL: a database connection was used from a thread that does not own it; refused");
    return false;
}

void cMySQL::readServerClock()
{
    m_connectedAt = m_serverStart = 0;
    // On a Galera node the read first waits until the node has applied
    // every write the cluster ordered before it: after a node fails, its
    // last writes reach the others only once the cluster has given it up
    // (seconds), and a save made from rows read before then is refused
    // (a certification conflict). Servers without that setting take the
    // plain read.
    static const QByteArray plain = "SELECT UNIX_TIMESTAMP(), VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                    "WHERE VARIABLE_NAME = 'UPTIME'",
                            waited = "SET STATEMENT wsrep_sync_wait = 1 FOR " + plain;
    if (mysql_real_query(m_conn, waited.constData(), (unsigned long)waited.size()) != 0 &&
        mysql_real_query(m_conn, plain.constData(), (unsigned long)plain.size()) != 0)
        return;
    MYSQL_RES* res = mysql_store_result(m_conn);
    if (!res)
        return;
    if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0] && row[1]) {
        m_connectedAt = std::atoll(row[0]);
        m_serverStart = m_connectedAt - std::atoll(row[1]);
    }
    mysql_free_result(res);
}

bool cMySQL::SameServerStart(long long oldConnectedAt, long long serverStart)
{
    // Both clocks are whole seconds read apart: the server must have run
    // for a clear margin before the old session began.
    return oldConnectedAt > 0 && serverStart > 0 && serverStart + 2 <= oldConnectedAt;
}

void cMySQL::initRecord()
{
    m_rec = mysql_init(nullptr);
    if (!m_rec)
        throw VbError(512, QStringLiteral("cMysql::Initialize"),
                      QStringLiteral("Cannot Initialize a mysql record::Fatal"));
}

cMySQL::~cMySQL()
{
    if (m_txDepth > 0 && !m_worker)
        SqlDeferred::TransactionEnded(false);
    dropPrepared();
    if (m_rec)
        mysql_close(m_rec);
    m_rec = nullptr;
    m_conn = nullptr;
}

void cMySQL::raise(const QString& source) const
{
    throw VbError(long(mysql_errno(m_rec)), source, CStrToBstr(mysql_error(m_rec)));
}

bool cMySQL::real_connect(const QString& host, const QString& user, const QString& passwd,
                          const QString& db, int port, const QString& unix_socket,
                          int clientflag, bool NoErrMsg, const QString& sCharSet)
{
    // The record is the waiting statement's until it is answered.
    if (m_inFlight > 0)
        return false;
    // The line is opened afresh: a read still waiting on the old one is lost.
    if (m_ahead.sent) {
        m_ahead.sent = false;
        m_ahead.result = SqlResult::Failure(CR_SERVER_GONE_ERROR,
                                            QStringLiteral("The connection was opened again before the read sent ahead was taken"),
                                            Cp949::ToUnicode(m_ahead.wire));
    }
    if (!host.isEmpty()) m_host = host;
    if (!user.isEmpty()) m_user = user;
    if (!passwd.isEmpty()) m_password = passwd;
    if (!db.isEmpty()) m_db = db;
    if (!unix_socket.isEmpty()) m_unixSocket = unix_socket;
    if (port != 3306) m_port = port;
    if (clientflag != 0) m_clientFlags = clientflag;
    if (!sCharSet.isEmpty()) m_charSet = sCharSet;
    m_noErrMsg = NoErrMsg;
    // A session lost before is another line's: a new connect forgets it.
    m_lostId = 0;

    // A failed connect's Korean account (what to do), and the library's
    // words, which go to the log and not into the box.
    QString told, library;
    try {
        if (m_conn) {
            // A connected record cannot connect again: start from a fresh one.
            dropPrepared();
            mysql_close(m_rec);
            m_conn = nullptr;
            initRecord();
        }
        const QByteArray cs = s_wireCharSet.toLatin1();
        mysql_options(m_rec, MYSQL_SET_CHARSET_NAME, cs.constData());
        // Every statement reopens a lost connection: a server machine that
        // is off must answer "cannot connect" soon, not after the system's
        // minutes of retries.
        const unsigned connectWait = 10;
        mysql_options(m_rec, MYSQL_OPT_CONNECT_TIMEOUT, &connectWait);
        // Statements run without blocking the thread (drive): a wait of the
        // server's paints the windows and is told. The library's stack for
        // them has room for the TLS layer's work.
        const size_t callStack = 256 * 1024;
        m_nonblock = mysql_options(m_rec, MYSQL_OPT_NONBLOCK, &callStack) == 0;
        const QByteArray h = toWire(m_host), u = toWire(m_user), pw = toWire(m_password),
                         d = toWire(m_db), so = toWire(m_unixSocket);
        const bool tls = s_tls.required && so.isEmpty();
        const QByteArray ca = QFile::encodeName(s_tls.caFile);
        if (tls) {
            my_bool on = 1;
            mysql_optionsv(m_rec, MYSQL_OPT_SSL_ENFORCE, &on);
            mysql_optionsv(m_rec, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
            if (!ca.isEmpty())
                mysql_optionsv(m_rec, MYSQL_OPT_SSL_CA, ca.constData());
        }
        // Changed-row counts must be the rows really changed.
        unsigned long flags = (unsigned long)(unsigned)m_clientFlags & ~(unsigned long)CLIENT_FOUND_ROWS;
        m_conn = mysql_real_connect(m_rec, orNull(h), orNull(u), orNull(pw), orNull(d),
                                    unsigned(port), orNull(so), flags);
        if (!m_conn) {
            const long num = long(mysql_errno(m_rec));
            library = CStrToBstr(mysql_error(m_rec));
            // This client library reports a refused or unreachable TCP
            // server as 2002, which other clients call 2003.
            const bool overTcp = !m_host.isEmpty() && m_host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0;
            told = ConnectFailureText(num, library, tls, overTcp || m_unixSocket.isEmpty() ? m_host : m_unixSocket, overTcp);
            throw VbError(num, QStringLiteral("cMysql::real_connect"),
                          told + kCrLf + kCrLf + QLatin1Char('(') + library + QLatin1Char(')'));
        }

        readServerClock();
        if (mysql_errno(m_conn) == 1820) {
            // An expired password: the server let the session in but takes no statement.
            library = CStrToBstr(mysql_error(m_conn));
            mysql_close(m_rec);
            m_conn = nullptr;
            initRecord();
            told = RefusalText(1820, library, tls);
            throw VbError(1820, QStringLiteral("cMysql::real_connect"),
                          told + kCrLf + kCrLf + QLatin1Char('(') + library + QLatin1Char(')'));
        }
        m_reopen = true;
        // A back-dated save holds the place of a month row no closing made
        // yet by the gap its look locks (JobGuard), which a server set to
        // read committed would not lock: the program's sessions read as the
        // server does by default.
        static const QByteArray repeatable = "SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ";
        mysql_real_query(m_conn, repeatable.constData(), (unsigned long)repeatable.size());
        BoundTableWaits(m_conn);
        if (m_worker)
            return true;  // the program's own records are the main thread's
        shortenWaits();
        // The clock's server time is the database's, asked on the
        // program's connection; each opened connection installs it, so no
        // start-up order can leave it out.
        Clock::SetServerSource(serverNow);
        // Thread ids of this user's newest and previous connection.
        const QString key = user.isEmpty() ? m_user : user;
        const QString ini = AppEnv::AppFile(QStringLiteral("config.ini"));
        QString prev = modINI::GetIniString(ini, QStringLiteral("LPID"), key).left(99);
        modINI::WriteIniString(ini, QStringLiteral("LPID2"), key, prev);
        modINI::WriteIniString(ini, QStringLiteral("LPID"), key,
                               QString::number(qulonglong(mysql_thread_id(m_conn))));

        if (!m_charSet.isEmpty()) {
            RecordsetPtr rs;
            QString version;
            if (OpenRsCount(rs, QStringLiteral("SHOW VARIABLES LIKE 'version'")) > 0)
                version = rs->Fields(1);
            CloseRs(rs);
            if (version.startsWith(QLatin1String("5."))) {
                if (OpenRsCount(rs, QStringLiteral("SHOW VARIABLES like 'character_set_client'")) > 0 &&
                    rs->Fields(1) != m_charSet) {
                    CloseRs(rs);
                    ExecCount(QStringLiteral("set names ") + m_charSet);
                }
                CloseRs(rs);
            }
        }
        return true;
    } catch (const VbError& e) {
        if (m_worker) {
            // Told by its caller as the program's connection tells it.
            m_connectError = e.description;
            if (!told.isEmpty()) {
                LogConnectFailure(QStringLiteral("접속 %1@%2/%3: Error %4 (%5)").arg(m_user, m_host, m_db).arg(e.number).arg(library));
                m_connectError = told + kCrLf + kCrLf + QStringLiteral("서버가 알린 내용은 %1 에 적었습니다.").arg(ConnectLogPath());
            }
            return false;
        }
        ErrorReport::SetLast(e);
        noteLoss(e.number);
        ++s_connectFails;
        if (!heldBack(e.number) && !connectToldAlready() && !m_noErrMsg) {
            s_connectTold = true;
            forgetAtNextWait();
            s_telling = true;
            if (told.isEmpty()) {
                modMsgBox::ShowBox(QStringLiteral("Error ") + QString::number(e.number) + QLatin1Char(' ') + e.description,
                                   QString(), modMsgBox::StyleOkOnly);
            } else {
                LogConnectFailure(QStringLiteral("접속 %1@%2/%3: Error %4 (%5)")
                                      .arg(m_user, m_host, m_db)
                                      .arg(e.number)
                                      .arg(library));
                modMsgBox::ShowBox(told + kCrLf + kCrLf +
                                       QStringLiteral("서버가 알린 내용은 %1 에 적었습니다.").arg(ConnectLogPath()),
                                   QString(), modMsgBox::StyleOkOnly);
            }
            modMsgBox::MarkFailureTold();
            s_telling = false;
        }
        return false;
    }
}

bool cMySQL::connectionDead() const
{
    if (!m_conn)
        return true;
    int fd = int(mysql_get_socket(m_conn));
    if (fd < 0)
        return true;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL))
        return true;
    // Between statements the server sends nothing; anything readable is its
    // closing notice or the end of the stream.
    char c;
    ssize_t r = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return r == 0 || r > 0 || (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

bool cMySQL::reconnect()
{
    // The session given up; kept across failed tries, so that the one that
    // connects can still end it.
    if (m_conn) {
        m_lostId = mysql_thread_id(m_conn);
        m_lostConnectedAt = m_connectedAt;
    }
    const unsigned long oldId = m_lostId;
    const long long oldConnectedAt = m_lostConnectedAt;
    dropPrepared();
    if (m_rec)
        mysql_close(m_rec);
    m_conn = nullptr;
    initRecord();
    if (!real_connect(m_host, m_user, m_password, m_db, m_port, QString(), 0, m_noErrMsg, m_charSet)) {
        m_lostId = oldId;
        m_lostConnectedAt = oldConnectedAt;
        return false;
    }
    ++m_reconnects;
    // After a server restart thread ids start again: an old id is then
    // another client's session and must be left alone.
    if (oldId && oldId != mysql_thread_id(m_conn) && SameServerStart(oldConnectedAt, m_serverStart))
        mysql_kill(m_conn, oldId);
    return true;
}

void cMySQL::setLastResult(MYSQL_RES* res)
{
    m_hasLast = true;
    m_lastFields = int(mysql_num_fields(res));
    m_lastRows = mysql_num_rows(res);
    m_lastEof = mysql_eof(res);
}

RecordsetPtr cMySQL::storeResult()
{
    // Read row by row: the record set is the only copy of the rows.
    MYSQL_RES* res = mysql_use_result(m_conn);
    if (!res)
        return nullptr;
    struct Free { MYSQL_RES* r; ~Free() { mysql_free_result(r); } } guard{res};
    RecordsetPtr rs = ResultToRecordset(res);
    // A failure while the rows came (a lost server) gives no record set, as
    // a failed read of the whole result did.
    if (mysql_errno(m_conn) != 0)
        return nullptr;
    setLastResult(res);  // every row has been read: counts and end are known
    // A whole result counts its rows as changed rows, as the library does
    // for a stored result; callers take the record count from there.
    m_conn->affected_rows = mysql_num_rows(res);
    return rs;
}

template <class R, class Start, class Cont>
R cMySQL::drive(const Start& start, const Cont& cont)
{
    R ret{};
    int status = start(&ret);
    if (status == 0)
        return ret;
    if (m_inFlight++ == 0)
        m_refusalLogged = false;
    struct Landed {
        int& n;
        ~Landed() { --n; }
    } landed{m_inFlight};
    StatementWait wait(!m_worker);
    while (status != 0)
        status = cont(&ret, wait.Next(int(mysql_get_socket(m_conn)), status, mysql_get_timeout_value_ms(m_conn)));
    return ret;
}

int cMySQL::realQuery(const QByteArray& q)
{
    const char* p = q.constData();
    const auto n = (unsigned long)q.size();
    if (!m_nonblock)
        return mysql_real_query(m_conn, p, n);
    return drive<int>([&](int* r) { return mysql_real_query_start(r, m_conn, p, n); },
                      [&](int* r, int st) { return mysql_real_query_cont(r, m_conn, st); });
}

MYSQL_ROW cMySQL::fetchRow(MYSQL_RES* res)
{
    if (!m_nonblock || !m_conn)
        return mysql_fetch_row(res);
    return drive<MYSQL_ROW>([&](MYSQL_ROW* r) { return mysql_fetch_row_start(r, res); },
                            [&](MYSQL_ROW* r, int st) { return mysql_fetch_row_cont(r, res, st); });
}

MYSQL_RES* cMySQL::storeAll()
{
    if (!m_nonblock)
        return mysql_store_result(m_conn);
    return drive<MYSQL_RES*>([&](MYSQL_RES** r) { return mysql_store_result_start(r, m_conn); },
                             [&](MYSQL_RES** r, int st) { return mysql_store_result_cont(r, m_conn, st); });
}

bool cMySQL::readQueryResult()
{
    if (!m_nonblock)
        return mysql_read_query_result(m_conn) == 0;
    return drive<my_bool>([&](my_bool* r) { return mysql_read_query_result_start(r, m_conn); },
                          [&](my_bool* r, int st) { return mysql_read_query_result_cont(r, m_conn, st); }) == 0;
}

int cMySQL::stmtPrepare(MYSQL_STMT* st, const QByteArray& q)
{
    const char* p = q.constData();
    const auto n = (unsigned long)q.size();
    if (!m_nonblock)
        return mysql_stmt_prepare(st, p, n);
    return drive<int>([&](int* r) { return mysql_stmt_prepare_start(r, st, p, n); },
                      [&](int* r, int s) { return mysql_stmt_prepare_cont(r, st, s); });
}

int cMySQL::stmtExecute(MYSQL_STMT* st)
{
    if (!m_nonblock)
        return mysql_stmt_execute(st);
    return drive<int>([&](int* r) { return mysql_stmt_execute_start(r, st); },
                      [&](int* r, int s) { return mysql_stmt_execute_cont(r, st, s); });
}

int cMySQL::stmtStoreResult(MYSQL_STMT* st)
{
    if (!m_nonblock)
        return mysql_stmt_store_result(st);
    return drive<int>([&](int* r) { return mysql_stmt_store_result_start(r, st); },
                      [&](int* r, int s) { return mysql_stmt_store_result_cont(r, st, s); });
}

SqlResult cMySQL::refusedWhileWaiting(const QString& sql) const
{
    if (!std::exchange(m_refusalLogged, true))
        LogConnectFailure(QStringLiteral("A statement (%1 ...) asked while another statement of the session waited for the "
                                         "server was not sent")
                              .arg(firstKeyword(sql)));
    SqlResult r;
    r.setError(SqlResult::Status::Failed, ErrSessionWaiting,
               QStringLiteral("Not sent: another statement of the session waits for the server"));
    r.setSql(sql);
    return r;
}

bool cMySQL::send(const QByteArray& q, bool resendable, long& number, QString& text, bool& unknown)
{
    unknown = false;
    m_reconnectFailed = false;
    m_txFresh = false;
    // A read sent ahead is read first (its own reconnect, should it fail,
    // has shown its box and says so through m_reconnectFailed).
    finishAhead();
    // A table's lock waited out in this action: this statement waits for
    // no table (a held one fails it at once, told as the first was).
    QByteArray noTableWait;
    if (!m_worker && s_tableWaitedOut && mayWaitForTables(q))
        noTableWait = "SET STATEMENT lock_wait_timeout = 0 FOR " + q;
    const QByteArray& wire = noTableWait.isEmpty() ? q : noTableWait;
    auto gone = [&] {
        number = CR_SERVER_GONE_ERROR;
        text = QStringLiteral("MySQL server has gone away");
        if (!m_worker)
            noteLoss(number);
        return false;
    };
    auto reopenFailed = [&] {
        m_reconnectFailed = true;
        gone();
        // A worker shows no box: its caller is told why instead.
        if (m_worker && !m_connectError.isEmpty())
            text = m_connectError;
        return false;
    };
    if (m_txDepth > 0) {
        // Only the session that began the transaction: a reopened one
        // would keep the statement on its own. A session lost inside the
        // transaction took everything of it along, whatever its last
        // statement did: only the commit's fate can be open, and a commit
        // is not sent on a session known to be gone.
        const bool commit = q == "COMMIT";
        if (!m_conn || (commit && connectionDead()) || mysql_thread_id(m_conn) != m_txThreadId)
            return gone();
        if (realQuery(wire) == 0)
            return true;
        number = long(mysql_errno(m_conn));
        text = CStrToBstr(mysql_error(m_conn));
        if (waitedOut(q, number, text))
            return true;
        unknown = commit && number == CR_SERVER_LOST;
        if (!m_worker)
            noteLoss(number);
        return false;
    }
    bool retried = false;
    if (!m_busy && (m_conn ? connectionDead() : m_reopen)) {
        // Lost between statements, or not reopened by the last try: nothing
        // of this statement reached the server yet, so reopening first is
        // safe for any statement.
        retried = true;
        if (!reconnect())
            return reopenFailed();
    }
    for (;;) {
        if (!m_conn)
            return gone();
        if (realQuery(wire) == 0)
            return true;
        number = long(mysql_errno(m_conn));
        text = CStrToBstr(mysql_error(m_conn));
        if (waitedOut(q, number, text))
            return true;
        const bool lost = number == CR_SERVER_LOST || number == CR_SERVER_GONE_ERROR;
        // 2006 means the statement could not be sent; 2013 leaves its fate
        // open, so only a statement that may run twice is resent.
        if (lost && !retried && (number == CR_SERVER_GONE_ERROR || resendable)) {
            retried = true;
            if (!reconnect())
                return reopenFailed();
            continue;
        }
        unknown = number == CR_SERVER_LOST && !resendable;
        if (!m_worker)
            noteLoss(number);
        return false;
    }
}

QString cMySQL::jobRunning()
{
    if (m_worker || !m_conn)
        return {};
    // The purge first, then the month-end closing (which holds what it has
    // read of the months it closes).
    for (const QString& job : {JobGuard::kPurge, JobGuard::kClosing}) {
        // A transaction that met the closing of its months holds them from
        // it (or is in months no closing reaches): its wait was another
        // save's, whatever closing runs meanwhile.
        if (job == JobGuard::kClosing && m_txDepth > 0 && !m_txClosingMet.isEmpty())
            continue;
        const QByteArray look = JobGuard::LookSql(job);
        if (realQuery(look) == 0) {
            if (MYSQL_RES* r = storeAll())
                mysql_free_result(r);
            continue;
        }
        // Any other failure (an older database without the table) leaves the
        // waits as they are.
        if (mysql_errno(m_conn) != 1205)
            return {};
        return job == JobGuard::kPurge ? JobGuard::RunningText() : JobGuard::ClosingText();
    }
    return {};
}

bool cMySQL::BoundTableWaits(MYSQL* conn)
{
    static const QByteArray bound =
        "SET SESSION lock_wait_timeout = LEAST(@@SESSION.lock_wait_timeout, @@SESSION.innodb_lock_wait_timeout)";
    return conn && mysql_real_query(conn, bound.constData(), (unsigned long)bound.size()) == 0;
}

void cMySQL::shortenWaits()
{
    // The clerk's bound over every wait (the server's where it is shorter):
    // a table's whole, a row's in two, the short one first (JobGuard) and
    // the rest once the look found no job.
    static const QByteArray clerk = QByteArray::number(JobGuard::kClerkWaitSeconds),
                            shorten = "SET @korvex_long_wait = LEAST(@@SESSION.innodb_lock_wait_timeout, " + clerk +
                                      "), SESSION lock_wait_timeout = LEAST(@@SESSION.lock_wait_timeout, " + clerk +
                                      "), SESSION innodb_lock_wait_timeout = LEAST(@@SESSION.innodb_lock_wait_timeout, " +
                                      QByteArray::number(JobGuard::kWaitSeconds) + ")";
    m_shortWaits = mysql_real_query(m_conn, shorten.constData(), (unsigned long)shorten.size()) == 0;
}

bool cMySQL::tableHeld(const QByteArray& q)
{
    // EXPLAIN opens the statement's tables as the statement would, and
    // locks no row: refused at once, a table of it is held.
    static const QByteArray kinds[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"};
    const QByteArray w = firstWord(q);
    if (!m_conn || std::find(std::begin(kinds), std::end(kinds), w) == std::end(kinds))
        return false;
    const QByteArray probe = "SET STATEMENT lock_wait_timeout = 0 FOR EXPLAIN " + q;
    if (realQuery(probe) == 0) {
        if (MYSQL_RES* r = storeAll())
            mysql_free_result(r);
        return false;
    }
    return mysql_errno(m_conn) == 1205;
}

bool cMySQL::waitedOut(const QByteArray& q, long& number, QString& text)
{
    if (m_worker || !m_conn || (number != 1205 && number != 1213))
        return false;
    // A table another session holds: the statement waited the session's
    // whole wait for it, and another try would wait it again. Told as
    // such also where the statement set its own waits (a job's look that
    // does not wait is refused by the table, not by the job).
    // A commit waits for no row: its 1205 is a backup's lock (FLUSH TABLES
    // WITH READ LOCK, BACKUP STAGE), and the server rolled the transaction
    // back; sent again it would end nothing and read as stored.
    auto tableLocked = [&] {
        if (number != 1205 || (q != "COMMIT" && !tableHeld(q)))
            return false;
        number = ErrTableLocked;
        noteTableLocked(text);
        return true;
    };
    if (tableLocked() || !m_shortWaits || m_ownWaits > 0)
        return false;
    // A deadlock with the job (the save's new rows in the way of its
    // deletes) would only meet the job again if retried.
    auto beside = [&] {
        const QString told = jobRunning();
        if (told.isEmpty())
            return false;
        number = ErrJobRunning;
        text = told;
        return true;
    };
    if (beside() || number == 1213)
        return false;
    // Another save held the rows: the statement (rolled back alone) waits
    // the rest of the session's own wait, unless the session's wait was
    // set since (then its running out is the answer). It waits for no
    // table: its tables were open already, and one taken meanwhile is told
    // at once.
    long long rest = 0;
    static const QByteArray ask = "SELECT IF(@@SESSION.innodb_lock_wait_timeout = " + QByteArray::number(JobGuard::kWaitSeconds) +
                                  ", @korvex_long_wait, 0)";
    if (realQuery(ask) == 0) {
        if (MYSQL_RES* r = storeAll()) {
            if (MYSQL_ROW row = fetchRow(r); row && row[0])
                rest = std::atoll(row[0]) - JobGuard::kWaitSeconds;
            mysql_free_result(r);
        }
    }
    if (rest <= 0)
        return false;
    const QByteArray again =
        "SET STATEMENT innodb_lock_wait_timeout = " + QByteArray::number(rest) + ", lock_wait_timeout = 0 FOR " + q;
    if (realQuery(again) == 0)
        return true;
    number = long(mysql_errno(m_conn));
    text = CStrToBstr(mysql_error(m_conn));
    if ((number == 1205 || number == 1213) && !beside())
        tableLocked();
    return false;
}

void cMySQL::showFailure(const QString& text)
{
    if (m_worker)
        return;
    SqlDeferred::WhenIdle([text] { modMsgBox::ShowBox(text, QString(), modMsgBox::StyleOkOnly); });
}

namespace {
int& holdCount(cMySQL::ReportScope::Hold h)
{
    using H = cMySQL::ReportScope::Hold;
    return h == H::All ? s_holdAll : h == H::ServerLoss ? s_holdLoss : s_holdRepeat;
}
}

cMySQL::ReportScope::ReportScope(Hold h)
    : m_hold(h), m_lossesBefore(s_losses), m_connectFailsBefore(s_connectFails), m_tableLocksBefore(s_tableLocks),
      m_toldBefore(s_connectTold)
{
    // Nested scopes of one action share the outermost one's first box.
    if (h == Hold::RepeatedConnect && s_holdRepeat == 0)
        s_repeatBase = s_connectFails;
    ++holdCount(h);
}

cMySQL::ReportScope::~ReportScope()
{
    // The action the outermost scope stood for has ended (unless it was
    // told before the scope began).
    if (--holdCount(m_hold) == 0 && m_hold == Hold::RepeatedConnect && !m_toldBefore)
        s_connectTold = false;
}

bool cMySQL::ReportScope::ServerLost() const { return s_losses > m_lossesBefore; }

bool cMySQL::ReportScope::ConnectFailed() const { return s_connectFails > m_connectFailsBefore; }

bool cMySQL::ReportScope::TableLocked() const { return s_tableLocks > m_tableLocksBefore; }

void cMySQL::ReportScope::TellTableLocked()
{
    if (s_tableLockTold)
        return;
    s_tableLockTold = true;
    // The server's words of the wait to the log, as every other box of it.
    modMsgBox::ShowBox(ToldText(ErrTableLocked, s_tableLockWords, QStringLiteral("the clerk's action")), QString(),
                       modMsgBox::StyleExclamation);
    modMsgBox::MarkFailureTold();
}

bool cMySQL::ReportScope::Holds(long number) { return heldBack(number); }

void cMySQL::ReportScope::NewAction() { s_connectTold = s_tableWaitedOut = s_tableLockTold = s_cutOffTold = false; }

bool cMySQL::IsServerLoss(long number)
{
    // Cannot connect (socket, TCP, host), gone away, lost during a
    // statement, and a statement refused for a session already lost.
    return number == 2002 || number == 2003 || number == 2005 || number == CR_SERVER_GONE_ERROR ||
           number == CR_SERVER_LOST || number == 2055;
}

QString cMySQL::ServerLostText(Work w)
{
    if (w == Work::Delete)
        return QStringLiteral("데이터베이스 서버에 연결할 수 없어 삭제하지 못했습니다.") + kCrLf +
               QStringLiteral("아무것도 삭제되지 않았습니다. 서버와 네트워크를 확인한 뒤 다시 삭제하세요.");
    return QStringLiteral("데이터베이스 서버에 연결할 수 없어 저장하지 못했습니다.") + kCrLf +
           QStringLiteral("아무것도 저장되지 않았습니다. 서버와 네트워크를 확인한 뒤 다시 저장하세요.");
}

QString cMySQL::UnknownOutcomeText(Work w)
{
    const QString cut = QStringLiteral("데이터베이스 서버와의 연결이 작업 도중 끊어졌습니다.") + kCrLf;
    if (w == Work::Delete)
        return cut + QStringLiteral("방금 지운 자료가 삭제되었는지 알 수 없어 화면에 그대로 두었습니다. 서버와 네트워크를 "
                                    "확인한 뒤, 자료를 다시 불러 삭제되었는지 확인하세요.");
    return cut + QStringLiteral("방금 한 작업이 저장되었는지 알 수 없습니다. 서버와 네트워크를 확인한 뒤, 자료를 다시 불러 "
                                "저장되었는지 확인하세요.");
}

bool cMySQL::TellLoss(const ReportScope& watch, bool unknown, Work w)
{
    if (!unknown && !watch.ServerLost())
        return false;
    modMsgBox::ShowBox(unknown ? UnknownOutcomeText(w) : ServerLostText(w), QString(), modMsgBox::StyleExclamation);
    modMsgBox::MarkFailureTold();
    return true;
}

bool cMySQL::IsClusterCutOff(long number, const QString& serverText)
{
    return number == 1047 && serverText.contains(QLatin1String("WSREP"), Qt::CaseInsensitive);
}

QString cMySQL::ClusterCutOffText()
{
    return QStringLiteral("이 데이터베이스 서버는 Galera 클러스터의 노드인데, 클러스터의 나머지 노드와 끊어져 있어 회사 "
                          "자료를 읽거나 저장할 수 없습니다.") +
           kCrLf +
           QStringLiteral("접속 설정을 클러스터에서 동작 중인 노드로 바꾸거나, 서버 관리자에게 클러스터를 되살려 달라고 "
                          "하세요.");
}

bool cMySQL::IsDiskFull(long number, const QString& serverText)
{
    // A table whose space cannot grow (1114), the server waiting for space
    // (1021), and a write the system refused for want of space (errno 28,
    // inside the text of the server's other numbers).
    static const QRegularExpression noSpace(QStringLiteral("No space left|Errcode: 28\\b|errno: 28\\b|error 28\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return number == 1114 || number == 1021 || (number >= 1000 && number < 2000 && noSpace.match(serverText).hasMatch());
}

QString cMySQL::TableLockedText()
{
    return QStringLiteral("다른 작업장이나 관리 도구(백업, 표 구조 변경 등)가 자료 표를 잠그고 있어, 기다리다가 처리하지 "
                          "못했습니다.") +
           kCrLf + QStringLiteral("아무것도 저장되지 않았습니다. 그 작업이 끝난 뒤 다시 저장하세요.");
}

QString cMySQL::FailureText(long number, const QString& serverText)
{
    const QString nothing = QStringLiteral("아무것도 저장되지 않았습니다.");
    if (number == ErrTableLocked)
        return TableLockedText();
    if (number == 1205)
        return QStringLiteral("다른 작업장에서 같은 자료를 쓰고 있어, 기다리다가 저장하지 못했습니다.") + kCrLf + nothing +
               QStringLiteral(" 그 작업장의 저장이 끝난 뒤 다시 저장하세요.");
    if (number == 1213)
        return QStringLiteral("다른 작업장의 저장과 여러 번 겹쳐 저장하지 못했습니다.") + kCrLf + nothing +
               QStringLiteral(" 잠시 뒤 다시 저장하세요.");
    if (IsDiskFull(number, serverText))
        return QStringLiteral("데이터베이스 서버의 디스크가 가득 차서 저장하지 못했습니다.") + kCrLf + nothing +
               QStringLiteral(" 서버 컴퓨터의 디스크에 빈 공간을 만든 뒤 (서버 관리자에게 알려 주세요) 다시 하세요.");
    if (number == CR_SERVER_LOST)
        return UnknownOutcomeText(Work::Save);
    if (IsClusterCutOff(number, serverText))
        return ClusterCutOffText() + kCrLf + nothing;
    if (number == CR_SERVER_GONE_ERROR || number == 2055)
        return QStringLiteral("데이터베이스 서버와의 연결이 끊어져 처리하지 못했습니다.") + kCrLf + nothing +
               QStringLiteral(" 서버와 네트워크를 확인한 뒤 다시 하세요.");
    if (IsServerLoss(number))
        return QStringLiteral("데이터베이스 서버에 접속할 수 없습니다. 서버 컴퓨터가 켜져 있고 그 데이터베이스 서버가 돌고 "
                              "있는지, 네트워크가 연결되어 있는지 확인한 뒤 다시 하세요.");
    return RefusalText(unsigned(number), serverText, s_tls.required);
}

namespace {
// Writes the server's words of a failure to the log the box names.
QString logged(long number, const QString& serverText, const QString& where, const QString& said)
{
    // A table's lock is the server's 1205, its words kept.
    cMySQL::LogConnectFailure(number == cMySQL::ErrTableLocked
                                  ? QStringLiteral("Error 1205 (%1) in procedure %2, a table held by another session").arg(serverText, where)
                                  : QStringLiteral("Error %1 (%2) in procedure %3").arg(number).arg(serverText, where));
    return said + kCrLf + kCrLf + QStringLiteral("서버가 알린 내용은 %1 에 적었습니다.").arg(cMySQL::ConnectLogPath());
}

// Every report of a failure asks here first (ErrorReport::DatabaseTold).
ErrorReport::Told databaseTold(long number, const QString& description, const QString& where)
{
    ErrorReport::Told t;
    t.style = modMsgBox::StyleInformation;
    // Not sent beside a statement that waits: nothing to tell the clerk of.
    if (number == cMySQL::ErrSessionWaiting) {
        t.held = true;
        return t;
    }
    if (number == cMySQL::ErrJobRunning)
        t.text = description;
    else if (number == ColumnWidths::kDataTooLong)
        t.text = ColumnWidths::RefusedAsTooLong(description);
    else if (t.text = cMySQL::FailureText(number, description), !t.text.isEmpty())
        t.style = modMsgBox::StyleExclamation;
    else
        return t;
    t.held = heldBack(number);
    if (!t.held && t.style == modMsgBox::StyleExclamation)
        t.text = logged(number, description, where, t.text);
    // The action's table lock or cut-off node is told by this box: the
    // later statements' failures say nothing more.
    if (!t.held && number == cMySQL::ErrTableLocked)
        s_tableLockTold = true;
    if (!t.held && cMySQL::IsClusterCutOff(number, description))
        noteCutOffTold();
    return t;
}
[[maybe_unused]] const bool s_wordsInstalled = (ErrorReport::SetDatabaseWords(databaseTold), true);
}

QString cMySQL::ToldText(long number, const QString& serverText, const QString& where)
{
    const QString said = FailureText(number, serverText);
    return said.isEmpty() ? said : logged(number, serverText, where, said);
}

QString cMySQL::ClerkText(long number, const QString& serverText, const QString& where)
{
    if (const QString said = ToldText(number, serverText, where); !said.isEmpty())
        return said;
    return logged(number, serverText, where, QStringLiteral("(데이터베이스 오류 번호 %1)").arg(number));
}

void cMySQL::ReportStatementFailure(long number, const QString& description, const QString& sql)
{
    if (heldBack(number))
        return;
    // A failure the clerk can meet is told in its words, never with the statement.
    if (const ErrorReport::Told t = databaseTold(number, description, QStringLiteral("query of Module cMySQL")); !t.text.isEmpty()) {
        SqlDeferred::WhenIdle([t] {
            modMsgBox::ShowBox(t.text, QString(), t.style);
            modMsgBox::MarkFailureTold();
        });
        return;
    }
    const QString text = QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" (") + description +
                         QStringLiteral(") in procedure query of Module cMySQL") + kCrLf + kCrLf + sql;
    SqlDeferred::WhenIdle([text] {
        modMsgBox::ShowBox(text, QString(), modMsgBox::StyleOkOnly);
        modMsgBox::MarkFailureTold();
    });
}

RecordsetPtr cMySQL::query(const QString& SQL, bool Silent)
{
    if (!rightThread()) {
        ErrorReport::SetLast(ErrWrongThread, QStringLiteral("Invalid procedure call or argument"));
        return nullptr;
    }
    if (m_inFlight > 0) {
        refusedWhileWaiting(SQL);
        return nullptr;
    }
    long num = 0;
    QString text;
    bool unknown = false;
    if (send(toWire(SQL), isResendable(SQL), num, text, unknown)) {
        try {
            // No result set, or a failure while fetching: none, without a report.
            return storeResult();
        } catch (const VbError& e) {
            // Rows that make no record set (two columns of one name).
            num = e.number;
            text = e.description;
        }
    }
    if (!m_worker)
        ErrorReport::SetLast(num, text);
    const bool lost = num == CR_SERVER_LOST || num == CR_SERVER_GONE_ERROR;
    if (m_txDepth > 0 && (lost || !Silent))
        FailTransaction(SqlResult::Failure(num, text, SQL));
    // Inside a transaction the box waits until it has ended; a failed
    // reconnect has shown its own.
    if (!Silent && !m_reconnectFailed && !m_worker)
        ReportStatementFailure(num, text, SQL);
    return nullptr;
}

SqlResult cMySQL::runBound(const QString& sql, const SqlValues* values, bool isExecute)
{
    if (!rightThread())
        return SqlResult::Failure(ErrWrongThread, QStringLiteral("Invalid procedure call or argument"), sql);
    if (m_inFlight > 0)
        return refusedWhileWaiting(sql);
    QByteArray wire;
    if (!values) {
        wire = toWire(sql);
    } else if (!SqlBind::Bind(sql, *values, wire)) {
        return SqlResult::Failure(CR_PARAMS_NOT_BOUND,
                                  QString::number(SqlBind::Placeholders(sql)) + QStringLiteral(" placeholders for ") +
                                      QString::number(values->size()) + QStringLiteral(" values"),
                                  sql);
    }
    long num = 0;
    QString text;
    bool unknown = false;
    SqlResult r;
    if (!send(wire, isResendable(sql), num, text, unknown))
        return sendFailure(num, text, wire, unknown);
    return collect(wire, isExecute);
}

SqlResult cMySQL::sendFailure(long number, const QString& text, const QByteArray& wire, bool unknown)
{
    SqlResult r;
    r.setError(unknown ? SqlResult::Status::Unknown : SqlResult::Status::Failed, number, text);
    r.setSql(Cp949::ToUnicode(wire));
    if (!m_worker) {
        ErrorReport::SetLast(number, text);
        // As query() shows no statement box after a failed reconnect.
        if (m_reconnectFailed)
            r.setTold();
    }
    if (m_txDepth > 0)
        FailTransaction(r);
    return r;
}

SqlResult cMySQL::collect(const QByteArray& wire, bool isExecute)
{
    SqlResult r;
    RecordsetPtr rs;
    long num = 0;
    QString text;
    try {
        rs = storeResult();
    } catch (const VbError& e) {
        num = e.number;
        text = e.description;
    }
    // A server lost while the rows came leaves no field count behind: its
    // error tells the failure from a statement without rows.
    if (num != 0 || (!rs && m_conn && (mysql_field_count(m_conn) > 0 || mysql_errno(m_conn) != 0))) {
        // The rows could not be read, or make no record set.
        if (num == 0) {
            num = long(mysql_errno(m_conn));
            text = CStrToBstr(mysql_error(m_conn));
        }
        // A statement that returns its rows (DELETE ... RETURNING) meets a
        // lock while they are read: beside a long job it is told as a send is.
        if ((num == 1205 || num == 1213) && !m_worker && m_shortWaits && m_ownWaits == 0 && m_conn) {
            if (const QString told = jobRunning(); !told.isEmpty()) {
                num = ErrJobRunning;
                text = told;
            }
        }
        r.setError(SqlResult::Status::Failed, num, text);
        r.setSql(Cp949::ToUnicode(wire));
        if (m_txDepth > 0)
            FailTransaction(r);
        return r;
    }
    const my_ulonglong n = m_conn ? mysql_affected_rows(m_conn) : 0;
    r.setDone(n == (my_ulonglong)-1 ? 0 : (long long)n, m_conn ? (long long)mysql_insert_id(m_conn) : 0, isExecute);
    r.setRecords(std::move(rs));
    return r;
}

SqlResult cMySQL::Query(const QString& sql, const SqlValues& values) { return runBound(sql, &values, false); }

void cMySQL::dropPrepared()
{
    // The library lets go of a closed session's statements: closing one
    // then frees it alone.
    for (Prepared& p : m_prepared)
        if (p.stmt)
            mysql_stmt_close(p.stmt);
    m_prepared.clear();
    m_preparedOn = nullptr;
    m_preparedSession = 0;
}

namespace {
// The server's "prepared statement needs to be re-prepared".
constexpr long kNeedReprepare = 1615;
}

namespace {
thread_local long s_preparedRunFails = 0;
}

void PreparedRuns::FailNext(long errorNumber) { s_preparedRunFails = errorNumber; }

MYSQL_STMT* cMySQL::prepared(const QString& sql)
{
    const unsigned long session = mysql_thread_id(m_conn);
    if (m_preparedOn != m_conn || m_preparedSession != session) {
        dropPrepared();
        m_preparedOn = m_conn;
        m_preparedSession = session;
    }
    for (size_t i = 0; i < m_prepared.size(); ++i)
        if (m_prepared[i].sql == sql) {
            std::rotate(m_prepared.begin(), m_prepared.begin() + qsizetype(i), m_prepared.begin() + qsizetype(i) + 1);
            return m_prepared.front().stmt;
        }
    MYSQL_STMT* st = mysql_stmt_init(m_conn);
    if (!st)
        return nullptr;
    const QByteArray wire = toWire(sql);
    if (stmtPrepare(st, wire) != 0) {
        // A prepare locks no row: its wait that ran out was for a table
        // another session holds. The shape is prepared again next time.
        const bool tableWait = mysql_stmt_errno(st) == 1205;
        const QString words = CStrToBstr(mysql_stmt_error(st));
        mysql_stmt_close(st);
        st = nullptr;
        if (tableWait) {
            if (!m_worker)
                noteTableLocked(words);
            return nullptr;
        }
    }
    // Texts, whole and floating numbers and decimals come as the text read
    // gives them (the library writes a floating number out as the server
    // does); a read of other columns (dates), or one the server would not
    // prepare, goes as text, and the shape is remembered so.
    if (MYSQL_RES* meta = st ? mysql_stmt_result_metadata(st) : nullptr) {
        const MYSQL_FIELD* f = mysql_fetch_fields(meta);
        bool asText = false;
        for (unsigned j = 0; f && j < mysql_num_fields(meta); ++j)
            switch (f[j].type) {
            case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONG: case MYSQL_TYPE_INT24:
            case MYSQL_TYPE_LONGLONG: case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL: case MYSQL_TYPE_NULL:
            case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE:
            case MYSQL_TYPE_VARCHAR: case MYSQL_TYPE_VAR_STRING: case MYSQL_TYPE_STRING: case MYSQL_TYPE_TINY_BLOB:
            case MYSQL_TYPE_MEDIUM_BLOB: case MYSQL_TYPE_LONG_BLOB: case MYSQL_TYPE_BLOB:
                break;
            default:
                asText = true;
            }
        mysql_free_result(meta);
        if (asText) {
            mysql_stmt_close(st);
            st = nullptr;
        }
    }
    // A few shapes a session: the oldest goes when another comes.
    constexpr size_t kKept = 8;
    if (m_prepared.size() >= kKept) {
        if (m_prepared.back().stmt)
            mysql_stmt_close(m_prepared.back().stmt);
        m_prepared.pop_back();
    }
    m_prepared.insert(m_prepared.begin(), Prepared{sql, st});
    return st;
}

namespace {
RecordsetPtr columnsOf(MYSQL_RES* res);
}

RecordsetPtr cMySQL::preparedRows(MYSQL_STMT* st, long& num, QString& text)
{
    auto failed = [&] {
        num = long(mysql_stmt_errno(st));
        text = CStrToBstr(mysql_stmt_error(st));
        mysql_stmt_free_result(st);
        return nullptr;
    };
    MYSQL_RES* meta = mysql_stmt_result_metadata(st);
    if (!meta)
        return mysql_stmt_errno(st) != 0 ? failed() : nullptr;
    struct Free { MYSQL_RES* r; ~Free() { mysql_free_result(r); } } guard{meta};
    if (stmtStoreResult(st) != 0)
        return failed();
    // The columns as a text read names them; the values as text, read by
    // the same rule.
    RecordsetPtr rs = columnsOf(meta);
    const unsigned n = mysql_num_fields(meta);
    constexpr unsigned long kRoom = 256;
    std::vector<char> room(size_t(n) * kRoom);
    std::vector<unsigned long> lens(n);
    std::vector<my_bool> nulls(n);
    std::vector<MYSQL_BIND> out(n);
    for (unsigned j = 0; j < n; ++j) {
        std::memset(&out[j], 0, sizeof(MYSQL_BIND));
        out[j].buffer_type = MYSQL_TYPE_STRING;
        out[j].buffer = room.data() + size_t(j) * kRoom;
        out[j].buffer_length = kRoom;
        out[j].length = &lens[j];
        out[j].is_null = &nulls[j];
    }
    if (n > 0 && mysql_stmt_bind_result(st, out.data()) != 0)
        return failed();
    QByteArray longer;
    for (;;) {
        const int got = mysql_stmt_fetch(st);
        if (got == MYSQL_NO_DATA)
            break;
        if (got != 0 && got != MYSQL_DATA_TRUNCATED)
            return failed();
        rs->BeginRow();
        for (unsigned j = 0; j < n; ++j) {
            if (nulls[j]) {
                rs->AppendValue(nullptr, 0);
                continue;
            }
            const char* p = static_cast<const char*>(out[j].buffer);
            if (lens[j] > kRoom) {
                // A value longer than its room is read again whole.
                longer.resize(qsizetype(lens[j]));
                MYSQL_BIND whole;
                std::memset(&whole, 0, sizeof whole);
                whole.buffer_type = MYSQL_TYPE_STRING;
                whole.buffer = longer.data();
                whole.buffer_length = lens[j];
                if (mysql_stmt_fetch_column(st, &whole, j, 0) != 0)
                    return failed();
                p = longer.constData();
            }
            const size_t len = ruleLength(p, lens[j]);
            rs->EndValue(decodeCp949(p, len, rs->BeginValue(len)));
        }
        rs->EndRow();
    }
    rs->Open();
    mysql_stmt_free_result(st);
    return rs;
}

SqlResult cMySQL::QueryPrepared(const QString& sql, const SqlValues& values)
{
    if (!rightThread())
        return SqlResult::Failure(ErrWrongThread, QStringLiteral("Invalid procedure call or argument"), sql);
    if (m_inFlight > 0)
        return refusedWhileWaiting(sql);
    // After a table's lock waited out in the action, as text (which waits
    // for no table then).
    bool plain = m_txDepth == 0 || !m_conn || m_txFailed || (!m_worker && s_tableWaitedOut);
    for (const SqlValue& v : values)
        plain = plain || (v.kind() != SqlValue::Kind::Text && v.kind() != SqlValue::Kind::Whole && v.kind() != SqlValue::Kind::Null);
    if (plain)
        return Query(sql, values);
    // The statement as Query would send it, for a failure's report and for
    // a wait sent again.
    auto asText = [&] {
        QByteArray wire;
        SqlBind::Bind(sql, values, wire);
        return wire;
    };
    finishAhead();
    m_reconnectFailed = false;
    m_txFresh = false;
    // Only the session that began the transaction (see send).
    if (mysql_thread_id(m_conn) != m_txThreadId) {
        if (!m_worker)
            noteLoss(CR_SERVER_GONE_ERROR);
        return sendFailure(CR_SERVER_GONE_ERROR, QStringLiteral("MySQL server has gone away"), asText(), false);
    }
    MYSQL_STMT* st = prepared(sql);
    if (!st || mysql_stmt_param_count(st) != values.size()) {
        // A lost session fails Query the same way, with its own report.
        return runBound(sql, &values, false);
    }
    std::vector<MYSQL_BIND> in(values.size());
    std::vector<QByteArray> texts(values.size());
    std::vector<long long> wholes(values.size());
    std::vector<unsigned long> lens(values.size());
    for (size_t k = 0; k < values.size(); ++k) {
        MYSQL_BIND& b = in[k];
        std::memset(&b, 0, sizeof b);
        const SqlValue& v = values[k];
        if (v.kind() == SqlValue::Kind::Null) {
            b.buffer_type = MYSQL_TYPE_NULL;
        } else if (v.kind() == SqlValue::Kind::Whole) {
            wholes[k] = v.whole();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &wholes[k];
        } else {
            const QString t = v.toText();
            texts[k] = QtPrivate::isAscii(QStringView(t)) ? t.toLatin1() : Cp949::FromUnicode(t);
            lens[k] = (unsigned long)texts[k].size();
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = texts[k].data();
            b.buffer_length = lens[k];
            b.length = &lens[k];
        }
    }
    long num = 0;
    QString text;
    const long made = std::exchange(s_preparedRunFails, 0);
    if (made != 0 || mysql_stmt_bind_param(st, in.data()) != 0 || stmtExecute(st) != 0) {
        num = made != 0 ? made : long(mysql_stmt_errno(st));
        text = made != 0 ? QStringLiteral("(made to fail)") : CStrToBstr(mysql_stmt_error(st));
        mysql_stmt_reset(st);
        if (num == kNeedReprepare) {
            // A table changed under the prepared read, which did not run:
            // it goes as text, and is prepared again next time.
            m_prepared.erase(m_prepared.begin());
            mysql_stmt_close(st);
            return runBound(sql, &values, false);
        }
        // A wait beside another save goes on as the text read (see send).
        const QByteArray wire = asText();
        if (waitedOut(wire, num, text))
            return collect(wire, false);
        if (!m_worker)
            noteLoss(num);
        return sendFailure(num, text, wire, false);
    }
    RecordsetPtr rs = preparedRows(st, num, text);
    SqlResult r;
    if (num != 0) {
        r.setError(SqlResult::Status::Failed, num, text);
        r.setSql(Cp949::ToUnicode(asText()));
        FailTransaction(r);
        return r;
    }
    r.setDone(rs ? (long long)rs->RecordCount() : 0, 0, false);
    r.setRecords(std::move(rs));
    return r;
}

int cMySQL::QueryAhead(const QString& sql, const SqlValues& values)
{
    // The line is the waiting statement's: the ticket gives the refusal.
    if (m_inFlight > 0)
        return 0;
    finishAhead();
    m_ahead = Ahead{};
    m_ahead.ticket = ++m_aheadTickets;
    // Only a read that may be sent again goes ahead: a line lost on the way
    // is then mended by sending it once more, as Query does.
    if (rightThread() && m_conn && !m_busy && m_txDepth == 0 && !(!m_worker && s_tableWaitedOut) && isResendable(sql) &&
        SqlBind::Bind(sql, values, m_ahead.wire) && !connectionDead() &&
        mysql_send_query(m_conn, m_ahead.wire.constData(), (unsigned long)m_ahead.wire.size()) == 0)
        m_ahead.sent = true;
    else
        m_ahead.result = Query(sql, values);  // at once, with every rule of Query
    return m_ahead.ticket;
}

void cMySQL::finishAhead()
{
    if (!m_ahead.sent || !rightThread())
        return;
    m_ahead.sent = false;
    if (readQueryResult()) {
        m_ahead.result = collect(m_ahead.wire, false);
        return;
    }
    long num = long(mysql_errno(m_conn));
    QString text = CStrToBstr(mysql_error(m_conn));
    bool unknown = false;
    if (num == 1205 && !m_worker && tableHeld(m_ahead.wire)) {
        num = ErrTableLocked;
        noteTableLocked(text);
    }
    // Lost on the way: the read is sent again (send reopens the line).
    if ((num == CR_SERVER_LOST || num == CR_SERVER_GONE_ERROR) && send(m_ahead.wire, true, num, text, unknown)) {
        m_ahead.result = collect(m_ahead.wire, false);
        return;
    }
    m_ahead.result = sendFailure(num, text, m_ahead.wire, unknown);
}

SqlResult cMySQL::QueryResult(int ticket)
{
    if (!rightThread())
        return SqlResult::Failure(ErrWrongThread, QStringLiteral("Invalid procedure call or argument"), QString());
    if (m_inFlight > 0)
        return refusedWhileWaiting(QString());
    if (ticket <= 0 || ticket != m_ahead.ticket)
        return SqlResult::Failure(CR_COMMANDS_OUT_OF_SYNC, QStringLiteral("The read sent ahead was replaced or already taken"),
                                  QString());
    finishAhead();
    SqlResult r = std::move(m_ahead.result);
    m_ahead = Ahead{};
    return r;
}

void cMySQL::DropAhead(int ticket)
{
    if (ticket > 0 && ticket == m_ahead.ticket)
        QueryResult(ticket);
}

SqlResult cMySQL::Execute(const QString& sql, const SqlValues& values) { return runBound(sql, &values, true); }

SqlResult cMySQL::ExecuteText(const QString& sql) { return runBound(sql, nullptr, true); }

void cMySQL::FailTransaction(const SqlResult& why)
{
    // The open transaction is the waiting statement's, not the asker's.
    if (m_txDepth == 0 || m_inFlight > 0)
        return;
    if (!m_txFailed)
        m_txFailure = why.StatusCopy();
    m_txFailed = true;
}

void cMySQL::FailTransactionAs(const SqlResult& why)
{
    if (m_txDepth == 0 || m_inFlight > 0)
        return;
    m_txFailure = why.StatusCopy();
    m_txFailed = true;
}

bool cMySQL::BeginTransaction()
{
    // Never joined to (nor begun beside) the transaction of a statement that waits.
    if (!rightThread() || m_inFlight > 0)
        return false;
    if (m_txDepth > 0) {
        ++m_txDepth;
        return true;
    }
    long num = 0;
    QString text;
    bool unknown = false;
    if (!send(QByteArrayLiteral("START TRANSACTION"), true, num, text, unknown)) {
        if (!m_worker)
            ErrorReport::SetLast(num, text);
        return false;
    }
    m_txDepth = 1;
    m_txFailed = false;
    m_txFresh = true;
    m_txClosingMet.clear();
    m_txLockedFirst.clear();
    m_txFailure = SqlResult();
    m_txThreadId = mysql_thread_id(m_conn);
    if (!m_worker)
        SqlDeferred::TransactionBegun();
    return true;
}

SqlResult cMySQL::CommitTransaction()
{
    if (m_inFlight > 0)
        return refusedWhileWaiting(QStringLiteral("COMMIT"));
    SqlResult r;
    if (m_txDepth == 0)
        return SqlResult::Failure(0, QStringLiteral("no open transaction"), QStringLiteral("COMMIT"));
    if (m_txDepth > 1) {
        --m_txDepth;
        if (m_txFailed)
            return m_txFailure.StatusCopy();
        r.setDone(0, 0, false);
        return r;
    }
    if (m_txFailed) {
        SqlResult f = m_txFailure.StatusCopy();
        RollbackTransaction();
        return f;
    }
    long num = 0;
    QString text;
    bool unknown = false;
    const bool ok = send(QByteArrayLiteral("COMMIT"), false, num, text, unknown);
    if (!ok && !unknown && m_conn && mysql_thread_id(m_conn) == m_txThreadId)
        realQuery(QByteArrayLiteral("ROLLBACK"));
    m_txDepth = 0;
    m_txFailed = false;
    if (!ok) {
        // A lost reply leaves the commit's outcome open: the caller reads
        // back instead of doing the work again.
        r.setError(unknown ? SqlResult::Status::Unknown : SqlResult::Status::Failed, num, text);
        r.setSql(QStringLiteral("COMMIT"));
        if (!m_worker) {
            ErrorReport::SetLast(num, text);
            SqlDeferred::TransactionEnded(false);
        }
        return r;
    }
    r.setDone(0, 0, false);
    if (!m_worker)
        SqlDeferred::TransactionEnded(true);
    return r;
}

void cMySQL::RollbackTransaction()
{
    if (m_txDepth == 0 || m_inFlight > 0)
        return;
    if (m_txDepth > 1) {
        --m_txDepth;
        if (!m_txFailed)
            m_txFailure = SqlResult::Failure(0, QStringLiteral("rolled back"));
        m_txFailed = true;
        return;
    }
    if (m_conn && mysql_thread_id(m_conn) == m_txThreadId && !connectionDead())
        realQuery(QByteArrayLiteral("ROLLBACK"));
    m_txDepth = 0;
    m_txFailed = false;
    if (!m_worker)
        SqlDeferred::TransactionEnded(false);
}

RecordsetPtr cMySQL::real_query(const QString& query, int Length)
{
    if (m_inFlight > 0)
        throw VbError(ErrSessionWaiting, QStringLiteral("cMysql::real_query"),
                      QStringLiteral("Not sent: another statement of the session waits for the server"));
    finishAhead();
    struct Busy { bool& b; Busy(bool& x) : b(x) { b = true; } ~Busy() { b = false; } } busy(m_busy);
    if (!m_conn)
        throw VbError(2006, QStringLiteral("cMysql::real_query"), QStringLiteral("MySQL server has gone away"));
    m_txFresh = false;
    const QByteArray q = Cp949::FromUnicode(query);
    const unsigned long n = (unsigned long)std::clamp<qsizetype>(Length, 0, q.size());
    if (realQuery(q.left(qsizetype(n))) != 0)
        raise(QStringLiteral("cMysql::real_query"));
    return storeResult();
}

namespace {
// A record set with a result's columns, named as the program reads them.
RecordsetPtr columnsOf(MYSQL_RES* res)
{
    auto rs = std::make_unique<Recordset>();
    const unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* f = mysql_fetch_fields(res);
    struct Col { QString name; int mark; int len; unsigned field; };
    std::vector<Col> cols;
    // The table's name only for a column whose name another one has.
    auto table = [&](const Col& c) { return cMySQL::CStrToBstr(f[c.field].table, f[c.field].table_length); };
    if (f) {
        cols.reserve(n);
        for (unsigned i = 0; i < n; ++i) {
            Col c{cMySQL::CStrToBstr(f[i].name, f[i].name_length), 1, int(f[i].length), i};
            bool matched = false;
            for (Col& k : cols) {
                if (k.name == c.name) {
                    matched = true;
                    if (k.mark == 1) {
                        k.name = table(k) + QLatin1Char('.') + k.name;
                        k.mark = 2;
                    }
                }
            }
            if (matched) {
                c.name = table(c) + QLatin1Char('.') + c.name;
                c.mark = 2;
            }
            cols.push_back(std::move(c));
        }
    }
    for (const Col& c : cols)
        rs->AppendColumn(c.name, c.len);
    return rs;
}
}

RecordsetPtr cMySQL::ResultToRecordset(MYSQL_RES* res)
{
    RecordsetPtr rs = columnsOf(res);
    const size_t nc = mysql_fetch_fields(res) ? mysql_num_fields(res) : 0;
    // Rows are decoded as the library hands them over; with a result read
    // row by row the server's rows never stand in memory beside the set.
    while (MYSQL_ROW row = fetchRow(res)) {
        const unsigned long* lens = mysql_fetch_lengths(res);
        rs->BeginRow();
        for (size_t j = 0; j < nc; ++j) {
            const char* p = row[j];
            if (!p) {
                rs->AppendValue(nullptr, 0);
                continue;
            }
            const size_t len = ruleLength(p, lens[j]);
            rs->EndValue(decodeCp949(p, len, rs->BeginValue(len)));
        }
        rs->EndRow();
    }
    rs->Open();
    return rs;
}

int cMySQL::OpenRsCount(RecordsetPtr& rs, const QString& sql)
{
    rs = query(sql, false);
    return affected_rows();
}

int cMySQL::ExecCount(const QString& sql)
{
    RecordsetPtr rs = query(sql, false);
    int n = affected_rows();
    CloseRs(rs);
    return n;
}

void cMySQL::CloseRs(RecordsetPtr& rs)
{
    modAdoDB::CloseAdoObject(rs);
}

int cMySQL::affected_rows()
{
    return m_conn ? PeekLong(mysql_affected_rows(m_conn)) : -1;
}

void cMySQL::create_db(const QString& db)
{
    if (m_inFlight > 0)
        throw VbError(ErrSessionWaiting, QStringLiteral("cMysql::create_db"),
                      QStringLiteral("Not sent: another statement of the session waits for the server"));
    finishAhead();
    if (!m_conn)
        throw VbError(2006, QStringLiteral("cMysql::create_db"), QStringLiteral("MySQL server has gone away"));
    QString name = db;
    name.replace(QLatin1Char('`'), QStringLiteral("``"));
    const QByteArray q = toWire(QStringLiteral("CREATE DATABASE `") + name + QLatin1Char('`'));
    if (mysql_real_query(m_conn, q.constData(), (unsigned long)q.size()) != 0)
        raise(QStringLiteral("cMysql::create_db"));
}

void cMySQL::debug_push(const QString& DBUG_PUSH)
{
    mysql_debug(toWire(DBUG_PUSH).constData());
}

void cMySQL::dump_debug_info()
{
    if (m_inFlight > 0)
        throw VbError(ErrSessionWaiting, QStringLiteral("cMysql::dump_debug_info"),
                      QStringLiteral("Not sent: another statement of the session waits for the server"));
    finishAhead();
    if (!m_conn || mysql_dump_debug_info(m_conn) != 0)
        raise(QStringLiteral("cMysql::dump_debug_info"));
}

bool cMySQL::eof() { return m_hasLast ? m_lastEof : true; }
int cMySQL::err_no() { return int(mysql_errno(m_rec)); }
QString cMySQL::err_description() { return CStrToBstr(mysql_error(m_rec)); }

void cMySQL::escape_string(QString& to_, const QString& from_, int from_length)
{
    QByteArray src = Cp949::FromUnicode(from_);
    src.truncate(std::clamp<qsizetype>(from_length, 0, src.size()));
    QByteArray dst(src.size() * 2 + 1, '\0');
    unsigned long n = m_conn ? mysql_real_escape_string(m_conn, dst.data(), src.constData(), (unsigned long)src.size())
                             : mysql_escape_string(dst.data(), src.constData(), (unsigned long)src.size());
    dst.truncate(qsizetype(n));
    to_ = Cp949::ToUnicode(dst);
}

void cMySQL::free_result()
{
    // Results are released as soon as their record set is built.
    if (m_doMemFree)
        m_hasLast = false;
}

QString cMySQL::get_client_info()
{
    const char* p = mysql_get_client_info();
    if (!p)
        raise(QStringLiteral("cMysql::get_client_info"));
    return CStrToBstr(p);
}

QString cMySQL::get_host_info()
{
    const char* p = m_conn ? mysql_get_host_info(m_conn) : nullptr;
    if (!p)
        raise(QStringLiteral("cMysql::get_host_info"));
    return CStrToBstr(p);
}

QString cMySQL::get_proto_info()
{
    return m_conn ? QString::number(mysql_get_proto_info(m_conn)) : QStringLiteral("0");
}

QString cMySQL::get_server_info()
{
    const char* p = m_conn ? mysql_get_server_info(m_conn) : nullptr;
    if (!p)
        raise(QStringLiteral("cMysql::get_server_info"));
    return CStrToBstr(p);
}

QString cMySQL::info()
{
    return m_conn ? CStrToBstr(mysql_info(m_conn)) : QString();
}

int cMySQL::insert_id()
{
    return m_conn ? PeekLong(mysql_insert_id(m_conn)) : 0;
}

void cMySQL::Kill(int PID)
{
    if (m_inFlight > 0)
        return;
    finishAhead();
    if (m_conn)
        mysql_kill(m_conn, (unsigned long)(unsigned)PID);
}

RecordsetPtr cMySQL::list_dbs(const QString& wild)
{
    if (m_inFlight > 0)
        return nullptr;
    finishAhead();
    if (!m_conn)
        return nullptr;
    const QByteArray w = toWire(wild);
    MYSQL_RES* res = mysql_list_dbs(m_conn, orNull(w));
    if (!res)
        return nullptr;
    struct Free { MYSQL_RES* r; ~Free() { mysql_free_result(r); } } guard{res};
    setLastResult(res);
    try { return ResultToRecordset(res); } catch (const VbError&) { return nullptr; }
}

RecordsetPtr cMySQL::list_fields(const QString& table, const QString& wild)
{
    if (m_inFlight > 0)
        return nullptr;
    finishAhead();
    if (!m_conn)
        return nullptr;
    const QByteArray t = toWire(table), w = toWire(wild);
    MYSQL_RES* res = mysql_list_fields(m_conn, t.constData(), orNull(w));
    if (!res)
        return nullptr;
    struct Free { MYSQL_RES* r; ~Free() { mysql_free_result(r); } } guard{res};
    setLastResult(res);
    try { return ResultToRecordset(res); } catch (const VbError&) { return nullptr; }
}

RecordsetPtr cMySQL::list_processes()
{
    if (m_inFlight > 0)
        return nullptr;
    finishAhead();
    if (!m_conn)
        return nullptr;
    MYSQL_RES* res = mysql_list_processes(m_conn);
    if (!res)
        return nullptr;
    struct Free { MYSQL_RES* r; ~Free() { mysql_free_result(r); } } guard{res};
    setLastResult(res);
    try { return ResultToRecordset(res); } catch (const VbError&) { return nullptr; }
}

RecordsetPtr cMySQL::list_tables(const QString& wild)
{
    if (m_inFlight > 0)
        return nullptr;
    finishAhead();
    if (!m_conn)
        return nullptr;
    const QByteArray w = toWire(wild);
    MYSQL_RES* res = mysql_list_tables(m_conn, orNull(w));
    if (!res)
        return nullptr;
    struct Free { MYSQL_RES* r; ~Free() { mysql_free_result(r); } } guard{res};
    setLastResult(res);
    try { return ResultToRecordset(res); } catch (const VbError&) { return nullptr; }
}

int cMySQL::num_fields() { return m_hasLast ? m_lastFields : 0; }
int cMySQL::num_rows() { return m_hasLast ? PeekLong(m_lastRows) : 0; }

void cMySQL::ping()
{
    if (m_busy || m_inFlight > 0)
        return;
    finishAhead();
    if (!m_conn || mysql_ping(m_conn) != 0)
        raise(QStringLiteral("cMysql::ping"));
}

void cMySQL::Refresh(int refresh_options)
{
    if (m_inFlight > 0)
        throw VbError(ErrSessionWaiting, QStringLiteral("cMysql::refresh"),
                      QStringLiteral("Not sent: another statement of the session waits for the server"));
    finishAhead();
    if (!m_conn || mysql_refresh(m_conn, unsigned(refresh_options)) != 0)
        raise(QStringLiteral("cMysql::refresh"));
}

void cMySQL::select_db(const QString& db)
{
    if (m_inFlight > 0)
        throw VbError(ErrSessionWaiting, QStringLiteral("cMysql::select_db"),
                      QStringLiteral("Not sent: another statement of the session waits for the server"));
    finishAhead();
    // A prepared read keeps the tables of the database it was prepared in.
    dropPrepared();
    m_db = db;
    if (!m_conn || mysql_select_db(m_conn, toWire(db).constData()) != 0)
        raise(QStringLiteral("cMysql::select_db"));
}

void cMySQL::shutdown()
{
    if (m_inFlight > 0)
        throw VbError(ErrSessionWaiting, QStringLiteral("cMysql::shutdown"),
                      QStringLiteral("Not sent: another statement of the session waits for the server"));
    finishAhead();
    if (!m_conn || mysql_shutdown(m_conn, SHUTDOWN_DEFAULT) != 0)
        raise(QStringLiteral("cMysql::shutdown"));
}

QString cMySQL::stat()
{
    if (m_inFlight > 0)
        throw VbError(ErrSessionWaiting, QStringLiteral("cMysql::stat"),
                      QStringLiteral("Not sent: another statement of the session waits for the server"));
    finishAhead();
    const char* p = m_conn ? mysql_stat(m_conn) : nullptr;
    if (!p)
        raise(QStringLiteral("cMysql::stat"));
    return CStrToBstr(p);
}

int cMySQL::thread_id()
{
    unsigned long id = m_conn ? mysql_thread_id(m_conn) : 0;
    if (id == 0)
        raise(QStringLiteral("cMysql::thread_id"));
    return int(id);
}

int cMySQL::thread_safe() { return int(mysql_thread_safe()); }
