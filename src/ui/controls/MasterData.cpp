/*
 * Runs SQL through modMySQL_Func or an open SqlTransaction and returns rows, a raw result or an
 * Outcome. Parameter values pass through bound, which turns each QVariant into the form the
 * database calls take. Query hands the Recordset to a MasterRows, which reads straight from it
 * until a row is added or inserted and then works on its own copy. The search helpers build a
 * condition and append its values in the order of its placeholders.
 */
#include "ui/controls/MasterData.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"

// The rows live in one place at a time: in the Recordset while m_records is set, otherwise in
// m_rows.
int MasterRows::Count() const { return m_records ? int(m_records->TotalRows()) : int(m_rows.size()); }

QString MasterRows::Value(int row, const QString& column) const
{
    // Column names match in any case, because SetColumns stores the keys in lower case. An unknown
    // column gives an empty text, as does a position out of range in At.
    auto it = m_index.constFind(column.toLower());
    return it == m_index.constEnd() ? QString() : At(row, *it);
}

QString MasterRows::At(int row, int column) const
{
    if (row < 0 || row >= Count() || column < 0 || column >= m_names.size())
        return {};
    return m_records ? m_records->Value(size_t(row), column) : m_rows[row].value(column);
}

QHash<QString, QString> MasterRows::Row(int row) const
{
    QHash<QString, QString> h;
    // Columns whose names differ only in case share one key, and the value of the last one stays.
    for (int i = 0; i < m_names.size(); ++i)
        h.insert(m_names[i].toLower(), At(row, i));
    return h;
}

void MasterRows::SetRecords(std::shared_ptr<const Recordset> records)
{
    m_rows.clear();
    m_records = std::move(records);
}

// The Recordset is shared and const, so it is copied into m_rows before the first change. It is
// released only at the end, because Count() and the loop still read from it.
void MasterRows::copyRecords()
{
    if (!m_records)
        return;
    const int n = Count();
    m_rows.reserve(n);
    for (int r = 0; r < n; ++r) {
        QStringList v;
        v.reserve(m_names.size());
        for (int i = 0; i < m_names.size(); ++i)
            v << m_records->Value(size_t(r), i);
        m_rows.append(std::move(v));
    }
    m_records.reset();
}

void MasterRows::AddRow(QStringList values)
{
    copyRecords();
    m_rows.append(std::move(values));
}

void MasterRows::InsertRow(int at, QStringList values)
{
    copyRecords();
    m_rows.insert(at, std::move(values));
}

void MasterRows::SetColumns(const QStringList& names)
{
    m_names = names;
    m_index.clear();
    for (int i = 0; i < names.size(); ++i)
        m_index.insert(names[i].toLower(), i);
}

namespace MasterData {
namespace {
SqlValues bound(const MasterValues& values)
{
    SqlValues out;
    out.reserve(values.size());
    for (const QVariant& v : values) {
        // An invalid or null variant becomes SQL NULL; an empty but non-null string stays text.
        if (!v.isValid() || v.isNull()) {
            out.push_back(SqlNull);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Bool:
            // Booleans travel as numbers too, true as 1 and false as 0.
            out.push_back(SqlValue(v.toLongLong()));
            break;
        case QMetaType::Double:
            out.push_back(SqlValue(v.toDouble()));
            break;
        default:
            out.push_back(SqlValue(v.toString()));
        }
    }
    return out;
}

Outcome outcome(const SqlResult& r, bool report)
{
    if (!r.Ok()) {
        if (report)
            r.Report(QStringLiteral("Execute"), ErrObjKind::Module, QStringLiteral("MasterData"));
        return Outcome::Failed;
    }
    // A statement that ran without changing anything is kept apart from a failure.
    return r.NoChange() ? Outcome::NoChange : Outcome::Done;
}
}

MasterRows Query(const QString& sql, const MasterValues& values)
{
    MasterRows rows;
    SqlResult r = modMySQL_Func::Query(sql, bound(values));
    const Recordset* rs = r.Records();
    // A statement that succeeds but yields no record set also counts as failed here.
    if (!r.Ok() || !rs) {
        r.Report(QStringLiteral("Query"), ErrObjKind::Module, QStringLiteral("MasterData"));
        rows.SetFailed();
        return rows;
    }
    QStringList names;
    for (int i = 0; i < rs->FieldCount(); ++i)
        names << rs->FieldName(i);
    rows.SetColumns(names);
    rows.SetRecords(std::shared_ptr<const Recordset>(r.TakeRecords()));
    return rows;
}

QString Value(const QString& sql, const MasterValues& values)
{
    return Query(sql, values).First();
}

Outcome Execute(const QString& sql, const MasterValues& values)
{
    return outcome(modMySQL_Func::Execute(sql, bound(values)), true);
}

Outcome Execute(SqlTransaction& tx, const QString& sql, const MasterValues& values)
{
    // The transaction reports its failure after the rollback.
    return outcome(tx.Execute(sql, bound(values)), false);
}

SqlResult Run(SqlTransaction& tx, const QString& sql, const MasterValues& values)
{
    return tx.Execute(sql, bound(values));
}

SqlResult Read(SqlTransaction& tx, const QString& sql, const MasterValues& values)
{
    return tx.Query(sql, bound(values));
}

QString LikePattern(const QString& word, const QString& mode)
{
    // Only the first three characters count: "s* " is trimmed to "s*", while "*s*" matches none of
    // the tests and falls through to the contains search.
    const QString m = mode.left(3).trimmed();
    if (m == QLatin1String("s*"))
        return SqlLike::StartsWith(word);
    if (m == QLatin1String("*s"))
        return SqlLike::EndsWith(word);
    if (m == QLatin1String("="))
        return word;
    return SqlLike::Contains(word);
}

// For "code, name" and mode "s*" the result is "(code LIKE ? ESCAPE '!' OR name LIKE ? ESCAPE
// '!')", and the pattern is appended twice. The caller must place this text after the placeholders
// whose values are already in the list. Column names go into the SQL as given; only the word is
// bound.
QString FindCond(const QString& columns, const QString& word, const QString& mode, MasterValues& values)
{
    const bool equal = mode.left(3).trimmed() == QLatin1String("=");
    QStringList parts;
    for (const QString& c : columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        parts << c.trimmed() + (equal ? QStringLiteral(" = ?") : QStringLiteral(" LIKE ? ESCAPE '!'"));
        values << LikePattern(word, mode);
    }
    if (parts.size() == 1)
        return parts[0];
    // The brackets keep the ORs together when the caller joins the condition to others with AND.
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

bool TableExists(const QString& table)
{
    // DATABASE() limits the search to the connection's current schema, so a table of the same name
    // in another schema does not count.
    return Value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                "AND TABLE_NAME = ?"),
                 {table})
               .toInt() > 0;
}
}
