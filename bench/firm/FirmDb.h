#pragma once
// Opening the benchmark firm's database on a server: a connection of the
// client library as the administrator, and the query services of the
// program put on the same database.
#include <QString>

struct st_mysql;

namespace FirmDb {
// A connection through the socket (character set euckr), on database db
// when it is not empty; null with the error in *err.
st_mysql* Connect(const QString& socket, const QString& db, QString* err);
// Drops and makes the database with the schema of db/schema; false with *err.
bool Create(st_mysql* c, const QString& db, QString* err);
// Puts the program's query services (slot 0) on the database and logs in
// user 01 at site 1.
bool ConnectServices(const QString& socket, const QString& db);
}
