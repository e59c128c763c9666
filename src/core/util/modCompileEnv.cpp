#include "core/util/modCompileEnv.h"
#include "core/util/Cp949.h"

namespace modCompileEnv {
QString NullToStr(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

int CharByteWidth(const QString& text, qsizetype i, qsizetype* units)
{
    const QChar c = text[i];
    qsizetype n = 1;
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        n = 2;
    if (units)
        *units = n;
    if (c.unicode() < 0x80)
        return 1;
    // A character the code page cannot hold is written as "?": one byte.
    return int(Cp949::FromUnicode(text.mid(i, n)).size());
}

QString LeftByte(const QString& text, short width, bool bNoFill)
{
    if (width <= 0)
        return {};
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype units = 1;
        const int w = CharByteWidth(text, i, &units);
        if (used + w > width) {
            // The cut falls inside this character: it is left out, and a
            // blank keeps the width even when nothing else remains.
            QString r = text.left(i);
            if (!bNoFill && used < width)
                r += QString(width - used, QLatin1Char(' '));
            return r;
        }
        used += w;
        i += units;
    }
    return text;
}
}
