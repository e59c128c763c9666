/*
 * Sets up a private database server over its local socket and records how to reach it. Both entry
 * points, ApplySchema and FirstUse, go through openAndApply, which connects as root, makes the
 * database and applies the schema; ApplySchema stops there. FirstUse goes on with that connection
 * to give a database user a fresh password, and writes the settings only once the account
 * statements have succeeded. Failures come back in Result, not as exceptions.
 */
#include "core/db/DatabaseSetup.h"
#include "core/db/SchemaSetup.h"
#include "core/db/cMySQL.h"
#include "core/util/VbSettings.h"
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <mysql.h>

namespace {
QString lastError(MYSQL* c)
{
    return QString::fromLocal8Bit(mysql_error(c));
}

bool exec(MYSQL* c, const QByteArray& sql, QString* err)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0) {
        *err = lastError(c);
        return false;
    }
    // A statement that returns rows must have them fetched before the connection takes another
    // one, or the next fails as out of sync. Statements without rows give null here.
    if (MYSQL_RES* r = mysql_store_result(c))
        mysql_free_result(r);
    return true;
}
}

namespace DatabaseSetup {
QString ConnSettingsApp() { return QStringLiteral("노르할Soft 접속관리자"); }
QString ServerSection() { return QStringLiteral("서버정보"); }

QString GeneratePassword(int length)
{
    // Look-alike characters (I, O, l, 0, 1) are left out. All is ASCII without quotes, so toLatin1
    // and the Base64 form lose nothing.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString s;
    auto* g = QRandomGenerator::system();
    // sizeof counts the closing NUL, hence the minus 1; bounded excludes its upper limit, so the
    // NUL is never picked.
    for (int i = 0; i < length; ++i)
        s += QLatin1Char(alphabet[g->bounded(int(sizeof(alphabet) - 1))]);
    return s;
}

QString NativePasswordHash(const QString& password)
{
    // The second SHA1 runs over the 20 raw bytes of the first, not over its hex text. The result
    // has 41 characters: the star and 40 upper-case hex digits.
    const QByteArray once = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1);
    return QLatin1Char('*') + QString::fromLatin1(QCryptographicHash::hash(once, QCryptographicHash::Sha1).toHex().toUpper());
}

namespace {
// Administrator connection through the socket, with the database made and
// its schema applied.
MYSQL* openAndApply(const QString& unixSocket, const QString& dbName, Result& r, const Progress& progress = {})
{
    // A non-null return is an open connection the caller must close. On each failure path it is
    // closed here and r.message is set.
    MYSQL* c = mysql_init(nullptr);
    if (!c) {
        r.message = QStringLiteral("데이터베이스 클라이언트를 초기화할 수 없습니다.");
        return nullptr;
    }
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    const QByteArray so = unixSocket.toLocal8Bit();
    if (!mysql_real_connect(c, "localhost", "root", nullptr, nullptr, 0, so.constData(), 0)) {
        // The error text belongs to the handle, so it is read before mysql_close.
        r.message = QStringLiteral("데이터베이스 서버에 접속할 수 없습니다: ") + lastError(c);
        mysql_close(c);
        return nullptr;
    }
    cMySQL::BoundTableWaits(c);
    QString err;
    SchemaSetup::Report report;
    report.progress = progress;
    if (!SchemaSetup::CreateDatabase(c, dbName, &err) || mysql_select_db(c, dbName.toLatin1().constData()) != 0 ||
        !SchemaSetup::Apply(c, &err, SchemaSetup::SchemaDir(), &report)) {
        // err stays empty when mysql_select_db is what failed, since it writes no text there; the
        // connection's own error is taken instead.
        r.message = err.isEmpty() ? lastError(c) : err;
        r.othersMustClose = report.othersMustClose;
        r.newerDatabase = report.newerDatabase;
        r.detail = report.detail;
        r.told = report.told;
        mysql_close(c);
        return nullptr;
    }
    r.told = report.told;
    return c;
}
}

Result ApplySchema(const QString& unixSocket, const QString& dbName, const Progress& progress)
{
    Result r;
    if (MYSQL* c = openAndApply(unixSocket, dbName, r, progress)) {
        mysql_close(c);
        r.ok = true;
    }
    return r;
}

Result FirstUse(const QString& unixSocket, int port, const QString& dbName, const QString& user)
{
    Result r;
    // The name is put inside quotes in the account statements as text, so only ASCII letters,
    // digits and underscore pass. This runs before connecting: a refused name leaves the database
    // untouched.
    for (QChar ch : user)
        if (!(ch.isLetterOrNumber() || ch == QLatin1Char('_')) || ch.unicode() > 0x7f) {
            r.message = QStringLiteral("데이터베이스 사용자 이름이 올바르지 않습니다: ") + user;
            return r;
        }
    MYSQL* c = openAndApply(unixSocket, dbName, r);
    if (!c)
        return r;
    // Closes the connection on every return below, the early one in the loop included.
    struct Close { MYSQL* c; ~Close() { mysql_close(c); } } guard{c};
    QString err;
    // Given by its hash: no log of the server holds the password.
    const QString pw = GeneratePassword();
    const QByteArray u = user.toLatin1(), d = dbName.toLatin1(), p = pw.toLatin1(), h = NativePasswordHash(pw).toLatin1();
    for (const char* host : {"localhost", "127.0.0.1"}) {
        const QByteArray acct = "'" + u + "'@'" + host + "'";
        // CREATE USER IF NOT EXISTS leaves an existing account's old password in place; the ALTER
        // USER is what makes a repeated run match the password saved below.
        if (!exec(c, "CREATE USER IF NOT EXISTS " + acct + " IDENTIFIED BY PASSWORD '" + h + "'", &err) ||
            !exec(c, "ALTER USER " + acct + " IDENTIFIED BY PASSWORD '" + h + "'", &err) ||
            !exec(c, "GRANT ALL PRIVILEGES ON `" + d + "`.* TO " + acct, &err)) {
            r.message = QStringLiteral("데이터베이스 사용자를 만들 수 없습니다: ") + err;
            return r;
        }
    }
    // The administrator keeps only the socket, which lives in the user's own
    // folder: no passwordless administrator over the network port.
    exec(c, "DROP USER IF EXISTS 'root'@'127.0.0.1', 'root'@'::1', 'root'@'%'", &err);
    exec(c, "FLUSH PRIVILEGES", &err);

    const QString app = ConnSettingsApp(), sec = ServerSection();
    VbSettings::SaveSetting(app, sec, QStringLiteral("서버Type"), QStringLiteral("1"));
    VbSettings::SaveSetting(app, sec, QStringLiteral("IP"), QStringLiteral("localhost"));
    VbSettings::SaveSetting(app, sec, QStringLiteral("ID"), user);
    VbSettings::SaveSetting(app, sec, QStringLiteral("DB명"), dbName);
    VbSettings::SaveSetting(app, sec, QStringLiteral("PWD"), QString::fromLatin1(p.toBase64()));
    VbSettings::SaveSetting(app, sec, QStringLiteral("Socket"), unixSocket);
    VbSettings::SaveSetting(app, sec, QStringLiteral("Port"), QString::number(port));
    // Written only when empty, so a character set already chosen survives a repeated run, unlike
    // the settings above.
    if (VbSettings::GetSetting(app, sec, QStringLiteral("CharSet")).isEmpty())
        VbSettings::SaveSetting(app, sec, QStringLiteral("CharSet"), QStringLiteral("euckr"));
    r.ok = true;
    return r;
}
}
