/*
 * Reads cells of a result as numbers, finds columns by name and passes failures on to the error
 * report. Both name lookups end in the same VbError 3265 when there is no record set or no such
 * column, so a caller gets a usable position or an exception. The numeric readers share one path,
 * which tries the text in place and falls back to VbVal for what is not a plain number.
 */
#include "core/db/SqlResult.h"
#include "core/db/cMySQL.h"
#include "core/db/SqlDeferred.h"
#include "core/util/VbVal.h"

namespace {
[[noreturn]] void unknownField(const QString& name)
{
    throw VbError(3265, QStringLiteral("SqlResult"),
                  QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                 "ordinal.") + QStringLiteral(" (") + name + QLatin1Char(')'));
}
}

int SqlRow::colOf(const QString& name) const
{
    const int i = m_rs ? m_rs->FieldIndex(name) : -1;
    if (i < 0)
        unknownField(name);
    return i;
}

namespace {
// Plain numbers are read in place: VbVal would read the same characters,
// after two copies.
double number(const Recordset* rs, size_t row, int col)
{
    double d = 0;
    return ReadPlainNumber(rs->View(row, col), d) ? d : VbVal(rs->Value(row, col));
}
}

// The cell is read as a double and cut toward zero, so "12.9" gives 12.
int SqlRow::Int(int col) const { return int(number(m_rs, m_row, col)); }
long long SqlRow::Long(int col) const { return (long long)number(m_rs, m_row, col); }
double SqlRow::Num(int col) const { return number(m_rs, m_row, col); }

SqlResult SqlResult::Failure(long number, const QString& text, const QString& sql)
{
    SqlResult r;
    r.setError(Status::Failed, number, text);
    r.setSql(sql);
    return r;
}

SqlResult SqlResult::StatusCopy() const
{
    SqlResult r;
    r.m_status = m_status;
    r.m_errNo = m_errNo;
    r.m_errText = m_errText;
    r.m_sql = m_sql;
    r.m_affected = m_affected;
    r.m_insertId = m_insertId;
    r.m_told = m_told;
    return r;
}

int SqlResult::Col(const QString& name) const
{
    const int i = m_rs ? m_rs->FieldIndex(name) : -1;
    if (i < 0)
        unknownField(name);
    return i;
}

void SqlResult::Report(const QString& proc, ErrObjKind kind, const QString& object) const
{
    // An Unknown outcome is reported too, since Ok covers Done and NoChange alone.
    if (Ok() || m_told || cMySQL::ReportScope::Holds(m_errNo))
        return;
    const long n = m_errNo;
    // Copies for the callback, which may run after this result has been destroyed.
    const QString text = m_errText, sql = m_sql;
    ErrorReport::SetLast(n, text);
    SqlDeferred::WhenIdle([=] { ErrorReport::Show(n, text, proc, kind, object, sql); });
}
