#pragma once
// Reading the free text of an online market's order cells: added products
// and options written as "[code]-2개(+1,000원)[code2]…", each code between
// item markers and its quantity and price after it.
//
//   OrderText::GetTextBetween("[[7]]", "[", "]")            -> "7"
//   OrderText::GetTextBetween("수량:3개", ":", "")           -> "3"
//   OrderText::ParseOrderText("[A1]-2개(+1,000원)[B2]", "[", "]", "-", "개", "(+", "원)", "", "")
//       -> {"A1;2;1000", "B2;1;0"}
#include <QString>
#include <QStringList>

namespace OrderText {
// The text with every ",", "-" and "+" removed.
QString CleanNumText(const QString& text);
// The text between the last start mark before the first end mark (found at
// or after the first start mark) and that end mark; the whole start mark is
// cut, whatever its length. Without an end mark (or none after the start),
// the longest run after the start mark that reads as a number once cleaned.
// Empty when the text or the start mark is empty or the start mark is missing.
QString GetTextBetween(const QString& text, const QString& startMark, const QString& endMark);
// The items of a cell, each "code;quantity;price" (quantity "1" and price
// "0" when none is written, both cleaned of ",", "-" and "+"). The text is
// cut at every item end marker; the piece after the last one is never an
// item. A piece holding the item start marker is an item: its code is the
// rest after that marker, its quantity and price are read from the next
// piece; a quantity for the whole cell, when found, is every item's.
QStringList ParseOrderText(const QString& text, const QString& itemStart, const QString& itemEnd,
                           const QString& qtyStart, const QString& qtyEnd, const QString& priceStart,
                           const QString& priceEnd, const QString& allQtyStart, const QString& allQtyEnd);
}
