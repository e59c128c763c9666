#pragma once
// Every column of one stored row but those named, as "column=value" joined
// by "|" (NULL shown as NULL): compared before and after a save, it shows
// any column the save wrote that it should have left alone.
#include "support/TestDb.h"
#include <QStringList>

inline QString StoredRowBut(TestDb& db, const QString& table, const QString& where, const QStringList& except)
{
    db.Exec(QStringLiteral("SET SESSION group_concat_max_len = 65536"));
    const QStringList names = db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM "
                                                       "information_schema.columns WHERE table_schema = DATABASE() "
                                                       "AND table_name = '%1'")
                                            .arg(table))
                                  .split(u',');
    QStringList cols;
    for (const QString& n : names)
        if (!except.contains(n))
            cols << QStringLiteral("CONCAT('%1=', IFNULL(`%1`, 'NULL'))").arg(n);
    return db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', %1) SEPARATOR '\\n') FROM %2 WHERE %3")
                         .arg(cols.join(QStringLiteral(", ")), table, where));
}
