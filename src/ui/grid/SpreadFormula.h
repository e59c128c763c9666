#pragma once
// The small formula language of the grid: numbers, cell references, ranges,
// SUM, + - * /, unary minus and parentheses. References are R1C1 (R3C2,
// RC[-1], R[2]C, RC4; relative to the formula's cell) when the reference
// style is 2, else A1 (B3, $B$3) with R1C1 accepted as well.
#include <QString>
#include <functional>

namespace SpreadFormula {
// Numeric value of a cell (col, row); 0 for text that is no number.
using CellValue = std::function<double(int col, int row)>;

// Evaluates formula f written in cell (col, row). Returns false for a
// formula it cannot read or a division by zero.
bool Evaluate(const QString& f, int col, int row, int refStyle, const CellValue& cell,
              double* result);

// Leading number of a text, as sums read cells: "1,234.5원" 1234.5,
// "12abc" 12, "abc" 0. Thousands separators are passed over.
double LeadingNumber(const QString& text);

// Column letters of A1 notation: 1 -> "A", 27 -> "AA".
QString ColumnLetters(int col);
}
