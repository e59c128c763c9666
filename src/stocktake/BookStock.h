#pragma once
// The book stock of one site and warehouse at the end of a day: the month
// base not after the day's month plus every movement from the first day of
// that month to the day itself, the day's own adjustments included.
// Provisional lines (gatype 1) do not move stock, deliveries against them
// do; sample issues (sale lines of any trade code) lower it.
//
//   QHash<QString, double> stock;
//   if (BookStock::At("2024-03-20", 1, 1, stock)) use(stock.value("P00001"));
//
// A product without rows has book stock 0 and is not in the map.
#include <QHash>
#include <QString>
#include <vector>

namespace BookStock {
// One summed movement of a product: sect as the shared stock parts number
// them (0 purchases, 1 sales, 2 adjustments, 3 transfers in, 4 transfers
// out, 5 made products, 6 used components, 7 month base).
struct Part {
    QString pcode;
    int sect = 0;
    double qnt = 0;
};
// The stock each product's parts add up to.
QHash<QString, double> Sum(const std::vector<Part>& parts);
// The parts of the site and warehouse for the day ("YYYY-MM-DD"); false for
// a text that is no date and after a failed statement (reported).
bool Parts(const QString& day, int ocode, int scode, std::vector<Part>& out);
// Parts and Sum together.
bool At(const QString& day, int ocode, int scode, QHash<QString, double>& out);
// Whether the text is a date "YYYY-MM-DD".
bool IsDay(const QString& day);
}
