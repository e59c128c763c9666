#pragma once
// The second connection: the tax-invoice hub, a database outside the firm.
// Its host, account, password and database are deployment settings that the
// calling windows pass in; nothing of them is kept here. The query services
// are those of the firm's connection (modMySQL_Func) run on this connection:
//
//   SqlResult r = modMDBMySQL_func::Execute_MYSQL("UPDATE hub_doc SET state = ? WHERE id = ?", {2, id});
//   QString v = modMDBMySQL_func::GetSqlValue_MYSQL("SELECT COUNT(*) FROM hub_doc");
#include "core/db/Recordset.h"
#include "core/db/cMySQL.h"
#include <QString>
#include <memory>

namespace modMDBMySQL_func {
inline std::unique_ptr<cMySQL> g_oMySQL2;
inline int g_bMySQL2Open = 0;

// True when the hub connection is open; an open connection is reused
// whatever the arguments. A failure leaves the flag clear so the next call
// tries again. The connection's own box shows unless bNoMsg.
bool DBInit_MYSQL(const QString& host, const QString& user, const QString& password, const QString& database,
                  bool& bNoMsg);
void CloseDatabase_MYSQL();
// First column of the first row; empty without a row. Raises VbError 91
// when the statement fails (the server's number and text).
QString GetSqlValue_MYSQL(const QString& sSQL);
// Rows changed; 0 when the statement fails (the server's number and text).
int ExecSql_MYSQL(const QString& sSQL);
// Rows of the table under the condition; raises the server's error on failure.
int GetRecordCount_MYSQL(const QString& sTable, const QString& sWhere = {});
// rs gets the result (cursor on the first row); returns the row count, -1
// after a failed statement (rs empty).
int OpenRecordset_MYSQL(RecordsetPtr& rs, const QString& sSQL);
QString EscapeSqlText_MYSQL(const QString& sText);
// Bound calls on the hub connection (see SqlResult.h).
SqlResult Query_MYSQL(const QString& sql, const SqlValues& values = {});
SqlResult Execute_MYSQL(const QString& sql, const SqlValues& values = {});
int GetInsertID_MYSQL();

// Port and socket of the hub connection (tests use the local server).
void SetConnectOptions_MYSQL(int port, const QString& unixSocket = {});
}
