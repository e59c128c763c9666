#pragma once
// The book stock of one site and warehouse at the end of a day: the stock
// StockBalance brings forward to the day and moves on it, the day's own
// adjustments included. Provisional lines (gatype 1) do not move stock,
// deliveries against them do; sample issues (sale lines of any trade code)
// lower it.
//
//   QHash<QString, double> stock;
//   if (BookStock::At("2024-03-20", 1, 1, stock)) use(stock.value("P00001"));
//
// A product without rows has book stock 0 and is not in the map.
//
// After a purge of the vouchers the stock it carried stands at its cut-off:
// the book stock of a day that ends before the day before the cut-off is
// not known (Known false), and no save may take a difference from it.
#include <QHash>
#include <QString>

namespace BookStock {
// False for a text that is no date and after a failed statement (reported).
bool At(const QString& day, int ocode, int scode, QHash<QString, double>& out);
// The same for a date, inside a caller's transaction: raises VbError when
// a statement fails.
QHash<QString, double> Of(const QString& day, int ocode, int scode);
// Whether the text is a date "YYYY-MM-DD".
bool IsDay(const QString& day);
// Whether the book stock of the day is its own: no purge of the vouchers
// took a line dated after it.
bool Known(const QString& day);
// The refusal of a difference taken on such a day.
QString UnknownText(const QString& day);
}
