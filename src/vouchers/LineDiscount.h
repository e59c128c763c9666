#pragma once
// The rule of a line's discount, whatever road sets it or moves the amount
// under it (a typed discount, quantity, price or amount, a special discount,
// a product change, a copy, a conversion into sales): the discount is never
// more than what the line itself is worth (supply and tax), and a return's
// never more than what it returns. A line that breaks it would move the
// customer's balance by more than the goods.
#include <QString>

namespace LineDiscount {
bool Fits(double amount, double tax, double dc);
// The refusal of a discount that does not fit, in Korean (empty when it
// fits); `product` names the line where several are stored at once.
QString Refusal(double amount, double tax, double dc, const QString& product = {});
// The same refusal told in its box. True when refused.
bool Refused(double amount, double tax, double dc, const QString& product = {});
}
