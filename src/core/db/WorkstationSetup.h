#pragma once
// A workstation of the firm that reaches the firm's server over the office
// network: the connection settings, TLS required with the server's
// certificate checked, the password sealed in the settings store. Nothing is
// written unless a connection with those settings succeeded.
#include <QString>

class cMySQL;

namespace WorkstationSetup {
struct Target {
    QString host;
    int port = 3306;
    QString database, user, password;
    QString caFile;  // the server's CA certificate
};
struct Result {
    bool ok = false;
    QString message;  // in Korean
};
// "host", "host:port" or "[v6]:port" into host and port.
bool ParseAddress(const QString& text, QString* host, int* port);
// Tries the connection, then stores the settings (server type 1, IP, Port,
// ID, DB명, TLS, CA) and the sealed password; the certificate is copied into
// the data root and the reports' ODBC driver registered for the user.
Result Connect(const Target& t);
// What a workstation is told of a server it reaches that takes no save (a
// replica still following the firm's primary, or one an administrator made
// read-only): none of its work could be stored there.
QString ReadOnlyServerText(const QString& host, int port);
// Whether the server of the session answers as read-only.
bool ReadOnly(cMySQL& session);
// The settings Connect stored, moved to another server of the firm (a
// replica promoted): the same account, its sealed password, database and
// certificate, tried there first; nothing is written unless it connects.
Result MoveTo(const QString& host, int port);
}
