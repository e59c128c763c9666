/*
 * Keeps a throwaway report database that is filled from the firm's database. CreateRPTFile copies
 * a template, built from an SQL script when absent, to the work file and opens it as g_oRptConn.
 * ClearTable, CountData and RPTUpdate reach it through conn(), which throws unless that connection
 * is open, so CreateRPTFile has to succeed first. DeleteRPTFile closes the connection and removes
 * the file, and a state reset does the same.
 */
#include "core/db/modReport.h"
#include "core/util/StateReset.h"
#include "core/db/modAdoDB.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kModule = QStringLiteral("modReport");
}

namespace modReport {

// "C:\rpt\" and "dbReport.db" give "C:/rpt/dbReport.db". An empty folder gives a path from the
// root, "/dbReport.db".
QString JoinPath(const QString& folder, const QString& name)
{
    QString f = folder;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f + QLatin1Char('/') + name;
}

QString TemplateFileName() { return QStringLiteral("dbReport_SRC.db"); }
QString WorkFileName() { return QStringLiteral("dbReport.db"); }

QString TemplateScriptPath()
{
    return AppEnv::ResourceRoot() + QStringLiteral("/db/report/dbReport_SRC.sql");
}

// Builds under a ".part" name and renames at the end, so a script that fails halfway never leaves
// a file that CreateRPTFile would take for a finished template.
bool MakeTemplate(const QString& scriptPath, const QString& templateFile)
{
    QFile script(scriptPath);
    if (!script.open(QIODevice::ReadOnly))
        return false;
    const QString sql = QString::fromUtf8(script.readAll());
    QDir().mkpath(QFileInfo(templateFile).absolutePath());
    const QString tmp = templateFile + QStringLiteral(".part");
    QFile::remove(tmp);
    {
        QFile f(tmp);
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    try {
        AdoConnection c;
        c.Open(tmp);
        c.ExecuteScript(sql);
        c.Close();
    } catch (const VbError&) {
        QFile::remove(tmp);
        return false;
    }
    // QFile::rename does not overwrite, so an older template has to go first.
    QFile::remove(templateFile);
    return QFile::rename(tmp, templateFile);
}

bool MakeRPTTemplate(const QString& templateFile) { return MakeTemplate(TemplateScriptPath(), templateFile); }

bool CreateRPTFile(const QString& sFolder)
{
    const QString crlf = QStringLiteral("\r\n");
    try {
        g_sRptPath = AppEnv::AppFile(QStringLiteral("RPT"));
        const QString src = JoinPath(sFolder, TemplateFileName());
        // The template ships as a script: build the file from it once.
        if (!QFileInfo::exists(src))
            MakeRPTTemplate(src);
        // This check also covers a failed MakeRPTTemplate, whose result is not looked at above.
        if (!QFileInfo::exists(src)) {
            modMsgBox::MsgWarn(QStringLiteral("원본 레포트DB파일이 없어졌거나 옮겨졌습니다.") + crlf
                                   + QStringLiteral("원본 레포트DB파일을 확인하세요.") + crlf + src,
                               QStringLiteral("파일 오류"));
            return false;
        }
        // Closed before the work file is replaced, so that no open connection holds on to the old
        // one.
        if (g_oRptConn)
            g_oRptConn->Close();
        g_sRptDBFile = JoinPath(sFolder, WorkFileName());
        // The file of a run that crashed is replaced; a copy that fails
        // leaves no work file behind that could pass for a fresh one.
        QFile::remove(g_sRptDBFile);
        if (!QFile::copy(src, g_sRptDBFile))
            QFile::remove(g_sRptDBFile);
        if (!QFileInfo::exists(g_sRptDBFile)) {
            modMsgBox::MsgWarn(QStringLiteral("레포트DB파일이 없어졌거나 옮겨졌습니다.") + crlf
                                   + QStringLiteral("레포트DB파일을 확인하세요.") + crlf + g_sRptDBFile,
                               QStringLiteral("파일 오류"));
            return false;
        }
        // QFile::copy carries the template's permissions over, so a copy of a read-only template
        // could not be written to without this.
        QFile::setPermissions(g_sRptDBFile, QFile::ReadOwner | QFile::WriteOwner);
        g_oRptConn = std::make_unique<AdoConnection>();
        if (!modAdoDB::OpenJetDatabase(*g_oRptConn, g_sRptDBFile, QString())) {
            g_oRptConn.reset();
            return false;
        }
        // A throwaway file of one run: no journal on disk, no waiting for
        // the disk after every statement.
        g_oRptConn->ExecuteScript(QStringLiteral("PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF;"));
        // Registered only once the connection is open, since CountData needs it.
        modMySQL_Func::SetWorkRowsCounter(&CountData);
        return true;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("CreateRPTFile"), ErrObjKind::Module, kModule);
        return false;
    }
}

// The connection is closed before its file is removed. The path is kept, and the existence check
// lets a second call pass without effect.
void DeleteRPTFile()
{
    if (g_oRptConn) {
        g_oRptConn->Close();
        g_oRptConn.reset();
    }
    if (!g_sRptDBFile.isEmpty() && QFileInfo::exists(g_sRptDBFile))
        QFile::remove(g_sRptDBFile);
}
[[maybe_unused]] const bool s_reset = StateReset::Add([] {
    // Runs before the paths are cleared, because it finds the file through g_sRptDBFile.
    DeleteRPTFile();
    g_sRptDBFile.clear();
    g_sRptPath.clear();
});

namespace {
// Callers use this inside their try blocks, so a missing work database ends in their error report
// and not in a null access. The reference holds only until g_oRptConn is replaced or reset.
AdoConnection& conn()
{
    if (!g_oRptConn || g_oRptConn->State() != AdoConnection::StateOpen)
        throw VbError(91, kModule, QStringLiteral("Object variable or With block variable not set"));
    return *g_oRptConn;
}
}

bool ClearTable(const QString& sTable)
{
    // Built outside the try block so that the handler can show the statement.
    const QString sql = QStringLiteral("DELETE FROM ") + sTable;
    try {
        conn().Execute(sql);
        return true;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("ClearTable"), ErrObjKind::Module, kModule, sql);
        return false;
    }
}

// Returns 0 both for an empty table and after a reported error.
long CountData(const QString& sTable)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + sTable;
    try {
        RecordsetPtr rs = conn().OpenRecordset(sql);
        long n = rs->Eof() ? 0 : long(VbVal(rs->Fields(0)));
        modAdoDB::CloseAdoObject(rs);
        return n;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("CountData"), ErrObjKind::Module, kModule, sql);
        return 0;
    }
}

// Runs sSQL on the firm's database and adds each row's values to the matching rows of sTable: key
// 7 with value 150 raises sFld1 by 150 where sKey is 7. Rows are not inserted, so the keys must
// already be there, and a field holding NULL stays NULL. Calling it twice adds everything twice.
bool RPTUpdate(const QString& sSQL, const QString& sTable, const QString& sFld1, short nIdx1,
               const QString& sKey, short nKeyIdx, const QString& sFld2, short nIdx2,
               const QString& sKey2, short nKey2Idx, bool bKeyIsText)
{
    RecordsetPtr rs;
    QString upd;
    try {
        // Fetched first, so that without an open work database the query is not run at all.
        AdoConnection& c = conn();
        if (modMySQL_Func::OpenRecordset(rs, sSQL) < 0 || !rs)
            throw VbError(3704, kModule, QStringLiteral("The query on the firm's database failed."));
        // Values and keys are bound, never pasted into the statement.
        upd = QStringLiteral("UPDATE ") + sTable + QStringLiteral(" SET ") + sFld1 + QStringLiteral(" = ")
              + sFld1 + QStringLiteral(" + ?");
        if (!sFld2.isEmpty())
            upd += QStringLiteral(", ") + sFld2 + QStringLiteral(" = ") + sFld2 + QStringLiteral(" + ?");
        upd += QStringLiteral(" WHERE ") + sKey + QStringLiteral(" = ?");
        if (!sKey2.isEmpty())
            upd += QStringLiteral(" AND ") + sKey2 + QStringLiteral(" = ?");
        const size_t rows = rs->TotalRows();
        for (size_t r = 0; r < rows; ++r) {
            // SQL NULL arrives as empty text: such a row adds nothing.
            const QString v1 = rs->Value(r, nIdx1);
            if (v1.isEmpty())
                continue;
            // The order has to follow the question marks in upd: first value, optional second
            // value, key, optional second key.
            QVariantList p;
            p << VbVal(v1);
            if (!sFld2.isEmpty())
                p << VbVal(rs->Value(r, nIdx2));
            // A text key such as "007" would lose its zeros as a number and miss its row. The
            // second key is bound as a number in either case.
            if (bKeyIsText)
                p << rs->Value(r, nKeyIdx);
            else
                p << VbVal(rs->Value(r, nKeyIdx));
            if (!sKey2.isEmpty())
                p << VbVal(rs->Value(r, nKey2Idx));
            c.Execute(upd, p);
        }
        modAdoDB::CloseAdoObject(rs);
        return true;
    } catch (const VbError& e) {
        modAdoDB::CloseAdoObject(rs);
        // An empty upd means the failure came before the update was built, so the query is shown
        // instead.
        ErrorReport::Show(e, QStringLiteral("RPTUpdate"), ErrObjKind::Module, kModule, upd.isEmpty() ? sSQL : upd);
        return false;
    }
}
}
