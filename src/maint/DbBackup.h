#pragma once
// The database backup: the firm's database written by the database's dump
// program into one file of BK_DB, table definitions and rows, which loads
// back into an empty database with the command-line client:
//
//   mariadb -u <user> -p <empty database> < BK_DB/<file>.dat
//
// The dump program is started directly with its arguments (never through
// a shell); the password reaches it only through an option file that only
// the current user can read, removed after the run. The dump goes to a
// temporary file that is renamed only when the program ended well, so a
// failed run leaves the earlier backups as they were.
//
//   DbBackup::Target t = DbBackup::FromConnection();
//   DbBackup::Result r = DbBackup::Run(t, AppEnv::AppFile("BK_DB"), log);
//   if (!r.ok) ... r.error ...
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace DbBackup {
struct Target {
    QString host, user, password, schema, socket, charset;
    int port = 0;
    // A workstation that reaches the firm's server over TLS dumps over TLS,
    // the server's certificate checked against caFile.
    bool tls = false;
    QString caFile;
};
// The firm's database as the main connection reaches it.
Target FromConnection();
// The dump program: in the program folder, else on the search path
// ("mariadb-dump", then "mysqldump"); empty when there is none.
QString DumpProgram();
// user + "yyMMddhhmmss" + ".dat".
QString FileName(const QString& user, const QDateTime& t);
// The arguments of the dump program; the option file comes first, as the
// program requires. They never hold the password.
QStringList Arguments(const Target& t, const QString& optionFile, const QString& resultFile);
// The option file's text: the password of the client section, quoted.
QString OptionText(const Target& t);

struct Result {
    bool ok = false;
    QString file;   // the backup written
    QString error;  // what went wrong, for the user
};
// Runs the dump into folder (created when missing); log gets the
// progress lines. program: empty for DumpProgram().
Result Run(const Target& t, const QString& folder, const std::function<void(const QString&)>& log = {},
           const QString& program = {});
}
