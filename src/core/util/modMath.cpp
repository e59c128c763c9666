#include "core/util/modMath.h"
#include <charconv>
#include <cmath>
#include <string>

namespace {
// |value| = digits x 10^exp; digits has no leading or trailing zeros and is
// empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    long exp = 0;
};

Decimal toDecimal(double value)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                           std::chars_format::scientific, 14);
    const std::string s(buf, r.ptr);  // d.ddddddddddddddde[+-]xx
    const auto ePos = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, ePos - 2);
    d.exp = std::stol(s.substr(ePos + 1)) - long(d.digits.size() - 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exp;
    }
    return d;
}

double fromText(bool negative, const std::string& digits, long exp)
{
    const std::string s = digits + "e" + std::to_string(exp);
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range)
        v = exp > 0 ? HUGE_VAL : 0.0;
    if (v == 0)
        return 0.0;  // never a negative zero
    return negative ? -v : v;
}

long decimalsCount(double decimals)
{
    if (!std::isfinite(decimals))
        return decimals > 0 ? 400 : (decimals < 0 ? -400 : 0);
    const double c = std::round(decimals);
    if (c > 400)
        return 400;
    if (c < -400)
        return -400;
    return long(c);
}

// Keeps whole units of value x 10^n and moves one unit away from zero when
// the first dropped digit is at least `threshold` (5 rounds, 1 rounds up,
// 10 truncates); the result is divided by 10^n again.
double cut(double value, double decimals, int threshold)
{
    if (!std::isfinite(value))
        return value;
    const long n = decimalsCount(decimals);
    const Decimal d = toDecimal(value);
    if (d.digits.empty())
        return 0.0;
    const long scaledExp = d.exp + n;
    if (scaledExp >= 0)  // nothing below the last kept unit
        return fromText(d.negative, d.digits, d.exp);
    const long len = long(d.digits.size());
    const long intLen = len + scaledExp;
    std::string whole = intLen > 0 ? d.digits.substr(0, size_t(intLen)) : std::string();
    const int firstDropped = (intLen >= 0 && intLen < len) ? d.digits[size_t(intLen)] - '0' : 0;
    if (firstDropped >= threshold) {
        int i = int(whole.size()) - 1;
        for (; i >= 0 && whole[size_t(i)] == '9'; --i)
            whole[size_t(i)] = '0';
        if (i < 0)
            whole.insert(whole.begin(), '1');
        else
            ++whole[size_t(i)];
    }
    if (whole.find_first_not_of('0') == std::string::npos)
        return 0.0;
    return fromText(d.negative, whole, -n);
}
}

namespace modMath {
double RoundNum(double value, double decimals) { return cut(value, decimals, 5); }
double RoundUpNum(double value, double decimals) { return cut(value, decimals, 1); }
double TruncNum(double value, double decimals) { return cut(value, decimals, 10); }

double Round50(double value)
{
    const double whole = RoundNum(value, 0);
    if (!std::isfinite(whole))
        return whole;
    const double a = std::fabs(whole);
    const double t = std::fmod(a, 100.0);
    const double b = t < 30 ? 0 : (t <= 70 ? 50 : 100);
    const double r = a - t + b;
    return (whole < 0 && r != 0) ? -r : r;
}

QString DecimalText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    const Decimal d = toDecimal(value);
    if (d.digits.empty())
        return QStringLiteral("0");
    std::string s;
    const long len = long(d.digits.size());
    if (d.exp >= 0) {
        s = d.digits + std::string(size_t(d.exp), '0');
    } else if (len + d.exp > 0) {
        s = d.digits;
        s.insert(size_t(len + d.exp), 1, '.');
    } else {
        s = "0." + std::string(size_t(-(len + d.exp)), '0') + d.digits;
    }
    if (d.negative)
        s.insert(s.begin(), '-');
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}
}
