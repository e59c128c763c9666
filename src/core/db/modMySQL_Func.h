#pragma once
// Query services on the firm's database.
//
//   RecordsetPtr rs;
//   if (modMySQL_Func::OpenRecordset(rs, "SELECT code, name FROM customer") > 0)
//       ... rs->Fields("name") ...
//   modAdoDB::CloseAdoObject(rs);
//   QString name = modMySQL_Func::GetSqlValue("SELECT name FROM customer WHERE code='" +
//                                             modMySQL_Func::EscapeSqlText(code) + "'");
//   int changed = modMySQL_Func::ExecSql("UPDATE ...");   // 0 = nothing saved
//   int n = modMySQL_Func::GetRecordCount("customer", "gubun=1");
//
// New code passes outside values bound (SqlValue.h) and gets a result that
// tells failure from "no row changed" (SqlResult.h):
//
//   SqlResult r = modMySQL_Func::Execute("UPDATE options SET optvalue = ? WHERE optname = ?", {v, name});
//   SqlResult q = modMySQL_Func::Query("SELECT code, name FROM qlty WHERE name LIKE ? ESCAPE '!'",
//                                      {SqlLike::Contains(word)});
//   QString name = modMySQL_Func::GetSqlValue("SELECT name FROM office WHERE code = ?", {code});
//   { modMySQL_Func::DbIndexScope slot(1); ...reads from slot 1... }   // slot restored here
//
// A failed plain-text statement is reported by the connection (an OK box,
// after the transaction when one is open); OpenRecordset then returns -1
// with rs empty and ExecSql 0. The bound calls report nothing themselves.
// GetSqlValue, GetRecordCount, CheckDuplicate, ExistRecord and the
// numbering services show nothing and raise VbError with the server's error
// number and text (91 when there is no connection) for the caller's one
// error report.
//
// Reads go to the current slot g_iDBIndex; ExecSql, Execute and GetInsertID
// always use slot 0.
#include "core/db/Recordset.h"
#include "core/db/SqlResult.h"
#include "core/db/SqlRows.h"
#include "core/db/SqlValue.h"
#include "core/db/cMySQL.h"
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace modMySQL_Func {
// Connection slots of the firm's database: 0 the firm's database, 1 only when
// start-up is given a second host.
inline std::array<std::unique_ptr<cMySQL>, 2> g_oMySQL;
inline short g_iDBIndex = 0;
inline bool g_bSQLLog = false;

// Sets the read slot for its scope and puts the old one back on leaving it.
class DbIndexScope {
public:
    explicit DbIndexScope(short slot) : m_old(g_iDBIndex) { g_iDBIndex = slot; }
    ~DbIndexScope() { g_iDBIndex = m_old; }
    DbIndexScope(const DbIndexScope&) = delete;
    DbIndexScope& operator=(const DbIndexScope&) = delete;
private:
    short m_old;
};

// ---- bound values ----
// A read on the current slot.
SqlResult Query(const QString& sql, const SqlValues& values = {});
// A change on slot 0 (written to the SQL log when it runs).
SqlResult Execute(const QString& sql, const SqlValues& values = {});
// One row into named fields (see SqlRows.h).
SqlResult ReadRow(const QString& sql, const SqlValues& values, std::initializer_list<SqlField> fields);
// First column of the first row, empty without a row; raises VbError with
// the server's number and text when the statement fails.
QString GetSqlValue(const QString& sql, const SqlValues& values);

// A read on the current slot sent at once and read by Result(): the server
// works on it while the caller goes on (see cMySQL::QueryAhead). Left
// without Result() (a failure on the way), it is read off the line and let go.
class ReadAhead {
public:
    ReadAhead(const QString& sql, const SqlValues& values = {});
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    SqlResult Result();

private:
    cMySQL& m_c;
    int m_ticket;
};

// ---- queries ----
int OpenRecordset(RecordsetPtr& rs, const QString& sSQL);
QString GetSqlValue(const QString& sSQL);
int ExecSql(const QString& sSQL);
// ExecSql on a given connection (the hub's uses it too); 0 after a failure.
int ExecSqlOn(cMySQL& c, const QString& sSQL);
// ExecSql with the whole result (failure apart from no change).
SqlResult ExecText(const QString& sSQL);
SqlResult ExecTextOn(cMySQL& c, const QString& sSQL);
int GetRecordCount(const QString& sTable, const QString& sWhere = {});
int GetInsertID();
bool CheckDuplicate(const QString& sTable, const QString& sCol, const QString& sValue,
                    const QString& sWhere = {}, bool bAsk = false, const QString& sLabel = {},
                    const QString& sDisplay = {});
bool ExistRecord(const QString& sTable, const QString& sCol, int nValue, const QString& sWhere = {});
// Cuts at the first NUL, doubles single quotes and backslashes.
QString EscapeSqlText(const QString& sText);
// True when the table of the report work database holds rows. The report
// library registers the counter at start-up; without one the answer is false.
bool ExistWorkRows(const QString& sTable);
void SetWorkRowsCounter(std::function<long(const QString&)> countData);

// The same services on a given connection (the hub connection uses them).
int OpenRecordsetOn(cMySQL& c, RecordsetPtr& rs, const QString& sSQL);
QString GetSqlValueOn(cMySQL& c, const QString& sSQL);
int GetRecordCountOn(cMySQL& c, const QString& sTable, const QString& sWhere = {});

// ---- next-code numbering ----
QString GetMaxText(const QString& sTable, const QString& sCol, const QString& sWhere = {});
int GetMaxNumber(const QString& sTable, const QString& sCol, const QString& sWhere = {});
int GetNextNumber(const QString& sTable, const QString& sCol, const QString& sWhere = {});
QString GetNextCode(const QString& sTable, const QString& sCol, short nLen,
                    const QString& sPrefix = {}, const QString& sWhere = {});
QString GetNextHexSerial(const QString& sTable, const QString& sCol, short nLen,
                         const QString& sPrefix = {}, const QString& sWhere = {});
QString GetNextSerial(const QString& sTable, const QString& sCol, short nLen,
                      const QString& sPrefix = {}, const QString& sWhere = {});
QString GetNextFixedCode(const QString& sTable, const QString& sCol, short nLen,
                         const QString& sWhere = {});

// ---- start-up, data source, SQL log ----
bool DBInit(const QString& host, const QString& user, const QString& password,
            const QString& dbName, const QString& secondHost = {}, bool logSwitch = false);
void CloseDatabase();
void CreateOdbcDsn(const QString& dsnName, const QString& dbName, const QString& description,
                   const QString& server, const QString& user);
void IsODBCDriverInstalled();
// Registers the MariaDB ODBC driver under the name the data source names
// ("MySQL ODBC 3.51 Driver") in the user's driver list beside the
// data-source file, unless a list IsODBCDriverInstalled reads has it or the
// driver is not installed. Every set-up road of a workstation calls it.
void RegisterOdbcDriver();
// Version of the client library that supplies the record sets; empty when
// it cannot be told.
QString GetMDACVersion();
// Reads a value of the data-source definitions (see OdbcIniPath).
bool GetRegString(const QString& keyPath, const QString& valueName, QString& value);
// The hexadecimal text form of a log line.
QString EncodeSqlLog(const QString& text);
// The statement as it goes into the SQL log: password values masked.
QString MaskSecrets(const QString& sql);
// Path of the given day's SQL log; appends one statement to today's.
QString SqlLogPath(const QDate& day);
void AppendSqlLog(const QString& sql);

// Where the data-source definition is written: $ODBCINI, else
// ~/.odbc.ini; the driver list read by IsODBCDriverInstalled: $ODBCSYSINI/
// odbcinst.ini, else /etc/odbcinst.ini.
QString OdbcIniPath();
QString OdbcInstIniPath();

// Connection parameters kept at start-up: unix socket and port for slot
// connections (empty / 0: the library's defaults).
void SetConnectOptions(const QString& unixSocket, int port);

// Empties both slots and resets the module state (shutdown and tests).
void ResetConnections();
// The connection of the current slot, or of slot 0; raises 91 when empty.
cMySQL& CurrentConnection();
cMySQL& MainConnection();
}
