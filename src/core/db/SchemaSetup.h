#pragma once
// The firm's database schema: SQL files db/schema/NN_name.sql, applied in
// order. Every file is idempotent (CREATE TABLE IF NOT EXISTS, reserved rows
// with INSERT IGNORE), so applying them again on an existing database only
// adds what is missing.
#include <QString>
#include <QList>
#include <QPair>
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
    // Set when the database was changed by a newer program: nothing was run
    // against it, and trying again cannot help.
    bool newerDatabase = false;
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
// What a database records of itself in dbversion, against what this
// program makes: the structure version (the row 'main'; 0 when there is
// none, or no table), the changes of ReleaseChanges::kChanges it lacks, and
// the release that last changed it; and the copies its tables show left. The start decides by it what is to make.
struct Recorded {
    int version = 0;
    QStringList missing;
    int release = 0;
    // The copies a killed change left beside their tables (or the tables it
    // replaced), which the start settles.
    QStringList copiesLeft;
    // Nothing of this version is still to make.
    bool Current() const { return version == StructureVersion && missing.isEmpty() && copiesLeft.isEmpty(); }
    // Changed by a newer program: a structure this one does not know.
    bool Newer() const { return version > StructureVersion; }
    // Last changed by a newer release: nothing of this one's is made there,
    // and the purge and the month closing are left to the newer release.
    bool NewerRelease() const;
};
// The statement that reads it (its rows: dbid, ver), and what the rows say.
QString RecordedSql();
Recorded RecordedFrom(const QList<QPair<QString, int>>& rows);
// On an open connection to the database; false (err) when the server
// cannot be asked. A database without the table records nothing.
bool ReadRecorded(MYSQL* conn, Recorded* out, QString* err);
// The number the server answers for a table that does not exist.
inline constexpr unsigned NoSuchTable = 1146;
// Why the program stops before a database a newer program changed, and
// what to do (Korean).
QString NewerDatabaseText(int version);

// Applies every file on an open connection whose character set is the
// database's, then the steps that change an older database's tables, then
// records the structure version, the changes of the schema files and the
// release. A database a newer program changed is refused before anything
// runs (report->newerDatabase); one a newer release of the same structure
// changed gets nothing (true). A table a killed start left beside its copy
// is settled first, by what each holds, and another table's key that its
// swap had dropped is added again (told in report->told). Returns false with
// a Korean account in err (what failed, that what was changed stays), the
// failing statement and server text in report->detail (in err too when
// there is no report). A step that copies a table (keys, row numbers) is
// made only while no other session uses the database, and every statement
// waits StructureWaitSeconds at most for another's lock; each step is whole
// or not made (a change of data commits with the record that it was made),
// so what was left is made at the next start.
bool Apply(MYSQL* conn, QString* err, const QString& dir = SchemaDir(), Report* report = nullptr);
// Tests only: asked before each statement of a copy's swap into its
// table's place (the table, the statement's number from 0); false stops the
// start there, as a kill between two statements would.
inline std::function<bool(const QString&, int)> SwapStepHook;
// Creates the database when missing, with the default character set euckr.
bool CreateDatabase(MYSQL* conn, const QString& name, QString* err);
}
