/*
 * Runs a query and hands its rows to a callback, or spreads the first row over typed variables;
 * the result goes back to the caller, who tells a failure from an empty answer by it.
 */
#include "core/db/SqlRows.h"
#include "core/db/cMySQL.h"
#include "core/util/VbVal.h"

namespace SqlRows {
SqlResult ForEach(cMySQL& c, const QString& sql, const SqlValues& values,
                  const std::function<void(const SqlRow&)>& fn)
{
    SqlResult q = c.Query(sql, values);
    for (const SqlRow& r : q.Rows())
        fn(r);
    return q;
}

void Store(const SqlRow& row, const SqlResult& q, std::initializer_list<SqlField> fields)
{
    for (const SqlField& f : fields) {
        // Col throws on an unknown name, and the fields before it in the list have then been
        // written already.
        const QString v = row.Text(q.Col(f.name));
        std::visit(
            [&](auto* p) {
                using T = std::remove_pointer_t<decltype(p)>;
                // The target's pointer type picks the conversion: "12" becomes the text, true for
                // a bool, or 12 for a number.
                if constexpr (std::is_same_v<T, QString>)
                    *p = v;
                else if constexpr (std::is_same_v<T, bool>)
                    *p = VbVal(v) != 0;
                else
                    *p = T(VbVal(v));
            },
            f.target);
    }
}

SqlResult ReadRow(cMySQL& c, const QString& sql, const SqlValues& values, std::initializer_list<SqlField> fields)
{
    SqlResult q = c.Query(sql, values);
    if (q.Ok() && !q.Empty())
        Store(q.Row(0), q, fields);
    return q;
}
}
