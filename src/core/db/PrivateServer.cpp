#include "core/db/PrivateServer.h"
#include "core/db/DatabaseSetup.h"
#include "core/db/SchemaSetup.h"
#include "core/db/ServerOptionFiles.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/VbSettings.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <ifaddrs.h>
#include <mysql.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace PrivateServer {
namespace {
const QString kLoginMgr = QStringLiteral("Ambrel");

QString path(const QString& name) { return Dir() + QLatin1Char('/') + name; }

QString program(const QString& name, const QString& fallback)
{
    const QString p = QStandardPaths::findExecutable(name);
    if (!p.isEmpty())
        return p;
    const QString sbin = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return sbin.isEmpty() ? fallback : sbin;
}

QString userName()
{
    const passwd* pw = getpwuid(getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("root");
}

bool bindable(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    // As the server binds: a closed connection's wait does not hold the port.
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// The server keeps its port for good (other workstations' settings name it)
// and gives it up while it restarts, so it is taken below the range the
// system hands out to outgoing connections: a client socket of this machine
// can then never hold it in between.
int freePort()
{
    int low = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        const int v = range.readAll().simplified().split(' ').value(0).toInt();
        if (v > 1024)
            low = v;
    }
    const int first = std::min(10000, low / 2);
    for (int i = 0; i < 200 && low - first > 100; ++i) {
        const int port = first + int(QRandomGenerator::global()->bounded(quint32(low - first)));
        if (bindable(port))
            return port;
    }
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// Whole or not at all (a start killed midway leaves the file as it was),
// and a file of its own: a link in its place is replaced, not written through.
bool writeFile(const QString& file, const QByteArray& text, QFileDevice::Permissions perms)
{
    const QString next = file + QStringLiteral(".new");
    QFile::remove(next);
    QFile f(next);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    f.setPermissions(perms);
    const bool written = f.write(text) == text.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (!written || ::rename(QFile::encodeName(next).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(next);
        return false;
    }
    return true;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A file of the server's that could not be written (the one there is left as it was).
QString cannotWrite(const QString& file)
{
    return QStringLiteral("데이터베이스 서버의 %1 파일을 쓸 수 없습니다 (있던 파일은 그대로 두었습니다). 데이터 폴더의 남은 "
                          "공간과 권한을 확인한 뒤 다시 시도해 주세요.")
        .arg(file);
}

QString logTail(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The install's closing advice fills its last lines: the server's own
    // errors above it say why (a full disk, a folder refused).
    QList<QByteArray> errors;
    for (const QByteArray& l : lines)
        if (l.contains("[ERROR]") && errors.size() < 6)
            errors << l;
    QList<QByteArray> tail = lines.mid(std::max<qsizetype>(0, lines.size() - 12));
    for (const QByteArray& e : errors)
        tail.removeAll(e);
    return QString::fromLocal8Bit((errors + tail).join('\n')).trimmed();
}

// The administrator's connection through the socket; null when the server
// does not answer.
MYSQL* adminConnect(const QString& socket)
{
    MYSQL* c = mysql_init(nullptr);
    if (!c)
        return nullptr;
    unsigned timeout = 5;
    mysql_options(c, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    const QByteArray so = QFile::encodeName(socket);
    if (!mysql_real_connect(c, "localhost", "root", nullptr, nullptr, 0, so.constData(), 0)) {
        mysql_close(c);
        return nullptr;
    }
    cMySQL::BoundTableWaits(c);
    return c;
}

bool exec(MYSQL* c, const QByteArray& sql, QString* err)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0) {
        if (err)
            *err = QString::fromLocal8Bit(mysql_error(c));
        return false;
    }
    if (MYSQL_RES* r = mysql_store_result(c))
        mysql_free_result(r);
    return true;
}

QString value(MYSQL* c, const QByteArray& sql)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0)
        return {};
    QString v;
    if (MYSQL_RES* r = mysql_store_result(c)) {
        if (MYSQL_ROW row = mysql_fetch_row(r); row && mysql_num_fields(r) > 0 && row[mysql_num_fields(r) - 1])
            v = QString::fromLatin1(row[mysql_num_fields(r) - 1]);
        mysql_free_result(r);
    }
    return v;
}

long pidOf()
{
    QFile f(path(QStringLiteral("mysqld.pid")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().trimmed().toLong();
}

bool alive(long pid)
{
    if (pid <= 0)
        return false;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return false;
    const QByteArray name = comm.readAll();
    return name.startsWith("mariadbd") || name.startsWith("mysqld");
}

// Whether the process started as the server has ended (gone, or a zombie
// nobody reaps): by its state, not its name, which is not the server's yet
// for a moment after the start.
bool ended(long pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray s = stat.readAll();
    const qsizetype close = s.lastIndexOf(')');
    return close < 0 || close + 2 >= s.size() || s[close + 2] == 'Z' || s[close + 2] == 'X';
}

// The server's options the program writes; `needed` for those it relies on
// as they are (its socket, port, files and user, the character set the
// firm's text is kept in, every acknowledged commit on the disk), which no
// owner's file may set otherwise; `running` for those a server already
// running takes at once (an earlier release started it without them).
struct Option {
    const char* key;
    QString value;
    bool needed;
    bool running = false;
};

QList<Option> programOptions(int port)
{
    const QString d = Dir();
    return {{"datadir", d + QStringLiteral("/data"), true},
            {"socket", SocketPath(), true},
            {"port", QString::number(port), true},
            {"bind-address", QStringLiteral("127.0.0.1"), false},
            {"pid-file", d + QStringLiteral("/mysqld.pid"), true},
            {"log-error", d + QStringLiteral("/error.log"), true},
            {"user", userName(), true},
            // Its own folder for temporary tables: nothing that cleans /tmp can take them away.
            {"tmpdir", d + QStringLiteral("/tmp"), false},
            {"character-set-server", QStringLiteral("euckr"), true},
            {"collation-server", QStringLiteral("euckr_korean_ci"), true},
            {"innodb-buffer-pool-size", QStringLiteral("128M"), false},
            // A save the server said was stored is on the disk: a power cut
            // loses none (the log flushed at each commit, the binary log too
            // once an owner turns it on, whole pages kept by the doublewrite).
            {"innodb-flush-log-at-trx-commit", QStringLiteral("1"), true, true},
            {"sync-binlog", QStringLiteral("1"), true, true},
            {"innodb-doublewrite", QStringLiteral("1"), true},
            {"skip-name-resolve", {}, false}};
}

// The first lines of server.cnf: the file an owner opens to change a setting.
const char* const kHeader = "# 이 파일은 벼루솔이 시작할 때마다 새로 씁니다. 서버에 줄 설정은 conf.d/ 폴더에 .cnf 파일로 넣어 주세요 "
                            "(예: conf.d/replication.cnf).\n"
                            "# Written anew by Korvex at every start: put your own server settings into conf.d/ "
                            "(e.g. conf.d/replication.cnf); conf.d/network.cnf is the network set-up's.\n";
// What earlier releases wrote as their first line.
const char* const kFormerHeaders[] = {"# Made by Korvex; the network set-up writes conf.d/network.cnf."};
// The previous release's lines where this one's differ (its commits reached
// the disk once a second): its file is the program's own as well.
const char* const kPreviousLines[] = {"innodb-flush-log-at-trx-commit=2"};
const char* const kLinesSincePrevious[] = {"innodb-flush-log-at-trx-commit=1", "sync-binlog=1", "innodb-doublewrite=1"};

// The server's options: everything in one file of the server's own folder,
// with conf.d/ for what the network set-up and the owner add (read after,
// so it wins).
QByteArray serverOptions(int port)
{
    QByteArray t = QByteArray(kHeader) + "[mariadbd]\n";
    for (const Option& o : programOptions(port))
        t += QByteArray(o.key) + (o.value.isEmpty() ? QByteArray() : '=' + QFile::encodeName(o.value)) + '\n';
    t += "!includedir " + QFile::encodeName(Dir() + QStringLiteral("/conf.d")) + '\n';
    return t;
}

QByteArray digest(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

// server.cnf as found, when it holds lines the program did not write (an
// owner's edit): kept whole beside it before it is written anew, and the
// notice (in Korean) of where. False when it could not be kept: then it is
// not written over.
bool keepOwnersLines(const QString& cnf, const QByteArray& next, QString* notice, QString* error)
{
    QFile f(cnf);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("데이터베이스 서버 설정파일을 읽을 수 없습니다: ") + cnf;
        return false;
    }
    const QByteArray found = f.readAll();
    f.close();
    QFile sum(cnf + QStringLiteral(".sha256"));
    // What it wrote last time (another data root, another release) is its own.
    if (found == next || (sum.open(QIODevice::ReadOnly) && sum.readAll().trimmed() == digest(found)))
        return true;
    QSet<QByteArray> ours;
    for (const QByteArray& l : next.split('\n'))
        ours.insert(l.trimmed());
    for (const char* h : kFormerHeaders)
        ours.insert(QByteArray(h));
    QSet<QByteArray> previous = ours;
    for (const char* l : kLinesSincePrevious)
        previous.remove(QByteArray(l));
    for (const char* l : kPreviousLines)
        previous.insert(QByteArray(l));
    auto foreignTo = [&found](const QSet<QByteArray>& written) {
        QStringList lines;
        for (const QByteArray& l : found.split('\n'))
            if (!l.trimmed().isEmpty() && !written.contains(l.trimmed()))
                lines << QString::fromLocal8Bit(l.trimmed());
        return lines;
    };
    // Told against the release whose file it is nearer to: an edit of this
    // one's lines is an edit, not the previous release's file.
    QStringList foreign = foreignTo(ours);
    if (const QStringList before = foreignTo(previous); before.size() < foreign.size())
        foreign = before;
    if (foreign.isEmpty())
        return true;
    const QString stamp = Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString kept = cnf + u'.' + stamp + QStringLiteral(".kept");
    for (int i = 2; QFileInfo::exists(kept); ++i)
        kept = cnf + u'.' + stamp + u'-' + QString::number(i) + QStringLiteral(".kept");
    if (!writeFile(kept, found, kOwnerOnly)) {
        QFile::remove(kept);
        *error = QStringLiteral("데이터베이스 서버 설정파일 %1 에 이 프로그램이 쓰지 않은 줄이 있는데, 그 파일을 %2 에 옮겨 "
                                "둘 수 없어 서버를 시작하지 않았습니다. 데이터 폴더의 남은 공간과 권한을 확인해 주세요.")
                     .arg(cnf, kept);
        return false;
    }
    const QString confd = Dir() + QStringLiteral("/conf.d");
    *notice = QStringLiteral("데이터베이스 서버 설정파일 %1 에 이 프로그램이 쓰지 않은 줄이 있었습니다:\n  %2\n"
                             "이 파일은 프로그램이 시작할 때마다 새로 쓰므로, 찾은 그대로의 파일을 %3 에 옮겨 두었습니다. "
                             "서버에 줄 설정은 %4 폴더에 .cnf 파일로 넣어 주세요 (예: %4/replication.cnf). "
                             "그 폴더의 설정은 시작할 때마다 그대로 읽힙니다.")
                  .arg(cnf, foreign.join(QStringLiteral("\n  ")), kept, confd);
    return true;
}

// Whether an owner's value a of a setting the program needs as b keeps
// what the program relies on.
bool sameValue(const QString& key, const QString& a, const QString& b)
{
    bool number = false;
    const int n = a.trimmed().toInt(&number);
    if (key == QLatin1String("port") || key == QLatin1String("sync-binlog"))
        return number && n == b.toInt();
    // 3 flushes at each commit too (and once more before it).
    if (key == QLatin1String("innodb-flush-log-at-trx-commit"))
        return number && (n == b.toInt() || n == 3);
    // A switch: on without a value, as the server takes it.
    if (key == QLatin1String("innodb-doublewrite"))
        return a.isEmpty() || (number ? n != 0 : QStringList{QStringLiteral("on"), QStringLiteral("true")}.contains(a.trimmed().toLower()));
    if (b.startsWith(u'/'))
        return QDir::cleanPath(a) == QDir::cleanPath(b);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString settingWords(const QString& key)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("datadir"), QStringLiteral("데이터 폴더")},
        {QStringLiteral("socket"), QStringLiteral("소켓")},
        {QStringLiteral("port"), QStringLiteral("포트")},
        {QStringLiteral("pid-file"), QStringLiteral("프로세스 번호 파일")},
        {QStringLiteral("log-error"), QStringLiteral("서버 기록 파일")},
        {QStringLiteral("user"), QStringLiteral("서버를 실행하는 사용자")},
        {QStringLiteral("character-set-server"), QStringLiteral("문자 집합")},
        {QStringLiteral("collation-server"), QStringLiteral("정렬 규칙")},
        {QStringLiteral("innodb-flush-log-at-trx-commit"), QStringLiteral("저장할 때마다 디스크에 기록: 정전에도 저장한 자료가 남도록")},
        {QStringLiteral("sync-binlog"), QStringLiteral("바이너리 로그를 저장할 때마다 디스크에 기록: 정전에도 저장한 자료가 남도록")},
        {QStringLiteral("innodb-doublewrite"), QStringLiteral("이중 쓰기: 정전에도 자료 파일이 온전하도록")}};
    return words.value(key, key);
}

// A file of conf.d/ (or one it includes), or the rest of one, the server
// would leave out without a word, in Korean with what to do.
QString leftOutWords(const ServerOptionFiles::LeftOut& l)
{
    using L = ServerOptionFiles::LeftOut;
    const QString text = l.text.size() > 80 ? l.text.left(80) + QStringLiteral("…") : l.text;
    const QString where = l.number ? QStringLiteral("%1 의 %2번째 줄 \"%3\"").arg(l.file, QString::number(l.number), text) : l.file;
    switch (l.why) {
    case L::WorldWritable:
        return QStringLiteral("%1: 누구나 고칠 수 있는 파일이라 서버가 읽지 않습니다 (chmod go-w %1 로 고쳐 주세요)").arg(where);
    case L::Unreadable:
        return QStringLiteral("%1: 서버가 읽을 수 없는 파일입니다 (파일의 권한과, 링크라면 가리키는 파일이 있는지 확인해 주세요)").arg(where);
    case L::Missing:
        return QStringLiteral("%1: 읽게 하는 파일이 없습니다").arg(where);
    case L::MissingDir:
        return QStringLiteral("%1: 읽게 하는 폴더가 없어, 서버가 이 줄부터 파일 끝까지 읽지 않습니다").arg(where);
    case L::Bom:
        return QStringLiteral("%1: 파일이 UTF-8 서명(BOM)으로 시작해, 서버가 이 파일을 읽지 않습니다 (BOM 없이 저장해 "
                              "주세요)").arg(l.file);
    case L::BeforeGroup:
        return QStringLiteral("%1: [mariadbd] 같은 그룹 줄보다 앞에 있는 설정이라, 서버가 이 줄부터 파일 끝까지 읽지 않습니다 "
                              "(그 앞에 [mariadbd] 줄을 넣어 주세요)").arg(where);
    case L::BadGroup:
        return QStringLiteral("%1: ] 로 닫히지 않은 그룹 줄이라, 서버가 이 줄부터 파일 끝까지 읽지 않습니다").arg(where);
    case L::BadDirective:
        return QStringLiteral("%1: 읽을 파일이나 폴더가 빠져, 서버가 이 줄부터 파일 끝까지 읽지 않습니다").arg(where);
    }
    return where;
}

// The lines of the files server.cnf includes (conf.d/ and what they
// include) that set an option the program needs otherwise, and the files or
// lines there the server would leave out (the owner's settings then not in
// effect), in Korean with what to do; empty when there are none.
QString refusedSettings(int port)
{
    QHash<QString, QString> needed;
    for (const Option& o : programOptions(port))
        if (o.needed)
            needed.insert(QString::fromLatin1(o.key), o.value);
    const QStringList keys = needed.keys();
    const QString cnf = path(QStringLiteral("server.cnf"));
    QStringList refused;
    QList<ServerOptionFiles::LeftOut> leftOut;
    for (const ServerOptionFiles::Line& l : ServerOptionFiles::Read(cnf, &leftOut)) {
        if (l.file == cnf)
            continue;
        QString key = ServerOptionFiles::Named(l.name, keys), value = l.value;
        // A switch turned off as the server reads it: skip-NAME, disable-NAME.
        for (const QLatin1String off : {QLatin1String("skip-"), QLatin1String("disable-")})
            if (key.isEmpty() && l.name.startsWith(off)) {
                key = ServerOptionFiles::Named(l.name.mid(off.size()), keys);
                value = QStringLiteral("0");
            }
        if (key.isEmpty() && l.name.startsWith(QLatin1String("enable-")))
            key = ServerOptionFiles::Named(l.name.mid(7), keys);
        if (!key.isEmpty() && !sameValue(key, value, needed.value(key)))
            refused << QStringLiteral("%1 의 %2번째 줄 \"%3\" (%4)").arg(l.file, QString::number(l.number), l.text, settingWords(key));
    }
    QStringList unread;
    for (const ServerOptionFiles::LeftOut& l : leftOut)
        if (l.file != cnf)
            unread << leftOutWords(l);
    QStringList parts;
    if (!refused.isEmpty())
        parts << QStringLiteral("데이터베이스 서버 설정파일의 다음 줄은 이 프로그램이 정해 두는 설정을 다른 값으로 바꿉니다:\n  %1\n"
                                "이 프로그램은 그 설정을 정해 둔 값으로만 쓸 수 있어서, 이 줄이 있는 채로는 서버를 시작하지 않습니다. "
                                "그 줄을 지운 뒤 다시 시도해 주세요. 그 파일의 나머지 설정은 그대로 쓰입니다.")
                     .arg(refused.join(QStringLiteral("\n  ")));
    if (!unread.isEmpty())
        parts << QStringLiteral("데이터베이스 서버 설정파일 가운데 서버가 읽지 않는 곳이 있어, 그 안의 설정이 쓰이지 않습니다:\n  %1\n"
                                "그대로는 서버를 시작하지 않습니다. 고치거나 그 파일을 뺀 뒤 다시 시도해 주세요.")
                     .arg(unread.join(QStringLiteral("\n  ")));
    return parts.join(QStringLiteral("\n\n"));
}

// The network set-up's first line of conf.d/network.cnf.
const char* const kNetworkHeader = "# Made by korvex-dbsetup --serve-network: the firm's workstations over TLS only.\n";

// network.cnf names the certificates it made by the data root's path: once
// the data root has moved, those paths are gone and the server would not
// start on them. They are the moved folder's own, found in its tls/.
bool followMovedRoot(QString* error)
{
    const QString file = path(QStringLiteral("conf.d/network.cnf"));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = f.readAll();
    f.close();
    if (!text.startsWith(kNetworkHeader))
        return true;
    static const QRegularExpression made(QStringLiteral("^(ssl-cert|ssl-key|ssl-ca)=(.*)/mysql/tls/(server\\.pem|server\\.key|ca\\.pem)$"));
    QList<QByteArray> lines = text.split('\n');
    bool moved = false;
    for (QByteArray& l : lines) {
        const QRegularExpressionMatch m = made.match(QFile::decodeName(l));
        const QString now = Dir() + QStringLiteral("/tls/") + m.captured(3);
        if (!m.hasMatch() || QFileInfo::exists(m.captured(2) + QStringLiteral("/mysql/tls/") + m.captured(3)) ||
            !QFileInfo::exists(now))
            continue;
        l = m.captured(1).toLatin1() + '=' + QFile::encodeName(now);
        moved = true;
    }
    if (moved && !writeFile(file, lines.join('\n'), kOwnerOnly)) {
        *error = cannotWrite(file);
        return false;
    }
    return true;
}

// The options a running server takes at once, given to it: one an earlier
// release started keeps no commit from the disk until its next restart.
// Where it cannot be asked, its next start reads them from server.cnf.
void takeAtOnce(int port)
{
    QByteArray set;
    for (const Option& o : programOptions(port))
        if (o.running)
            set += (set.isEmpty() ? "SET GLOBAL " : ", ") + QByteArray(o.key).replace('-', '_') + " = " + o.value.toLatin1();
    if (MYSQL* c = adminConnect(SocketPath())) {
        QString err;
        if (!exec(c, set, &err))
            cMySQL::LogConnectFailure(QStringLiteral("실행 중인 데이터베이스 서버에 설정을 주지 못했습니다 (서버를 다시 "
                                                     "시작하면 server.cnf 에서 읽습니다): ") + err);
        mysql_close(c);
    }
}

// Where the network set-up keeps the network's file while it starts the
// server without it (outside conf.d/: the server does not read it there).
QString networkAside() { return path(QStringLiteral("network.cnf.aside")); }
// Set while this process's set-up has it aside.
bool g_networkAside = false;

// The network's file a set-up killed midway left aside: the server reads it
// again as before that set-up.
void putBackNetwork()
{
    if (g_networkAside || !QFileInfo::exists(networkAside()))
        return;
    ::rename(QFile::encodeName(networkAside()).constData(), QFile::encodeName(path(QStringLiteral("conf.d/network.cnf"))).constData());
}

// Whether conf.d/ holds settings of the owner's (anything but network.cnf).
bool ownersFiles()
{
    const QStringList files =
        QDir(path(QStringLiteral("conf.d"))).entryList({QStringLiteral("*.cnf")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    return std::any_of(files.begin(), files.end(), [](const QString& f) {
        return f != QLatin1String("network.cnf") && f != QFileInfo(ReplicaSettingsFile()).fileName();
    });
}

// What the firm's database records of its structure; false when it cannot
// be asked (no server, no database yet: the set-up then says why).
bool readRecorded(const QString& db, SchemaSetup::Recorded* out)
{
    MYSQL* c = adminConnect(SocketPath());
    if (!c)
        return false;
    const QByteArray name = db.toLatin1();
    const bool ok = mysql_select_db(c, name.constData()) == 0 && SchemaSetup::ReadRecorded(c, out, nullptr);
    mysql_close(c);
    return ok;
}

bool newerThan(const QString& stamp)
{
    const QFileInfo s(stamp);
    if (!s.exists())
        return true;
    QStringList files = SchemaSetup::SchemaFiles(SchemaSetup::SchemaDir());
    if (QCoreApplication::instance())
        files << QCoreApplication::applicationFilePath();
    for (const QString& f : files)
        if (QFileInfo(f).lastModified() > s.lastModified())
            return true;
    return false;
}

// What a failed change of the structure sent and the server answered, for
// whoever looks into it: the box says it in Korean only.
void logDetail(const QString& detail)
{
    QFile f(path(QStringLiteral("schema.log")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.setPermissions(kOwnerOnly);
    f.write(Clock::Now().toString(Qt::ISODate).toUtf8() + ' ' + detail.toUtf8() + '\n');
}

bool touch(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.close();
    return true;
}

QString settingsDatabase()
{
    return VbSettings::GetSetting(DatabaseSetup::ConnSettingsApp(), DatabaseSetup::ServerSection(), QStringLiteral("DB명"));
}

bool validName(const QString& s)
{
    if (s.isEmpty() || s.size() > 32)
        return false;
    for (QChar ch : s)
        if (ch.unicode() > 0x7f || !(ch.isLetterOrNumber() || ch == QLatin1Char('_')))
            return false;
    return true;
}

// The addresses of this machine other than loopback (IPv4), for the
// certificate and the hand-over.
QStringList machineAddresses()
{
    QStringList out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        char buf[INET_ADDRSTRLEN] = {};
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (inet_ntop(AF_INET, &a->sin_addr, buf, sizeof buf) && !QByteArray(buf).startsWith("127."))
            out << QString::fromLatin1(buf);
    }
    freeifaddrs(list);
    return out;
}

// A new key of a certificate: elliptic, unencrypted (its folder is the owner's alone).
const QStringList kEcKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

Result runOpenssl(const QStringList& args, const QString& dir, const QByteArray& input = {}, QByteArray* output = nullptr)
{
    Result r;
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(program(QStringLiteral("openssl"), QStringLiteral("/usr/bin/openssl")), args);
    if (!p.waitForStarted(10000)) {
        r.message = QStringLiteral("openssl 프로그램을 실행할 수 없습니다. (openssl 패키지를 설치해 주세요)");
        return r;
    }
    // A passphrase reaches it on its input, never on the command line others may read.
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    if (output)
        *output = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        r.message = QStringLiteral("인증서를 만들 수 없습니다: ") + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return r;
    }
    r.ok = true;
    return r;
}

// A certificate authority of the firm and the server's certificate signed by
// it, for every name the workstations may use.
Result makeCertificates(const QString& tls, const QStringList& names)
{
    const Result r = runOpenssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kEcKey +
                                    QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                                QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("3650"),
                                                QStringLiteral("-subj"), QStringLiteral("/O=Korvex/CN=Korvex firm CA")},
                                tls);
    QFile::setPermissions(tls + QStringLiteral("/ca.key"), kOwnerOnly);
    return r.ok ? MakeServerCertificate(tls, names) : r;
}
}

Result MakeServerCertificate(const QString& tls, const QStringList& names)
{
    QStringList alt;
    for (const QString& n : names) {
        const bool ip = !n.isEmpty() && n.front().isDigit() && n.count(u'.') == 3;
        alt << (ip ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + n;
    }
    // A client's too: a Galera node joining by TLS presents it to the node it copies from.
    const QByteArray ext = "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                           "extendedKeyUsage=serverAuth,clientAuth\nsubjectAltName=" + alt.join(u',').toLatin1() + '\n';
    if (!writeFile(tls + QStringLiteral("/server.ext"), ext, kOwnerOnly))
        return {false, QStringLiteral("인증서 폴더에 쓸 수 없습니다: ") + tls};
    Result r = runOpenssl(QStringList{QStringLiteral("req")} + kEcKey +
                              QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                          QStringLiteral("server.csr"), QStringLiteral("-subj"),
                                          QStringLiteral("/O=Korvex/CN=") + names.value(0)},
                          tls);
    if (r.ok)
        r = runOpenssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                        QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                        QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
                        QStringLiteral("-days"), QStringLiteral("3650"), QStringLiteral("-extfile"),
                        QStringLiteral("server.ext")},
                       tls);
    QFile::setPermissions(tls + QStringLiteral("/server.key"), kOwnerOnly);
    return r;
}

QStringList CertificateNames(const QStringList& extra, const QString& listen)
{
    QStringList names{QSysInfo::machineHostName(), QStringLiteral("localhost"), QStringLiteral("127.0.0.1")};
    names << machineAddresses() << extra;
    if (listen != QLatin1String("0.0.0.0") && !names.contains(listen))
        names << listen;
    names.removeAll(QString());
    names.removeDuplicates();
    return names;
}

QByteArray NetworkSettings(const QString& listen, const QString& cert, const QString& key, const QString& ca)
{
    auto opt = [](const char* k, const QString& v) { return QByteArray(k) + '=' + QFile::encodeName(v) + '\n'; };
    return QByteArray(kNetworkHeader) + "[mariadbd]\n" + opt("bind-address", listen) + opt("ssl-cert", cert) +
           opt("ssl-key", key) + opt("ssl-ca", ca) + "require-secure-transport=ON\n";
}

bool WriteOwnerOnly(const QString& file, const QByteArray& text) { return writeFile(file, text, kOwnerOnly); }

Result RunOpenssl(const QStringList& args, const QString& dir, const QByteArray& input, QByteArray* output)
{
    return runOpenssl(args, dir, input, output);
}

MYSQL* AdminConnect(const QString& socket) { return adminConnect(socket); }

bool ValidName(const QString& s) { return validName(s); }

QString ProgramPath(const QString& name, const QString& fallback) { return program(name, fallback); }

QString Dir() { return AppEnv::AppPath() + QStringLiteral("/mysql"); }
QString SocketPath() { return path(QStringLiteral("mysqld.sock")); }

int Port()
{
    QFile f(path(QStringLiteral("port")));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
}

QString DefaultDatabase()
{
    const QString v = qEnvironmentVariable("KORVEX_DB_NAME");
    return v.isEmpty() ? QStringLiteral("norhaldb") : v;
}

QString DefaultUser()
{
    const QString v = qEnvironmentVariable("KORVEX_DB_USER");
    return v.isEmpty() ? QStringLiteral("norhal") : v;
}

bool FirstStart()
{
    const QString app = DatabaseSetup::ConnSettingsApp(), sec = DatabaseSetup::ServerSection();
    return VbSettings::GetSetting(app, sec, QStringLiteral("서버Type")).isEmpty() &&
           VbSettings::GetSetting(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam")).isEmpty();
}

bool IsPrivate()
{
    const QString s = VbSettings::GetSetting(DatabaseSetup::ConnSettingsApp(), DatabaseSetup::ServerSection(),
                                             QStringLiteral("Socket"));
    return !s.isEmpty() && QDir::cleanPath(s) == QDir::cleanPath(SocketPath());
}

bool Running()
{
    return alive(pidOf()) && QFileInfo(SocketPath()).exists();
}

Result Start()
{
    Result r;
    const QString d = Dir();
    if (!QDir().mkpath(d + QStringLiteral("/tmp")) || !QDir().mkpath(d + QStringLiteral("/conf.d"))) {
        r.message = QStringLiteral("데이터베이스 서버 폴더를 만들 수 없습니다: ") + d;
        return r;
    }
    // The firm's data: its owner's alone.
    QFile::setPermissions(AppEnv::AppPath(), kOwnerOnly | QFileDevice::ExeOwner);
    QFile::setPermissions(d, kOwnerOnly | QFileDevice::ExeOwner);
    putBackNetwork();
    int port = Port();
    if (port <= 0) {
        port = freePort();
        if (port <= 0 || !writeFile(path(QStringLiteral("port")), QByteArray::number(port) + '\n', kOwnerOnly)) {
            r.message = port <= 0 ? QStringLiteral("데이터베이스 서버의 포트를 정할 수 없습니다. 이 컴퓨터에 빈 포트가 있는지 확인해 주세요.")
                                  : cannotWrite(path(QStringLiteral("port")));
            return r;
        }
    }
    const QString cnf = path(QStringLiteral("server.cnf"));
    const QByteArray options = serverOptions(port);
    if (!keepOwnersLines(cnf, options, &r.settingsKept, &r.message))
        return r;
    if (!writeFile(cnf, options, kOwnerOnly) ||
        !writeFile(cnf + QStringLiteral(".sha256"), digest(options) + '\n', kOwnerOnly)) {
        r.message = cannotWrite(cnf);
        return r;
    }
    if (!followMovedRoot(&r.message))
        return r;
    // Before the running server too: its next start would read them.
    if (const QString refused = refusedSettings(port); !refused.isEmpty()) {
        r.message = refused;
        return r;
    }
    if (Running()) {
        takeAtOnce(port);
        r.ok = true;
        return r;
    }
    if (!bindable(port)) {
        r.message = QStringLiteral("데이터베이스 서버의 포트 %1번을 다른 프로그램이 쓰고 있습니다. 그 프로그램을 끝낸 뒤 "
                                   "다시 시도해 주세요.")
                        .arg(port);
        return r;
    }
    if (!QFileInfo(d + QStringLiteral("/data/mysql")).isDir()) {
        // A data folder there before (the firm's database without the
        // server's own tables, as a restore may leave it) is never removed.
        const bool fresh = !QFileInfo::exists(d + QStringLiteral("/data"));
        const QString install = program(QStringLiteral("mariadb-install-db"), QStringLiteral("/usr/bin/mariadb-install-db"));
        if (!QFileInfo(install).isExecutable()) {
            r.message = QStringLiteral("MariaDB 서버가 설치되어 있지 않습니다. (mariadb-server 패키지를 설치해 주세요)");
            return r;
        }
        QProcess p;
        // One descriptor for both: two would write over each other's lines,
        // and the errors come on the second.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardOutputFile(path(QStringLiteral("install.log")));
        p.start(install, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + d + QStringLiteral("/data"),
                          QStringLiteral("--user=") + userName(), QStringLiteral("--tmpdir=") + d + QStringLiteral("/tmp"),
                          QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db"),
                          QStringLiteral("--skip-name-resolve")});
        const bool done = p.waitForStarted(10000) && p.waitForFinished(300000);
        if (!done || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            if (fresh)
                QDir(d + QStringLiteral("/data")).removeRecursively();
            r.message = QStringLiteral("데이터베이스 서버의 데이터 폴더를 만들 수 없습니다:\n") + logTail(path(QStringLiteral("install.log")));
            return r;
        }
    }
    const QString server = program(QStringLiteral("mariadbd"), QStringLiteral("/usr/sbin/mariadbd"));
    if (!QFileInfo(server).isExecutable()) {
        r.message = QStringLiteral("MariaDB 서버가 설치되어 있지 않습니다. (mariadb-server 패키지를 설치해 주세요)");
        return r;
    }
    // The server outlives the program: the next start finds it running.
    QProcess p;
    p.setProgram(server);
    p.setArguments({QStringLiteral("--defaults-file=") + path(QStringLiteral("server.cnf"))});
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.setStandardInputFile(QProcess::nullDevice());
    qint64 started = 0;
    if (!p.startDetached(&started)) {
        r.message = QStringLiteral("데이터베이스 서버를 시작할 수 없습니다: ") + server;
        return r;
    }
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (MYSQL* c = adminConnect(SocketPath())) {
            mysql_close(c);
            r.ok = true;
            return r;
        }
        // A server that gave up (its port taken, its files refused) is told
        // at once, not after the whole wait.
        if (ended(long(started)))
            break;
        QThread::msleep(200);
    }
    // The server's words to the start's log; the owner's own settings are
    // the likeliest cause once there are any.
    cMySQL::LogConnectFailure(QStringLiteral("데이터베이스 서버의 시작: ") + logTail(path(QStringLiteral("error.log"))));
    r.message = QStringLiteral("데이터베이스 서버가 시작되지 않았습니다. ");
    if (ownersFiles())
        r.message += QStringLiteral("%1 폴더에 넣은 설정을 서버가 받지 않았을 수 있습니다. 그 설정을 고치거나 빼고 다시 "
                                    "시도해 주세요. ")
                         .arg(d + QStringLiteral("/conf.d"));
    r.message += QStringLiteral("서버가 알린 내용은 %1 에 적었습니다 (서버의 기록: %2).")
                     .arg(cMySQL::ConnectLogPath(), path(QStringLiteral("error.log")));
    return r;
}

Result Stop()
{
    const long pid = pidOf();
    if (!alive(pid))
        return {true, {}};
    if (MYSQL* c = adminConnect(SocketPath())) {
        exec(c, "SHUTDOWN", nullptr);
        mysql_close(c);
    } else {
        ::kill(pid_t(pid), SIGTERM);
    }
    const QDeadlineTimer deadline(30000);
    while (alive(pid) && !deadline.hasExpired())
        QThread::msleep(100);
    if (alive(pid)) {
        ::kill(pid_t(pid), SIGKILL);
        QThread::msleep(200);
    }
    if (alive(pid))
        return {false, QStringLiteral("데이터베이스 서버를 멈출 수 없습니다.")};
    return {true, {}};
}

Result Prepare(const QString& dbName, const QString& user, const std::function<void(const QString&)>& progress)
{
    Result r = Start();
    if (!r.ok)
        return r;
    // A replica's database is the primary's: what the primary's start makes
    // reaches it by replication, and a change of its own would part it from
    // the primary (its next promotion or rejoin would refuse it).
    if (FollowsPrimary()) {
        r.replica = true;
        return r;
    }
    const QString db = dbName.isEmpty() ? DefaultDatabase() : dbName;
    const QString done = path(QStringLiteral("setup-done")), schema = path(QStringLiteral("schema-done"));
    if (!QFileInfo::exists(done)) {
        const DatabaseSetup::Result s = DatabaseSetup::FirstUse(SocketPath(), Port(), db, user.isEmpty() ? DefaultUser() : user);
        r.told = s.told;
        if (!s.ok) {
            if (!s.detail.isEmpty())
                logDetail(s.detail);
            return {false, s.message, s.othersMustClose, s.newerDatabase, s.told, r.settingsKept};
        }
        touch(done);
        touch(schema);
    } else {
        const QString target = settingsDatabase().isEmpty() ? db : settingsDatabase();
        // The database says what it lacks, whatever the files' times (an
        // older version started after this one was built, a restored data
        // folder): the stamp spares only a start that finds nothing
        // missing and no schema file changed since.
        SchemaSetup::Recorded recorded;
        const bool asked = readRecorded(target, &recorded);
        if (asked && recorded.Newer())
            return {false, SchemaSetup::NewerDatabaseText(recorded.version), false, true, {}, r.settingsKept};
        // A newer release of the same structure changed it last: its files
        // are not this one's to run (the login says so).
        if (!asked || (!recorded.NewerRelease() && (!recorded.Current() || newerThan(schema)))) {
            // Stamped with the time before, so that a file changed meanwhile is applied next time.
            const QString next = schema + QStringLiteral(".next");
            touch(next);
            const DatabaseSetup::Result s = DatabaseSetup::ApplySchema(SocketPath(), target, progress);
            r.told = s.told;
            if (!s.ok) {
                QFile::remove(next);
                if (!s.detail.isEmpty())
                    logDetail(s.detail);
                return {false, s.message, s.othersMustClose, s.newerDatabase, s.told, r.settingsKept};
            }
            QFile::remove(schema);
            QFile::rename(next, schema);
        }
    }
    modMySQL_Func::RegisterOdbcDriver();
    r.ok = true;
    return r;
}

Result AddWorkstationAccount(const QString& unixSocket, const QString& dbName, const QString& user, QString* password)
{
    if (!validName(user))
        return {false, QStringLiteral("작업장 계정 이름은 영문자, 숫자, _ 로 32자까지입니다: ") + user};
    if (!validName(dbName))
        return {false, QStringLiteral("데이터베이스 이름이 올바르지 않습니다: ") + dbName};
    MYSQL* c = adminConnect(unixSocket);
    if (!c)
        return {false, QStringLiteral("데이터베이스 서버에 관리자로 접속할 수 없습니다: ") + unixSocket};
    struct Close { MYSQL* c; ~Close() { mysql_close(c); } } guard{c};
    const QString pw = DatabaseSetup::GeneratePassword();
    // By its hash: the statement may reach the binary log, a replica or the
    // server's logs, and the password must not.
    const QByteArray acct = "'" + user.toLatin1() + "'@'%'", hash = DatabaseSetup::NativePasswordHash(pw).toLatin1();
    QString err;
    // Only the data rights the program uses: no structure changes, no other database.
    const bool ok = exec(c, "CREATE USER IF NOT EXISTS " + acct + " IDENTIFIED BY PASSWORD '" + hash + "' REQUIRE SSL", &err) &&
                    exec(c, "ALTER USER " + acct + " IDENTIFIED BY PASSWORD '" + hash + "' REQUIRE SSL", &err) &&
                    exec(c, "GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES, LOCK TABLES, EXECUTE, SHOW VIEW, "
                            "TRIGGER ON `" + dbName.toLatin1() + "`.* TO " + acct, &err);
    if (!ok)
        return {false, QStringLiteral("작업장 계정을 만들 수 없습니다: ") + err};
    if (password)
        *password = pw;
    return {true, {}};
}

NetworkResult ServeNetwork(const NetworkOptions& o)
{
    NetworkResult out;
    if (o.workstations.isEmpty()) {
        out.message = QStringLiteral("작업장 계정 이름을 하나 이상 지정해 주세요 (--workstation 이름).");
        return out;
    }
    for (const QString& w : o.workstations)
        if (!validName(w)) {
            out.message = QStringLiteral("작업장 계정 이름은 영문자, 숫자, _ 로 32자까지입니다: ") + w;
            return out;
        }
    // network.cnf is this set-up's own and written anew below: the one there
    // (its certificates gone since) must not keep the server from starting
    // first, and a set-up that does not end puts it back as it was; one
    // killed midway leaves it aside whole, for the next start to put back.
    putBackNetwork();
    struct Former {
        QString file;
        QByteArray text;
        bool had = false;
        void restore() const
        {
            if (had)
                writeFile(file, text, kOwnerOnly);
            else
                QFile::remove(file);
        }
    } former{Dir() + QStringLiteral("/conf.d/network.cnf")};
    if (QFile f(former.file); f.open(QIODevice::ReadOnly)) {
        former.text = f.readAll();
        former.had = true;
        f.close();
        if (!Running() && ::rename(QFile::encodeName(former.file).constData(), QFile::encodeName(networkAside()).constData()) == 0)
            g_networkAside = true;
    }
    struct Undo {
        const Former& former;
        bool done = false;
        ~Undo()
        {
            if (!done)
                former.restore();
            if (g_networkAside)
                QFile::remove(networkAside());
            g_networkAside = false;
        }
    } undo{former};
    Result r = Prepare(o.database);
    out.told = r.told;
    out.settingsKept = r.settingsKept;
    if (r.ok && r.replica) {
        r.ok = false;
        r.message = QStringLiteral("이 컴퓨터의 데이터베이스 서버는 회사 주 서버의 복제 서버라서 여기서는 작업장 계정을 만들지 "
                                   "않습니다. 주 서버에서 korvex-dbsetup --serve-network 를 실행해 주세요: 그 계정은 복제로 "
                                   "이 서버에도 옵니다.");
    }
    if (!r.ok) {
        out.message = r.message;
        return out;
    }
    const QString db = !o.database.isEmpty() ? o.database : !settingsDatabase().isEmpty() ? settingsDatabase() : DefaultDatabase();
    const QString tls = Dir() + QStringLiteral("/tls");
    QDir().mkpath(tls);
    QFile::setPermissions(tls, kOwnerOnly | QFileDevice::ExeOwner);
    QString cert = tls + QStringLiteral("/server.pem"), key = tls + QStringLiteral("/server.key"), ca = tls + QStringLiteral("/ca.pem");
    const QStringList names = CertificateNames(o.names, o.listen);
    if (!o.certFile.isEmpty()) {
        // The firm's own certificate: the workstations check it against its CA.
        if (!QFileInfo::exists(o.certFile) || !QFileInfo::exists(o.keyFile) || !QFileInfo::exists(o.caFile)) {
            out.message = QStringLiteral("인증서, 개인 키, 인증기관(CA) 파일을 모두 지정해 주세요 (--cert, --key, --ca).");
            return out;
        }
        // As the server finds them: it runs from its own folder.
        cert = QFileInfo(o.certFile).absoluteFilePath();
        key = QFileInfo(o.keyFile).absoluteFilePath();
        ca = QFileInfo(o.caFile).absoluteFilePath();
    } else if (!QFileInfo::exists(cert) || !QFileInfo::exists(key) || !QFileInfo::exists(ca)) {
        r = makeCertificates(tls, names);
        if (!r.ok) {
            out.message = r.message;
            return out;
        }
    }
    if (!writeFile(former.file, NetworkSettings(o.listen, cert, key, ca), kOwnerOnly)) {
        out.message = cannotWrite(former.file);
        return out;
    }
    if (!(r = Stop()).ok) {
        out.message = r.message;
        return out;
    }
    if (!(r = Start()).ok) {
        // Not on these certificates: the server as it was, running again.
        former.restore();
        undo.done = true;
        Start();
        out.message = QStringLiteral("이 TLS 설정으로는 데이터베이스 서버가 시작되지 않아 설정을 전으로 되돌렸습니다. 인증서(--cert), "
                                     "개인 키(--key), 인증기관(--ca) 파일이 있고 서로 맞는지 확인한 뒤 다시 실행해 주세요. "
                                     "서버가 알린 내용은 %1 에 적었습니다.")
                          .arg(cMySQL::ConnectLogPath());
        return out;
    }
    undo.done = true;
    // The server must really speak TLS now, or the workstations would be told wrongly.
    if (MYSQL* c = adminConnect(SocketPath())) {
        const QString have = value(c, "SHOW GLOBAL VARIABLES LIKE 'have_ssl'");
        mysql_close(c);
        if (have != QLatin1String("YES")) {
            out.message = QStringLiteral("데이터베이스 서버에서 TLS를 켤 수 없습니다. 서버 로그를 확인해 주세요: ") +
                          Dir() + QStringLiteral("/error.log");
            return out;
        }
    }
    const QString host = o.listen != QLatin1String("0.0.0.0") ? o.listen : QSysInfo::machineHostName();
    for (const QString& w : o.workstations) {
        Handover h{host, Port(), db, w, {}, ca};
        r = AddWorkstationAccount(SocketPath(), db, w, &h.password);
        if (!r.ok) {
            out.message = r.message;
            return out;
        }
        out.workstations << h;
    }
    out.ok = true;
    return out;
}

bool FollowsPrimary()
{
    MYSQL* c = adminConnect(SocketPath());
    if (!c)
        return false;
    bool follows = value(c, "SELECT @@read_only") == QLatin1String("1");
    static const QByteArray slaves = "SHOW ALL SLAVES STATUS";
    if (!follows && mysql_real_query(c, slaves.constData(), (unsigned long)slaves.size()) == 0) {
        if (MYSQL_RES* res = mysql_store_result(c)) {
            follows = mysql_num_rows(res) > 0;
            mysql_free_result(res);
        }
    }
    mysql_close(c);
    return follows;
}

QString ReplicaStartText()
{
    return QStringLiteral("이 컴퓨터의 데이터베이스 서버 (%1) 는 회사 주 서버의 복제 서버라서 읽기만 하고, 이 컴퓨터의 프로그램은 "
                          "그 서버로 작업하지 않습니다.\r\n\r\n주 서버가 멈추어 이 서버로 옮기려면 이 컴퓨터의 터미널에서 "
                          "korvex-dbsetup --promote 를 실행한 뒤 프로그램을 다시 시작해 주세요. 그 전에 이 컴퓨터에서 작업하려면 "
                          "다른 작업장처럼 주 서버에 접속해 주세요 (korvex --connect <주 서버>:<포트> --database … --user … "
                          "--ca …).")
        .arg(Dir());
}

QString ReplicaSettingsFile() { return Dir() + QStringLiteral("/conf.d/replica.cnf"); }

QString HandoverText(const Handover& h)
{
    return QStringLiteral("작업장 [%1] 에 전해 줄 접속 정보\n"
                          "  서버      : %2\n  포트      : %3\n  데이터베이스: %4\n  사용자 ID : %1\n  암호      : %5\n"
                          "  서버 인증서: %6 (작업장으로 복사하세요)\n"
                          "작업장에서 실행할 명령 (암호는 입력 요청에 답합니다):\n"
                          "  korvex --connect %2:%3 --database %4 --user %1 --ca <복사한 인증서 파일>\n")
        .arg(h.user, h.host, QString::number(h.port), h.database, h.password, h.caFile);
}
}
