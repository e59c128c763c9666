/*
 * Clears a grid and runs its query; a failure is reported here, leaving the grid empty.
 */
#include "stockrpt/StockQuery.h"
#include "core/db/modMySQL_Func.h"
#include "ui/grid/fpSpread.h"

namespace StockQuery {
Start Run(fpSpread* sp, const QString& sql, const SqlValues& values, const QString& formName)
{
    Start s;
    // Read before the rows go, while the active row still exists.
    s.remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    s.rows = modMySQL_Func::Query(sql, values);
    if (s.rows.Failed()) {
        s.rows.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, formName);
        s.ok = false;
    }
    return s;
}
}
