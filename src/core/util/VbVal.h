#pragma once
// Numbers in texts: reading a number the way typed and stored numbers are
// read everywhere (the longest numeric prefix counts, anything else reads
// as 0), and the test for a text of digits.
#include <QString>

// Leading blanks are skipped; then an optional sign, digits with at most one
// decimal point and an optional exponent ("1.5e3"). "12abc" reads 12, "abc"
// and "" read 0. The decimal point is always ".".
double VbVal(const QString& text);

// A plain decimal text ([-]digits[.digits], as the server and the grid write
// numbers) read in place; false for any other text, which the general
// readers then take. Both of them read a plain text to this same value.
bool ReadPlainNumber(QStringView text, double& value);

// True when the text is not empty and holds the ASCII digits 0 to 9 only.
bool IsDigits(const QString& text);
