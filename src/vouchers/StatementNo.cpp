/*
 * Reads the last code of the prefix from the line table and, for sales, from the free statements
 * too, then numbers on from the higher one.
 */
#include "vouchers/StatementNo.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"

#include <algorithm>
#include <utility>

namespace StatementNo {
QString Next(SqlTransaction* tx, const QString& table, const QString& prefix, bool& ok)
{
    QString top;
    const bool sales = table == QLatin1String("sale");
    for (const auto& [t, col] : {std::pair{table, QStringLiteral("deallistno")},
                                 std::pair{QStringLiteral("deallist_m"), QStringLiteral("dealno")}}) {
        if (t == QLatin1String("deallist_m") && !sales)
            break;
        const SqlLike::CodeForm form{t, col};
        const QString sql = SqlLike::LastCode(form, prefix.size()) + (sales ? QStringLiteral(" FOR UPDATE") : QString());
        const SqlValues v = SqlLike::LastCodeBounds(form, prefix);
        const SqlResult r = tx ? tx->Query(sql, v) : modMySQL_Func::Query(sql, v);
        ok = r.Ok();
        if (!ok)
            return {};
        // Codes of equal length sort as text in number order: of 261216010007 and 261216010012 the
        // second stays, whichever table held it.
        top = std::max(top, r.Value());
    }
    return SqlLike::NextCode(prefix, top);
}
}
