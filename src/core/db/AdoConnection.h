#pragma once
// Connection to a local database file of the workstation (the report work
// database, purge archives, postcode files). The files are SQLite databases
// under DBS/ with the extension .db; this class gives them the small
// connection interface the report code expects: open by connection string,
// execute with the number of affected rows, open a record set of text values.
//
// Failures raise VbError. The numbers follow the data-access layer the
// system was written for, so callers can tell them apart:
//   91    the connection is not open
//   3011  the statement refers to something missing or is not valid SQL
//   3261  the file or a table is locked
//   3024  the file cannot be opened
//   other SQLite failures: 3000 + the SQLite result code.
#include "core/db/Recordset.h"
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class AdoConnection {
public:
    enum : int { StateClosed = 0, StateOpen = 1 };
    enum : int { adUseServer = 2, adUseClient = 3 };

    AdoConnection() = default;
    ~AdoConnection();
    AdoConnection(const AdoConnection&) = delete;
    AdoConnection& operator=(const AdoConnection&) = delete;

    // "Provider=...;Data Source=<file>[;...]" or a bare file path.
    QString ConnectionString;
    int ConnectionTimeout = 15;  // seconds a locked file is waited for
    int CursorLocation = adUseServer;

    // Opens the file named by ConnectionString (or by connStr when given).
    // The file must exist: a local database is always made from a template.
    void Open(const QString& connStr = {});
    void Close();
    int State() const { return m_db ? StateOpen : StateClosed; }
    // The file the connection works on.
    QString FilePath() const { return m_file; }

    // Runs one statement with optional bound values (? placeholders).
    // Returns the rows changed by an INSERT, UPDATE or DELETE. A statement
    // text is prepared once and reused while the connection is open, so a
    // loop binds new values into the same statement.
    long Execute(const QString& sql, const QVariantList& params = {});
    // Runs a query and returns its rows as a record set (cursor on the
    // first row). Numbers come back as plain decimal text, NULL as empty.
    RecordsetPtr OpenRecordset(const QString& sql, const QVariantList& params = {});
    // Runs several statements separated by semicolons (template scripts).
    void ExecuteScript(const QString& sql);
    // Row number of the last insert.
    long long LastInsertId() const;

    // The data-source file named in a connection string.
    static QString DataSourceOf(const QString& connStr);
    // A double as the record sets show it: up to 15 significant digits,
    // no exponent for ordinary magnitudes, no trailing zeros.
    static QString NumberText(double v);

private:
    friend class WorkRows;
    [[noreturn]] void raise(int rc, const QString& sql) const;
    // The statement of a text, prepared on first use; null for a text of
    // only blanks or comments.
    sqlite3_stmt* prepared(const QString& sql);
    void finalizeStatements();
    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_stmts;
    QString m_file;
};

using AdoConnectionPtr = std::unique_ptr<AdoConnection>;

// Writes many rows into one table of a work database: values are bound as
// the caller's types (no QVariant per value, no statement text per row) into
// an insert of many rows, prepared once. Values go in column order, end()
// closes a row, finish() stores the rows still held; rows not finished are
// dropped, so a run that fails midway writes no part of its last batch.
// Failures raise VbError, as the connection's calls do.
//     WorkRows out(c, table, "pcode, qnt");
//     out << code << 3.5;
//     out.end();
//     out.finish();
class WorkRows {
public:
    // columns: the column names as the insert lists them, "a, b, c".
    WorkRows(AdoConnection& c, const QString& table, const QString& columns);
    ~WorkRows();
    WorkRows(const WorkRows&) = delete;
    WorkRows& operator=(const WorkRows&) = delete;
    WorkRows& operator<<(long long v);
    WorkRows& operator<<(int v) { return *this << static_cast<long long>(v); }
    WorkRows& operator<<(double v);
    WorkRows& operator<<(QStringView v);
    WorkRows& operator<<(const QString& v) { return *this << QStringView(v); }
    void end();
    void finish();

private:
    struct Value;
    Value& next();
    QString insertOf(int rows) const;
    void write();
    AdoConnection& m_c;
    QString m_table, m_columns;
    int m_width = 0;
    QString m_full;               // the insert of a full batch
    std::vector<Value> m_values;  // the rows held
    size_t m_given = 0;           // values given, the open row's among them
    int m_inRow = 0;              // values of the open row
};

// Keeps a run of writes to a work database together: one transaction,
// committed by commit(), rolled back when the batch ends without it.
class WorkBatch {
public:
    explicit WorkBatch(AdoConnection& c);
    ~WorkBatch();
    WorkBatch(const WorkBatch&) = delete;
    WorkBatch& operator=(const WorkBatch&) = delete;
    void commit();

private:
    AdoConnection& m_c;
    bool m_open = false;
};
