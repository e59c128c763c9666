#pragma once
// Opening the benchmark firm's database on a server: a connection of the
// client library as the administrator, and the query services of the
// program put on the same database.
#include "FirmGen.h"
#include <QString>
#include <functional>
#include <initializer_list>

struct st_mysql;

namespace FirmDb {
// A connection through the socket (character set euckr), on database db
// when it is not empty; null with the error in *err.
st_mysql* Connect(const QString& socket, const QString& db, QString* err);
// A connection to the server alone, for a benchmark that makes its own
// database; null after the error was printed under the benchmark's name.
st_mysql* ConnectServer(const char* bench, const QString& socket);
// Drops and makes the database with the schema of db/schema, marked as made
// by a benchmark (Mark); false with *err, and nothing dropped, when a
// database of that name exists that a benchmark did not make.
bool Create(st_mysql* c, const QString& db, QString* err);
// Marks the database the connection is on as a benchmark's (the table
// bench_firm): only such a database is dropped, prepared or purged by a
// benchmark. The generator marks what it fills.
bool Mark(st_mysql* c, QString* err);
// Whether database db (empty: the connection's) exists and whether a
// benchmark made it; false with *err when that cannot be read.
bool Made(st_mysql* c, const QString& db, bool* exists, bool* made, QString* err);
// Puts the program's query services (slot 0) on the database and logs in
// user 01 at site 1.
bool ConnectServices(const QString& socket, const QString& db);

// The shape of a firm made afresh: def with what the command line gives of
// --lines, --customers and --products.
FirmGen::Shape ShapeArgs(FirmGen::Shape def = {});

// The firm a benchmark runs on: the database --database names (made before,
// by gen_firm or an earlier run), or else database `fresh` made afresh with
// `shape`. `more` (when given) is the benchmark's preparation: it runs on
// either database before it is used, once per database (see Once), under
// the benchmark's name. Returns the connection on it, with the query
// services on the same database; null after the error was printed under the
// benchmark's name.
// With copyAs, a firm given by name is not changed: the benchmark works on
// its copy NAME_copyAs (CopyFirm), made once and again when the firm was
// made again or changed (a purge).
// Applies the schema to the database the connection is on when its
// structure version is older than the program's; false with *err.
bool Raised(st_mysql* c, QString* err);
using More = std::function<bool(st_mysql*, QString*)>;
st_mysql* OpenFirm(const char* bench, const QString& socket, const QString& fresh, const FirmGen::Shape& shape,
                   const More& more = {}, const QString& copyAs = {});
// Copies database `from`, a benchmark's (a copy too), table by table into
// `to` (dropped first when a benchmark made it), unless `to` is a copy of
// `from` as it is now already (the same making, the same rows of each table
// and the same settings); false with *err.
bool CopyFirm(st_mysql* c, const QString& from, const QString& to, QString* err);

// OpenFirm of a firm with its stock side (FirmStock), the shape from the
// command line; copyAs as for OpenFirm.
st_mysql* OpenStockFirm(const char* bench, const QString& socket, const QString& fresh, const QString& copyAs = {});

// Runs a preparation step on the database the connection is on unless a
// step of that name ran there before: the names of the steps done are kept
// in the table bench_prepared, so a step that adds rows never adds them
// twice to a firm that several benchmarks share. Step names are ASCII.
// False with *err, and nothing run, on a database a benchmark did not make.
bool Once(st_mysql* c, const QString& step, const More& run, QString* err);
// Whether a step of a name starting with prefix ran on the database; *name
// is the full name of the first found.
bool Prepared(st_mysql* c, const QString& prefix, QString* name, QString* err);

// Runs a statement (its rows, if any, are the caller's); false, printed,
// when it fails.
bool Query(st_mysql* c, const QByteArray& sql);
// The first column of the first row a query returns; empty without one,
// printed when it fails.
QString Scalar(st_mysql* c, const QByteArray& sql);
// A preparation's statements in turn, the rows of any that answers with
// rows (ANALYZE) dropped; false with *err at the first that fails.
bool Steps(st_mysql* c, std::initializer_list<const char*> steps, QString* err);
// Steps of several preparations: the classes 체결 (A1) and 소모품 (B1)
// under 공구 > 체결류, every product in one of them by its code, and the
// persons in charge 01 and 02.
extern const char* const kClasses;
extern const char* const kProductClasses;
extern const char* const kPersons;

// Runs a query and reads every row it returns, as a client would: the count
// of rows and the last column of the last row (0 without rows); false,
// printed, when it fails.
bool ReadRows(st_mysql* c, const QByteArray& sql, long long* rows, double* last);

// Runs a query and reads every row: the count of rows and the sum of the
// column at position col; false, printed, when it fails.
bool SumRows(st_mysql* c, const QByteArray& sql, int col, long long* rows, double* sum);

// The first and last day of the firm's sales; false, printed, when it has none.
bool SaleDays(st_mysql* c, const char* bench, QString* first, QString* last);
}
