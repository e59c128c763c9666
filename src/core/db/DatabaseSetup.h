#pragma once
// First use of the workstation's private database server: the firm's
// database (euckr) with its schema, a database user with a generated
// password, and the connection settings the start-up reads. Also where the
// start-up finds those settings again.
#include <QString>
#include <QStringList>
#include <functional>

namespace DatabaseSetup {
// Settings name and section of the connection settings.
QString ConnSettingsApp();   // "노르할Soft 접속관리자"
QString ServerSection();     // "서버정보"

struct Result {
    bool ok = false;
    QString message;  // what went wrong, in Korean
    // The structure of an older database was left because other
    // workstations use it: worth trying again once they have closed.
    bool othersMustClose = false;
    // The database was changed by a newer program: nothing was run against it.
    bool newerDatabase = false;
    // The failing statement and the server's text, for the log.
    QString detail;
    // What a change of an older database left as it found it, and why, in
    // Korean: to be said once (SchemaSetup::Report::told).
    QStringList told;
};
// Told (in Korean) as each table's structure change of an older database begins.
using Progress = std::function<void(const QString&)>;
// Connects as the server's administrator through unixSocket, creates the
// database and applies db/schema, creates (or renews) user `user` for local
// connections with a new random password, and writes the settings: server
// type 1, IP, ID, DB명, PWD (Base64), Socket, Port, CharSet.
Result FirstUse(const QString& unixSocket, int port, const QString& dbName, const QString& user);

// Only creates what is missing of the database and its schema.
Result ApplySchema(const QString& unixSocket, const QString& dbName, const Progress& progress = {});

// A random password of letters and digits.
QString GeneratePassword(int length = 24);
// The server's stored form of a password ("*" and the hex of SHA1(SHA1)), so
// that an account statement never carries the password itself.
QString NativePasswordHash(const QString& password);
}
