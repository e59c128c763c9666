#include "core/util/modRadix64.h"
#include "core/util/Cp949.h"
#include "core/util/modMsgBox.h"
#include <array>

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kPad = 64;
constexpr int kInvalid = -1;

// Unlike the standard error report, this box names no module.
void reportFailure(long number, const QString& description, const QString& proc)
{
    modMsgBox::ShowBox(QStringLiteral("Error %1 (%2) in procedure %3").arg(number).arg(description, proc),
                       QString(), modMsgBox::StyleOkOnly);
}
}

namespace modRadix64 {
QString EncodeStr(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 0x7F) {  // no single byte in code page 949
            reportFailure(6, QStringLiteral("Overflow"), QStringLiteral("EncodeStr"));
            return {};
        }
        bytes += char(c.unicode());
    }
    QString out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const int left = int(bytes.size() - i);
        const unsigned b0 = uchar(bytes[i]);
        const unsigned b1 = left > 1 ? uchar(bytes[i + 1]) : 0;
        const unsigned b2 = left > 2 ? uchar(bytes[i + 2]) : 0;
        out += QLatin1Char(kAlphabet[b0 >> 2]);
        out += QLatin1Char(kAlphabet[((b0 & 3) << 4) | (b1 >> 4)]);
        out += left > 1 ? QLatin1Char(kAlphabet[((b1 & 15) << 2) | (b2 >> 6)]) : QLatin1Char('=');
        out += left > 2 ? QLatin1Char(kAlphabet[b2 & 63]) : QLatin1Char('=');
    }
    return out;
}

QString DecodeStr(const QString& text)
{
    std::array<int, 256> value;
    value.fill(kInvalid);
    for (int i = 0; i < 64; ++i)
        value[uchar(kAlphabet[i])] = i;
    value[uchar('=')] = kPad;

    // A stray character fails the whole text, also in an incomplete last group.
    for (QChar c : text) {
        if (c.unicode() > 255 || value[c.unicode()] == kInvalid) {
            reportFailure(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("DecodeStr"));
            return {};
        }
    }
    const qsizetype groups = text.size() / 4;
    QByteArray bytes;
    bytes.reserve(groups * 3);
    for (qsizetype g = 0; g < groups; ++g) {
        int v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = value[text[g * 4 + k].unicode()];
        bytes += char(((v[0] << 2) | ((v[1] >> 4) & 3)) & 0xFF);
        bytes += char((((v[1] & 15) << 4) | ((v[2] >> 2) & 15)) & 0xFF);
        bytes += char((((v[2] & 3) << 6) | v[3]) & 0xFF);
        if (g == groups - 1) {
            if (v[3] == kPad)
                bytes.chop(1);
            if (v[2] == kPad)
                bytes.chop(1);
        }
    }
    // Every character outside the ASCII range was encoded from code page 949.
    return Cp949::ToUnicode(bytes);
}
}
