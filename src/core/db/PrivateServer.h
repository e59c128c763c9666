#pragma once
// The workstation's private MariaDB server under the data root (folder
// `mysql/`): its own data folder, unix socket and port, started on the first
// start of the program and left running afterwards. The firm's database and
// the connection settings are made on first use (DatabaseSetup::FirstUse),
// and what an older database lacks on later starts.
//
// The server runs from mysql/server.cnf, which the program writes anew at
// every start; an owner's own settings go into mysql/conf.d/*.cnf, read
// after it. A setting there that changes what the program needs as it is
// (socket, port, data folder, files, user, character set) is refused at the
// start, naming the file and the line; so is a file there the server would
// pass over without a word.
//
// The same server can be opened to the office network for the firm's other
// workstations (ServeNetwork): TLS with a certificate made here (or the
// firm's), only encrypted connections taken, one database account per
// workstation with the rights the program needs.
#include <QString>
#include <QStringList>
#include <functional>

typedef struct st_mysql MYSQL;

namespace PrivateServer {
struct Result {
    bool ok = false;
    QString message;  // what went wrong, in Korean
    // An older database's structure was left because other workstations
    // use it: worth trying again once they have closed.
    bool othersMustClose = false;
    // The database was changed by a newer program: nothing was run against
    // it, and trying again cannot help.
    bool newerDatabase = false;
    // What a change of an older database left as it found it, and why, in
    // Korean (DatabaseSetup::Result::told): said by the caller, once, ok or
    // not, as the change is recorded and not made again.
    QStringList told;
    // Lines of server.cnf the program did not write, found at this start and
    // kept aside in a file of their own before it was written anew: where,
    // in Korean. Said by the caller, once (the next start finds none).
    QString settingsKept;
    // Prepare: the server follows the firm's primary (or is read-only), so
    // the firm's database was left as replication keeps it.
    bool replica = false;
};

QString Dir();         // <data root>/mysql
QString SocketPath();  // Dir()/mysqld.sock
int Port();            // the port chosen on first use; 0 before

// The program has no connection settings and no launcher hand-over: the
// first start of a workstation of its own.
bool FirstStart();
// The connection settings name this private server.
bool IsPrivate();

bool Running();
// Starts the server (making its data folder on first use) and waits until it
// answers. An owner's edit of server.cnf is kept aside (settingsKept); a
// setting of conf.d/ the program needs otherwise is refused, the server
// left as it was.
Result Start();
Result Stop();
// Start, then on first use the firm's database, its schema, the database
// user and the connection settings; on later starts what the database
// records of itself (SchemaSetup::Recorded) says is still to make, whatever
// the files' times, and a schema file changed since the last application
// (progress told as each table of an older database is changed). A
// database a newer program changed is refused untouched. The report driver
// is registered for the user.
Result Prepare(const QString& dbName = {}, const QString& user = {},
               const std::function<void(const QString&)>& progress = {});

// The name of the firm's database and of the program's user on first use
// ($KORVEX_DB_NAME / $KORVEX_DB_USER, else norhaldb / norhal).
QString DefaultDatabase();
QString DefaultUser();

// What a workstation needs to reach the server.
struct Handover {
    QString host;
    int port = 0;
    QString database, user, password, caFile;
};
struct NetworkOptions {
    QStringList workstations;   // one database account each
    QString listen = QStringLiteral("0.0.0.0");
    QString certFile, keyFile, caFile;  // the firm's own certificate; made here when empty
    QStringList names;          // extra host names or addresses the made certificate holds
    QString database;           // default: the settings' database
};
struct NetworkResult : Result {
    QList<Handover> workstations;
};
// Opens the private server to the network with TLS required and makes (or
// renews the password of) each workstation's account.
NetworkResult ServeNetwork(const NetworkOptions& o);

// On any server reached as administrator through unixSocket: makes (or
// renews) the account `user`@'%' that must use TLS, with the data rights of
// the program on dbName, and a new password.
Result AddWorkstationAccount(const QString& unixSocket, const QString& dbName, const QString& user, QString* password);

// The printed hand-over for one workstation, in Korean.
QString HandoverText(const Handover& h);

// What the running private server records of following a primary: a
// replication connection set up (SHOW SLAVE STATUS), or read-only. False
// when it does not answer.
bool FollowsPrimary();
// What the program's start says on a machine whose server is a replica, in Korean.
QString ReplicaStartText();

// Pieces the replica's set-up shares with the network set-up.
// The names and addresses a server certificate of this machine holds.
QStringList CertificateNames(const QStringList& extra, const QString& listen);
// server.pem and server.key in tls for those names, signed by the firm's
// authority there (ca.pem, ca.key).
Result MakeServerCertificate(const QString& tls, const QStringList& names);
// conf.d/network.cnf: listening on listen, TLS only with these files.
QByteArray NetworkSettings(const QString& listen, const QString& cert, const QString& key, const QString& ca);
// Whole or not at all, readable by the owner alone.
bool WriteOwnerOnly(const QString& file, const QByteArray& text);
// openssl with args in dir, input on its standard input (a passphrase), its output.
Result RunOpenssl(const QStringList& args, const QString& dir, const QByteArray& input = {}, QByteArray* output = nullptr);
// The administrator's connection through a server's socket; null when it does not answer.
MYSQL* AdminConnect(const QString& socket);
// An account or database name the set-up takes: letters, digits, _, up to 32.
bool ValidName(const QString& s);
// A program on the path (or in /usr/sbin), else fallback.
QString ProgramPath(const QString& name, const QString& fallback);
// conf.d/replica.cnf: the replica's set-up's own settings file.
QString ReplicaSettingsFile();
}
