/*
 * Routes SQL to one of two connection slots and turns the results into plain values, counts or
 * errors. Reads take the slot named by g_iDBIndex and changes take slot 0, and the forms ending in
 * "On" do the work on a connection handed in. Failures leave by two roads: value and count
 * services raise VbError through the helpers below, while the statement calls return a result or a
 * count. The slots must be filled before the first call, else error 91 is raised.
 */
#include "core/db/modMySQL_Func.h"
#include "core/util/StateReset.h"
#include "core/util/modMsgBox.h"

namespace {
// Empty until SetWorkRowsCounter is called; ResetConnections leaves it in place.
std::function<long(const QString&)> s_countData;

[[noreturn]] void noObject()
{
    throw VbError(91, QStringLiteral("modMySQL_Func"),
                  QStringLiteral("Object variable or With block variable not set"));
}

// A refused statement raised with the server's error, once, for the
// caller's report (none after the connect box).
[[noreturn]] void raiseFailure(const SqlResult& r)
{
    VbError e(r.ErrorNumber(), QStringLiteral("modMySQL_Func"), r.ErrorText());
    // Carries over whether the user has already been told, so that the failure is not shown twice.
    e.told = r.Told();
    throw e;
}

// The record set a value service needs. One without a result set is the
// missing-object failure.
RecordsetPtr requireRecordset(cMySQL& c, const QString& sql)
{
    SqlResult r = c.ExecuteText(sql);
    // A failure without an error number is not raised here; it falls through to the record set
    // test and becomes error 91 if there is none.
    if (!r.Ok() && r.ErrorNumber() != 0)
        raiseFailure(r);
    RecordsetPtr rs = r.TakeRecords();
    if (!rs)
        noObject();
    return rs;
}
}

namespace modMySQL_Func {
cMySQL& CurrentConnection()
{
    // Any index other than 1 means slot 0. An empty slot 1 raises 91 and does not fall back to
    // slot 0.
    const int i = (g_iDBIndex == 1) ? 1 : 0;
    if (!g_oMySQL[size_t(i)])
        noObject();
    return *g_oMySQL[size_t(i)];
}

cMySQL& MainConnection()
{
    if (!g_oMySQL[0])
        noObject();
    return *g_oMySQL[0];
}

SqlResult Query(const QString& sql, const SqlValues& values)
{
    return CurrentConnection().Query(sql, values);
}

// The connection is fixed here, so a later change of the read slot does not affect Result(). m_c
// must stay declared before m_ticket, since the ticket's initializer uses it, and the connection
// must outlive this object.
ReadAhead::ReadAhead(const QString& sql, const SqlValues& values)
    : m_c(CurrentConnection()), m_ticket(m_c.QueryAhead(sql, values))
{
}

ReadAhead::~ReadAhead() { m_c.DropAhead(m_ticket); }

SqlResult ReadAhead::Result()
{
    const int t = m_ticket;
    // Cleared before the read, so the destructor no longer passes on this ticket, even if the read
    // throws.
    m_ticket = 0;
    return m_c.QueryResult(t);
}

SqlResult Execute(const QString& sql, const SqlValues& values)
{
    SqlResult r = MainConnection().Execute(sql, values);
    // Only a successful change is logged, with the text the result carries or, if that is empty,
    // one built from the values.
    if (g_bSQLLog && r.Ok())
        AppendSqlLog(r.Sql().isEmpty() ? SqlBind::Text(sql, values) : r.Sql());
    return r;
}

SqlResult ReadRow(const QString& sql, const SqlValues& values, std::initializer_list<SqlField> fields)
{
    return SqlRows::ReadRow(CurrentConnection(), sql, values, fields);
}

QString GetSqlValue(const QString& sql, const SqlValues& values)
{
    SqlResult r = CurrentConnection().Query(sql, values);
    if (!r.Ok())
        raiseFailure(r);
    return r.Value();
}

int OpenRecordset(RecordsetPtr& rs, const QString& sSQL)
{
    return OpenRecordsetOn(CurrentConnection(), rs, sSQL);
}

int OpenRecordsetOn(cMySQL& c, RecordsetPtr& rs, const QString& sSQL)
{
    rs = c.query(sSQL, false);
    // A failed statement leaves the last statement's count behind.
    return rs ? c.affected_rows() : -1;
}

QString GetSqlValue(const QString& sSQL)
{
    return GetSqlValueOn(CurrentConnection(), sSQL);
}

QString GetSqlValueOn(cMySQL& c, const QString& sSQL)
{
    RecordsetPtr rs = requireRecordset(c, sSQL);
    QString v;
    // No row and no column both give an empty text, the same as an empty field.
    if (!rs->Eof() && rs->FieldCount() > 0)
        v = rs->Fields(0);
    modAdoDB::CloseAdoObject(rs);
    return v;
}

int ExecSql(const QString& sSQL)
{
    return ExecSqlOn(MainConnection(), sSQL);
}

int ExecSqlOn(cMySQL& c, const QString& sSQL)
{
    SqlResult r = ExecTextOn(c, sSQL);
    // 0 stands for a failure as well as for no row changed; ExecTextOn keeps the two apart.
    return r.Ok() ? int(r.Affected()) : 0;
}

SqlResult ExecText(const QString& sSQL) { return ExecTextOn(MainConnection(), sSQL); }

// Logs before it reports, and only for slot 0: statements on another connection stay out of the
// SQL log.
SqlResult ExecTextOn(cMySQL& c, const QString& sSQL)
{
    SqlResult r = c.ExecuteText(sSQL);
    // Failed statements are logged too.
    if (g_bSQLLog && &c == g_oMySQL[0].get())
        AppendSqlLog(sSQL);
    // Inside a transaction the box waits until it has ended.
    if (!r.Ok() && !r.Told())
        cMySQL::ReportStatementFailure(r.ErrorNumber(), r.ErrorText(), sSQL);
    return r;
}

int GetRecordCount(const QString& sTable, const QString& sWhere)
{
    return GetRecordCountOn(CurrentConnection(), sTable, sWhere);
}

int GetRecordCountOn(cMySQL& c, const QString& sTable, const QString& sWhere)
{
    // Table and condition go into the statement as they are, so values inside sWhere must already
    // be escaped.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + sTable;
    if (!sWhere.isEmpty())
        sql += QStringLiteral(" WHERE ") + sWhere;
    RecordsetPtr rs = requireRecordset(c, sql);
    if (rs->Eof())
        noObject();
    int n = rs->Fields(0).toInt();
    modAdoDB::CloseAdoObject(rs);
    return n;
}

int GetInsertID()
{
    return MainConnection().insert_id();
}

// True means the value should not be saved. With bAsk the user decides about a duplicate: Yes
// gives false, any other answer true. Without bAsk a duplicate gives true at once.
bool CheckDuplicate(const QString& sTable, const QString& sCol, const QString& sValue,
                    const QString& sWhere, bool bAsk, const QString& sLabel, const QString& sDisplay)
{
    QString cond = sCol + QStringLiteral("='") + EscapeSqlText(sValue) + QLatin1Char('\'');
    if (!sWhere.isEmpty())
        cond += QStringLiteral(" AND ") + sWhere;
    if (GetRecordCount(sTable, cond) == 0)
        return false;
    if (!bAsk)
        return true;
    const QString shown = sDisplay.isEmpty() ? sValue : sDisplay;
    int a = modMsgBox::MsgYesNo(QStringLiteral("『") + shown + QStringLiteral("』는 이미 등록된 ") + sLabel +
                                    QStringLiteral("입니다.\r\n\r\n그래도, 등록하시겠습니까?"),
                                QStringLiteral("동일 ") + sLabel + QStringLiteral(" 발견"), false);
    return a != modMsgBox::AnsYes;
}

bool ExistRecord(const QString& sTable, const QString& sCol, int nValue, const QString& sWhere)
{
    QString cond = sCol + QLatin1Char('=') + QString::number(nValue);
    if (!sWhere.isEmpty())
        cond += QStringLiteral(" AND ") + sWhere;
    return GetRecordCount(sTable, cond) != 0;
}

// Adds no surrounding quotes; the caller sets them, as CheckDuplicate does. a'b\c becomes a''b\\c,
// and text after a NUL is lost.
QString EscapeSqlText(const QString& sText)
{
    QString s = sText;
    qsizetype z = s.indexOf(QChar(0));
    if (z >= 0)
        s.truncate(z);
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return s;
}

bool ExistWorkRows(const QString& sTable)
{
    return s_countData && s_countData(sTable) > 0;
}

void SetWorkRowsCounter(std::function<long(const QString&)> countData)
{
    s_countData = std::move(countData);
}

// Destroys both connections, so references from CurrentConnection or MainConnection and any live
// ReadAhead must be gone by then.
void ResetConnections()
{
    g_oMySQL[0].reset();
    g_oMySQL[1].reset();
    g_iDBIndex = 0;
    g_bSQLLog = false;
}
// The variable exists for its initializer, which registers the reset while the program loads.
[[maybe_unused]] const bool s_reset = StateReset::Add(&ResetConnections);
}
