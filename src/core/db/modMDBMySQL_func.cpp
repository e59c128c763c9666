/*
 * Holds one second cMySQL connection in g_oMySQL2 and runs the shared services of modMySQL_Func on
 * it. DBInit_MYSQL has to succeed before a query; until then hub() raises VbError 91 in place of
 * using a null pointer. Port and socket are read only while connecting, so they are set before
 * DBInit_MYSQL.
 */
#include "core/db/modMDBMySQL_func.h"
#include "core/util/StateReset.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"

namespace {
int s_port = 3306;
QString s_socket;

cMySQL& hub()
{
    if (!modMDBMySQL_func::g_oMySQL2)
        throw VbError(91, QStringLiteral("modMDBMySQL_func"), QStringLiteral("Object variable or With block variable not set"));
    return *modMDBMySQL_func::g_oMySQL2;
}

}

namespace modMDBMySQL_func {
// The bool itself is never read; its initialiser registers the lambda that puts the connection,
// flag, port and socket back to their starting values.
[[maybe_unused]] const bool s_reset = StateReset::Add([] {
    g_oMySQL2.reset();
    g_bMySQL2Open = 0;
    s_port = 3306;
    s_socket.clear();
});

void SetConnectOptions_MYSQL(int port, const QString& unixSocket)
{
    // A port of 0 or below falls back to 3306; a connection already open keeps the one it was made
    // with.
    s_port = port > 0 ? port : 3306;
    s_socket = unixSocket;
}

bool DBInit_MYSQL(const QString& host, const QString& user, const QString& password, const QString& database,
                  bool& bNoMsg)
{
    if (g_bMySQL2Open)
        return true;
    try {
        g_oMySQL2 = std::make_unique<cMySQL>();
        if (g_oMySQL2->real_connect(host, user, password, database, s_port, s_socket, 0, bNoMsg, QString())) {
            g_bMySQL2Open = 1;
            return true;
        }
        // Dropping the unconnected object makes later query calls fail in hub() with error 91.
        g_oMySQL2.reset();
        return false;
    } catch (const VbError& e) {
        g_oMySQL2.reset();
        ErrorReport::Show(e, QStringLiteral("DBInit_MYSQL"), ErrObjKind::Module, QStringLiteral("modMDBMySQL_func"));
        return false;
    }
}

void CloseDatabase_MYSQL()
{
    if (!g_bMySQL2Open)
        return;
    // The pending result is released while the connection object still exists.
    if (g_oMySQL2)
        g_oMySQL2->free_result();
    g_oMySQL2.reset();
    g_bMySQL2Open = 0;
}

QString GetSqlValue_MYSQL(const QString& sSQL) { return modMySQL_Func::GetSqlValueOn(hub(), sSQL); }

int ExecSql_MYSQL(const QString& sSQL) { return modMySQL_Func::ExecSqlOn(hub(), sSQL); }

int GetRecordCount_MYSQL(const QString& sTable, const QString& sWhere)
{
    return modMySQL_Func::GetRecordCountOn(hub(), sTable, sWhere);
}

int OpenRecordset_MYSQL(RecordsetPtr& rs, const QString& sSQL) { return modMySQL_Func::OpenRecordsetOn(hub(), rs, sSQL); }

SqlResult Query_MYSQL(const QString& sql, const SqlValues& values) { return hub().Query(sql, values); }

SqlResult Execute_MYSQL(const QString& sql, const SqlValues& values) { return hub().Execute(sql, values); }

QString EscapeSqlText_MYSQL(const QString& sText) { return modMySQL_Func::EscapeSqlText(sText); }

int GetInsertID_MYSQL() { return hub().insert_id(); }
}
