// The binary workbook through FreeXL, which gives texts in UTF-8 whatever
// code page the file was written in (949 for older Korean files) and tells
// date cells by their formats. FreeXL hands texts over as C strings, cut at
// a NUL; the texts that hold one are read here from the file itself (the
// container's workbook stream, its shared strings and text cells), so that
// a cell keeps its whole text and the import can say what it holds. The
// rows the sheet hides are read from there too.
#include "import/reader/SheetFormats.h"
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <freexl.h>
#include <functional>
#include <map>

namespace {
quint16 u16at(const QByteArray& b, qsizetype at) { return at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0; }
quint32 u32at(const QByteArray& b, qsizetype at) { return at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0; }

// The "Workbook" stream of a compound file; empty when there is none.
QByteArray workbookStream(const QByteArray& f)
{
    if (f.size() < 512 || !f.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return {};
    const int shift = u16at(f, 0x1E);
    if (shift < 7 || shift > 16)
        return {};
    const qsizetype sector = qsizetype(1) << shift;
    const quint32 numFat = u32at(f, 0x2C), firstDir = u32at(f, 0x30), cutoff = u32at(f, 0x38);
    const quint32 firstMini = u32at(f, 0x3C);
    auto at = [&](quint32 s) { return (qsizetype(s) + 1) * sector; };
    // The allocation table, from the header's list and the extra list sectors.
    std::vector<quint32> fatSectors;
    for (int i = 0; i < 109 && fatSectors.size() < numFat; ++i)
        fatSectors.push_back(u32at(f, 0x4C + i * 4));
    for (quint32 d = u32at(f, 0x44), guard = 0; d < 0xFFFFFFFA && fatSectors.size() < numFat && guard < 100000; ++guard) {
        const qsizetype base = at(d);
        for (qsizetype i = 0; i + 1 < sector / 4 && fatSectors.size() < numFat; ++i)
            fatSectors.push_back(u32at(f, base + i * 4));
        d = u32at(f, base + sector - 4);
    }
    std::vector<quint32> fat;
    for (quint32 s : fatSectors)
        for (qsizetype i = 0; i < sector / 4; ++i)
            fat.push_back(u32at(f, at(s) + i * 4));
    auto chain = [&](quint32 s, const std::vector<quint32>& table, qsizetype unit, const QByteArray& from, qsizetype offset) {
        QByteArray out;
        for (size_t guard = 0; s < 0xFFFFFFFA && s < table.size() && guard <= table.size(); ++guard) {
            const qsizetype p = offset + qsizetype(s) * unit;
            if (p < 0 || p + unit > from.size())
                break;
            out.append(from.constData() + p, unit);
            s = table[s];
        }
        return out;
    };
    const QByteArray dir = chain(firstDir, fat, sector, f, sector);
    QByteArray root;
    for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
        const int nameLen = u16at(dir, e + 64);
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + e), std::max(0, nameLen / 2 - 1));
        const quint32 start = u32at(dir, e + 116), size = u32at(dir, e + 120);
        if (e == 0) {
            root = chain(start, fat, sector, f, sector);
            continue;
        }
        if (name != u"Workbook" && name != u"Book")
            continue;
        QByteArray data;
        if (size < cutoff) {
            std::vector<quint32> mini;
            const QByteArray mf = chain(firstMini, fat, sector, f, sector);
            for (qsizetype i = 0; i + 4 <= mf.size(); i += 4)
                mini.push_back(u32at(mf, i));
            data = chain(start, mini, 64, root, 0);
        } else {
            data = chain(start, fat, sector, f, sector);
        }
        return data.left(size);
    }
    return {};
}

// Reads over a record and the CONTINUE records after it; the characters of
// a string that go on in the next record start there with a new flag byte.
class Continued {
public:
    explicit Continued(std::vector<QByteArray> parts) : m_parts(std::move(parts)) {}
    bool ok() const { return m_ok; }
    quint8 u8()
    {
        if (!roll())
            return 0;
        return quint8(m_parts[m_part][m_at++]);
    }
    quint16 u16()
    {
        const quint16 lo = u8();
        return quint16(lo | (quint16(u8()) << 8));
    }
    quint32 u32()
    {
        const quint32 lo = u16();
        return lo | (quint32(u16()) << 16);
    }
    void skip(quint32 n)
    {
        while (n-- > 0 && m_ok)
            u8();
    }
    // The records a string's characters went on into, of the last chars().
    int Rolls() const { return m_rolls; }
    QString chars(int n, bool high)
    {
        QString s;
        s.reserve(n);
        m_rolls = 0;
        for (int i = 0; i < n && m_ok; ++i) {
            if (m_at >= m_parts[m_part].size()) {  // goes on in the next record
                if (!roll())
                    break;
                ++m_rolls;
                high = (u8() & 1) != 0;
            }
            s += high ? QChar(char16_t(u16())) : QChar(char16_t(u8()));
        }
        return s;
    }
    bool atEnd()
    {
        while (m_part < m_parts.size() && m_at >= m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
        return m_part >= m_parts.size();
    }

private:
    bool roll()
    {
        while (m_part < m_parts.size() && m_at >= m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
        if (m_part >= m_parts.size())
            m_ok = false;
        return m_ok;
    }
    std::vector<QByteArray> m_parts;
    size_t m_part = 0;
    qsizetype m_at = 0;
    bool m_ok = true;
    int m_rolls = 0;
};

QString unicodeString(Continued& c, bool withRuns)
{
    const int n = c.u16();
    const quint8 flags = c.u8();
    const int runs = withRuns && (flags & 8) ? c.u16() : 0;
    const quint32 ext = withRuns && (flags & 4) ? c.u32() : 0;
    const QString s = c.chars(n, flags & 1);
    c.skip(quint32(runs) * 4 + ext);
    return s;
}

// The texts holding a NUL of each worksheet (in the workbook's order), by
// (row, column); only the binary workbook of the last versions (BIFF 8).
using NulCells = std::map<std::pair<int, int>, QString>;
// What the reader takes from a sheet's records itself: texts holding a NUL
// and the rows the sheet hides.
struct SheetExtras {
    NulCells nul;
    std::vector<int> hidden;
};
// FreeXL takes the rest of a shared string from the one record after its
// first and reads past that record when the string goes on further; such a
// workbook is refused before FreeXL sees it.
constexpr int kFreeXlRolls = 1;
std::vector<SheetExtras> sheetExtras(const QString& path, bool* unreadable)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > SheetTable::Limit())
        return {};
    const QByteArray wb = workbookStream(file.readAll());
    auto records = [&](qsizetype from, const std::function<bool(quint16, qsizetype, quint16)>& each) {
        for (qsizetype p = from; p + 4 <= wb.size();) {
            const quint16 type = u16at(wb, p), len = u16at(wb, p + 2);
            if (p + 4 + len > wb.size() || !each(type, p + 4, len))
                break;
            p += 4 + len;
        }
    };
    if (u16at(wb, 4) != 0x0600)  // BOF of a BIFF 8 workbook
        return {};
    std::vector<quint32> sheetAt;
    std::map<quint32, QString> nulShared;
    records(0, [&](quint16 type, qsizetype at, quint16 len) {
        if (type == 0x0085 && len >= 6 && quint8(wb[at + 5]) == 0)  // BOUNDSHEET of a worksheet
            sheetAt.push_back(u32at(wb, at));
        if (type == 0x00FC) {  // SST and its CONTINUE records
            std::vector<QByteArray> parts{wb.mid(at, len)};
            for (qsizetype p = at + len; p + 4 <= wb.size() && u16at(wb, p) == 0x003C; p += 4 + u16at(wb, p + 2))
                parts.push_back(wb.mid(p + 4, u16at(wb, p + 2)));
            Continued c(std::move(parts));
            c.u32();
            const quint32 unique = c.u32();
            for (quint32 i = 0; i < unique && c.ok() && !c.atEnd(); ++i) {
                const QString s = unicodeString(c, true);
                if (c.Rolls() > kFreeXlRolls)
                    *unreadable = true;
                if (c.ok() && s.contains(QChar(0)))
                    nulShared[i] = s;
            }
        }
        return type != 0x000A;  // EOF of the globals
    });
    std::vector<SheetExtras> out(sheetAt.size());
    for (size_t k = 0; k < sheetAt.size(); ++k)
        records(qsizetype(sheetAt[k]), [&](quint16 type, qsizetype at, quint16 len) {
            if (len < 6)
                return type != 0x000A;
            const int row = u16at(wb, at), col = u16at(wb, at + 2);
            if (type == 0x0208 && len >= 16 && (u16at(wb, at + 12) & 0x0020)) {  // ROW, hidden
                out[k].hidden.push_back(row);
            } else if (type == 0x00FD && len >= 10) {  // LABELSST
                auto it = nulShared.find(u32at(wb, at + 6));
                if (it != nulShared.end())
                    out[k].nul[{row, col}] = it->second;
            } else if (type == 0x0204 || type == 0x00D6) {  // LABEL, RSTRING
                Continued c({wb.mid(at + 6, len - 6)});
                const QString s = unicodeString(c, false);
                if (c.ok() && s.contains(QChar(0)))
                    out[k].nul[{row, col}] = s;
            }
            return type != 0x000A;
        });
    return out;
}

class XlsImpl : public SheetBook::Impl {
public:
    XlsImpl() { format = SheetBook::Format::Xls; }
    ~XlsImpl() override { Close(); }

    bool Open(const QString& path, QString* why) override
    {
        bool unreadable = false;
        m_extras = sheetExtras(path, &unreadable);
        if (unreadable) {
            *why = QStringLiteral("한 셀의 글이 8,221자를 넘어 읽을 수 없음");
            return false;
        }
        const QByteArray p = QFile::encodeName(path);
        const int rc = freexl_open(p.constData(), &m_h);
        if (rc != FREEXL_OK) {
            m_h = nullptr;
            *why = QStringLiteral("FreeXL %1").arg(rc);
            return false;
        }
        unsigned int count = 0;
        if (freexl_get_info(m_h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
            *why = QStringLiteral("시트 수를 알 수 없음");
            return false;
        }
        for (unsigned int i = 0; i < count; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(m_h, (unsigned short)i, &name) != FREEXL_OK) {
                *why = QStringLiteral("시트 이름을 알 수 없음");
                return false;
            }
            sheets.append(QString::fromUtf8(name ? name : ""));
        }
        return true;
    }

    bool Read(int index, SheetTable* out, QString* why) override
    {
        if (freexl_select_active_worksheet(m_h, (unsigned short)index) != FREEXL_OK) {
            *why = QStringLiteral("시트 선택 실패");
            return false;
        }
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(m_h, &rows, &cols) != FREEXL_OK) {
            *why = QStringLiteral("시트 크기를 알 수 없음");
            return false;
        }
        for (unsigned int r = 0; r < rows && !out->TooBig(); ++r)
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(m_h, r, c, &v) != FREEXL_OK) {
                    *why = QStringLiteral("셀 읽기 실패 (%1행 %2열)").arg(r + 1).arg(c + 1);
                    return false;
                }
                switch (v.type) {
                case FREEXL_CELL_INT:
                    out->Set(int(r), c, QString::number(v.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    out->Set(int(r), c, SheetText::Number(v.value.double_value));
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    if (const NulCells* nul = size_t(index) < m_extras.size() ? &m_extras[size_t(index)].nul : nullptr) {
                        auto it = nul->find({int(r), int(c)});
                        if (it != nul->end()) {
                            out->Set(int(r), c, it->second);  // whole, with its NUL
                            break;
                        }
                    }
                    out->Set(int(r), c, QString::fromUtf8(v.value.text_value ? v.value.text_value : ""));
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    out->Set(int(r), c, QString::fromUtf8(v.value.text_value ? v.value.text_value : ""));
                    break;
                default:
                    break;
                }
            }
        if (size_t(index) < m_extras.size()) {
            out->hiddenRows = m_extras[size_t(index)].hidden;
            std::sort(out->hiddenRows.begin(), out->hiddenRows.end());
        }
        return true;
    }

    void Close() override
    {
        if (m_h)
            freexl_close(m_h);
        m_h = nullptr;
    }

private:
    const void* m_h = nullptr;
    std::vector<SheetExtras> m_extras;
};
}

namespace SheetFormats {
SheetBook::Format Sniff(const QByteArray& head)
{
    static const char ole[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (head.size() >= 8 && head.startsWith(QByteArray(ole, 8)))
        return SheetBook::Format::Xls;
    if (head.size() >= 4 && head.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return SheetBook::Format::Xlsx;
    return SheetBook::Format::None;
}

std::unique_ptr<SheetBook::Impl> Make(SheetBook::Format f)
{
    switch (f) {
    case SheetBook::Format::Xls:
        return MakeXls();
    case SheetBook::Format::Xlsx:
        return MakeXlsx();
    case SheetBook::Format::None:
        break;
    }
    return nullptr;
}

bool XlsLooksReadable(const QString& path)
{
    // The quick parse reads the container and the workbook globals only.
    const void* h = nullptr;
    const QByteArray p = QFile::encodeName(path);
    const int rc = freexl_open_info(p.constData(), &h);
    if (h)
        freexl_close(h);
    return rc == FREEXL_OK;
}

std::unique_ptr<SheetBook::Impl> MakeXls() { return std::make_unique<XlsImpl>(); }
}
