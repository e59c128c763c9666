/*
 * Turns the free text of an order cell into "code;quantity;price" items. ParseOrderText cuts the
 * cell at the item end marker, takes each code from the piece before a cut and reads its figures
 * from the piece after it through GetTextBetween; CleanNumText then strips separators and signs.
 * No state is kept between calls, and text that does not match gives an empty result, not an
 * error.
 */
#include "vimport/OrderText.h"
#include <QRegularExpression>

namespace {
// Digits with at most one decimal point, blanks around allowed.
bool isNumber(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([0-9]+(\\.[0-9]*)?|\\.[0-9]+)\\s*$"));
    return re.match(s).hasMatch();
}
// What a number can begin with: longer text may still read as one.
bool mayBeginNumber(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[0-9]*\\.?[0-9]*\\s*$"));
    return re.match(s).hasMatch();
}
}

namespace OrderText {
QString CleanNumText(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('+'));
    return t;
}

QString GetTextBetween(const QString& text, const QString& startMark, const QString& endMark)
{
    if (text.isEmpty() || startMark.isEmpty())
        return {};
    const qsizetype p = text.indexOf(startMark);
    if (p < 0)
        return {};
    const qsizetype q = endMark.isEmpty() ? -1 : text.indexOf(endMark, p);
    // For "[[7]]" with "[" and "]" the end mark is at 3, so the search back from 2 finds the inner
    // "[" at 1 and the result is "7".
    if (q >= 0) {
        // The last start mark that ends at or before the end mark.
        const qsizetype from = q - startMark.size();
        const qsizetype s = from < 0 ? -1 : text.lastIndexOf(startMark, from);
        if (s < 0)
            return {};
        const qsizetype begin = s + startMark.size();
        return q > begin ? text.mid(begin, q - begin) : QString();
    }
    const qsizetype begin = p + startMark.size();
    QString best;
    // The run grows one character at a time and the last one that reads as a number is kept: "3개"
    // stops at "개" and gives "3".
    for (qsizetype len = 1; begin + len <= text.size(); ++len) {
        const QString run = text.mid(begin, len);
        const QString clean = CleanNumText(run);
        if (isNumber(clean))
            best = run;
        else if (!mayBeginNumber(clean))
            break;
    }
    return best;
}

QStringList ParseOrderText(const QString& text, const QString& itemStart, const QString& itemEnd,
                           const QString& qtyStart, const QString& qtyEnd, const QString& priceStart,
                           const QString& priceEnd, const QString& allQtyStart, const QString& allQtyEnd)
{
    QStringList items;
    if (itemEnd.isEmpty())
        return items;
    const QStringList pieces = text.split(itemEnd);
    const QString allQty = GetTextBetween(text, allQtyStart, allQtyEnd);
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const qsizetype at = pieces[i].indexOf(itemStart);
        if (at < 0)
            continue;
        // The first start marker in the piece counts here, so a doubled marker leaves one in the
        // code: "[[7" gives "[7".
        const QString code = pieces[i].mid(at + itemStart.size());
        const QString next = pieces[i + 1].trimmed();
        QString qty = allQty.isEmpty() ? GetTextBetween(next, qtyStart, qtyEnd) : allQty;
        QString price = GetTextBetween(next, priceStart, priceEnd);
        qty = CleanNumText(qty).trimmed();
        price = CleanNumText(price).trimmed();
        items << code + QLatin1Char(';') + (qty.isEmpty() ? QStringLiteral("1") : qty) + QLatin1Char(';') +
                     (price.isEmpty() ? QStringLiteral("0") : price);
    }
    return items;
}
}
