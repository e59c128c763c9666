#pragma once
// The cost of sales of products costed by the year's average purchase
// price: the average of each year, product and site's purchases goes into
// the cost of that year's recent sales lines of the product at the site.
#include <QDate>

namespace ProductCost {
// Sales dated from today - 90 days on, outside closed months, in one
// transaction; the number of averages (product, site and year), -1 after
// a failure (nothing changed).
int RecalcYearAverage(const QDate& today, int priceDecimals);
}
