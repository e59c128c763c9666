#include "core/util/modVerifyRule.h"
#include "core/util/AppEnv.h"
#include "core/util/VbVal.h"
#include "core/util/modINI.h"
#include "core/util/modMsgBox.h"

namespace {
int digitAt(const QString& s, qsizetype i) { return s[i].unicode() - '0'; }

QString digitsOnly(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString withoutDashes(const QString& s)
{
    QString t = s;
    t.remove(QLatin1Char('-'));
    return t.trimmed();
}

bool isValidTime(const QString& c)
{
    if (c.size() != 5 || c[2] != QLatin1Char(':'))
        return false;
    const QString h = c.left(2), m = c.mid(3);
    if (!IsDigits(h) || !IsDigits(m))
        return false;
    return h.toInt() <= 23 && m.toInt() <= 59;
}
}

namespace modVerifyRule {
bool MyFormatTime(QString& text, const QVariant&)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 5)
        return false;
    QString c;
    if (n <= 2)
        c = (IsDigits(text) ? text.rightJustified(2, QLatin1Char('0')) : text) + QStringLiteral(":00");
    else if (n == 3)
        c = QLatin1Char('0') + text.left(1) + QLatin1Char(':') + text.right(2);
    else if (n == 5 && text[2] == QLatin1Char(':'))
        c = text;
    else
        c = text.left(2) + QLatin1Char(':') + text.right(2);
    if (isValidTime(c)) {
        text = c;
        return true;
    }
    modMsgBox::MsgInfo(QStringLiteral("[") + c + QStringLiteral("]는 시간형식이 아닙니다.\r\n")
                       + QStringLiteral("시:분 방식으로 입력하세요.\r\n")
                       + QStringLiteral("예) 14:25 또는 1425\r\n")
                       + QStringLiteral("     01:05 또는 0105 또는 105"));
    return false;
}

QString MyFormatTelNo(const QString& number, QString& localPart)
{
    if (number.size() <= 5)
        return number;
    const QString d = IsDigits(number) ? number : digitsOnly(number);
    if (d.size() <= 4)
        return d;
    int area = 0;
    if (d.startsWith(QLatin1String("02")))
        area = 2;
    else if (d.startsWith(QLatin1Char('0')) && d.size() >= 9)
        area = 3;
    // "02" and four digits leave no room for an exchange: keep the digits.
    if (area > 0 && d.size() < area + 4)
        return d;
    const QString last = d.right(4);
    if (area == 0) {
        localPart = d.left(d.size() - 4) + QLatin1Char('-') + last;
        return localPart;
    }
    localPart = d.mid(area, d.size() - area - 4) + QLatin1Char('-') + last;
    return d.left(area) + QLatin1Char('-') + localPart;
}

bool IDNo_Check(const QString& number)
{
    const QString s = withoutDashes(number);
    if (s.size() != 13)
        return false;
    if (s == QLatin1String("9999999999999"))
        return true;
    if (!IsDigits(s))
        return false;
    static const char weights[] = "234567892345";
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digitAt(s, i) * (weights[i] - '0');
    const int d7 = digitAt(s, 6);
    const int check = digitAt(s, 12);
    if (d7 >= 5 && d7 <= 8) {  // foreigner registration number
        const int office = digitAt(s, 7) * 10 + digitAt(s, 8);
        if (office % 2 != 0)
            return false;
        const int d12 = digitAt(s, 11);
        if (d12 < 6 || d12 > 9)
            return false;
        return check == (13 - sum % 11) % 10;
    }
    int c = 11 - sum % 11;
    if (c == 10)
        c = 0;
    else if (c == 11)
        c = 1;
    return check == c;
}

QString FormatBizNo(const QString& number)
{
    QString digits;
    for (const QChar c : number) {
        if (c.isDigit())
            digits += c;
        else if (c != QLatin1Char('-') && c != QLatin1Char(' ') && c != QLatin1Char('.'))
            return number;
    }
    if (digits.size() != 10)
        return number;
    return digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) + QLatin1Char('-') + digits.mid(5);
}

QStringList BizNoExceptions()
{
    const QString raw = modINI::GetIniString(AppEnv::AppFile(QStringLiteral("config.ini")),
                                             QStringLiteral("BizNoCheck"), QStringLiteral("Accept"));
    QStringList out;
    for (const QString& item : raw.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString n = withoutDashes(item);
        if (!n.isEmpty())
            out << n;
    }
    return out;
}

bool BizNo_Check(const QString& number)
{
    const QString s = withoutDashes(number);
    if (s.size() != 10 || !IsDigits(s))
        return false;
    if (s.startsWith(QLatin1String("01")))
        return false;
    auto d = [&](int i) { return digitAt(s, i - 1); };
    const int h = d(1) + 3 * d(2) + 7 * d(3) + d(4) + 3 * d(5) + 7 * d(6) + d(7) + 3 * d(8);
    const int l = 5 * d(9);
    const int m = h + l / 10 + l % 10;
    if ((m + d(10)) % 10 == 0)
        return true;
    return BizNoExceptions().contains(s);
}

QString AddCheckDigit(const QString& digits)
{
    int total = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const QChar c = digits[i];
        // A character that is not a digit counts as 0.
        const int v = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
        total += v * weight;
        weight = weight == 3 ? 1 : 3;
    }
    return digits + QString::number((10 - total % 10) % 10);
}
}
