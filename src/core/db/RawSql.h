#pragma once
// Statements on a connection of the client library itself, for the set-up
// of a database, which runs before the program's data layer has one: text
// in code page 949, a failure as the server's text and the statement.
//   QList<QByteArrayList> rows;
//   if (!RawSql::Rows(conn, "SELECT code, sdate FROM cashbook", &rows, &err)) ...
//   RawSql::Bound(conn, "INSERT INTO t (a, b) VALUES (?, ?)", {QStringLiteral("가"), 1.5}, &err);
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QVariantList>

typedef struct st_mysql MYSQL;

namespace RawSql {
// Runs a statement, its rows (if any) dropped.
bool Run(MYSQL* conn, const QByteArray& sql, QString* err);
// Every row of a query, each column's bytes (a NULL as a null QByteArray).
bool Rows(MYSQL* conn, const QByteArray& sql, QList<QByteArrayList>* rows, QString* err);
// The first row's first two columns (empty when there is none).
bool Pair(MYSQL* conn, const QByteArray& sql, QByteArray* a, QByteArray* b, QString* err);
// A statement with bound values (QString as code page 949 text, whole
// numbers, doubles, a null QVariant as NULL): what is read from a file
// never changes what it does. The rows it changed in *affected.
bool Bound(MYSQL* conn, const QByteArray& sql, const QVariantList& values, QString* err, long long* affected = nullptr);
}
