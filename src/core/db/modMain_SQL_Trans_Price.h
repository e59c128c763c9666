#pragma once
// Price memory (members of modMain_SQL_Trans): a price typed by hand is kept
// as the customer's special price or as the site's standing price, so that
// the price chain proposes it next time.
#include <QString>

namespace modMain_SQL_Trans {
// The special_price rows of the product, customer and side whose period
// holds the date get it as their start and the amount (edate stays);
// without such a row one is added. False when a statement failed.
bool SaveSpecialPrice(const QString& sSDate, double fAmount, const QString& sPCode, const QString& sCCode,
                      long nPart);
// The logged-in site's sale price (nKind not 0) or purchase price (0); the
// product's lastmodify gets today's date when a row changed.
void UpdateProdPrice(double fPrice, const QString& sPCode, long nKind);
}
