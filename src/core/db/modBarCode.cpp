/*
 * Strips at most one leading '&', '+' or ';' from a barcode: "&+12" gives "+12".
 */
#include "core/db/modBarCode.h"

namespace modBarCode {
QString ConvBarCode(QString sBarCode)
{
    if (sBarCode.isEmpty())
        return {};
    const QChar c = sBarCode.at(0);
    if (c == QLatin1Char('&') || c == QLatin1Char('+') || c == QLatin1Char(';'))
        sBarCode.remove(0, 1);
    return sBarCode;
}
}
