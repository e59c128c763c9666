#include "core/util/VbVal.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

bool ReadPlainNumber(QStringView v, double& value)
{
    char buf[40];
    const qsizetype n = v.size();
    if (n == 0 || n >= qsizetype(sizeof buf))
        return false;
    bool digit = false, point = false;
    qint64 whole = 0;
    int digits = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = v[i].unicode();
        if (ch >= u'0' && ch <= u'9') {
            digit = true;
            // Only a short whole number is taken from here; a longer one
            // would overflow and is parsed below.
            if (++digits <= 15)
                whole = whole * 10 + (ch - u'0');
        } else if (ch == u'.' && !point)
            point = true;
        else if (ch != u'-' || i != 0)
            return false;
        buf[i] = char(ch);
    }
    if (!digit)
        return false;
    // A whole number of up to 15 digits (most quantities, prices and
    // codes) is exact as a double: no need to parse it again.
    const bool negative = v[0] == u'-';
    if (!point && n - (negative ? 1 : 0) <= 15) {
        value = negative ? -double(whole) : double(whole);
        return true;
    }
    const auto r = std::from_chars(buf, buf + n, value);
    return r.ec == std::errc() && r.ptr == buf + n;
}

double VbVal(const QString& text)
{
    const QByteArray b = text.toLatin1();
    const char* p = b.constData();
    const char* end = p + b.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
        ++p;
    std::string s;
    if (p < end && (*p == '+' || *p == '-'))
        s += *p++;
    bool digits = false, point = false;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            s += *p;
            digits = true;
        } else if (*p == '.' && !point) {
            s += *p;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // An exponent counts only when at least one digit follows it.
    if (p < end && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
        const char* q = p + 1;
        std::string e = "e";
        if (q < end && (*q == '+' || *q == '-'))
            e += *q++;
        bool expDigits = false;
        while (q < end && *q >= '0' && *q <= '9') {
            e += *q++;
            expDigits = true;
        }
        if (expDigits)
            s += e;
    }
    const char* first = s.c_str();
    if (*first == '+')
        ++first;
    double v = 0;
    auto r = std::from_chars(first, s.c_str() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: which one follows from the
        // position of the first significant digit.
        const auto ePos = s.find('e');
        const long exp10 = ePos == std::string::npos ? 0 : std::strtol(s.c_str() + ePos + 1, nullptr, 10);
        const std::string mant = s.substr(0, ePos);
        const auto dot = mant.find('.');
        const std::string intPart = mant.substr(0, dot);
        const bool bigMantissa = intPart.find_first_of("123456789") != std::string::npos;
        const bool negative = s[0] == '-';
        if (bigMantissa && exp10 >= 0)
            return negative ? -HUGE_VAL : HUGE_VAL;
        if (!bigMantissa && exp10 <= 0)
            return negative ? -0.0 : 0.0;
        return exp10 > 0 ? (negative ? -HUGE_VAL : HUGE_VAL) : (negative ? -0.0 : 0.0);
    }
    return v;
}

bool IsDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
