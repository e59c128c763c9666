#include "core/db/ReplicaSetup.h"
#include "core/db/RawSql.h"
#include "core/db/ServerOptionFiles.h"
#include "core/db/cMySQL.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <mysql.h>

namespace ReplicaSetup {
namespace {
const char* const kReplicaHeader =
    "# Made by korvex-dbsetup --replica-of: a replica of the firm's primary, read-only. "
    "korvex-dbsetup --promote makes it the primary.\n";
const char* const kPrimaryHeader =
    "# Made by korvex-dbsetup --promote: the firm's primary, once its replica.\n";

QString tlsDir() { return PrivateServer::Dir() + QStringLiteral("/tls"); }
QString dataDir() { return PrivateServer::Dir() + QStringLiteral("/data"); }
QString toldAt() { return QStringLiteral("서버가 알린 내용은 %1 에 적었습니다.").arg(cMySQL::ConnectLogPath()); }

Result no(const QString& message)
{
    Result r;
    r.message = message;
    return r;
}

Result yes()
{
    Result r;
    r.ok = true;
    return r;
}

struct Close {
    MYSQL* c;
    ~Close()
    {
        if (c)
            mysql_close(c);
    }
};

// Every setting a server of the set runs with: its binary log by row and
// GTID, so that the replica can become the primary and the primary its
// replica again; nothing committed lost in a crash; a replica read-only.
QByteArray settings(unsigned serverId, bool replica)
{
    QByteArray t = replica ? kReplicaHeader : kPrimaryHeader;
    t += "[mariadbd]\nserver-id=" + QByteArray::number(serverId) +
         "\nlog-bin=binlog\nbinlog-format=ROW\nlog-slave-updates\ngtid-strict-mode=1\n"
         "relay-log=relay-bin\nrelay-log-recovery=1\ninnodb-flush-log-at-trx-commit=1\nsync-binlog=1\n";
    if (replica)
        t += "read-only=1\n";
    return t;
}

// A host as the replica names the primary: a name or an address, nothing
// the statement could take for more.
bool validHost(const QString& h)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9.:_-]{1,253}$"));
    return re.match(h).hasMatch();
}

// One row of SHOW SLAVE STATUS by column; empty when there is no replication.
QHash<QByteArray, QByteArray> slaveStatus(MYSQL* c)
{
    QHash<QByteArray, QByteArray> out;
    if (mysql_query(c, "SHOW SLAVE STATUS") != 0)
        return out;
    MYSQL_RES* r = mysql_store_result(c);
    if (!r)
        return out;
    if (MYSQL_ROW row = mysql_fetch_row(r)) {
        const unsigned n = mysql_num_fields(r);
        const MYSQL_FIELD* f = mysql_fetch_fields(r);
        const unsigned long* len = mysql_fetch_lengths(r);
        for (unsigned i = 0; i < n; ++i)
            out.insert(QByteArray(f[i].name), row[i] ? QByteArray(row[i], qsizetype(len[i])) : QByteArray());
    }
    mysql_free_result(r);
    return out;
}

QByteArray first(MYSQL* c, const QByteArray& sql)
{
    QList<QByteArrayList> rows;
    return RawSql::Rows(c, sql, &rows, nullptr) && !rows.isEmpty() && !rows[0].isEmpty() ? rows[0][0] : QByteArray();
}

// The position the copy was taken at: mariadb-dump writes it after the
// databases, so the end of the file is read, not the whole firm.
bool readPosition(const QString& file, QString* pos, QString* why)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("회사의 복사본 파일을 읽을 수 없습니다: %1").arg(file);
        return false;
    }
    const qint64 tail = qint64(4) << 20;
    f.seek(std::max<qint64>(0, f.size() - tail));
    const QString end = QString::fromLatin1(f.readAll());
    static const QRegularExpression set(QStringLiteral("gtid_slave_pos='([^']*)'"));
    QRegularExpressionMatch last;
    for (auto it = set.globalMatch(end); it.hasNext();)
        last = it.next();
    static const QRegularExpression gtids(QStringLiteral("^(\\d+-\\d+-\\d+(,\\d+-\\d+-\\d+)*)?$"));
    if (!last.hasMatch() || !gtids.match(last.captured(1)).hasMatch()) {
        *why = QStringLiteral("복사본 %1 에 복제를 시작할 위치 (SET GLOBAL gtid_slave_pos=…) 가 없습니다. 주 서버에서 "
                              "mariadb-dump 를 --gtid --master-data=2 로 다시 받아 주세요.")
                   .arg(file);
        return false;
    }
    *pos = last.captured(1);
    return true;
}

// The firm's authority out of the file ExportAuthority wrote, into tls/
// (ca.pem, ca.key: the folder is the owner's alone).
bool openAuthority(const QString& file, const QString& passphrase, QString* why)
{
    const QString in = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo(in).isFile()) {
        *why = QStringLiteral("회사 인증기관 파일을 찾을 수 없습니다: %1").arg(file);
        return false;
    }
    QByteArray out;
    Result r = PrivateServer::RunOpenssl({QStringLiteral("x509"), QStringLiteral("-in"), in}, tlsDir(), {}, &out);
    if (r.ok && !PrivateServer::WriteOwnerOnly(tlsDir() + QStringLiteral("/ca.pem"), out))
        r = no(QStringLiteral("인증서 폴더에 쓸 수 없습니다: ") + tlsDir());
    if (!r.ok) {
        cMySQL::LogConnectFailure(QStringLiteral("복제 서버의 준비, 인증기관 %1: %2").arg(in, r.message));
        *why = QStringLiteral("%1 은 회사 인증기관 파일이 아닙니다. 주 서버에서 korvex-dbsetup --export-ca 로 만든 파일을 "
                              "주세요. ")
                   .arg(file) +
               toldAt();
        return false;
    }
    r = PrivateServer::RunOpenssl({QStringLiteral("pkey"), QStringLiteral("-in"), in, QStringLiteral("-passin"), QStringLiteral("stdin")},
                                  tlsDir(), passphrase.toUtf8() + '\n', &out);
    if (r.ok && !PrivateServer::WriteOwnerOnly(tlsDir() + QStringLiteral("/ca.key"), out))
        r = no(QStringLiteral("인증서 폴더에 쓸 수 없습니다: ") + tlsDir());
    out.fill(0);
    if (!r.ok) {
        *why = QStringLiteral("회사 인증기관 파일 %1 의 암호가 맞지 않습니다 (또는 파일이 손상되었습니다). "
                              "--export-ca 에 준 암호를 넣어 주세요.")
                   .arg(file);
        return false;
    }
    return true;
}

// The primary as the replica will reach it: over TLS, its certificate
// checked against the firm's authority, as the replication user. Its server
// id and whether it writes a binary log.
bool reachPrimary(const Options& o, const QString& ca, unsigned* primaryId, QString* why)
{
    MYSQL* c = mysql_init(nullptr);
    Close guard{c};
    const unsigned wait = 10;
    mysql_options(c, MYSQL_OPT_CONNECT_TIMEOUT, &wait);
    mysql_options(c, MYSQL_OPT_READ_TIMEOUT, &wait);
    my_bool on = 1;
    mysql_optionsv(c, MYSQL_OPT_SSL_ENFORCE, &on);
    mysql_optionsv(c, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    const QByteArray caFile = QFile::encodeName(ca), host = o.primaryHost.toLatin1(), user = o.replUser.toLatin1(),
                     pw = o.replPassword.toUtf8();
    mysql_optionsv(c, MYSQL_OPT_SSL_CA, caFile.constData());
    const QString where = QStringLiteral("%1:%2").arg(o.primaryHost).arg(o.primaryPort);
    if (!mysql_real_connect(c, host.constData(), user.constData(), pw.constData(), nullptr, unsigned(o.primaryPort), nullptr, 0)) {
        const unsigned n = mysql_errno(c);
        const QString said = QString::fromLocal8Bit(mysql_error(c));
        cMySQL::LogConnectFailure(QStringLiteral("복제 서버의 준비, 주 서버 %1 에 %2 로: Error %3 (%4)").arg(where, o.replUser).arg(n).arg(said));
        if (n == 1045)
            *why = QStringLiteral("주 서버 (%1) 가 복제 계정 %2 를 거부했습니다. 암호가 맞는지, 그 계정을 이 컴퓨터의 IP 주소로 "
                                  "만들었는지 (CREATE USER '%2'@'<복제 서버 주소>' … REQUIRE SSL) 확인해 주세요. ")
                       .arg(where, o.replUser);
        else if (n == 2026 || said.contains(QLatin1String("SSL"), Qt::CaseInsensitive) ||
                 said.contains(QLatin1String("TLS"), Qt::CaseInsensitive))
            *why = QStringLiteral("주 서버 (%1) 의 인증서를 확인하지 못해 접속하지 않았습니다. 회사 인증기관 파일이 그 서버의 것인지, "
                                  "주 서버로 적은 이름이나 주소 (%2) 가 그 인증서에 있는지 (그 컴퓨터의 이름과 주소, --serve-network 의 "
                                  "--name) 확인해 주세요. ")
                       .arg(where, o.primaryHost);
        else
            *why = QStringLiteral("주 서버 (%1) 에 접속할 수 없습니다. 주소와 포트 (--serve-network 가 알려 준 포트), 그 서버가 "
                                  "돌고 있는지, 방화벽을 확인해 주세요. ")
                       .arg(where);
        *why += toldAt();
        return false;
    }
    // As every session of the program: no wait for a table longer than for a row.
    cMySQL::BoundTableWaits(c);
    QList<QByteArrayList> rows;
    if (!RawSql::Rows(c, "SELECT @@server_id, @@log_bin", &rows, nullptr) || rows.isEmpty() || rows[0].size() < 2) {
        *why = QStringLiteral("주 서버 (%1) 의 설정을 읽을 수 없습니다.").arg(where);
        return false;
    }
    if (rows[0][1] != "1") {
        *why = QStringLiteral("주 서버 (%1) 가 바이너리 로그를 쓰지 않습니다. 주 서버에 1단계의 설정 (log-bin, binlog-format=ROW, "
                              "server-id, …) 을 주고 다시 시작한 뒤, 복사본도 다시 받아 주세요.")
                   .arg(where);
        return false;
    }
    *primaryId = rows[0][0].toUInt();
    return true;
}

// The copy into the server, by the server's own client (a firm's copy is
// statements of its own dialect), its progress told from the client's
// place in the file.
bool load(const QString& file, const Progress& progress, QString* why)
{
    const QString log = PrivateServer::Dir() + QStringLiteral("/replica-load.log");
    QProcess p;
    p.setStandardInputFile(file);
    // One descriptor for both, so neither writes over the other's lines.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardOutputFile(log);
    p.start(PrivateServer::ProgramPath(QStringLiteral("mariadb"), QStringLiteral("/usr/bin/mariadb")),
            {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + PrivateServer::SocketPath(), QStringLiteral("-uroot")});
    if (!p.waitForStarted(10000)) {
        *why = QStringLiteral("MariaDB 클라이언트 (mariadb) 를 실행할 수 없습니다. (mariadb-client 패키지를 설치해 주세요)");
        return false;
    }
    const qint64 size = std::max<qint64>(1, QFileInfo(file).size());
    int shown = -1;
    while (!p.waitForFinished(1000)) {
        QFile info(QStringLiteral("/proc/%1/fdinfo/0").arg(p.processId()));
        if (!progress || !info.open(QIODevice::ReadOnly))
            continue;
        static const QRegularExpression pos(QStringLiteral("^pos:\\s*(\\d+)"), QRegularExpression::MultilineOption);
        const int percent = int(pos.match(QString::fromLatin1(info.readAll())).captured(1).toLongLong() * 100 / size);
        if (percent != shown)
            progress(QStringLiteral("회사의 복사본을 읽어 들이고 있습니다 (%1%)").arg(shown = percent));
    }
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    QFile f(log);
    const QString said = f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)).trimmed() : QString();
    cMySQL::LogConnectFailure(QStringLiteral("복제 서버의 준비, 복사본 %1: %2").arg(file, said));
    *why = QStringLiteral("회사의 복사본 %1 을 읽어 들이지 못했습니다. 주 서버에서 받은 파일이 끝까지 복사되었는지 확인해 주세요. ")
               .arg(file) +
           toldAt();
    return false;
}

// Until both threads of the replication run; else why not.
bool following(MYSQL* c, QString* why)
{
    const QDeadlineTimer deadline(30000);
    QHash<QByteArray, QByteArray> s;
    while (!deadline.hasExpired()) {
        s = slaveStatus(c);
        if (s.value("Slave_IO_Running") == "Yes" && s.value("Slave_SQL_Running") == "Yes")
            return true;
        if (!s.value("Last_SQL_Error").isEmpty() || (!s.value("Last_IO_Error").isEmpty() && s.value("Slave_IO_Running") != "Yes"))
            break;
        QThread::msleep(200);
    }
    cMySQL::LogConnectFailure(QStringLiteral("복제 서버의 준비, SHOW SLAVE STATUS: IO %1, SQL %2, %3 %4")
                                  .arg(QString::fromLatin1(s.value("Slave_IO_Running")), QString::fromLatin1(s.value("Slave_SQL_Running")),
                                       QString::fromLocal8Bit(s.value("Last_IO_Error")),
                                       QString::fromLocal8Bit(s.value("Last_SQL_Error"))));
    *why = QStringLiteral("복제를 시작했지만 주 서버의 변경을 받지 못하고 있어 복제 서버를 만들지 않았습니다. 주 서버가 돌고 있는지, "
                          "복제 계정과 주 서버의 이름을 확인한 뒤 다시 실행해 주세요. ") +
           toldAt();
    return false;
}

// The installer's administrators other than the socket's: no password, and
// reachable by every user of the machine over the port.
bool closeRoot(MYSQL* c, QString* why)
{
    QList<QByteArrayList> hosts;
    RawSql::Error err;
    if (!RawSql::Run(c, "SET SESSION sql_log_bin = 0", &err) ||
        !RawSql::Rows(c, "SELECT Host FROM mysql.user WHERE User = 'root' AND Host <> 'localhost'", &hosts, &err)) {
        *why = err.text;
        return false;
    }
    for (const QByteArrayList& h : hosts)
        if (!RawSql::Bound(c, "SET @korvex_host = ?", {QString::fromLatin1(h.value(0))}, &err) ||
            !RawSql::Run(c, "EXECUTE IMMEDIATE CONCAT('DROP USER root@', QUOTE(@korvex_host))", &err)) {
            *why = err.text;
            return false;
        }
    return RawSql::Run(c, "SET SESSION sql_log_bin = 1", &err) || (*why = err.text, false);
}

// The program's workstation accounts on a server, as the set-up makes them:
// any host, TLS required, rights on the firm's database (dbName, a checked
// name) alone; neither the replication user nor the administrator.
bool workstationAccounts(MYSQL* c, const QString& dbName, QStringList* names, RawSql::Error* err)
{
    QList<QByteArrayList> rows;
    if (!RawSql::Rows(c, "SELECT DISTINCT d.User FROM mysql.db d JOIN mysql.user u ON u.User = d.User AND u.Host = d.Host "
                         "WHERE d.Host = '%' AND u.ssl_type = _latin1'ANY' AND d.Db = '" + dbName.toLatin1() + "' AND d.User <> 'root' "
                         "ORDER BY d.User",
                      &rows, err))
        return false;
    for (const QByteArrayList& r : rows)
        if (const QString name = QString::fromLatin1(r.value(0)); PrivateServer::ValidName(name))
            *names << name;
    return true;
}

// Whether the replica's primary still answers: its receiver connected
// afresh (a connection of before may stand on a machine that has gone, until
// the server gives up waiting). A primary that is gone leaves it trying.
bool primaryAnswers(MYSQL* c, bool* answers, RawSql::Error* e)
{
    if (!RawSql::Run(c, "STOP SLAVE IO_THREAD", e) || !RawSql::Run(c, "START SLAVE IO_THREAD", e))
        return false;
    *answers = false;
    for (const QDeadlineTimer deadline(5000); !deadline.hasExpired() && !*answers; QThread::msleep(100))
        *answers = slaveStatus(c).value("Slave_IO_Running") == "Yes";
    return true;
}

// What a set-up that did not end made, taken away again: the firm stays on
// the primary and in its copy, and the next try starts as this one did.
struct Undo {
    bool done = false;
    bool madeTls = false;
    ~Undo()
    {
        if (done)
            return;
        PrivateServer::Stop();
        QDir(dataDir()).removeRecursively();
        if (madeTls)
            QDir(tlsDir()).removeRecursively();
        QFile::remove(PrivateServer::ReplicaSettingsFile());
        QFile::remove(PrivateServer::Dir() + QStringLiteral("/conf.d/network.cnf"));
    }
};
}

Made MakeReplica(const Options& o, const Progress& progress)
{
    Made out;
    auto tell = [&](const QString& s) {
        if (progress)
            progress(s);
    };
    const QString db = o.database.isEmpty() ? PrivateServer::DefaultDatabase() : o.database;
    if (!validHost(o.primaryHost) || o.primaryPort <= 0 || o.primaryPort > 65535) {
        out.message = QStringLiteral("주 서버의 주소를 이름:포트 로 주세요 (--replica-of 서버:포트).");
        return out;
    }
    if (!PrivateServer::ValidName(o.replUser) || !PrivateServer::ValidName(db)) {
        out.message = QStringLiteral("복제 계정이나 데이터베이스 이름이 올바르지 않습니다 (영문자, 숫자, _ 로 32자까지).");
        return out;
    }
    if (o.replPassword.isEmpty()) {
        out.message = QStringLiteral("복제 계정의 암호를 넣어 주세요.");
        return out;
    }
    const bool ownCert = !o.certFile.isEmpty() || !o.keyFile.isEmpty() || !o.caFile.isEmpty();
    if (ownCert && (!QFileInfo(o.certFile).isFile() || !QFileInfo(o.keyFile).isFile() || !QFileInfo(o.caFile).isFile())) {
        out.message = QStringLiteral("인증서, 개인 키, 인증기관(CA) 파일을 모두 지정해 주세요 (--cert, --key, --ca).");
        return out;
    }
    if (!ownCert && o.authorityFile.isEmpty()) {
        out.message = QStringLiteral("회사 인증기관 파일을 주세요: 주 서버에서 korvex-dbsetup --export-ca 로 만든 파일 (--firm-ca 파일), "
                                     "또는 회사의 인증서 (--cert, --key, --ca).");
        return out;
    }
    // A replica is made of the firm's copy alone: a server here holds what
    // the copy's load would replace or what would part it from the primary.
    if (QFileInfo::exists(dataDir())) {
        out.message = QStringLiteral("이 컴퓨터에는 이미 데이터베이스 서버가 있습니다 (%1). 복제 서버는 데이터베이스 서버가 없는 데이터 "
                                     "폴더에만 만듭니다. 그 서버를 멈추고 (korvex-dbsetup --stop-server) 그 폴더를 다른 이름으로 옮겨 "
                                     "둔 뒤 (mv %1 %1.old) 다시 실행해 주세요.")
                          .arg(PrivateServer::Dir());
        return out;
    }
    QString pos;
    if (!readPosition(o.dumpFile, &pos, &out.message))
        return out;

    Undo undo;
    undo.madeTls = !QFileInfo::exists(tlsDir());
    constexpr QFileDevice::Permissions ownerDir = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!QDir().mkpath(tlsDir()) || !QDir().mkpath(PrivateServer::Dir() + QStringLiteral("/conf.d")) ||
        !QFile::setPermissions(PrivateServer::Dir(), ownerDir) || !QFile::setPermissions(tlsDir(), ownerDir)) {
        out.message = QStringLiteral("데이터베이스 서버 폴더를 만들 수 없습니다: ") + PrivateServer::Dir();
        return out;
    }
    tell(QStringLiteral("회사 인증기관으로 이 컴퓨터의 인증서를 만들고 있습니다"));
    QString cert, key, ca;
    if (ownCert) {
        cert = QFileInfo(o.certFile).absoluteFilePath();
        key = QFileInfo(o.keyFile).absoluteFilePath();
        ca = QFileInfo(o.caFile).absoluteFilePath();
    } else {
        if (!openAuthority(o.authorityFile, o.passphrase, &out.message))
            return out;
        ca = tlsDir() + QStringLiteral("/ca.pem");
    }
    unsigned primaryId = 0;
    tell(QStringLiteral("주 서버에 접속해 보고 있습니다"));
    if (!reachPrimary(o, ca, &primaryId, &out.message))
        return out;
    if (!ownCert) {
        const Result made = PrivateServer::MakeServerCertificate(tlsDir(), PrivateServer::CertificateNames(o.names, o.listen));
        if (!made.ok) {
            out.message = made.message;
            return out;
        }
        cert = tlsDir() + QStringLiteral("/server.pem");
        key = tlsDir() + QStringLiteral("/server.key");
    }
    unsigned serverId = o.serverId;
    while (serverId == 0 || serverId == primaryId)
        serverId = QRandomGenerator::global()->bounded(2u, 1u << 31);
    if (!PrivateServer::WriteOwnerOnly(PrivateServer::ReplicaSettingsFile(), settings(serverId, true)) ||
        !PrivateServer::WriteOwnerOnly(PrivateServer::Dir() + QStringLiteral("/conf.d/network.cnf"),
                                       PrivateServer::NetworkSettings(o.listen, cert, key, ca))) {
        out.message = QStringLiteral("데이터베이스 서버 설정파일을 쓸 수 없습니다: ") + PrivateServer::ReplicaSettingsFile();
        return out;
    }
    tell(QStringLiteral("데이터베이스 서버를 만들고 있습니다"));
    const Result started = PrivateServer::Start();
    if (!started.ok) {
        out.message = started.message;
        return out;
    }
    MYSQL* c = PrivateServer::AdminConnect(PrivateServer::SocketPath());
    Close guard{c};
    QString err;
    if (!c || !closeRoot(c, &err)) {
        cMySQL::LogConnectFailure(QStringLiteral("복제 서버의 준비, 관리자 계정: ") + err);
        out.message = QStringLiteral("새 데이터베이스 서버의 관리자 계정을 닫을 수 없습니다. ") + toldAt();
        return out;
    }
    tell(QStringLiteral("회사의 복사본을 읽어 들이고 있습니다"));
    if (!load(o.dumpFile, progress, &out.message))
        return out;
    // The load and the accounts went into this server's own binary log under
    // its id: emptied, or the primary's position would be refused.
    RawSql::Error e;
    const bool ok =
        RawSql::Run(c, "RESET MASTER", &e) && RawSql::Bound(c, "SET GLOBAL gtid_slave_pos = ?", {pos}, &e) &&
        RawSql::Bound(c, "SET @korvex_host = ?, @korvex_user = ?, @korvex_password = ?, @korvex_ca = ?",
                      {o.primaryHost, o.replUser, o.replPassword, ca}, &e) &&
        // The statement takes no bound values: each text is quoted by the
        // server itself, the port is a number checked above.
        RawSql::Run(c,
                    "EXECUTE IMMEDIATE CONCAT('CHANGE MASTER TO MASTER_HOST = ', QUOTE(@korvex_host), ', MASTER_PORT = " +
                        QByteArray::number(o.primaryPort) +
                        ", MASTER_USER = ', QUOTE(@korvex_user), ', MASTER_PASSWORD = ', QUOTE(@korvex_password), "
                        "', MASTER_SSL = 1, MASTER_SSL_CA = ', QUOTE(@korvex_ca), ', MASTER_SSL_VERIFY_SERVER_CERT = 1, "
                        "MASTER_USE_GTID = slave_pos')",
                    &e) &&
        RawSql::Run(c, "SET @korvex_password = NULL", &e) && RawSql::Run(c, "START SLAVE", &e);
    if (!ok) {
        cMySQL::LogConnectFailure(QStringLiteral("복제 서버의 준비: Error %1 (%2)").arg(e.number).arg(e.text));
        out.message = QStringLiteral("복제를 시작할 수 없어 복제 서버를 만들지 않았습니다. 주 서버에서 복사본을 다시 받아 다시 실행해 "
                                     "주세요. ") +
                      toldAt();
        return out;
    }
    tell(QStringLiteral("주 서버를 따라가기 시작했는지 보고 있습니다"));
    if (!following(c, &out.message))
        return out;
    workstationAccounts(c, db, &out.workstations, nullptr);
    undo.done = true;
    out.port = PrivateServer::Port();
    out.ok = true;
    return out;
}

Result Promote(const Progress& progress)
{
    auto tell = [&](const QString& s) {
        if (progress)
            progress(s);
    };
    if (!QFileInfo::exists(dataDir()))
        return no(QStringLiteral("이 컴퓨터에는 데이터베이스 서버가 없습니다 (%1). 복제 서버의 컴퓨터에서 실행해 주세요.")
                           .arg(PrivateServer::Dir()));
    Result r = PrivateServer::Start();
    if (!r.ok)
        return r;
    // A setting of the owner's that keeps it read-only would undo the
    // promotion at the next restart: said before anything is changed.
    QStringList keeps;
    for (const ServerOptionFiles::Line& l : ServerOptionFiles::Read(PrivateServer::Dir() + QStringLiteral("/server.cnf"))) {
        if (QFileInfo(l.file) == QFileInfo(PrivateServer::ReplicaSettingsFile()) ||
            ServerOptionFiles::Named(l.name, {QStringLiteral("read-only")}).isEmpty())
            continue;
        const QString v = l.value.trimmed().toLower();
        if (v.isEmpty() || v == QLatin1String("1") || v == QLatin1String("on") || v == QLatin1String("true"))
            keeps << QStringLiteral("%1 의 %2번째 줄 \"%3\"").arg(l.file).arg(l.number).arg(l.text);
    }
    if (!keeps.isEmpty())
        return no(QStringLiteral("다음 설정이 서버를 다시 시작할 때마다 읽기 전용으로 만들어, 주 서버로 바꾸지 않았습니다:\n  %1\n"
                                      "그 줄을 지운 뒤 다시 실행해 주세요.")
                           .arg(keeps.join(QStringLiteral("\n  "))));
    MYSQL* c = PrivateServer::AdminConnect(PrivateServer::SocketPath());
    Close guard{c};
    if (!c)
        return no(QStringLiteral("데이터베이스 서버에 관리자로 접속할 수 없습니다: ") + PrivateServer::SocketPath());
    RawSql::Error e;
    auto failed = [&](const QString& what) {
        cMySQL::LogConnectFailure(QStringLiteral("주 서버로 바꾸기: Error %1 (%2)").arg(e.number).arg(e.text));
        return no(what + toldAt());
    };
    QHash<QByteArray, QByteArray> s = slaveStatus(c);
    // Never a replica (made by --replica-of, or following a primary): there
    // is nothing to promote, and no workstation is to move here.
    if (s.isEmpty() && !QFileInfo::exists(PrivateServer::ReplicaSettingsFile()))
        return no(QStringLiteral("이 컴퓨터의 데이터베이스 서버는 복제 서버가 아니라서 (따라가는 주 서버가 없습니다) 바꾼 것이 없습니다. "
                                 "--promote 는 주 서버가 멈추었을 때, korvex-dbsetup --replica-of 로 만든 복제 서버의 컴퓨터에서 "
                                 "실행합니다."));
    if (!s.isEmpty()) {
        // What it received from the primary is applied first: dropping the
        // replication drops its relay log, and with it what was not applied.
        tell(QStringLiteral("주 서버에서 받은 변경을 모두 적용하고 있습니다"));
        if (!s.value("Last_SQL_Error").isEmpty()) {
            cMySQL::LogConnectFailure(QStringLiteral("주 서버로 바꾸기, Last_SQL_Error: ") + QString::fromLocal8Bit(s.value("Last_SQL_Error")));
            return no(QStringLiteral("이 복제 서버는 주 서버에서 받은 변경을 적용하다 멈추었습니다: 그대로 주 서버로 바꾸면 그 뒤의 "
                                          "변경을 잃으므로 바꾸지 않았습니다. 복제 서버의 SHOW SLAVE STATUS 의 Last_SQL_Error 를 "
                                          "보고 고친 뒤 다시 실행해 주세요. ") +
                               toldAt());
        }
        // The applier started while the receiver still holds its place: with
        // both stopped, a start by GTID would begin from an emptied relay log.
        if (s.value("Slave_SQL_Running") != "Yes" && !RawSql::Run(c, "START SLAVE SQL_THREAD", &e))
            return failed(QStringLiteral("받은 변경을 적용할 수 없습니다. "));
        // A primary that still answers takes the saves of every workstation
        // still on it beside this server's: the firm would go on on two
        // servers, and what one of them stored be lost to the other.
        tell(QStringLiteral("주 서버가 아직 돌고 있는지 보고 있습니다"));
        bool answers = false;
        if (!primaryAnswers(c, &answers, &e))
            return failed(QStringLiteral("주 서버가 돌고 있는지 알 수 없습니다. "));
        if (answers)
            return no(QStringLiteral("주 서버 (%1:%2) 가 아직 돌고 있어 (이 복제 서버가 지금도 그 변경을 받습니다) 주 서버로 바꾸지 "
                                     "않았습니다. 두 서버가 함께 작업을 받으면 한쪽에 저장한 것은 다른 쪽에 없습니다.\n회사를 이 서버로 "
                                     "옮기려면 모든 작업장의 프로그램을 닫고, 주 서버의 컴퓨터에서 korvex-dbsetup --stop-server 로 그 "
                                     "서버를 멈춘 뒤 여기서 다시 실행해 주세요.")
                          .arg(QString::fromLatin1(s.value("Master_Host")), QString::fromLatin1(s.value("Master_Port"))));
        if (!RawSql::Run(c, "STOP SLAVE IO_THREAD", &e))
            return failed(QStringLiteral("복제를 멈출 수 없습니다. "));
        s = slaveStatus(c);
        QByteArray applied;
        if (!RawSql::Bound(c, "SET @korvex_received = ?", {QString::fromLatin1(s.value("Gtid_IO_Pos"))}, &e) ||
            (applied = first(c, "SELECT MASTER_GTID_WAIT(@korvex_received, 120)")) != "0") {
            if (applied == "-1")
                return no(QStringLiteral("주 서버에서 받은 변경을 2분 안에 다 적용하지 못해 주 서버로 바꾸지 않았습니다. 잠시 뒤 "
                                              "다시 실행해 주세요."));
            return failed(QStringLiteral("받은 변경을 적용했는지 알 수 없습니다. "));
        }
    }
    // Its settings first: a restart from here on finds it writable, and a
    // second run ends what this one began.
    const QString server = first(c, "SELECT @@server_id");
    if (QFileInfo::exists(PrivateServer::ReplicaSettingsFile()) &&
        !PrivateServer::WriteOwnerOnly(PrivateServer::ReplicaSettingsFile(), settings(server.toUInt(), false)))
        return no(QStringLiteral("데이터베이스 서버 설정파일을 쓸 수 없습니다: ") + PrivateServer::ReplicaSettingsFile());
    if (!s.isEmpty() && (!RawSql::Run(c, "STOP SLAVE", &e) || !RawSql::Run(c, "RESET SLAVE ALL", &e)))
        return failed(QStringLiteral("복제를 끝낼 수 없습니다. "));
    if (!RawSql::Run(c, "SET GLOBAL read_only = 0", &e) || first(c, "SELECT @@read_only") != "0")
        return failed(QStringLiteral("서버를 쓰기 가능으로 바꿀 수 없습니다. "));
    r.ok = true;
    return r;
}

Result WorkstationAccounts(const QString& unixSocket, const QString& dbName, QString* sql)
{
    if (!PrivateServer::ValidName(dbName))
        return no(QStringLiteral("데이터베이스 이름이 올바르지 않습니다: ") + dbName);
    MYSQL* c = PrivateServer::AdminConnect(unixSocket);
    Close guard{c};
    if (!c)
        return no(QStringLiteral("데이터베이스 서버에 관리자로 접속할 수 없습니다: ") + unixSocket);
    QStringList users;
    RawSql::Error e;
    if (!workstationAccounts(c, dbName, &users, &e)) {
        cMySQL::LogConnectFailure(QStringLiteral("작업장 계정: ") + e.text);
        return no(QStringLiteral("작업장 계정을 읽을 수 없습니다. ") + toldAt());
    }
    QString out = QStringLiteral("-- 벼루솔 작업장 계정 (%1): 주 서버와 같은 암호 해시\n").arg(dbName);
    for (const QString& name : users) {
        const QByteArray acct = "'" + name.toLatin1() + "'@'%'";
        QList<QByteArrayList> made, grants;
        if (!RawSql::Rows(c, "SHOW CREATE USER " + acct, &made, &e) || made.isEmpty() ||
            !RawSql::Rows(c, "SHOW GRANTS FOR " + acct, &grants, &e)) {
            cMySQL::LogConnectFailure(QStringLiteral("작업장 계정 %1: %2").arg(name, e.text));
            return no(QStringLiteral("작업장 계정 %1 을 읽을 수 없습니다. ").arg(name) + toldAt());
        }
        QString create = QString::fromLatin1(made[0].value(0));
        create.replace(QRegularExpression(QStringLiteral("^CREATE USER ")), QStringLiteral("CREATE USER IF NOT EXISTS "));
        out += create + QStringLiteral(";\n");
        for (const QByteArrayList& g : grants)
            out += QString::fromLatin1(g.value(0)) + QStringLiteral(";\n");
    }
    *sql = out;
    return yes();
}

Result ExportAuthority(const QString& file, const QString& passphrase)
{
    const QString tls = tlsDir();
    if (!QFileInfo(tls + QStringLiteral("/ca.pem")).isFile() || !QFileInfo(tls + QStringLiteral("/ca.key")).isFile())
        return no(QStringLiteral("이 컴퓨터에는 회사 인증기관이 없습니다 (%1/ca.key). korvex-dbsetup --serve-network 가 만든 "
                                      "인증서의 서버에서 실행해 주세요. --serve-network 에 회사의 인증서 (--cert, --key, --ca) 를 "
                                      "주었으면, 복제 서버의 인증서도 그 인증기관으로 만들어 --replica-of 에 --cert, --key, --ca 로 "
                                      "주세요.")
                           .arg(tls));
    if (passphrase.size() < kMinPassphrase)
        return no(QStringLiteral("인증기관 파일의 암호는 %1자 이상이어야 합니다.").arg(kMinPassphrase));
    QByteArray key;
    Result r = PrivateServer::RunOpenssl({QStringLiteral("pkcs8"), QStringLiteral("-topk8"), QStringLiteral("-v2"),
                                          QStringLiteral("aes-256-cbc"), QStringLiteral("-scrypt"), QStringLiteral("-in"),
                                          QStringLiteral("ca.key"), QStringLiteral("-passout"), QStringLiteral("stdin")},
                                         tls, passphrase.toUtf8() + '\n', &key);
    if (!r.ok)
        return r;
    QFile cert(tls + QStringLiteral("/ca.pem"));
    if (!cert.open(QIODevice::ReadOnly))
        return no(QStringLiteral("인증서를 읽을 수 없습니다: ") + cert.fileName());
    const QByteArray text = "# The firm's certificate authority for korvex-dbsetup --replica-of --firm-ca; its key is "
                            "encrypted by the passphrase given to --export-ca.\n" +
                            cert.readAll() + key;
    const QString target = QFileInfo(file).absoluteFilePath();
    if (!PrivateServer::WriteOwnerOnly(target, text))
        return no(QStringLiteral("파일을 쓸 수 없습니다: ") + target);
    return yes();
}
}
