#include "comm/HandheldWire.h"
#include "core/util/Cp949.h"
#include "core/util/VbVal.h"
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

int ChunkCount(int records) { return records <= 0 ? 0 : records / kChunkRows + (records % kChunkRows ? 1 : 0); }

void AppendRecord(QString& out, const QStringList& values, int recordNo)
{
    for (int i = 0; i < values.size(); ++i) {
        if (i)
            out += QLatin1Char(kTab);
        const qsizetype at = out.size();
        out += values[i];
        for (qsizetype j = at; j < out.size(); ++j) {
            const QChar c = out[j];
            if (c == QLatin1Char(kTab) || c == QLatin1Char(kCr) || c == QLatin1Char('\n') || c == QLatin1Char(kSo))
                out[j] = QLatin1Char(' ');
        }
    }
    out += QLatin1Char(kCr);
    if (recordNo % kChunkRows == 0)
        out += QLatin1Char(kSo);
}

QList<QByteArray> SplitChunks(const QByteArray& answer, int count)
{
    QList<QByteArray> out;
    qsizetype from = 0;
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
