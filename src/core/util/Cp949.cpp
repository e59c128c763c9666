#include "core/util/Cp949.h"
#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace {
// One converter per direction, reused: opening iconv is not cheap.
struct Conv {
    iconv_t cd;
    std::mutex m;
    Conv(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Conv() { if (cd != iconv_t(-1)) iconv_close(cd); }
};

Conv& toCp() { static Conv c("CP949", "UTF-16LE"); return c; }

// Doubles the output buffer, keeping what was written so far.
void grow(QByteArray& out, char*& outp, size_t& outLeft)
{
    const qsizetype used = outp - out.data();
    out.resize(out.size() * 2);
    outp = out.data() + used;
    outLeft = size_t(out.size() - used);
}
Conv& fromCp() { static Conv c("UTF-16LE", "CP949"); return c; }

// Runs the converter over inLeft bytes from in into a buffer of outSize
// bytes that grows as needed; bad(in, inLeft, out, outp, outLeft) writes a
// stand-in for what cannot be converted and steps over it. Gives what was
// written.
template <typename Bad>
QByteArray convert(Conv& c, char* in, size_t inLeft, qsizetype outSize, Bad bad)
{
    std::lock_guard<std::mutex> lock(c.m);
    QByteArray out;
    out.resize(outSize);
    char* outp = out.data();
    size_t outLeft = size_t(out.size());
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        size_t r = iconv(c.cd, &in, &inLeft, &outp, &outLeft);
        if (r != size_t(-1))
            break;
        if (errno == E2BIG) {
            grow(out, outp, outLeft);
            continue;
        }
        bad(in, inLeft, out, outp, outLeft);
    }
    out.resize(outp - out.data());
    return out;
}
}

namespace Cp949 {
QByteArray FromUnicode(const QString& s)
{
    if (s.isEmpty())
        return {};
    // Code page 949 keeps ASCII as it is: most statements, codes and dates
    // need no converter.
    const char16_t* u = reinterpret_cast<const char16_t*>(s.utf16());
    bool ascii = true;
    for (qsizetype i = 0, n = s.size(); i < n && ascii; ++i)
        ascii = u[i] < 0x80;
    if (ascii)
        return s.toLatin1();
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(u));
    return convert(toCp(), in, size_t(s.size()) * 2, s.size() * 2 + 8,
                   [](char*& in, size_t& inLeft, QByteArray& out, char*& outp, size_t& outLeft) {
                       // Unmappable or broken input: one '?' for the character (a
                       // surrogate pair counts as one), then go on.
                       size_t skip = 2;
                       if (inLeft >= 4) {
                           char16_t u = char16_t(uchar(in[0]) | (uchar(in[1]) << 8));
                           if (u >= 0xD800 && u <= 0xDBFF)
                               skip = 4;
                       }
                       if (outLeft < 1)
                           grow(out, outp, outLeft);
                       *outp++ = '?';
                       --outLeft;
                       in += std::min(skip, inLeft);
                       inLeft -= std::min(skip, inLeft);
                   });
}

QString ToUnicode(const QByteArray& b)
{
    if (b.isEmpty())
        return {};
    const QByteArray out = convert(fromCp(), const_cast<char*>(b.constData()), size_t(b.size()), b.size() * 2 + 8,
                                   [](char*& in, size_t& inLeft, QByteArray& out, char*& outp, size_t& outLeft) {
                                       if (outLeft < 2)
                                           grow(out, outp, outLeft);
                                       // U+FFFD for the bad byte.
                                       *outp++ = char(0xFD);
                                       *outp++ = char(0xFF);
                                       outLeft -= 2;
                                       ++in;
                                       --inLeft;
                                   });
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size() / 2);
}

qsizetype ByteLen(const QString& s)
{
    for (QChar ch : s)
        if (ch.unicode() >= 0x80)
            return FromUnicode(s).size();
    return s.size();
}

QString FirstUnstorable(const QString& s, qsizetype* at)
{
    for (qsizetype i = 0, n = s.size(); i < n; ++i) {
        const char16_t u = s.at(i).unicode();
        // ASCII and the modern Hangul syllables are all in the code page.
        if (u < 0x80 || (u >= 0xAC00 && u <= 0xD7A3))
            continue;
        const qsizetype len = QChar::isHighSurrogate(u) && i + 1 < n && s.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString one = s.mid(i, len);
        if (len == 2 || QChar::isSurrogate(u) || FromUnicode(one) == "?") {
            if (at)
                *at = i;
            return one;
        }
        i += len - 1;
    }
    if (at)
        *at = -1;
    return {};
}

QString UnstorableMessage(const QString& character)
{
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                                : character.isEmpty() ? 0 : character.at(0).unicode();
    return QStringLiteral("'%1' (U+%2) 문자는 저장할 수 없어 입력한 내용을 받지 않았습니다.\r\n"
                          "한글, 영문, 숫자와 저장할 수 있는 기호로 바꿔 입력하세요.")
        .arg(character, QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}
}
