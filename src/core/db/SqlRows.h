#pragma once
// Row helpers: no MoveNext loop and no CloseAdoObject in a caller.
//
//   // every row (names looked up once, before the loop)
//   SqlResult q = modMySQL_Func::Query("SELECT code, name FROM storehouse WHERE hidden = ?", {0});
//   const int cCode = q.Col("code"), cName = q.Col("name");
//   for (const SqlRow& r : q.Rows()) list << r.Text(cCode) + " " + r.Text(cName);
//
//   // or with a callback
//   SqlRows::ForEach(db, "SELECT code, name FROM qlty", {}, [&](const SqlRow& r) { ... });
//
//   // one row into named fields; r.Empty() when there is none (fields unchanged)
//   QString name; int hidden = 0;
//   SqlResult r = SqlRows::ReadRow(db, "SELECT name, hidden FROM office WHERE code = ?", {code},
//                                  {{"name", &name}, {"hidden", &hidden}});
//
//   // one value: first column of the first row, empty without a row
//   QString v = modMySQL_Func::Query("SELECT optvalue FROM options WHERE optname = ?", {key}).Value();
#include "core/db/SqlResult.h"
#include "core/db/SqlValue.h"
#include <QString>
#include <functional>
#include <initializer_list>
#include <variant>

class cMySQL;

// A column of a single-row read and where its value goes.
struct SqlField {
    using Target = std::variant<QString*, int*, long long*, double*, bool*>;
    SqlField(const char* n, Target t) : name(QString::fromUtf8(n)), target(t) {}
    SqlField(const QString& n, Target t) : name(n), target(t) {}
    QString name;
    Target target;
};

namespace SqlRows {
// Calls fn with each row; the result tells a failure (then fn never ran).
SqlResult ForEach(cMySQL& c, const QString& sql, const SqlValues& values,
                  const std::function<void(const SqlRow&)>& fn);
// The first row's columns into the fields; raises VbError 3265 when a
// field names no column of the query.
SqlResult ReadRow(cMySQL& c, const QString& sql, const SqlValues& values, std::initializer_list<SqlField> fields);
// Stores one row's values into the fields (for callers that have a row).
void Store(const SqlRow& row, const SqlResult& q, std::initializer_list<SqlField> fields);
}
