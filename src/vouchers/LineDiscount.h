#pragma once
// The rule of a line's discount, whatever road sets it or moves the amount
// under it (a typed discount, quantity, price or amount, a special discount,
// a product change, a copy, a conversion into sales, a re-pricing): the
// discount lessens what the line moves, so it has the line's sign (positive
// on a sale, negative on a return) or is 0, and it is never more than what
// the line itself is worth (supply and tax). A line that breaks it would
// move the customer's balance by more than the goods, or the wrong way.
#include <QString>

namespace LineDiscount {
bool Fits(double amount, double tax, double dc);
// A discount given as its size, with the line's sign: a return's (a line
// worth less than nothing) negative, however it was given; a sale's as given.
double OfTheLine(double amount, double tax, double dc);
// Why the discount does not fit, in one Korean sentence (empty when it fits).
QString Reason(double amount, double tax, double dc);
// The refusal of a discount that does not fit, in Korean (empty when it
// fits); `product` names the line where several are stored at once.
QString Refusal(double amount, double tax, double dc, const QString& product = {});
// The same refusal told in its box. True when refused.
bool Refused(double amount, double tax, double dc, const QString& product = {});
}
