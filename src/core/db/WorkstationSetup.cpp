/*
 * Points a workstation at a database server over TLS and saves the connection only after a trial
 * session has succeeded. Connect() copies the certificate, probes the server with that copy, and
 * then puts the certificate, password and settings in place. MoveTo() feeds the saved settings
 * with a new host and port through the same path, so a move passes the same checks as a first
 * connection.
 */
#include "core/db/WorkstationSetup.h"
#include "core/db/DatabaseSetup.h"
#include "core/db/SchemaSetup.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/DbSecret.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbSettings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace WorkstationSetup {
namespace {
// The data root, the certificate's folder and the copy are the owner's
// alone, as on a workstation with its own server (the settings files are
// written that way from the start).
void keepPrivate(const QString& tlsDir, const QString& ca)
{
    // Folders get the execute bit as well, because without it the owner could not enter them.
    constexpr QFileDevice::Permissions file = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const QString& d : {AppEnv::AppPath(), tlsDir})
        QFile::setPermissions(d, file | QFileDevice::ExeOwner);
    QFile::setPermissions(ca, file);
}
}

// Takes "db:3307" as host db and port 3307, and "[::1]:3307" as host ::1 and port 3307. Without a
// port it is 3306. A bare address with two or more colons, such as ::1, is taken whole as the
// host, since its last part can't be told from a port. The outputs are written only on success; an
// empty host, a port outside 1 to 65535 or a colon with no number after it gives false.
bool ParseAddress(const QString& text, QString* host, int* port)
{
    QString h = text.trimmed();
    int p = 3306;
    if (h.startsWith(u'[')) {
        const qsizetype end = h.indexOf(u']');
        if (end < 0)
            return false;
        const QString rest = h.mid(end + 1);
        h = h.mid(1, end - 1);
        if (rest.startsWith(u':')) {
            bool ok = false;
            p = rest.mid(1).toInt(&ok);
            if (!ok)
                return false;
        } else if (!rest.isEmpty()) {
            return false;
        }
    } else if (h.count(u':') == 1) {
        bool ok = false;
        p = h.section(u':', 1).toInt(&ok);
        h = h.section(u':', 0, 0);
        if (!ok)
            return false;
    }
    if (h.isEmpty() || p <= 0 || p > 65535)
        return false;
    *host = h;
    *port = p;
    return true;
}

QString ReadOnlyServerText(const QString& host, int port)
{
    return QStringLiteral("%1:%2 의 데이터베이스 서버는 읽기 전용입니다 (회사 주 서버를 따라가는 복제 서버이거나, 관리자가 읽기 "
                          "전용으로 둔 서버). 그 서버에는 이 작업장의 작업을 저장할 수 없습니다.\r\n\r\n주 서버가 멈추어 그 복제 "
                          "서버로 옮기는 중이면, 먼저 그 서버의 컴퓨터에서 korvex-dbsetup --promote 를 실행해 주세요. 주 서버가 "
                          "돌고 있으면 이 작업장은 주 서버에 접속합니다 (korvex --connect <주 서버>:<포트>).")
        .arg(host)
        .arg(port);
}

// A query that fails gives false as well, so true means the server itself answered 1.
bool ReadOnly(cMySQL& session)
{
    const SqlResult q = session.Query(QStringLiteral("SELECT @@read_only"));
    return q.Ok() && q.Value() == QLatin1String("1");
}

Result Connect(const Target& t)
{
    if (t.host.isEmpty() || t.database.isEmpty() || t.user.isEmpty())
        return {false, QStringLiteral("서버 주소, 데이터베이스, 사용자 ID를 모두 지정해 주세요.")};
    if (t.caFile.isEmpty() || !QFileInfo(t.caFile).isFile())
        return {false, QStringLiteral("서버 인증서(CA) 파일을 찾을 수 없습니다: ") + t.caFile};
    // A copy of the certificate that stays with the settings.
    const QString dir = AppEnv::AppPath() + QStringLiteral("/tls");
    QDir().mkpath(dir);
    // The probe uses the .new copy, so a failed attempt leaves the present server-ca.pem as it
    // was. It also lets MoveTo() pass server-ca.pem itself as the source.
    const QString ca = dir + QStringLiteral("/server-ca.pem"), next = ca + QStringLiteral(".new");
    // QFile::copy does not overwrite, so a .new file left by an earlier run would make it fail.
    QFile::remove(next);
    if (!QFile::copy(t.caFile, next))
        return {false, QStringLiteral("서버 인증서를 복사할 수 없습니다: ") + ca};
    QFile::setPermissions(next, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // The TLS settings belong to cMySQL as a whole, not to one session. They are set for the probe
    // and put back afterwards, whether it succeeded or not.
    const cMySQL::TlsSettings before = cMySQL::Tls();
    cMySQL::SetTls({true, next});
    QString failure;
    {
        // The checks run in order and the first that fails gives the message: the connection, the
        // cluster, then read-only. The block ends the probe session before the old TLS settings
        // return.
        cMySQL probe;
        if (!probe.real_connect(t.host, t.user, t.password, t.database, t.port, QString(), 0, true)) {
            failure = ErrorReport::LastDescription();
        } else if (const SqlResult q = probe.Query(SchemaSetup::RecordedSql());
                   cMySQL::IsClusterCutOff(q.ErrorNumber(), q.ErrorText())) {
            // A Galera node cut off from its cluster lets the session in and
            // takes no read of the firm's tables: the start's first read tells.
            cMySQL::LogConnectFailure(QStringLiteral("접속 %1@%2/%3: Error %4 (%5)")
                                          .arg(t.user, t.host, t.database)
                                          .arg(q.ErrorNumber())
                                          .arg(q.ErrorText()));
            failure = cMySQL::ClusterCutOffText() + QStringLiteral("\r\n\r\n서버가 알린 내용은 %1 에 적었습니다.").arg(cMySQL::ConnectLogPath());
        } else if (ReadOnly(probe)) {
            failure = ReadOnlyServerText(t.host, t.port);
        }
    }
    cMySQL::SetTls(before);
    if (!failure.isEmpty()) {
        QFile::remove(next);
        return {false, failure};
    }
    // QFile::rename does not replace an existing file, so the old certificate has to go first.
    QFile::remove(ca);
    QFile::rename(next, ca);
    // Stored ahead of the settings: when it fails, none of the settings below are written.
    if (!DbSecret::Store(t.password))
        return {false, QStringLiteral("암호를 설정에 보관할 수 없습니다.")};
    const QString app = DatabaseSetup::ConnSettingsApp(), sec = DatabaseSetup::ServerSection();
    VbSettings::SaveSetting(app, sec, QStringLiteral("서버Type"), QStringLiteral("1"));
    VbSettings::SaveSetting(app, sec, QStringLiteral("IP"), t.host);
    VbSettings::SaveSetting(app, sec, QStringLiteral("Port"), QString::number(t.port));
    VbSettings::SaveSetting(app, sec, QStringLiteral("ID"), t.user);
    VbSettings::SaveSetting(app, sec, QStringLiteral("DB명"), t.database);
    VbSettings::SaveSetting(app, sec, QStringLiteral("TLS"), QStringLiteral("1"));
    VbSettings::SaveSetting(app, sec, QStringLiteral("CA"), ca);
    // Entries of an earlier connection are dropped: this one goes by host and port, and its
    // password is held through DbSecret.
    VbSettings::DeleteSetting(app, sec, QStringLiteral("Socket"));
    VbSettings::DeleteSetting(app, sec, QStringLiteral("PWD"));
    // A character set already chosen is kept; euckr is filled in only where there is none.
    if (VbSettings::GetSetting(app, sec, QStringLiteral("CharSet")).isEmpty())
        VbSettings::SaveSetting(app, sec, QStringLiteral("CharSet"), QStringLiteral("euckr"));
    // The reports' data source names the driver: without it every start would ask to install it.
    modMySQL_Func::RegisterOdbcDriver();
    keepPrivate(dir, ca);
    return {true, QStringLiteral("서버에 암호화(TLS) 접속을 확인하고 접속 설정을 저장했습니다.")};
}

Result MoveTo(const QString& host, int port)
{
    const QString app = DatabaseSetup::ConnSettingsApp(), sec = DatabaseSetup::ServerSection();
    auto setting = [&](const QString& key) { return VbSettings::GetSetting(app, sec, key); };
    // Only host and port are new. A password that can't be loaded becomes an empty string, which
    // the check below refuses along with an empty database or user.
    Target t{host, port, setting(QStringLiteral("DB명")), setting(QStringLiteral("ID")), DbSecret::Load().value_or(QString()),
             setting(QStringLiteral("CA"))};
    if (setting(QStringLiteral("TLS")) != QLatin1String("1") || t.database.isEmpty() || t.user.isEmpty() || t.password.isEmpty() ||
        !QFileInfo(t.caFile).isFile())
        return {false, QStringLiteral("이 작업장에는 옮길 서버 접속 설정이 없습니다 (korvex --connect 로 회사 서버에 접속한 작업장이 "
                                      "아닙니다). 서버 주소와 함께 --database, --user, --ca 를 주어 실행해 주세요: korvex --connect "
                                      "%1:%2 --database <데이터베이스> --user <작업장 계정> --ca <서버의 CA 인증서>")
                          .arg(host)
                          .arg(port)};
    // When Connect() fails its own message is passed on unchanged; only a success gets the text
    // about the move.
    Result r = Connect(t);
    if (r.ok)
        r.message = QStringLiteral("접속 설정을 새 서버 %1:%2 로 옮겼습니다 (계정 %3, 보관된 암호와 서버 인증서 그대로).")
                        .arg(host)
                        .arg(port)
                        .arg(t.user);
    return r;
}
}
