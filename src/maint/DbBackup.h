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
// failed or cancelled run leaves the earlier backups as they were.
//
//   DbBackup::Target t = DbBackup::FromConnection();
//   DbBackup::Result r = DbBackup::Run(t, AppEnv::AppFile("BK_DB"), log);
//   if (!r.ok) ... r.error ...
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;
class QTemporaryFile;
class QTimer;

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
    bool cancelled = false;
    QString file;   // the backup written
    QString error;  // what went wrong, for the user
};

// One backup run beside the window: the dump program runs on its own while
// the event loop goes on; progress tells the bytes written so far and the
// table being read. A cancelled or failed run leaves no file behind; the
// file and its folder are readable by their owner only.
class Job : public QObject {
    Q_OBJECT
public:
    Job(const Target& t, const QString& folder, const QString& program = {}, QObject* parent = nullptr);
    ~Job() override;
    // Starts the dump; false (Outcome().error says why) when it could not.
    bool Start(const std::function<void(const QString&)>& log = {});
    void Cancel();
    bool Running() const;
    bool Done() const { return m_done; }
    qint64 Written() const;
    QString Table() const { return m_table; }
    const Result& Outcome() const { return m_result; }

signals:
    void progress(qint64 bytes, const QString& table);
    void finished();

private:
    void poll();
    void ended();
    Target m_target;
    QString m_folder, m_program, m_targetFile, m_part;
    std::function<void(const QString&)> m_log;
    QProcess* m_proc = nullptr;
    QTemporaryFile* m_options = nullptr;
    QTimer* m_timer = nullptr;
    QString m_table, m_errors;
    QByteArray m_pending;
    bool m_cancelled = false, m_done = false;
    Result m_result;
};

// Runs the dump into folder (created when missing) and waits for it,
// events going on meanwhile; log gets the progress lines. program: empty
// for DumpProgram().
Result Run(const Target& t, const QString& folder, const std::function<void(const QString&)>& log = {},
           const QString& program = {});
}
