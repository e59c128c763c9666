/*
 * Builds the code page 949 bytes of a download answer and cuts them into chunks, sorts request
 * codes into kinds, and turns field text into numbers. An answer grows in one buffer: AppendRecord
 * is called once a record with a running number that starts at 1, and sets SO after each 50th.
 * SplitChunks then cuts at those marks, with the count ChunkCount gives for the same number of
 * records. Both sides rest on kChunkRows, so numbering and count must come from the same rows.
 */
#include "comm/HandheldWire.h"
#include "core/util/Cp949.h"
#include "core/util/VbVal.h"
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace HandheldWire {
namespace {
const char* const kBodiless[] = {"000", "001", "002", "003", "004", "005", "006", "009", "011", "055", "700"};
const char* const kDownloads[] = {"001", "002", "003", "004", "005", "006", "011", "055"};
const char* const kUploads[] = {"901", "902", "903", "904", "910"};

template <size_t N>
bool among(const QByteArray& code, const char* const (&list)[N])
{
    for (const char* c : list)
        if (code == c)
            return true;
    return false;
}
}

bool IsText(const QByteArray& bytes)
{
    // The second byte of a code page 949 character is never below 0x20, so this test by single
    // bytes cannot hit half a character.
    for (char c : bytes)
        if (uchar(c) < 0x20 && c != kTab)
            return false;
    // Decoding and encoding again gives the same bytes only when every
    // sequence was a character.
    return Cp949::FromUnicode(Cp949::ToUnicode(bytes)) == bytes;
}

bool IsBodiless(const QByteArray& code) { return among(code, kBodiless); }
bool IsDownload(const QByteArray& code) { return among(code, kDownloads); }
bool IsUpload(const QByteArray& code) { return among(code, kUploads); }

int BodyTabs(const QByteArray& code)
{
    // Thirteen TABs part fourteen values, the last being the key; the same record without a key
    // has twelve.
    if (code == "901" || code == "902" || code == "903")
        return 13;
    if (code == "904")
        return 5;
    if (code == "910")
        return 7;
    if (code == "100" || code == "600")
        return 1;
    return 0;
}

// 120 records give 2 + 1 = 3 chunks, 100 give exactly 2.
int ChunkCount(int records) { return records <= 0 ? 0 : records / kChunkRows + (records % kChunkRows ? 1 : 0); }

namespace {
// Code page 949 bytes of each character met so far (0: not yet asked; a
// character of one byte keeps its second byte 0). A download of a large
// firm repeats a few hundred characters thousands of times.
quint16 cp949Of(char16_t c)
{
    static quint16 table[0x10000] = {};
    quint16& t = table[c];
    if (t == 0) {
        const QByteArray b = Cp949::FromUnicode(QString(QChar(c)));
        t = b.size() >= 2 ? quint16((uchar(b[0]) << 8) | uchar(b[1])) : quint16(uchar(b.isEmpty() ? '?' : b[0]) << 8);
    }
    return t;
}

bool framing(char16_t c) { return c == kTab || c == kCr || c == '\n' || c == kSo; }

// Writes a value at w, at most two bytes a character; gives the end.
char* writeValue(char* w, QStringView v)
{
    const char16_t* p = v.utf16();
    const qsizetype n = v.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            *w++ = framing(c) ? ' ' : char(c);
        } else if (QChar::isSurrogate(c)) {
            // Not from the database; the converter's own rule for the rest.
            QString rest = v.mid(i).toString();
            for (QChar& r : rest)
                if (framing(r.unicode()))
                    r = QLatin1Char(' ');
            const QByteArray b = Cp949::FromUnicode(rest);
            return std::copy(b.begin(), b.end(), w);
        } else {
            const quint16 b = cp949Of(c);
            *w++ = char(b >> 8);
            if (b & 0xff)
                *w++ = char(b & 0xff);
        }
    }
    return w;
}
}

void AppendRecord(QByteArray& out, const QStringView* values, qsizetype count, int recordNo)
{
    // Room for the worst case: a TAB between values, CR and SO, and two bytes a character.
    // writeValue checks no bounds and relies on this.
    qsizetype bound = count + 2;
    for (qsizetype i = 0; i < count; ++i)
        bound += values[i].size() * 2;
    const qsizetype at = out.size();
    // Doubling keeps a long answer from being copied again for each record.
    if (out.capacity() < at + bound)
        out.reserve(std::max(at + bound, out.capacity() * 2));
    out.resize(at + bound);
    char* w = out.data() + at;
    for (qsizetype i = 0; i < count; ++i) {
        if (i)
            *w++ = kTab;
        w = writeValue(w, values[i]);
    }
    *w++ = kCr;
    if (recordNo % kChunkRows == 0)
        *w++ = kSo;
    // Cuts off the part of the worst case that was not used.
    out.resize(w - out.constData());
}

void AppendRecord(QByteArray& out, const QStringList& values, int recordNo)
{
    QVarLengthArray<QStringView, 16> views;
    for (const QString& v : values)
        views.append(v);
    AppendRecord(out, views.constData(), views.size(), recordNo);
}

QList<QByteArray> SplitChunks(const QByteArray& answer, int count)
{
    QList<QByteArray> out;
    qsizetype from = 0;
    // With 100 records the answer ends in SO; the count of 2 stops the loop before the empty piece
    // behind it.
    while (out.size() < count && from <= answer.size()) {
        const qsizetype so = answer.indexOf(kSo, from);
        if (so < 0) {
            out << answer.mid(from);
            break;
        }
        out << answer.mid(from, so - from);
        from = so + 1;
    }
    return out;
}

double Number(const QString& s) { return VbVal(s); }

// 2.5 gives 2 and 3.5 gives 4, under the default rounding mode.
int Whole(const QString& s) { return int(std::nearbyint(Number(s))); }

std::optional<double> Strict(const QString& s)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}
}
