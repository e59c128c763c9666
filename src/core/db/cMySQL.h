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
// fate is unknown is reported as failed and never sent twice.
// After each successful connect the server thread id is recorded in
// "config.ini" of the program folder, sections LPID and LPID2.
#include "core/db/Recordset.h"
#include <QString>
#include <cstdint>

typedef struct st_mysql MYSQL;
typedef struct st_mysql_res MYSQL_RES;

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

    // Text rule of every library text: bytes up to the first NUL, decoded
    // from code page 949, trailing blanks removed; null gives empty.
    static QString CStrToBstr(const char* p, size_t len = size_t(-1));
    // Low 32 bits of a library count as a signed value.
    static int PeekLong(uint64_t v) { return int32_t(uint32_t(v & 0xffffffffu)); }

private:
    int OpenRsCount(RecordsetPtr& rs, const QString& sql);
    int ExecCount(const QString& sql);
    static void CloseRs(RecordsetPtr& rs);
    RecordsetPtr ResultToRecordset(MYSQL_RES* res);
    RecordsetPtr storeResult();
    void setLastResult(MYSQL_RES* res);
    bool reconnect();
    bool connectionDead() const;
    [[noreturn]] void raise(const QString& source) const;
    void initRecord();

    MYSQL* m_conn = nullptr;    // null when not connected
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
};
