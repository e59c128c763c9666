#pragma once
// The firm's database schema: SQL files db/schema/NN_name.sql, applied in
// order. Every file is idempotent (CREATE TABLE IF NOT EXISTS, reserved rows
// with INSERT IGNORE), so applying them again on an existing database only
// adds what is missing.
#include <QString>
#include <QStringList>

typedef struct st_mysql MYSQL;

namespace SchemaSetup {
// The structure version the schema files and steps below make: raised with
// every change to them, written into dbversion ('main') by Apply.
inline constexpr int StructureVersion = 5;
// Folder of the schema files: $KORVEX_SCHEMA_DIR, else <resources>/db/schema.
QString SchemaDir();
// The files in the order they are applied.
QStringList SchemaFiles(const QString& dir = SchemaDir());
// Splits a script into statements at semicolons outside quotes and comments.
QStringList SplitStatements(const QString& sql);
// Applies every file on an open connection whose character set is the
// database's, then the steps, then records the structure version; returns
// false with the failing statement and server text in err.
bool Apply(MYSQL* conn, QString* err, const QString& dir = SchemaDir());
// Gives the tables that older databases hold without a primary key their key,
// merging the rows stored twice (the first stored one is kept). Apply ends
// with it.
bool ApplyKeys(MYSQL* conn, QString* err);
// Creates the database when missing, with the default character set euckr.
bool CreateDatabase(MYSQL* conn, const QString& name, QString* err);
}
