#pragma once
// The start every quick stock list shares: the active row remembered, the
// grid emptied and the list statement run, a failure reported in the
// window's name.
#include "core/db/SqlResult.h"
#include "core/db/SqlValue.h"
#include <QString>

class fpSpread;

namespace StockQuery {
struct Start {
    SqlResult rows;
    int remembered = 0;  // the active row before the grid was emptied
    bool ok = true;      // false: the statement failed and was reported
};
Start Run(fpSpread* sp, const QString& sql, const SqlValues& values, const QString& formName);
// The row the cell cursor goes back to: the remembered one while it exists.
inline int CursorRow(const Start& s, int rows) { return s.remembered > 0 && s.remembered <= rows ? s.remembered : 1; }
}
