#pragma once
// The rounding rules of the whole system: amounts, prices, value-added tax,
// cost prices and the won-unit rounding all go through here.
//
// Every rule works on the value's decimal text with at most 15 significant
// digits, never on a binary product, so decimal inputs get their decimal
// answer: 2.675 to two places is 2.68, 1.005 is 1.01, and a product such as
// 1.15 * 3 (3.4499999999999997 as a double) rounds as 3.45.
//
// A decimals count n keeps n digits after the point when above 0, whole
// units at 0, tens at -1, hundreds at -2 and so on. A fractional count is
// taken to the nearest whole number.
#include <QString>

namespace modMath {
// Half away from zero: 2.5 -> 3, -2.5 -> -3, 1235 (-1) -> 1240.
double RoundNum(double value, double decimals);
// Away from zero once the remainder reaches a tenth of the last kept unit:
// 12.1 -> 13, 12.09 -> 12, 1210 (-2) -> 1300.
double RoundUpNum(double value, double decimals);
// Toward zero: 1299 (-2) -> 1200, 0.285 (2) -> 0.28.
double TruncNum(double value, double decimals);
// A whole price to 00, 50 or 100 in its last two digits: below 30 down to
// 00, 30 to 70 to 50, above 70 up to the next hundred. A value with a
// fraction is first rounded to whole units; a negative value is treated
// like its absolute value and keeps its sign.
double Round50(double value);

// The decimal text the rules work on: at most 15 significant digits, "." as
// decimal point, no exponent, no trailing zeros ("100.5", "-0.3", "1200").
QString DecimalText(double value);
}
