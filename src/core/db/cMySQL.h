#pragma once
// One connection to a MySQL/MariaDB server through the client library.
//
//   cMySQL db;                                         // raises 512 when the library fails
//   if (db.real_connect(host, user, pw, "firm", 0, socket)) {
//       RecordsetPtr rs = db.query("SELECT code, name FROM customer");
//       db.query("UPDATE customer SET name='x' WHERE code='1'");
//       int changed = db.affected_rows();              // rows really changed
//   }
//
// Every result becomes a client-side Recordset of text columns (NULL reads as
// empty text, trailing blanks removed). Text crosses the library as code page
// 949 bytes; the connection names the wire character set (default "euckr",
// see SetWireCharSet) so the bytes are stored unchanged. Changed-row counts
// never use the found-rows flag: an UPDATE that changes nothing counts 0.
//
// query() reports failures itself (an OK box unless Silent) and returns an
// empty pointer. A connection lost before the statement reached the server is
// reopened once, the old server thread killed, and the statement sent again;
// a read is also resent after a loss during the query, but a write whose
// fate is unknown is reported as failed and never sent twice. When the
// server cannot be reached the connect box is the only report, and every
// later statement tries to reopen again: a server that is back (restarted,
// an account unlocked) is used by the next statement.
// After each successful connect the server thread id is recorded in
// "config.ini" of the program folder, sections LPID and LPID2. A reopened
// connection kills its old server thread only when that thread is provably
// its own: the server has run since before the old session began.
//
// Bound calls (see SqlValue.h, SqlResult.h) report nothing themselves:
//
//   SqlResult r = db.Execute("UPDATE office SET compname = ? WHERE code = ?", {name, 1});
//   SqlResult q = db.Query("SELECT name FROM storehouse WHERE code = ?", {code});
//
// Transactions (see SqlTransaction.h for the scoped form): every statement
// inside one goes to the session that began it or fails; nothing is ever
// resent on a reopened connection while a transaction is open. A COMMIT
// whose reply is lost is Unknown, not Failed.
//
// A statement the server keeps waiting (another session's lock, a long
// read) does not block the program's thread: see StatementWait.h. The
// program's own sessions wait for a row, a table or a structure
// JobGuard::kClerkWaitSeconds at most.
//
// A connection is used only by the program's main thread: a call from
// another thread is refused (error 5) and logged. Work beside a window
// opens a connection of its own on its thread (OpenWorker): the same
// server, account, database and TLS rule as the program's, but it shows
// no box, touches none of the program's shared records (last error,
// deferred reports, server clock, thread ids in config.ini) and gives its
// failures back to the caller only:
//
//   const cMySQL::Settings s = cMySQL::SettingsOf(modMySQL_Func::MainConnection());  // main thread
//   ...on the worker thread:
//   QString why;
//   std::unique_ptr<cMySQL> db = cMySQL::OpenWorker(s, &why);
#include "core/db/Recordset.h"
#include "core/db/SqlResult.h"
#include "core/db/SqlValue.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

typedef struct st_mysql MYSQL;
typedef struct st_mysql_res MYSQL_RES;
typedef struct st_mysql_stmt MYSQL_STMT;
typedef char** MYSQL_ROW;

class cMySQL {
public:
    cMySQL();
    ~cMySQL();
    cMySQL(const cMySQL&) = delete;
    cMySQL& operator=(const cMySQL&) = delete;

    // Character set named on every new connection ("euckr" unless changed
    // from the settings at start-up; "latin1" for databases that keep the
    // bytes in latin1 columns).
    static void SetWireCharSet(const QString& cs);
    static QString WireCharSet();

    // Network connections of a workstation that reaches the firm's server
    // over the office network: TLS required and the server's certificate
    // checked against caFile (the system's store when empty). A server
    // without TLS or with another certificate is refused, never used in
    // clear. Connections through a unix socket stay on the machine and are
    // not affected.
    struct TlsSettings {
        bool required = false;
        QString caFile;
    };
    static void SetTls(const TlsSettings& tls);
    static TlsSettings Tls();
    // The Korean sentence for a refused connection (errno and the library's
    // text), or empty when the failure is none of the account or TLS ones.
    static QString RefusalText(unsigned num, const QString& libraryText, bool tlsRequired);
    // A failed connect in Korean with what to do: the refusal, or a server
    // that cannot be reached (where: the socket, or the host over TCP).
    static QString ConnectFailureText(long num, const QString& libraryText, bool tlsRequired, const QString& where,
                                      bool overTcp);
    // The log of the connects that failed, with the library's words:
    // <data root>/start.log (the box names it).
    static QString ConnectLogPath();
    static void LogConnectFailure(const QString& text);

    struct Settings {
        QString host, user, password, db, socket, charSet;
        int port = 0;
        int clientFlags = 0;
    };
    // Read on the thread that owns c.
    static Settings SettingsOf(const cMySQL& c);
    // The one rule of every session the program opens (its own, a worker's,
    // the set-up's administrator session): a table's lock (LOCK TABLES, an
    // ALTER, a transaction a pending ALTER waits behind, a backup's read
    // lock) is waited for no longer than a row's, the server's own wait for
    // tables (a day or a year by default) bounded by its wait for rows.
    // The program's own sessions (not a worker's) then wait for a row, a
    // table or a structure JobGuard::kClerkWaitSeconds at most, less where
    // the server says less.
    static bool BoundTableWaits(MYSQL* conn);
    // A connection owned by the calling thread; null (error says why, in
    // Korean) when it could not connect.
    static std::unique_ptr<cMySQL> OpenWorker(const Settings& s, QString* error = nullptr);
    bool IsWorker() const { return m_worker; }

    void DoMemFree(bool bTF) { m_doMemFree = bTF; }
    bool real_connect(const QString& host, const QString& user, const QString& passwd,
                      const QString& db, int port = 0, const QString& unix_socket = {},
                      int clientflag = 0, bool NoErrMsg = false, const QString& sCharSet = {});

    int affected_rows();
    void create_db(const QString& db);
    void debug_push(const QString& DBUG_PUSH);
    void dump_debug_info();
    bool eof();
    int err_no();
    QString err_description();
    void escape_string(QString& to_, const QString& from_, int from_length);
    void free_result();
    QString get_client_info();
    QString get_host_info();
    QString get_proto_info();
    QString get_server_info();
    QString info();
    int insert_id();
    void Kill(int PID);
    RecordsetPtr list_dbs(const QString& wild = {});
    RecordsetPtr list_fields(const QString& table, const QString& wild = {});
    RecordsetPtr list_processes();
    RecordsetPtr list_tables(const QString& wild = {});
    int num_fields();
    int num_rows();
    void ping();
    RecordsetPtr query(const QString& SQL, bool Silent = false);

    // ---- bound values ----
    // A statement that gives rows; the result holds them.
    SqlResult Query(const QString& sql, const SqlValues& values = {});
    // A statement that changes data: Done with the changed-row count,
    // NoChange for 0, Failed, or Unknown when its reply was lost.
    SqlResult Execute(const QString& sql, const SqlValues& values = {});
    // A statement text made whole by the caller (no placeholders).
    SqlResult ExecuteText(const QString& sql);
    // A read of one fixed shape that a save sends in each of its
    // transactions: the session keeps it prepared, so the server parses it
    // once. Only inside a transaction, with texts, whole numbers and NULL
    // for values (else, or where the server prepares none, it is Query);
    // its rows, failures and lock waits are Query's.
    SqlResult QueryPrepared(const QString& sql, const SqlValues& values);
    // A read sent now whose rows wait on the line: the server works on it
    // while the caller goes on, and QueryResult(ticket) reads it (as Query
    // would have answered). Any other use of the connection reads it first
    // and keeps it for QueryResult. One read waits at a time: a later one
    // takes its place, and the earlier ticket then gives a failure. Inside
    // a transaction, or on a connection that is not plainly open, the read
    // runs at once.
    int QueryAhead(const QString& sql, const SqlValues& values = {});
    SqlResult QueryResult(int ticket);
    // The read of ticket is not wanted: read off the line and let go.
    void DropAhead(int ticket);

    // ---- transactions ----
    // Begins one (or joins the open one: only the outermost acts on the
    // server); false when it could not begin.
    bool BeginTransaction();
    // Ends one level. The outermost commits unless a statement inside
    // failed, then rolls back and gives Failed with the first failure.
    SqlResult CommitTransaction();
    void RollbackTransaction();
    bool InTransaction() const { return m_txDepth > 0; }
    int TransactionDepth() const { return m_txDepth; }
    // Marks the open transaction as failed (it will roll back) with the
    // failure that caused it; the first failure is kept.
    void FailTransaction(const SqlResult& why);
    // The same, the reason taking the place of an earlier one (a lock
    // failure that means a job runs, say, and must not be retried).
    void FailTransactionAs(const SqlResult& why);
    const SqlResult& TransactionFailure() const { return m_txFailure; }
    bool TransactionFailed() const { return m_txFailed; }
    // No statement was sent in the open transaction yet: a read sent now
    // is its first (it sees what is committed when it runs).
    bool TransactionFresh() const { return m_txDepth > 0 && m_txFresh; }
    // The earliest month ("yyyymm") whose month-end closing the open
    // transaction has met (JobGuard; the current month for a save that
    // needs no look), empty when none. A lock wait of such a transaction
    // that runs out is never told as a closing's.
    const QString& ClosingMet() const { return m_txClosingMet; }
    void SetClosingMet(const QString& sYYYYMM) { if (m_txDepth > 0) m_txClosingMet = sYYYYMM; }
    // Rows the open transaction locked by its first statement, a locking
    // read, which takes no snapshot (SqlTransaction::LockFirst), by keys
    // the caller names: the transaction's next read is still its first, and
    // what it reads plain stands on every change committed before the locks.
    void NoteLockedFirst(const QStringList& keys)
    {
        if (m_txDepth > 0) {
            m_txLockedFirst << keys;
            m_txFresh = true;
        }
    }
    bool LockedFirst(const QString& key) const { return m_txDepth > 0 && m_txLockedFirst.contains(key); }

    // Whether a server thread recorded at oldConnectedAt (server clock,
    // seconds) belongs to the server that started at serverStart.
    static bool SameServerStart(long long oldConnectedAt, long long serverStart);
    long long ConnectedAt() const { return m_connectedAt; }
    long long ServerStart() const { return m_serverStart; }

    // The standard box of a refused statement ("Error N (text) in procedure
    // query of Module cMySQL" and the statement); waits while a
    // transaction is open anywhere.
    static void ReportStatementFailure(long number, const QString& description, const QString& sql);

    // Holds back the failure boxes of the connection while it lives (the
    // failures are still returned to the caller): Hold::All every one (a
    // link that serves unattended), Hold::ServerLoss only those of a server
    // that cannot be reached (a save that says it once in its own words).
    // ServerLost tells whether such a failure happened meanwhile.
    //
    //   cMySQL::ReportScope watch(cMySQL::ReportScope::Hold::ServerLoss);
    //   ...look-ups and the transaction...
    //   if (watch.ServerLost()) modMsgBox::MsgWarn(cMySQL::ServerLostText());
    //
    // One user action (a key, a click, a cell left with Enter) tells a
    // failed connect once, however many statements try again, until the
    // program waits for the user again. Hold::RepeatedConnect stands for
    // one such action also where no wait comes between: its end ends it.
    class ReportScope {
    public:
        enum class Hold { All, ServerLoss, RepeatedConnect };
        explicit ReportScope(Hold h);
        ~ReportScope();
        ReportScope(const ReportScope&) = delete;
        ReportScope& operator=(const ReportScope&) = delete;
        bool ServerLost() const;
        // Whether a statement met a table another session held past the
        // wait (ErrTableLocked) while the scope lived.
        bool TableLocked() const;
        // Tells the action's table lock once (unless a box of the action
        // told it already).
        static void TellTableLocked();
        // Whether a connect failed (and was told) while the scope lived.
        bool ConnectFailed() const;
        // Whether a failure box of this number is held back now (for every
        // report of a statement's failure).
        static bool Holds(long number);
        // A new action of the user begins: a failed connect is told again.
        // The program's wait for the user does it; tests, which wait for
        // none, call it.
        static void NewAction();

    private:
        Hold m_hold;
        long long m_lossesBefore, m_connectFailsBefore, m_tableLocksBefore;
        bool m_toldBefore;
    };
    // Whether a failure number means the server could not be reached.
    static bool IsServerLoss(long number);
    // Whether a failure means the server's disk (or a table's space) is full.
    static bool IsDiskFull(long number, const QString& serverText);
    // The Korean sentence, with what to do, of a server failure a clerk can
    // meet: a table another session held past the wait (ErrTableLocked),
    // a lock another workstation held past the lock wait (1205), a
    // deadlock that its tries did not get past (1213), a full disk (1114,
    // 1021), a lost server (2006, 2013 and the connects), a Galera node cut
    // off from its cluster (1047), a refused account (1045 and its kind);
    // empty for any other.
    static QString FailureText(long number, const QString& serverText);
    // The same for a box: the sentence and where the server's words went,
    // written there now (where names the procedure); empty for a failure
    // FailureText does not know.
    static QString ToldText(long number, const QString& serverText, const QString& where);
    // As ToldText, and for any other failure its number (the server's
    // words in the log): a job's report that must name every failure.
    static QString ClerkText(long number, const QString& serverText, const QString& where);
    // What a change that met a lost server was: the boxes below say
    // "saved" or "deleted" by it.
    enum class Work { Save, Delete };
    // "The server cannot be reached; nothing was saved (deleted)."
    static QString ServerLostText(Work w = Work::Save);
    // The server was lost as the change was committed, and the server did
    // not answer whether it was made: not known; the data is to be read
    // again (FailureText of 2013 for a save).
    static QString UnknownOutcomeText(Work w = Work::Save);
    // A change that met a lost server while watch lived, told once: not
    // known whether it was made (unknown: its commit went unanswered and so
    // did the look after it), or not made; false, nothing told, when it
    // met none.
    static bool TellLoss(const ReportScope& watch, bool unknown, Work w = Work::Save);
    // A Galera node cut off from the rest of its cluster (outside the
    // cluster's working part, its primary component) takes no statement on
    // the firm's tables: 1047 "WSREP has not yet prepared node ...".
    static bool IsClusterCutOff(long number, const QString& serverText);
    // That node in Korean, with what to do (FailureText adds that nothing
    // was saved).
    static QString ClusterCutOffText();

    // Refused from any thread but the one that owns the connection.
    enum { ErrWrongThread = 5 };
    // A lock wait beside a long job of another workstation that ran out
    // (see JobGuard.h): not retried, told with JobGuard::RunningText().
    enum { ErrJobRunning = 9205 };
    // A lock wait that ran out on a table another session held (the
    // server's 1205, its words kept): never sent again, told with
    // TableLockedText(). Within the action the user is in, the statements
    // after it wait for no table's lock: one held fails them at once, so
    // that the action ends after one wait, however many reads it makes.
    enum { ErrTableLocked = 9206 };
    static QString TableLockedText();
    // A statement asked of the session while another of its statements
    // waits for the server (by a timer's handler that the wait let run, see
    // StatementWait.h): not sent, nothing of the waiting one touched, no
    // box; the caller's work is not done.
    enum { ErrSessionWaiting = 9207 };
    // While one lives, the connection's lock waits are the ones its
    // statements set (a long job's own): one that runs out fails the
    // statement, never waits longer nor counts as meeting a job.
    class OwnWaits {
    public:
        explicit OwnWaits(cMySQL& c) : m_c(c) { ++m_c.m_ownWaits; }
        ~OwnWaits() { --m_c.m_ownWaits; }
        OwnWaits(const OwnWaits&) = delete;
        OwnWaits& operator=(const OwnWaits&) = delete;

    private:
        cMySQL& m_c;
    };
    RecordsetPtr real_query(const QString& query, int Length);
    void Refresh(int refresh_options);
    void select_db(const QString& db);
    void shutdown();
    QString stat();
    int thread_id();
    int thread_safe();

    // Stored connection parameters (read and write).
    QString user() const { return m_user; }
    void user(const QString& sUsername) { m_user = sUsername; }
    QString password() const { return m_password; }
    void password(const QString& sPassword) { m_password = sPassword; }
    QString host() const { return m_host; }
    void host(const QString& sHost) { m_host = sHost; }
    int port() const { return m_port; }
    void port(int sPORT) { m_port = sPORT; }
    QString db() const { return m_db; }
    void db(const QString& sDB) { m_db = sDB; }
    int ClientFlags() const { return m_clientFlags; }
    void ClientFlags(int sClientFlags) { m_clientFlags = sClientFlags; }
    QString unix_socket() const { return m_unixSocket; }
    void unix_socket(const QString& sUnix_socket) { m_unixSocket = sUnix_socket; }

    bool IsConnected() const { return m_conn != nullptr; }
    MYSQL* Handle() const { return m_conn; }
    // How many times a lost connection was reopened (diagnostics and tests).
    int ReconnectCount() const { return m_reconnects; }
    // The last statement failed because the lost connection could not be
    // reopened; the connect box has said so (unless silenced or held).
    bool ReconnectFailed() const { return m_reconnectFailed; }

    // Text rule of every library text: bytes up to the first NUL, decoded
    // from code page 949, trailing blanks removed; null gives empty.
    static QString CStrToBstr(const char* p, size_t len = size_t(-1));
    // Low 32 bits of a library count as a signed value.
    static int PeekLong(uint64_t v) { return int32_t(uint32_t(v & 0xffffffffu)); }

private:
    // One call of the library on the session to its end, started and then
    // continued as its socket allows (StatementWait); the blocking call where
    // the library cannot do so.
    template <class R, class Start, class Cont>
    R drive(const Start& start, const Cont& cont);
    int realQuery(const QByteArray& q);
    MYSQL_ROW fetchRow(MYSQL_RES* res);
    MYSQL_RES* storeAll();
    bool readQueryResult();
    int stmtPrepare(MYSQL_STMT* st, const QByteArray& q);
    int stmtExecute(MYSQL_STMT* st);
    int stmtStoreResult(MYSQL_STMT* st);
    // Refuses a call made while a statement of the session waits.
    SqlResult refusedWhileWaiting(const QString& sql) const;
    int OpenRsCount(RecordsetPtr& rs, const QString& sql);
    int ExecCount(const QString& sql);
    static void CloseRs(RecordsetPtr& rs);
    RecordsetPtr ResultToRecordset(MYSQL_RES* res);
    RecordsetPtr storeResult();
    void setLastResult(MYSQL_RES* res);
    bool reconnect();
    // Sends one statement, reopening a lost connection first when that is
    // safe; fills number/text and returns false on failure, unknown when
    // the statement may have run.
    bool send(const QByteArray& wire, bool resendable, long& number, QString& text, bool& unknown);
    SqlResult runBound(const QString& sql, const SqlValues* values, bool isExecute);
    // The result of a statement sent (rows, counts or failure).
    SqlResult collect(const QByteArray& wire, bool isExecute);
    // A statement that could not be sent, as every bound call reports it.
    SqlResult sendFailure(long number, const QString& text, const QByteArray& wire, bool unknown);
    // Reads a read sent ahead and keeps its result.
    void finishAhead();
    // The session's prepared read of sql (made now when missing; null when
    // it goes as text); the prepared reads of another session are let go
    // first.
    MYSQL_STMT* prepared(const QString& sql);
    void dropPrepared();
    // The rows of an executed prepared read, as ResultToRecordset gives a
    // text read's; null with num/text on a failure.
    RecordsetPtr preparedRows(MYSQL_STMT* st, long& num, QString& text);
    // What a save beside the long job that holds its guard is told (see
    // JobGuard.h), empty when none does; a free guard stays locked, shared,
    // to the end of an open transaction.
    QString jobRunning();
    // The program's sessions wait JobGuard::kWaitSeconds for a lock (their
    // own wait kept in @korvex_long_wait).
    void shortenWaits();
    // After q failed with number: a lock wait that ran out on a table
    // another session holds becomes ErrTableLocked; one (or a deadlock)
    // beside a long job becomes ErrJobRunning; one beside another save
    // sends q again to wait the rest of the session's own wait for rows
    // (none for a table), true when it then went through.
    bool waitedOut(const QByteArray& q, long& number, QString& text);
    // After q failed with 1205: whether a table of q is held by another
    // session now (q's kind opened without waiting; no row is locked).
    bool tableHeld(const QByteArray& q);
    bool rightThread() const;
    void readServerClock();
    void showFailure(const QString& text);
    bool connectionDead() const;
    [[noreturn]] void raise(const QString& source) const;
    void initRecord();

    MYSQL* m_conn = nullptr;    // null when not connected
    bool m_nonblock = false;    // the record runs calls without blocking
    int m_inFlight = 0;         // calls of the library under way (drive)
    mutable bool m_refusalLogged = false;  // a refusal of the wait under way is in start.log
    MYSQL* m_rec = nullptr;     // the library's connection record
    // What eof/num_fields/num_rows answer for the last result; the result
    // itself is released once its record set is built.
    bool m_hasLast = false;
    bool m_lastEof = true;
    int m_lastFields = 0;
    uint64_t m_lastRows = 0;

    QString m_user, m_password, m_host, m_db, m_unixSocket;
    int m_clientFlags = 0;
    int m_port = 0;
    QString m_charSet;
    bool m_noErrMsg = false;
    bool m_doMemFree = false;
    bool m_busy = false;
    int m_reconnects = 0;

    bool m_reconnectFailed = false;  // the last send's reconnect failed (and said so)
    bool m_reopen = false;           // connected once: every statement reopens a lost connection
    unsigned long m_lostId = 0;      // server thread of the session lost, until a reconnect ends it
    long long m_lostConnectedAt = 0;
    int m_txDepth = 0;
    bool m_txFailed = false;
    bool m_txFresh = false;
    QString m_txClosingMet;
    QStringList m_txLockedFirst;
    unsigned long m_txThreadId = 0;
    SqlResult m_txFailure;
    bool m_shortWaits = false;     // the session's lock waits shortened at connect
    int m_ownWaits = 0;            // OwnWaits alive: a wait that runs out is the answer
    long long m_connectedAt = 0;   // server clock at connect
    long long m_serverStart = 0;   // server clock at its start
    class QThread* m_owner = nullptr;
    bool m_worker = false;        // opened by OpenWorker
    QString m_connectError;       // a worker's failed connect, for its caller
    struct Ahead {
        int ticket = 0;
        bool sent = false;  // on the line, not read yet
        QByteArray wire;
        SqlResult result;   // once read
    } m_ahead;
    int m_aheadTickets = 0;
    struct Prepared {
        QString sql;
        MYSQL_STMT* stmt = nullptr;  // null: the shape goes as text
    };
    std::vector<Prepared> m_prepared;  // the latest used first
    MYSQL* m_preparedOn = nullptr;     // the session they belong to
    unsigned long m_preparedSession = 0;
};
