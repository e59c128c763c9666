#pragma once
// The statements of the master windows over the bound query services:
// values as QVariants in, rows by column name out, and an execute that tells
// a failure from "no row changed". A failure is reported once, with the
// server's error, by these calls.
//
//   MasterRows q = MasterData::Query("SELECT code, name FROM storehouse WHERE name LIKE ?", {word});
//   for (int r = 0; r < q.Count(); ++r) use(q.Value(r, "name"));
//   MasterData::Outcome o = MasterData::Execute("DELETE FROM storehouse WHERE code = ?", {code});
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class Recordset;
class SqlTransaction;
class SqlResult;
using MasterValues = QVariantList;

// The rows of a query; a column missing from the query reads as empty.
class MasterRows {
public:
    bool Failed() const { return m_failed; }
    int Count() const;
    QString Value(int row, const QString& column) const;
    // The position of a column (any case), -1 without it; and the value at
    // a position, for a fill that looks each column up once.
    int Column(const QString& column) const { return m_index.value(column.toLower(), -1); }
    QString At(int row, int column) const;
    // One row as column name → value.
    QHash<QString, QString> Row(int row) const;
    // First column of the first row; empty without rows.
    QString First() const { return At(0, 0); }

    // Filled by the query.
    void SetColumns(const QStringList& names);
    QStringList Columns() const { return m_names; }
    void AddRow(QStringList values);
    void InsertRow(int at, QStringList values);
    // The rows of a query's record set, read from it as they are asked
    // for: a list of 50,000 products is not copied once more.
    void SetRecords(std::shared_ptr<const Recordset> records);
    void SetFailed() { m_failed = true; }

private:
    QHash<QString, int> m_index;  // lower-case name → position
    QStringList m_names;
    QVector<QStringList> m_rows;
    std::shared_ptr<const Recordset> m_records;  // the rows, until one is added
    bool m_failed = false;
    void copyRecords();
};

namespace MasterData {
enum class Outcome { Failed, NoChange, Done };

// A read; a refused statement is reported and gives Failed() rows.
MasterRows Query(const QString& sql, const MasterValues& values = {});
// First column of the first row, empty without rows.
QString Value(const QString& sql, const MasterValues& values = {});
// A change on the firm's connection.
Outcome Execute(const QString& sql, const MasterValues& values = {});
// A change inside an open transaction, on its session.
Outcome Execute(SqlTransaction& tx, const QString& sql, const MasterValues& values = {});
// The same with the whole result (insert id, the server's error number).
SqlResult Run(SqlTransaction& tx, const QString& sql, const MasterValues& values = {});
// A read inside an open transaction, on its session (a locking read).
SqlResult Read(SqlTransaction& tx, const QString& sql, const MasterValues& values = {});
// LIKE pattern of a word by match mode ("*s*", "s*", "*s", "="): % and _ of
// the word match themselves (the statement adds ESCAPE '!').
QString LikePattern(const QString& word, const QString& mode);
// The search condition over columns joined by ",": "(c1 LIKE ? ESCAPE '!' OR
// c2 ...)", or "c = ?" for the mode "="; one value per column is appended.
QString FindCond(const QString& columns, const QString& word, const QString& mode, MasterValues& values);
// True when the table exists in the firm's database (tables of later
// subsystems may not be there yet).
bool TableExists(const QString& table);
}
