#include "ui/controls/NumText.h"

#include <QRegularExpression>

namespace {
const QRegularExpression& numRe()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*([-+]?)([0-9,]*)(?:\\.([0-9]*))?\\s*$"));
    return re;
}
}

namespace NumText {
bool IsNumber(const QString& s)
{
    QRegularExpressionMatch m = numRe().match(s);
    if (!m.hasMatch())
        return false;
    QString ip = m.captured(2);
    if (ip.startsWith(QLatin1Char(',')))
        return false;
    ip.remove(QLatin1Char(','));
    return !(ip.isEmpty() && m.captured(3).isEmpty());
}

QString Format(const QString& s, int decimals, bool separators)
{
    if (!IsNumber(s))
        return s;
    QRegularExpressionMatch m = numRe().match(s);
    bool neg = m.captured(1) == QLatin1String("-");
    QString ip = m.captured(2);
    ip.remove(QLatin1Char(','));
    QString fp = m.captured(3);
    if (ip.isEmpty())
        ip = QStringLiteral("0");
    // Digits of the value scaled by 10^decimals, then rounded on the next digit.
    QString digits = ip + fp.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    bool up = fp.size() > decimals && fp.at(decimals) >= QLatin1Char('5');
    if (up) {
        int i = digits.size() - 1;
        while (i >= 0) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    QString intPart = digits.left(digits.size() - decimals);
    QString decPart = digits.right(decimals);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    if (separators)
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));
    QString out = intPart;
    if (decimals > 0)
        out += QLatin1Char('.') + decPart;
    if (neg)
        out.prepend(QLatin1Char('-'));
    return out;
}
}
