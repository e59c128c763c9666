#pragma once
// A grid filled from a query by a column list: no MoveNext loop in a window.
//
//   static const std::vector<GridColumn> cols = {
//       {"code", "코드", 6, GridColumn::Integer},
//       {"name", "창고명", 20},
//       {"qty", "수량", 10, GridColumn::Number, 2, true, false, true},   // summed
//       {"hidden", "", 0, GridColumn::Integer, 0, true, true},            // hidden key
//   };
//   GridFill::Design(*sp, cols);                           // headers, widths, kinds, locks
//   SqlResult r = GridFill::Fill(*sp, cols, "SELECT code, name, qty, hidden FROM t WHERE ocode = ?", {site});
//   if (r.Failed()) r.Report("LoadList", ErrObjKind::Form, "FrmX");
//
// Columns are laid out from column 1 in list order and take the query's
// column of the same field name. A list with a summed column ends with a
// grand-total row (row-header tag "gndtot", caption "합계" in the first
// shown column that is not summed) holding each summed column's total.
#include "core/db/SqlResult.h"
#include "core/db/SqlValue.h"
#include <QString>
#include <vector>

class cMySQL;
class fpSpread;

struct GridColumn {
    enum Kind { Text, Integer, Number, Date, Check };
    GridColumn(const char* f, const char* h, double w = 10, Kind k = Text, int dec = 0, bool lock = true,
               bool hide = false, bool sum = false)
        : field(QString::fromUtf8(f)), header(QString::fromUtf8(h)), width(w), kind(k), decimals(dec), locked(lock),
          hidden(hide), summed(sum) {}
    GridColumn(QString f, QString h, double w = 10, Kind k = Text, int dec = 0, bool lock = true, bool hide = false,
               bool sum = false)
        : field(std::move(f)), header(std::move(h)), width(w), kind(k), decimals(dec), locked(lock), hidden(hide),
          summed(sum) {}
    QString field;
    QString header;
    double width;     // character widths of the sheet font
    Kind kind;
    int decimals;     // Number columns
    bool locked;
    bool hidden;
    bool summed;
};

namespace GridFill {
// Column count, headers, widths, cell types, locks and hidden columns.
void Design(fpSpread& sp, const std::vector<GridColumn>& cols);
// Replaces the grid's rows with the query's; the grid is left empty when
// the query fails. Reads go to the current slot unless a connection is given.
SqlResult Fill(fpSpread& sp, const std::vector<GridColumn>& cols, const QString& sql, const SqlValues& values = {},
               cMySQL* c = nullptr);
// The same from rows already read; raises VbError 3265 when a field names
// no column of the result.
void Fill(fpSpread& sp, const std::vector<GridColumn>& cols, const SqlResult& rows);
}
