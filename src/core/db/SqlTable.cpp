/*
 * Builds the SELECT, INSERT, UPDATE and DELETE text of a described table and sends it with bound
 * values. The column names of a write are spelled as in the description, and a name it does not
 * list ends in error 1054 before anything is sent. Update works out the difference between two
 * records and leaves the statement to UpdateByKey; the keyed statements get their condition from
 * keyWhere. Values to be stored go through Coerce, as do the values Load reads, so that both
 * compare as the column's kind.
 */
#include "core/db/SqlTable.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbVal.h"

namespace {
cMySQL& writer(cMySQL* c) { return c ? *c : modMySQL_Func::MainConnection(); }
cMySQL& reader(cMySQL* c) { return c ? *c : modMySQL_Func::CurrentConnection(); }

// Logs a statement that succeeded on a default connection, with its values in place of the marks;
// one sent on a connection the caller gave is not logged here. The result passes through
// unchanged.
SqlResult logged(SqlResult r, cMySQL* c, const QString& sql, const SqlValues& values)
{
    if (!c && modMySQL_Func::g_bSQLLog && r.Ok())
        modMySQL_Func::AppendSqlLog(SqlBind::Text(sql, values));
    return r;
}
}

SqlRecord::SqlRecord(std::initializer_list<std::pair<QString, SqlValue>> values)
{
    for (const auto& v : values)
        Set(v.first, v.second);
}

int SqlRecord::find(const QString& column) const
{
    // Case is ignored, so setting "Code" after "code" replaces the value and keeps the first
    // spelling and position.
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i].first.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void SqlRecord::Set(const QString& column, const SqlValue& v)
{
    const int i = find(column);
    if (i >= 0)
        m_values[size_t(i)].second = v;
    else
        m_values.emplace_back(column, v);
}

SqlValue SqlRecord::Get(const QString& column) const
{
    const int i = find(column);
    return i >= 0 ? m_values[size_t(i)].second : SqlValue();
}

void SqlRecord::Remove(const QString& column)
{
    const int i = find(column);
    if (i >= 0)
        m_values.erase(m_values.begin() + i);
}

SqlTable::SqlTable(QString name, std::vector<SqlColumn> columns) : m_name(std::move(name)), m_cols(std::move(columns))
{
    QStringList names;
    for (const SqlColumn& c : m_cols)
        names << c.name;
    // Load depends on this order: position i of a selected row belongs to m_cols[i].
    m_selectList = names.join(QStringLiteral(", "));
}

const SqlColumn* SqlTable::Column(const QString& name) const
{
    for (const SqlColumn& c : m_cols)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList SqlTable::KeyColumns() const
{
    QStringList k;
    for (const SqlColumn& c : m_cols)
        if (c.key)
            k << c.name;
    return k;
}

SqlValue SqlTable::Coerce(const QString& column, const SqlValue& v) const
{
    const SqlColumn* c = Column(column);
    // NULL stays NULL here and does not turn into 0 or an empty text; a value for an unknown
    // column is returned as it came.
    if (!c || v.isNull() || v.kind() == c->kind)
        return v;
    const QString t = v.toText();
    switch (c->kind) {
    case SqlValue::Kind::Text: return t;
    // Read as a decimal and then cut, so "12.7" becomes 12.
    case SqlValue::Kind::Whole: return (long long)VbVal(t);
    case SqlValue::Kind::Decimal: return VbVal(t);
    // Ten characters are the date alone, so a time behind it is dropped. Text that does not parse
    // gives an invalid QDate.
    case SqlValue::Kind::Date: return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    case SqlValue::Kind::Null: return v;
    }
    return v;
}

SqlResult SqlTable::badKey() const
{
    return SqlResult::Failure(2031, QStringLiteral("key of ") + m_name + QStringLiteral(" needs ") +
                                        QString::number(KeyColumns().size()) + QStringLiteral(" values"));
}

SqlResult SqlTable::badColumn(const QString& column) const
{
    return SqlResult::Failure(1054, QStringLiteral("Unknown column '") + column + QStringLiteral("' in '") + m_name +
                                        QLatin1Char('\''));
}

bool SqlTable::keyWhere(const SqlValues& key, QString& where, SqlValues& values) const
{
    const QStringList k = KeyColumns();
    // A table without key columns is refused as well as a wrong number of values: a condition with
    // a column left out could reach more rows than the one meant.
    if (k.isEmpty() || size_t(k.size()) != key.size())
        return false;
    for (qsizetype i = 0; i < k.size(); ++i) {
        where += (i ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + k[i] + QStringLiteral(" = ?");
        // Key values are added behind those already in the list, matching a WHERE that stands
        // last. For "SET name = ? WHERE code = ?" the list is the name, then the code.
        values.push_back(key[size_t(i)]);
    }
    return true;
}

SqlResult SqlTable::SelectByKey(const SqlValues& key, cMySQL* c) const
{
    QString where;
    SqlValues values;
    if (!keyWhere(key, where, values))
        return badKey();
    return reader(c).Query(QStringLiteral("SELECT ") + m_selectList + QStringLiteral(" FROM ") + m_name + where, values);
}

SqlResult SqlTable::Load(const SqlValues& key, SqlRecord& rec, cMySQL* c) const
{
    SqlResult r = SelectByKey(key, c);
    // Emptied even when the read fails or finds no row, so the caller does not go on with values
    // of an earlier load.
    rec = SqlRecord();
    if (r.Ok() && !r.Empty()) {
        const SqlRow row = r.Row(0);
        for (size_t i = 0; i < m_cols.size(); ++i)
            rec.Set(m_cols[i].name, Coerce(m_cols[i].name, row.Text(int(i))));
    }
    return r;
}

SqlResult SqlTable::Insert(const SqlRecord& rec, cMySQL* c) const
{
    QString cols, holes;
    SqlValues values;
    for (const auto& [name, v] : rec.Values()) {
        const SqlColumn* col = Column(name);
        if (!col)
            return badColumn(name);
        // The list of values is still empty at the first column, which keeps the comma away from
        // it: code and name give "code, name" and "?, ?".
        cols += (values.empty() ? QString() : QStringLiteral(", ")) + col->name;
        holes += values.empty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values.push_back(Coerce(name, v));
    }
    const QString sql = QStringLiteral("INSERT INTO ") + m_name + QStringLiteral(" (") + cols +
                        QStringLiteral(") VALUES (") + holes + QLatin1Char(')');
    return logged(writer(c).Execute(sql, values), c, sql, values);
}

SqlResult SqlTable::UpdateByKey(const SqlValues& key, const SqlRecord& changes, cMySQL* c) const
{
    QString sets;
    SqlValues values;
    for (const auto& [name, v] : changes.Values()) {
        const SqlColumn* col = Column(name);
        if (!col)
            return badColumn(name);
        sets += (values.empty() ? QString() : QStringLiteral(", ")) + col->name + QStringLiteral(" = ?");
        values.push_back(Coerce(name, v));
    }
    // Without a column to set there is no valid UPDATE to send. Zero rows of an execute makes the
    // result NoChange, which counts as Ok; the key has not been checked at this point.
    if (values.empty()) {
        SqlResult r;
        r.setDone(0, 0, true);
        return r;
    }
    QString where;
    if (!keyWhere(key, where, values))
        return badKey();
    const QString sql = QStringLiteral("UPDATE ") + m_name + QStringLiteral(" SET ") + sets + where;
    return logged(writer(c).Execute(sql, values), c, sql, values);
}

SqlResult SqlTable::Update(const SqlRecord& before, const SqlRecord& after, cMySQL* c) const
{
    SqlValues key;
    // The key comes from before, so a key column changed in after is written to the row found
    // under its old key.
    for (const QString& k : KeyColumns())
        key.push_back(Coerce(k, before.Get(k)));
    SqlRecord changes;
    for (const auto& [name, v] : after.Values()) {
        if (!Column(name))
            return badColumn(name);
        // Both sides are brought to the column's kind first, so text "12" and the number 12 in a
        // whole-number column count as equal. A column that before lacks is sent; one that after
        // lacks is left as stored.
        if (!before.Has(name) || !(Coerce(name, before.Get(name)) == Coerce(name, v)))
            changes.Set(name, v);
    }
    return UpdateByKey(key, changes, c);
}

SqlResult SqlTable::Delete(const SqlValues& key, cMySQL* c) const
{
    QString where;
    SqlValues values;
    if (!keyWhere(key, where, values))
        return badKey();
    const QString sql = QStringLiteral("DELETE FROM ") + m_name + where;
    return logged(writer(c).Execute(sql, values), c, sql, values);
}
