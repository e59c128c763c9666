#pragma once
// A table described once (columns, kinds, key), from which its statements
// are made with bound values. The schema files stay the source of the
// tables; a test checks every definition against its table.
//
//   const SqlTable& t = Tables::storehouse();
//   SqlRecord before;
//   SqlResult r = t.Load({code}, before);                // r.Empty(): no such row
//   SqlRecord after = before;
//   after.Set("name", editName->text());
//   r = t.Update(before, after);                         // only the changed columns; NoChange when none
//   r = t.Insert(SqlRecord{{"code", 5}, {"name", "제2창고"}});
//   r = t.Delete({5});
//   SqlResult q = t.SelectByKey({5});                    // every column of the row
//
// Writes go to the firm's connection (slot 0) and reads to the current
// slot unless a connection is given; inside an open transaction they join it.
#include "core/db/SqlResult.h"
#include "core/db/SqlValue.h"
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

class cMySQL;

struct SqlColumn {
    QString name;
    SqlValue::Kind kind = SqlValue::Kind::Text;
    bool key = false;
    bool autoIncrement = false;  // given by the database on insert
};

// Column values by name, in the order they were set.
class SqlRecord {
public:
    SqlRecord() = default;
    SqlRecord(std::initializer_list<std::pair<QString, SqlValue>> values);
    void Set(const QString& column, const SqlValue& v);
    bool Has(const QString& column) const { return find(column) >= 0; }
    // NULL when the column is not set.
    SqlValue Get(const QString& column) const;
    QString Text(const QString& column) const { return Get(column).toText(); }
    void Remove(const QString& column);
    const std::vector<std::pair<QString, SqlValue>>& Values() const { return m_values; }
    bool Empty() const { return m_values.empty(); }

private:
    int find(const QString& column) const;
    std::vector<std::pair<QString, SqlValue>> m_values;
};

class SqlTable {
public:
    SqlTable(QString name, std::vector<SqlColumn> columns);

    const QString& Name() const { return m_name; }
    const std::vector<SqlColumn>& Columns() const { return m_cols; }
    const SqlColumn* Column(const QString& name) const;
    QStringList KeyColumns() const;
    // The value as the column's kind (text "12" of a whole-number column is 12).
    SqlValue Coerce(const QString& column, const SqlValue& v) const;

    // Statements; key values in the order of KeyColumns.
    SqlResult SelectByKey(const SqlValues& key, cMySQL* c = nullptr) const;
    // Loads the row into rec with every column as its kind.
    SqlResult Load(const SqlValues& key, SqlRecord& rec, cMySQL* c = nullptr) const;
    // Inserts the columns the record sets.
    SqlResult Insert(const SqlRecord& rec, cMySQL* c = nullptr) const;
    // Updates the columns whose values differ, the row found by before's
    // key; NoChange without a statement when nothing differs.
    SqlResult Update(const SqlRecord& before, const SqlRecord& after, cMySQL* c = nullptr) const;
    // Sets the given columns of the row with this key.
    SqlResult UpdateByKey(const SqlValues& key, const SqlRecord& changes, cMySQL* c = nullptr) const;
    SqlResult Delete(const SqlValues& key, cMySQL* c = nullptr) const;

private:
    bool keyWhere(const SqlValues& key, QString& where, SqlValues& values) const;
    SqlResult badColumn(const QString& column) const;
    SqlResult badKey() const;
    QString m_name;
    std::vector<SqlColumn> m_cols;
    QString m_selectList;
};
