#include "core/util/modUniCode.h"

namespace {
// The number of the leading hex digits of s; 0 when there are none.
char16_t hexPrefix(const QString& s)
{
    unsigned v = 0;
    for (QChar c : s) {
        int d;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d = c.unicode() - '0';
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            d = c.unicode() - 'a' + 10;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            d = c.unicode() - 'A' + 10;
        else
            break;
        v = (v << 4) | unsigned(d);
    }
    return char16_t(v & 0xFFFF);
}

bool isPlain(char16_t c) { return c >= 0x20 && c <= 0x7E && c != 0x60; }
}

namespace modUniCode {
QString TextToHexUnicode(const QString& text)
{
    QString out;
    out.reserve(text.size() * 4);
    for (QChar ch : text) {
        const QString h = QString::number(ch.unicode(), 16).toUpper();
        QString group;
        switch (h.size()) {
        case 1: group = QStringLiteral("000") + h; break;
        case 2: group = h + QStringLiteral("00"); break;
        case 3: group = QLatin1Char('0') + h; break;
        default: group = h; break;
        }
        // The outside programs read each group with its halves swapped.
        out += group.mid(2, 2) + group.left(2);
    }
    return out;
}

QString HexUnicodeToText(const QString& hex)
{
    QString out;
    out.reserve(hex.size() / 4 + 1);
    for (qsizetype i = 0; i < hex.size(); i += 4) {
        const QString g = hex.mid(i, 4);
        if (g.compare(QLatin1String("0D0A"), Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("\r\n");
            continue;
        }
        const QString p = g.left(2), q = g.right(2);
        char16_t u;
        if (p != QLatin1String("00")) {
            u = hexPrefix(q + p);
        } else {
            const char16_t low = hexPrefix(QStringLiteral("00") + q);
            u = isPlain(low) ? low : hexPrefix(q + QStringLiteral("00"));
        }
        out += QChar(u);
    }
    return out;
}
}
