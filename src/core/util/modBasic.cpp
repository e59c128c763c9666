/*
 * Builds display patterns and applies them to numbers. FormatDecNum settles how many decimals to
 * show, has GetDecFormat write the pattern and hands it to FormatNumber, which reads the comma,
 * the lead digit and the decimals back out of it. The choice for whole numbers depends on
 * modMain::ShowZeroDecimals, shared state that SetShowZeroDec changes.
 */
#include "core/util/modBasic.h"
#include "core/util/LoginState.h"
#include "core/util/modMath.h"
#include <charconv>
#include <cmath>
#include <string>

namespace modBasic {
QString GetDecFormat(int decimals, bool comma, bool zero)
{
    const QChar lead = (zero || decimals > 0) ? QLatin1Char('0') : QLatin1Char('#');
    QString f = comma ? QStringLiteral("#,##") + lead : QString(lead);
    if (decimals > 0)
        f += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return f;
}

QString FormatDecNum(double value, int decimals, bool comma, bool showZero, bool keepDecimals)
{
    if (value == 0 && !showZero)
        return {};
    // Judged on the value before rounding: 3.001 with 2 decimals is not whole and shows "3.00".
    const bool whole = !modMath::DecimalText(value).contains(QLatin1Char('.'));
    if (whole && !modMain::ShowZeroDecimals && !keepDecimals)
        decimals = 0;
    return FormatNumber(value, GetDecFormat(decimals, comma, showZero));
}

void SetShowZeroDec(bool on) { modMain::ShowZeroDecimals = on; }

QString FormatNumber(double value, const QString& format)
{
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    const QString intPattern = dot < 0 ? format : format.left(dot);
    int decimals = 0;
    if (dot >= 0)
        for (qsizetype i = dot + 1; i < format.size() && format[i] == QLatin1Char('0'); ++i)
            ++decimals;
    const bool comma = intPattern.contains(QLatin1Char(','));
    const bool leadZero = intPattern.endsWith(QLatin1Char('0'));

    if (!std::isfinite(value))
        return modMath::DecimalText(value);
    const double rounded = modMath::RoundNum(value, decimals);
    // The largest double has 309 digits before the point, so 330 beyond the decimals always leaves
    // room.
    std::string buf(size_t(decimals) + 330, '\0');
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(rounded),
                           std::chars_format::fixed, decimals);
    const QString digits = QString::fromLatin1(buf.data(), r.ptr - buf.data());
    const qsizetype p = digits.indexOf(QLatin1Char('.'));
    QString intPart = p < 0 ? digits : digits.left(p);
    const QString fracPart = p < 0 ? QString() : digits.mid(p + 1);

    if (intPart == QLatin1String("0") && !leadZero)
        intPart.clear();
    // Works from the right so that earlier insertions do not shift later positions: 1234567
    // becomes "1234,567", then "1,234,567".
    if (comma)
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));
    QString out = intPart;
    if (decimals > 0)
        out += QLatin1Char('.') + fracPart;
    // Tests the rounded value, so -0.001 with 2 decimals shows "0.00" without a minus sign.
    if (rounded < 0)
        out.prepend(QLatin1Char('-'));
    return out;
}
}
