#pragma once
// The first row's value of column col of a statement on a raw session,
// the text in code page 949 both ways; empty on a failure or without a row.
#include "core/util/Cp949.h"
#include <QString>
#include <mysql.h>

inline QString RawValue(MYSQL* c, const QString& sql, int col = 0)
{
    const QByteArray q = Cp949::FromUnicode(sql);
    if (!c || mysql_real_query(c, q.constData(), q.size()) != 0)
        return {};
    MYSQL_RES* r = mysql_store_result(c);
    if (!r)
        return {};
    MYSQL_ROW row = mysql_fetch_row(r);
    const QString v = row && int(mysql_num_fields(r)) > col && row[col] ? Cp949::ToUnicode(QByteArray(row[col])) : QString();
    mysql_free_result(r);
    return v;
}
