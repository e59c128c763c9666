#pragma once
// Decimal formatting of number texts as the text box writes them: the text
// is read as a decimal number (thousands separators ignored, a leading "-"
// allowed), rounded half away from zero on its decimal digits, and written
// with or without "," between thousands.
#include <QString>

namespace NumText {
// False for a text that is not a number (the empty text included).
bool IsNumber(const QString& s);
// Formats with the given decimals; a text that is not a number comes back
// unchanged.
QString Format(const QString& s, int decimals, bool separators);
}
