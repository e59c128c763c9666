/*
 * Collects the column values a row is expected to hold and compares them with what is stored.
 * Text, Number and Row fill m_cols and return the object for chaining. HeldBy then checks a record
 * already read, while Lock and Meets read the row FOR UPDATE in the caller's transaction.
 */
#include "core/db/ShownRow.h"
#include "core/db/SqlResult.h"
#include "core/db/SqlTable.h"
#include "core/db/SqlTransaction.h"
#include <QStringList>
#include <cmath>

ShownRow& ShownRow::Text(const char* column, const QString& value)
{
    m_cols.push_back({QString::fromLatin1(column), false, value, 0});
    return *this;
}

ShownRow& ShownRow::Number(const char* column, double value)
{
    m_cols.push_back({QString::fromLatin1(column), true, QString(), value});
    return *this;
}

// An empty rowNo adds no condition, so the row number is then not compared.
ShownRow& ShownRow::Row(const QString& rowNo, const char* column)
{
    return rowNo.isEmpty() ? *this : Text(column, rowNo);
}

bool ShownRow::same(const Col& c, const QString& stored) const
{
    if (!c.number)
        return stored == c.text;
    bool ok = false;
    const double v = stored.toDouble(&ok);
    // Empty counts as 0, and "12.50" equals 12.5; text that is no number never matches, not even
    // 0.
    return (ok || stored.isEmpty()) && std::fabs((ok ? v : 0.0) - c.value) < 1e-6;
}

bool ShownRow::HeldBy(const SqlRecord& stored) const
{
    for (const Col& c : m_cols)
        if (stored.Has(c.name) && !same(c, stored.Text(c.name)))
            return false;
    return true;
}

ShownRow::Held ShownRow::Lock(SqlTransaction& tx, const QString& table, const QString& where, const SqlValues& key) const
{
    QStringList names;
    for (const Col& c : m_cols)
        names << c.name;
    // With no columns to compare, the row is still locked and its absence still noticed.
    if (names.isEmpty())
        names << QStringLiteral("1");
    const SqlResult q = tx.Query(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                     table + QStringLiteral(" WHERE ") + where + QStringLiteral(" FOR UPDATE"),
                                 key);
    if (!q.Ok())
        return Held::Failed;
    if (q.Empty())
        return Held::Gone;
    // The columns were selected in the order of m_cols, so one index serves both.
    for (size_t i = 0; i < m_cols.size(); ++i)
        if (!same(m_cols[i], q.Row(0).Text(int(i))))
            return Held::Other;
    return Held::Same;
}

bool ShownRow::Meets(SqlTransaction& tx, const QString& table, const QString& where, const SqlValues& key, bool& gone,
                     bool& other) const
{
    // On a failed query both flags stay false along with the result, which tells it from Gone and
    // Other.
    const Held h = Lock(tx, table, where, key);
    gone = h == Held::Gone;
    other = h == Held::Other;
    return h == Held::Same;
}
