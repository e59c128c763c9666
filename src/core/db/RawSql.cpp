/*
 * Sends statements straight over a client-library connection that the caller owns; nothing here
 * opens or closes it. Run and Rows send the text as it stands, Pair reads through Rows, and Bound
 * goes through a prepared statement so that values travel apart from the SQL. Failures end in
 * tell, which fills the caller's error text, and the function returns false.
 */
#include "core/db/RawSql.h"
#include "core/util/Cp949.h"
#include <mysql.h>
#include <vector>

namespace RawSql {
namespace {
// A null err means the caller does not want the text.
void tell(QString* err, const char* what, const QByteArray& sql)
{
    if (err)
        *err = Cp949::ToUnicode(QByteArray(what)) + QLatin1Char('\n') + Cp949::ToUnicode(sql);
}
}

bool Run(MYSQL* conn, const QByteArray& sql, QString* err)
{
    if (mysql_real_query(conn, sql.constData(), sql.size()) == 0) {
        // A result set left unfetched would make the next statement on this connection fail as out
        // of sync, so it is taken and freed.
        if (MYSQL_RES* r = mysql_store_result(conn))
            mysql_free_result(r);
        return true;
    }
    tell(err, mysql_error(conn), sql);
    return false;
}

bool Rows(MYSQL* conn, const QByteArray& sql, QList<QByteArrayList>* rows, QString* err)
{
    if (mysql_real_query(conn, sql.constData(), sql.size()) != 0) {
        tell(err, mysql_error(conn), sql);
        return false;
    }
    MYSQL_RES* r = mysql_store_result(conn);
    // A statement that yields no result set, such as an UPDATE, also ends here and counts as a
    // failure, although it has run.
    if (!r) {
        tell(err, mysql_error(conn), sql);
        return false;
    }
    const unsigned n = mysql_num_fields(r);
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        // The lengths belong to the row just fetched and must be asked for again with each one;
        // they keep values that contain zero bytes whole.
        const unsigned long* lengths = mysql_fetch_lengths(r);
        QByteArrayList cols;
        cols.reserve(n);
        for (unsigned i = 0; i < n; ++i)
            cols << (row[i] ? QByteArray(row[i], qsizetype(lengths[i])) : QByteArray());
        // Rows are added after whatever the list already holds.
        rows->append(cols);
    }
    mysql_free_result(r);
    return true;
}

bool Pair(MYSQL* conn, const QByteArray& sql, QByteArray* a, QByteArray* b, QString* err)
{
    QList<QByteArrayList> rows;
    // On failure *a and *b keep their old values.
    if (!Rows(conn, sql, &rows, err))
        return false;
    *a = rows.isEmpty() || rows[0].isEmpty() ? QByteArray() : rows[0][0];
    *b = rows.isEmpty() || rows[0].size() < 2 ? QByteArray() : rows[0][1];
    return true;
}

bool Bound(MYSQL* conn, const QByteArray& sql, const QVariantList& values, QString* err, long long* affected)
{
    MYSQL_STMT* st = mysql_stmt_init(conn);
    if (!st) {
        tell(err, mysql_error(conn), sql);
        return false;
    }
    // Every value's own storage, alive until the statement has run.
    const qsizetype n = values.size();
    const size_t count = static_cast<size_t>(n);
    // Sized once and never grown: each bind keeps pointers into these vectors, which a
    // reallocation would leave dangling.
    std::vector<MYSQL_BIND> binds(count);
    std::vector<QByteArray> texts(count);
    std::vector<long long> wholes(count);
    std::vector<double> reals(count);
    std::vector<unsigned long> lengths(count);
    for (qsizetype i = 0; i < n; ++i) {
        MYSQL_BIND& b = binds[size_t(i)] = MYSQL_BIND{};
        const QVariant& v = values[i];
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            reals[size_t(i)] = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reals[size_t(i)];
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            wholes[size_t(i)] = v.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &wholes[size_t(i)];
            break;
        default:
            if (v.isNull()) {
                b.buffer_type = MYSQL_TYPE_NULL;
                break;
            }
            // The length is that of the encoded bytes, not of the characters: "가" is one character
            // but binds as 2 bytes.
            texts[size_t(i)] = Cp949::FromUnicode(v.toString());
            lengths[size_t(i)] = static_cast<unsigned long>(texts[size_t(i)].size());
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = texts[size_t(i)].data();
            b.buffer_length = lengths[size_t(i)];
            b.length = &lengths[size_t(i)];
            break;
        }
    }
    // Each step runs only if the one before succeeded; a statement without values skips the
    // binding.
    const bool ok = mysql_stmt_prepare(st, sql.constData(), static_cast<unsigned long>(sql.size())) == 0 &&
                    (n == 0 || !mysql_stmt_bind_param(st, binds.data())) && mysql_stmt_execute(st) == 0;
    if (!ok)
        tell(err, mysql_stmt_error(st), sql);
    else if (affected)
        *affected = static_cast<long long>(mysql_stmt_affected_rows(st));
    // Closing frees the handle, so the error text and the row count are read before it.
    mysql_stmt_close(st);
    return ok;
}
}
