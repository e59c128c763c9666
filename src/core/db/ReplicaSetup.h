#pragma once
// A replica of the firm's primary made as the program makes its private
// server, and its promotion when the primary fails:
// - on the primary, the firm's certificate authority for the replica's
//   machine (ExportAuthority: its key sealed by a passphrase) and the
//   program's workstation accounts as statements (WorkstationAccounts);
// - on the replica's machine, the private server made from the firm's copy
//   (MakeReplica): a certificate of the firm's authority for this machine's
//   names, TLS only as on the primary, the workstations' accounts, read-only,
//   following the primary over TLS with its certificate checked;
// - Promote: what it received applied, the replication dropped and the
//   server writable, in its settings too, so that a restart keeps it so.
#include "core/db/PrivateServer.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace ReplicaSetup {
using Result = PrivateServer::Result;
using Progress = std::function<void(const QString&)>;

struct Options {
    QString primaryHost;  // a name or address the primary's certificate holds
    int primaryPort = 3306;
    QString replUser = QStringLiteral("repl");
    QString replPassword;
    QString dumpFile;  // the firm's copy (mariadb-dump --gtid --master-data=2), its accounts after it
    // The firm's authority as ExportAuthority wrote it, and its passphrase;
    // or, where the firm has its own, this machine's certificate and key
    // and the authority's certificate.
    QString authorityFile, passphrase;
    QString certFile, keyFile, caFile;
    QString listen = QStringLiteral("0.0.0.0");
    QStringList names;  // extra names or addresses of this machine for its certificate
    QString database;   // default: PrivateServer::DefaultDatabase()
    unsigned serverId = 0;  // 0: one other than the primary's
};
struct Made : Result {
    int port = 0;             // where the workstations reach it once promoted
    QStringList workstations; // the workstation accounts it holds
};
// On a data root with no database server yet. Whatever it made is taken
// away again when it does not end (the firm stays on the primary and in the copy).
Made MakeReplica(const Options& o, const Progress& progress = {});

// The private server of this machine made the firm's primary.
Result Promote(const Progress& progress = {});

// The program's workstation accounts on the server reached through
// unixSocket (one per workstation, 'NAME'@'%' with TLS required and the
// data rights on dbName, made by --serve-network or --add-workstation), as
// statements that make them elsewhere with the same password hashes.
Result WorkstationAccounts(const QString& unixSocket, const QString& dbName, QString* sql);

// The firm's authority of this machine's private server (tls/ca.pem and
// ca.key) into file, readable by the owner alone, the key encrypted by
// passphrase (at least 8 characters).
Result ExportAuthority(const QString& file, const QString& passphrase);
inline constexpr int kMinPassphrase = 8;
}
