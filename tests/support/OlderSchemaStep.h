#pragma once
// What an older release's schema step (its korvex-dbsetup --schema-only,
// or its start with its files newer than the stamp) does to a table that
// is missing: its schema files' CREATE TABLE IF NOT EXISTS make it anew,
// empty. The tables of this release's files are those of the previous
// release (its files differ in reserved rows only). Header only.
#include "core/db/SchemaSetup.h"
#include <QFile>
#include <QStringList>

namespace OlderSchemaStep {
inline QStringList Statements()
{
    QStringList out;
    for (const QString& path : SchemaSetup::SchemaFiles()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString& s : SchemaSetup::SplitStatements(QString::fromUtf8(f.readAll())))
            if (s.startsWith(QLatin1String("CREATE TABLE IF NOT EXISTS"), Qt::CaseInsensitive))
                out << s;
    }
    return out;
}

// A statement that returns once the server's clock has passed the second in
// which a table of the database was last made or changed (within a second
// and a little, the file system's clock lagging the server's): what is made
// after it is recorded as made after them, as by a firm's start, which comes
// long after its tables were made, or by a schema step after a killed start.
inline QString Later()
{
    return QStringLiteral("DO SLEEP((SELECT GREATEST(0, MAX(UNIX_TIMESTAMP(CREATE_TIME)) + 1.05 - UNIX_TIMESTAMP(NOW(6))) FROM "
                          "information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()))");
}

// A start's copy of a line table into its numbered shape (numbered: the
// table has it already, as the copy of another change keeps it), as far as
// `rows` rows along its code (all of them: -1); whole, the drop marked
// (unless unmarked: the previous release wrote no mark) and the table
// dropped too, as a start of the releases that swapped a table in two
// statements left it, killed before the rename.
inline QStringList CopiedInto(const QString& table, int rows = -1, bool numbered = false, bool marked = true)
{
    QStringList out{QStringLiteral("CREATE TABLE %1_next LIKE %1").arg(table)};
    if (!numbered)
        out << QStringLiteral("ALTER TABLE %1_next ADD COLUMN rowno BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, "
                              "ADD UNIQUE KEY uq_%1_rowno (rowno)")
                   .arg(table);
    out << QStringLiteral("INSERT INTO %1_next SELECT *%2 FROM %1 ORDER BY code")
                   .arg(table, numbered ? QString() : QStringLiteral(", NULL")) +
               (rows < 0 ? QString() : QStringLiteral(" LIMIT %1").arg(rows));
    if (rows < 0)
        out << (marked ? QStringLiteral("INSERT INTO dbversion (dbid, ver) VALUES ('swap_%1', 1)").arg(table) : QStringLiteral("DO 0"))
            << QStringLiteral("SET foreign_key_checks = 0") << QStringLiteral("DROP TABLE %1").arg(table)
            << QStringLiteral("SET foreign_key_checks = 1");
    return out;
}
}
