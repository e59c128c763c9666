#include "ui/controls/NumText.h"

#include "core/util/VbVal.h"
#include "core/util/modBasic.h"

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
    QString plain = s.trimmed();
    plain.remove(QLatin1Char(','));
    QString fmt = separators ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        fmt += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return modBasic::FormatNumber(VbVal(plain), fmt);
}
}
