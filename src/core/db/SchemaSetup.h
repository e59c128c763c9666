#pragma once
// The firm's database schema: SQL files db/schema/NN_name.sql, applied in
// order. Every file is idempotent (CREATE TABLE IF NOT EXISTS, reserved rows
// with INSERT IGNORE), so applying them again on an existing database only
// adds what is missing.
#include <QString>
#include <QStringList>
#include <functional>

typedef struct st_mysql MYSQL;

namespace SchemaSetup {
// The structure version the schema files and steps below make: raised with
// every change to them, written into dbversion ('main') by Apply.
inline constexpr int StructureVersion = 7;
// Folder of the schema files: $KORVEX_SCHEMA_DIR, else <resources>/db/schema.
QString SchemaDir();
// The files in the order they are applied.
QStringList SchemaFiles(const QString& dir = SchemaDir());
// Splits a script into statements at semicolons outside quotes and comments.
QStringList SplitStatements(const QString& sql);
// How long a change of the structure waits for another workstation's open
// transaction on its table (and holds that table's new writes meanwhile):
// as long as the program's saves wait for a row.
inline constexpr int StructureWaitSeconds = 3;

// What the start shows of a change of an older database's structure.
struct Report {
    // Told (in Korean) as each table's change begins.
    std::function<void(const QString&)> progress;
    // Set when the change was left because other workstations use the
    // database: it is made once they have closed (a retry or the next start).
    bool othersMustClose = false;
    // When a change failed: the statement and the server's text, for the
    // log (err then holds only the Korean account).
    QString detail;
    // In Korean, what a change made left as it found it, and why (rows it
    // could not tell apart): to be said once, as the change is not made again.
    QStringList told;
};
// While the start's session changes tables it holds the named lock
// ChangeLockPrefix + the database's name; a workstation's start that finds
// it held waits, holding WaitLockPrefix + its connection id meanwhile, and
// is then not counted among the workstations that must close.
inline constexpr char ChangeLockPrefix[] = "korvex-change:";
inline constexpr char WaitLockPrefix[] = "korvex-waits:";
// Applies every file on an open connection whose character set is the
// database's, then the steps that change an older database's tables, then
// records the structure version; returns false with a Korean account in
// err (what failed, that what was changed stays), the failing statement and
// server text in report->detail (in err too when there is no report). A
// step that copies a table (keys, row numbers) is made only while no other
// session uses the database, and every statement waits
// StructureWaitSeconds at most for another's lock; each step is whole or
// not made (a change of data commits with the record that it was made), so
// what was left is made at the next start.
bool Apply(MYSQL* conn, QString* err, const QString& dir = SchemaDir(), Report* report = nullptr);
// Creates the database when missing, with the default character set euckr.
bool CreateDatabase(MYSQL* conn, const QString& name, QString* err);
}
