#pragma once
// Statements on a connection of the client library itself, for the set-up
// of a database, which runs before the program's data layer has one: text
// in code page 949, a failure as the server's number and its text with the
// statement.
//   QList<QByteArrayList> rows;
//   RawSql::Error err;
//   if (!RawSql::Rows(conn, "SELECT code, sdate FROM cashbook", &rows, &err)) ... err.number, err.text
//   RawSql::Bound(conn, "INSERT INTO t (a, b) VALUES (?, ?)", {QStringLiteral("가"), 1.5}, &err);
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QVariantList>

typedef struct st_mysql MYSQL;

namespace RawSql {
// Why a statement failed: the number the server (or the client library)
// gave, read before anything else ran on the connection (a prepared
// statement's own once it is closed is nowhere else), 0 for a failure the
// caller found itself; the server's text and the statement.
struct Error {
    unsigned number = 0;
    QString text;
};
// The server's numbers for a lock waited for past the session's bound, and
// for a deadlock (the transaction was rolled back).
inline constexpr unsigned LockWait = 1205;
inline constexpr unsigned Deadlock = 1213;
// Runs a statement, its rows (if any) dropped.
bool Run(MYSQL* conn, const QByteArray& sql, Error* err);
// Every row of a query, each column's bytes (a NULL as a null QByteArray).
bool Rows(MYSQL* conn, const QByteArray& sql, QList<QByteArrayList>* rows, Error* err);
// The first row's first two columns (empty when there is none).
bool Pair(MYSQL* conn, const QByteArray& sql, QByteArray* a, QByteArray* b, Error* err);
// A statement with bound values (QString as code page 949 text, whole
// numbers, doubles, a null QVariant as NULL): what is read from a file
// never changes what it does. The rows it changed in *affected.
bool Bound(MYSQL* conn, const QByteArray& sql, const QVariantList& values, Error* err, long long* affected = nullptr);
}
