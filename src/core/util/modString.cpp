#include "core/util/modString.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/modCompileEnv.h"
#include <cmath>
#include <vector>

namespace {
// Byte widths of the characters of a text, with their UTF-16 positions.
struct Cell { qsizetype pos, units; int width; };
std::vector<Cell> cells(const QString& text)
{
    std::vector<Cell> out;
    out.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        qsizetype u = 1;
        int w = modCompileEnv::CharByteWidth(text, i, &u);
        out.push_back({i, u, w});
        i += u;
    }
    return out;
}

QString fillOf(const QString& sFill, int n)
{
    if (n <= 0)
        return {};
    const QChar c = sFill.isEmpty() ? QLatin1Char(' ') : sFill[0];
    return QString(n, c);
}

template <class F>
QString guarded(const char* proc, F f)
{
    try {
        return f();
    } catch (const VbError& e) {
        ErrorReport::Show(e, QString::fromLatin1(proc), ErrObjKind::Module, QStringLiteral("modString"));
    } catch (const std::exception& e) {
        ErrorReport::Show(5, QString::fromLocal8Bit(e.what()), QString::fromLatin1(proc), ErrObjKind::Module,
                          QStringLiteral("modString"));
    }
    return {};
}
}

namespace modString {
short LenByte(const QString& text)
{
    return short(Cp949::ByteLen(text));
}

QString RightByte(const QString& text, short nWidth)
{
    if (nWidth <= 0)
        return {};
    const std::vector<Cell> cs = cells(text);
    int used = 0;
    size_t k = cs.size();
    while (k > 0 && used + cs[k - 1].width <= nWidth) {
        used += cs[k - 1].width;
        --k;
    }
    return k == cs.size() ? QString() : text.mid(cs[k].pos);
}

QString MidByte(const QString& text, short nStart, short nLength)
{
    const std::vector<Cell> cs = cells(text);
    int total = 0;
    for (const Cell& c : cs)
        total += c.width;
    if (nStart > total)
        return {};
    if (nStart < 1)
        nStart = 1;
    // Find the character holding byte nStart; a start on its second byte
    // moves back to its first.
    int byte = 1;
    size_t k = 0;
    while (k < cs.size() && byte + cs[k].width <= nStart) {
        byte += cs[k].width;
        ++k;
    }
    // The length counts from the start after it moved back.
    const int end = nLength <= 0 ? total : byte - 1 + nLength;  // last byte, inclusive
    QString r;
    int b = byte;
    for (; k < cs.size(); ++k) {
        if (b + cs[k].width - 1 > end)
            break;  // ends inside this character: left out
        r += text.mid(cs[k].pos, cs[k].units);
        b += cs[k].width;
    }
    return r;
}

short SplitByByte(const QString& text, short nWidth, QStringList& pieces)
{
    pieces.clear();
    QString rest = text;
    while (!rest.isEmpty()) {
        QString piece = modCompileEnv::LeftByte(rest, nWidth, true);
        if (piece.isEmpty()) {
            // Narrower than one character: take the character whole rather
            // than loop without end.
            qsizetype u = 1;
            modCompileEnv::CharByteWidth(rest, 0, &u);
            piece = rest.left(u);
        }
        pieces << piece;
        rest = rest.mid(piece.size());
    }
    if (pieces.isEmpty()) {
        pieces << QString();
        return 1;
    }
    return short(pieces.size());
}

QString LPad(const QString& text, short nWidth, const QString& sFill)
{
    return guarded("LPad", [&] {
        const int w = LenByte(text);
        if (nWidth < w)
            return modCompileEnv::LeftByte(text, nWidth, false);
        return fillOf(sFill, nWidth - w) + text;
    });
}

QString rpad(const QString& text, short nWidth, const QString& sFill)
{
    return guarded("rpad", [&] {
        const int w = LenByte(text);
        if (nWidth < w)
            return modCompileEnv::LeftByte(text, nWidth, false);
        return text + fillOf(sFill, nWidth - w);
    });
}

QString RPad2(const QString& text, short nCount, const QString& sFill)
{
    return guarded("RPad2", [&] {
        if (nCount < text.size())
            return text.left(std::max<short>(nCount, 0));
        return text + fillOf(sFill, int(nCount - text.size()));
    });
}

QString CPad(const QString& text, short nWidth, const QString& sFill)
{
    return guarded("CPad", [&] {
        const int w = LenByte(text);
        if (nWidth < w)
            return modCompileEnv::LeftByte(text, nWidth, false);
        const int k = (nWidth - w) / 2;
        return fillOf(sFill, k) + text + fillOf(sFill, k + ((nWidth - w) % 2));
    });
}

QString CutByte(const QString& text, short nWidth)
{
    return modCompileEnv::LeftByte(text, nWidth, false);
}

QString GetFirstWord(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    const qsizetype b = text.indexOf(QLatin1Char(' '));
    if (b < 0)
        return {};
    return text.left(b + 1).trimmed();
}

QString GetAfterFirstWord(const QString& text)
{
    const qsizetype b = text.indexOf(QLatin1Char(' '));
    return b < 0 ? text : text.mid(b + 1);
}

bool ContainsStr(const QString& text, const QString& part)
{
    return !part.isEmpty() && text.contains(part, Qt::CaseSensitive);
}

QString AmountToHangul(const QString& amount, bool bSpaced)
{
    QString a = amount;
    a.remove(QLatin1Char('-'));
    bool ok = false;
    const double v = a.trimmed().toDouble(&ok);
    if (!ok)
        return {};
    // Digits of the amount rounded to a whole number.
    const QString whole = QString::number(std::round(std::fabs(v)), 'f', 0);
    const int L = int(whole.size());
    if (L > 14)
        return {};
    const QString digits = a.trimmed().left(L);
    static const char16_t* digitWord[] = {u"", u"일", u"이", u"삼", u"사", u"오", u"육", u"칠", u"팔", u"구"};
    auto digitAt = [&](int place) -> int {  // place 1 = ones
        const int idx = L - place;
        if (idx < 0 || idx >= digits.size() || !digits[idx].isDigit())
            return 0;
        return digits[idx].digitValue();
    };
    auto groupHasDigit = [&](int from, int to) {
        for (int p = from; p <= to; ++p)
            if (digitAt(p) != 0)
                return true;
        return false;
    };
    QString words;
    for (int place = L; place >= 1; --place) {
        const int d = digitAt(place);
        if (d != 0) {
            words += QString::fromUtf16(digitWord[d]);
            switch (place % 4) {
            case 2: words += QStringLiteral("십"); break;
            case 3: words += QStringLiteral("백"); break;
            case 0: words += QStringLiteral("천"); break;
            default: break;
            }
        }
        if (place == 5 && groupHasDigit(5, 8))
            words += QStringLiteral("만");
        else if (place == 9 && groupHasDigit(9, 12))
            words += QStringLiteral("억");
        else if (place == 13)
            words += QStringLiteral("조");
    }
    if (words.isEmpty())
        return {};
    return bSpaced ? QStringLiteral("일금 ") + words + QStringLiteral(" 원정")
                   : QStringLiteral("일금") + words + QStringLiteral("원정");
}
}

namespace modMy_String {
QString MakeInList(const QString& text, int nItemLen, const QString& sDelim, const QString& sSep,
                   const QString& sPrefix, const QString& sSuffix)
{
    QString out;
    for (const QString& item : text.split(sDelim))
        out += sPrefix + item.right(nItemLen) + sSuffix + sSep;
    if (!sSep.isEmpty() && out.endsWith(sSep))
        out.chop(sSep.size());
    return out;
}

QString WrapNotEmpty(const QString& text, const QString& sPrefix, const QString& sSuffix)
{
    return text.isEmpty() ? QString() : sPrefix + text + sSuffix;
}
}
