#pragma once
// Number formats for grids, labels and messages. (The other members of
// modBasic need windows, grids or the database and live with them.)
#include <QString>

namespace modBasic {
// A display format: "#,###", "#,##0", "#,##0.00", "0.00", "#" ...
// The lead digit is "0" when zero is true or decimals > 0.
QString GetDecFormat(int decimals, bool comma, bool zero);

// The value formatted with GetDecFormat. Zero gives "" unless showZero; a
// whole number drops its decimals unless ShowZeroDecimals is on or
// keepDecimals is true (1200 with 2 decimals shows "1,200").
QString FormatDecNum(double value, int decimals, bool comma, bool showZero,
                     bool keepDecimals = false);

// Sets modMain::ShowZeroDecimals (settings key "소수이하0표시").
void SetShowZeroDec(bool on);

// Applies a format of the kind GetDecFormat makes: optional thousands
// separators ("#,##"), "0" or "#" as the lead digit (with "#" a value that
// rounds to zero shows no digit before the point) and a number of "0"
// decimals. Rounds half away from zero at the last shown decimal; "," and
// "." whatever the regional settings; "-" before negative numbers.
QString FormatNumber(double value, const QString& format);
}
