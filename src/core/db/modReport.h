#pragma once
// The report work database of the workstation: a local file made afresh
// from an empty template at every start and deleted at exit. Reports gather
// their rows here (previous balances, stock lots, ledger and billing lines)
// and read them back through the one open connection.
//
// The template is DBS/dbReport_SRC.db; when it is missing it is built from
// the shipped script db/report/dbReport_SRC.sql.
#include "core/db/AdoConnection.h"
#include <QString>

namespace modReport {
// The open connection to the work database; the report windows run their
// statements on it. g_cnReport and ReportConn are other names of it.
inline AdoConnectionPtr g_oRptConn;
inline AdoConnectionPtr& g_cnReport = g_oRptConn;
inline AdoConnectionPtr& ReportConn = g_oRptConn;
// Full path of the work database file.
inline QString g_sRptDBFile;
// Folder of the report templates (program folder + "/RPT").
inline QString g_sRptPath;

// name in folder, which may be written with backslashes or end in a slash.
QString JoinPath(const QString& folder, const QString& name);
// File names inside the given folder.
QString TemplateFileName();   // "dbReport_SRC.db"
QString WorkFileName();       // "dbReport.db"
// The shipped script of the template.
QString TemplateScriptPath();
// Builds an empty template file from the script; false when the script is
// missing or fails (the file is then removed).
bool MakeRPTTemplate(const QString& templateFile);
// The same for any local work file's template and its script.
bool MakeTemplate(const QString& scriptPath, const QString& templateFile);

// Replaces any leftover work database by a fresh copy of the template and
// opens g_oRptConn on it. False (after a warning box) when the template or
// the copy is missing, or the connection fails.
bool CreateRPTFile(const QString& sFolder);
// Closes g_oRptConn and deletes the work database file.
void DeleteRPTFile();

// "DELETE FROM " + table on the work database; false after the error report.
bool ClearTable(const QString& sTable);
// "SELECT COUNT(*) FROM " + table; 0 after the error report.
long CountData(const QString& sTable);
// Runs sSQL on the firm's database and adds, per result row whose column
// nIdx1 is not NULL, column nIdx1 to sFld1 (and nIdx2 to sFld2) of the work
// rows of sTable whose sKey equals column nKeyIdx (text when bKeyIsText) and,
// with sKey2, whose sKey2 equals column nKey2Idx. False after the error
// report; statements already run stay done.
bool RPTUpdate(const QString& sSQL, const QString& sTable, const QString& sFld1, short nIdx1,
               const QString& sKey, short nKeyIdx, const QString& sFld2, short nIdx2,
               const QString& sKey2, short nKey2Idx, bool bKeyIsText);
}
