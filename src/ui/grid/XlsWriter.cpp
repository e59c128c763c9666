/*
 * Collects cells, column widths and hidden rows in memory and turns them into a binary workbook in
 * one go. SetText puts texts through intern into a shared string table, and the cell keeps the
 * index. Build writes the workbook-wide records with globals and the cells with sheet, joins them
 * into one stream and has XlsCompound::Wrap put a container of 512-byte sectors around it. Save
 * writes through QSaveFile, so a failure leaves an old file at the path as it was. Integers go out
 * little-endian through put16 and put32.
 */
#include "ui/grid/XlsWriter.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {
// BIFF8 record types used here.
enum : quint16 {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodePage = 0x0042,
    kWindow1 = 0x003D,
    kFont = 0x0031,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kDimensions = 0x0200,
    kRow = 0x0208,
    kColInfo = 0x007D,
    kWindow2 = 0x023E,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
};
// The largest record body BIFF8 allows.
constexpr int kMaxRecord = 8224;
// Cell formats: 0-14 style formats, 15 the plain cell, 16 the bold cell.
constexpr quint16 kXfPlain = 15, kXfBold = 16;

// Takes 32 bits but writes the low 16, so callers keep their values in range.
void put16(QByteArray& b, quint32 v)
{
    char c[2];
    qToLittleEndian<quint16>(quint16(v), c);
    b.append(c, 2);
}
void put32(QByteArray& b, quint32 v)
{
    char c[4];
    qToLittleEndian<quint32>(v, c);
    b.append(c, 4);
}
void putDouble(QByteArray& b, double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, 8);
    char c[8];
    qToLittleEndian<quint64>(bits, c);
    b.append(c, 8);
}
// Characters beyond U+FFFF go out as their two surrogate units, and the lengths written beside the
// texts count units.
void putUtf16(QByteArray& b, const QString& s)
{
    for (QChar ch : s)
        put16(b, ch.unicode());
}
// A record is its type, the body's length and the body. The length is not checked here; the shared
// strings, which can grow long, are split by globals.
void record(QByteArray& out, quint16 type, const QByteArray& body)
{
    put16(out, type);
    put16(out, quint32(body.size()));
    out += body;
}
// A short string (sheet and font names): length byte, UTF-16 flag, characters.
QByteArray shortString(const QString& s)
{
    QByteArray b;
    // The length has one byte, hence the cut at 255.
    const QString t = s.left(255);
    b.append(char(t.size()));
    b.append(char(1));
    putUtf16(b, t);
    return b;
}

QByteArray bof(quint16 kind)
{
    QByteArray b;
    put16(b, 0x0600);  // BIFF8
    put16(b, kind);
    put16(b, 0x0DBB);
    put16(b, 0x07CC);
    put32(b, 0);
    put32(b, 6);
    return b;
}

QByteArray font(bool bold)
{
    QByteArray b;
    put16(b, 200);  // 10 points
    put16(b, 0);
    put16(b, 0x7FFF);
    put16(b, bold ? 700 : 400);
    put16(b, 0);
    b.append(char(0));
    b.append(char(0));
    b.append(char(129));  // Hangul character set
    b.append(char(0));
    b += shortString(QStringLiteral("굴림"));
    return b;
}

QByteArray xf(quint16 fontIndex, bool style)
{
    QByteArray b;
    put16(b, fontIndex);
    put16(b, 0);                            // General number format
    put16(b, style ? 0xFFF5 : 0x0001);      // locked; style formats have no parent
    b.append(char(0x20));                   // bottom-aligned
    b.append(char(0));
    b.append(char(0));
    b.append(char(style ? 0 : 0xF8));       // which attributes the cell sets itself
    put32(b, 0);
    put32(b, 0);
    put16(b, 0x20C0);                       // automatic pattern colours
    return b;
}
}

XlsWriter::XlsWriter(const QString& sheetName) : m_sheetName(sheetName) {}

// Each call counts as one reference, also when the text is known already. "A", "B", "A" give the
// indexes 0, 1, 0, with three references to two strings; the string table's header needs both
// figures.
int XlsWriter::intern(const QString& s)
{
    ++m_stringRefs;
    auto it = m_stringIndex.find(s);
    if (it != m_stringIndex.end())
        return it->second;
    const int i = int(m_strings.size());
    m_strings.push_back(s);
    m_stringIndex.emplace(s, i);
    return i;
}

bool XlsWriter::SetText(int row, int col, const QString& text, bool bold)
{
    if (row < 0 || col < 0 || row >= kMaxRows || col >= kMaxCols)
        return false;
    // An empty text is no cell.
    auto old = m_cells.find({row, col});
    // The text being replaced gives up its reference. Its string stays in the table, since the
    // indexes held by other cells must not shift.
    if (old != m_cells.end() && old->second.sst >= 0)
        --m_stringRefs;
    if (text.isEmpty()) {
        if (old != m_cells.end())
            m_cells.erase(old);
        return true;
    }
    Cell& c = m_cells[{row, col}];
    // A number that stood here is wiped with its flag, or sheet would write the cell as a number.
    c = Cell{};
    c.bold = bold;
    // kMaxText comes to 4110 + 4111 = 8221 characters.
    c.sst = intern(text.left(kMaxText));
    return true;
}

bool XlsWriter::SetNumber(int row, int col, double value, bool bold)
{
    if (row < 0 || col < 0 || row >= kMaxRows || col >= kMaxCols)
        return false;
    Cell& c = m_cells[{row, col}];
    // A cell just made by the lookup has sst -1 and gives nothing back.
    if (c.sst >= 0)
        --m_stringRefs;
    c = Cell{};
    c.number = true;
    c.bold = bold;
    c.value = value;
    return true;
}

void XlsWriter::SetRowHidden(int row, bool hidden)
{
    if (row < 0 || row >= kMaxRows)
        return;
    // The list stays sorted and free of duplicates, so sheet writes its ROW records in rising
    // order.
    auto it = std::lower_bound(m_hiddenRows.begin(), m_hiddenRows.end(), row);
    const bool there = it != m_hiddenRows.end() && *it == row;
    if (hidden && !there)
        m_hiddenRows.insert(it, row);
    else if (!hidden && there)
        m_hiddenRows.erase(it);
}

void XlsWriter::SetColWidth(int col, double chars, bool hidden)
{
    if (col < 0 || col >= kMaxCols)
        return;
    m_cols[col] = Col{std::max(0.0, chars), hidden};
}

// sheetOffset is where the sheet's first record starts in the joined stream.
QByteArray XlsWriter::globals(int sheetOffset) const
{
    QByteArray out;
    record(out, kBof, bof(0x0005));
    QByteArray cp;
    put16(cp, 1200);  // UTF-16 texts
    record(out, kCodePage, cp);
    QByteArray w1;
    for (quint32 v : {0u, 0u, 0x4000u, 0x2000u, 0x0038u, 0u, 0u, 1u, 0x0258u})
        put16(w1, v);
    record(out, kWindow1, w1);
    // Font index 4 is never referred to by the format, so five records give 0-3 and 5.
    for (int i = 0; i < 5; ++i)
        record(out, kFont, font(i == 1));
    // Cells name a format by its place in this list: the fifteen here take 0 to 14, so the next
    // two become kXfPlain and kXfBold. Another record put between them would shift both.
    for (int i = 0; i < 15; ++i)
        record(out, kXf, xf(0, true));
    record(out, kXf, xf(0, false));
    // Font 1 is the one the loop above made bold.
    record(out, kXf, xf(1, false));
    QByteArray st;
    put16(st, 0x8000);
    st.append(char(0));
    st.append(char(0xFF));
    record(out, kStyle, st);
    QByteArray bs;
    put32(bs, quint32(sheetOffset));
    bs.append(char(0));
    bs.append(char(0));
    bs += shortString(m_sheetName);
    record(out, kBoundSheet, bs);

    // The shared strings. A string that does not fit goes whole into the
    // next CONTINUE record (readers differ on strings split inside); one
    // longer than a record runs on through CONTINUE records, each going on
    // with its characters after a flag byte of their width.
    QByteArray cur;
    put32(cur, quint32(m_stringRefs));
    put32(cur, quint32(m_strings.size()));
    bool first = true;
    auto flush = [&] {
        record(out, first ? kSst : kContinue, cur);
        first = false;
        cur.clear();
    };
    for (const QString& s : m_strings) {
        // Counts 3 bytes for length and flag, then 2 per character up to one record. A string over
        // 4110 characters thus starts in a fresh record; as the first string it leaves the 8 bytes
        // of counts alone in the SST record.
        if (cur.size() + 3 + 2 * std::min<qsizetype>(s.size(), (kMaxRecord - 3) / 2) > kMaxRecord)
            flush();
        put16(cur, quint32(s.size()));
        cur.append(char(1));
        // Fills the record up, then goes on in the next. A text of 8221 characters puts 4110
        // behind its 3 header bytes and the other 4111 behind the flag byte of the CONTINUE
        // record. The end is tested after the write, so no empty CONTINUE follows a text that just
        // fits.
        for (qsizetype i = 0;;) {
            const qsizetype n = std::min<qsizetype>((kMaxRecord - cur.size()) / 2, s.size() - i);
            putUtf16(cur, s.mid(i, n));
            i += n;
            if (i >= s.size())
                break;
            flush();
            cur.append(char(1));
        }
    }
    // Runs also when there are no strings, giving an SST with two zero counts.
    flush();
    record(out, kEof, {});
    return out;
}

QByteArray XlsWriter::sheet() const
{
    QByteArray out;
    record(out, kBof, bof(0x0010));
    int rowMax = 0, colMax = 0;
    // One past the last used row and column; both stay 0 for an empty sheet.
    for (const auto& [key, cell] : m_cells) {
        rowMax = std::max(rowMax, key.first + 1);
        colMax = std::max(colMax, key.second + 1);
    }
    for (const auto& [col, c] : m_cols) {
        QByteArray b;
        put16(b, quint32(col));
        put16(b, quint32(col));
        // Widths are in 1/256 of a character: 8.43 gives 2158. The cap keeps the 16-bit field from
        // wrapping.
        put16(b, quint32(std::min(65535.0, c.width * 256 + 0.5)));
        put16(b, kXfPlain);
        put16(b, c.hidden ? 1 : 0);
        put16(b, 0);
        record(out, kColInfo, b);
    }
    // Hidden rows (ROW records before the cells); other rows need none.
    for (int row : m_hiddenRows) {
        QByteArray b;
        put16(b, quint32(row));
        put16(b, 0);
        put16(b, 0);
        put16(b, 0x00FF);           // the default height in twips
        put16(b, 0);
        put16(b, 0);
        put16(b, 0x0100 | 0x0020);  // always set | hidden
        put16(b, kXfPlain);
        record(out, kRow, b);
    }
    QByteArray dim;
    put32(dim, 0);
    put32(dim, quint32(rowMax));
    put16(dim, 0);
    put16(dim, quint32(colMax));
    put16(dim, 0);
    record(out, kDimensions, dim);
    // The map is ordered by row, then column, so the records come out row by row.
    for (const auto& [key, cell] : m_cells) {
        QByteArray b;
        put16(b, quint32(key.first));
        put16(b, quint32(key.second));
        put16(b, cell.bold ? kXfBold : kXfPlain);
        if (cell.number) {
            putDouble(b, cell.value);
            record(out, kNumber, b);
        } else {
            put32(b, quint32(cell.sst));
            record(out, kLabelSst, b);
        }
    }
    QByteArray w2;
    put16(w2, 0x06B6);
    put16(w2, 0);
    put16(w2, 0);
    put32(w2, 0x40);
    put16(w2, 0);
    put16(w2, 0);
    put32(w2, 0);
    record(out, kWindow2, w2);
    record(out, kEof, {});
    return out;
}

QByteArray XlsWriter::Build() const
{
    // The sheet's position is written inside the globals, whose size does
    // not depend on that value.
    const int size = int(globals(0).size());
    // The sheet follows the globals directly, so their size is its offset.
    return XlsCompound::Wrap(QStringLiteral("Workbook"), globals(size) + sheet());
}

bool XlsWriter::Save(const QString& path)
{
    m_error.clear();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("파일을 만들 수 없습니다: ") + f.errorString();
        return false;
    }
    const QByteArray bytes = Build();
    if (bytes.isEmpty()) {
        // Nothing is written: an empty file would pass for the courier's sheet.
        m_error = QStringLiteral("자료가 너무 많아 .xls 파일(약 7MB까지)로 저장할 수 없습니다. .xlsx 형식으로 저장하십시오.");
        return false;
    }
    // A failed write is not looked at here: QSaveFile remembers it and commit then returns false.
    f.write(bytes);
    if (!f.commit()) {
        m_error = QStringLiteral("파일을 쓸 수 없습니다: ") + f.errorString();
        return false;
    }
    return true;
}

namespace XlsCompound {
namespace {
constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD;
constexpr int kSector = 512;

// One directory entry of exactly 128 bytes, so that four fill a sector. start is the stream's
// first sector, child the index of an entry in the same directory.
QByteArray dirEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray b;
    QByteArray n;
    putUtf16(n, name.left(31));
    n.resize(64, '\0');
    b += n;
    // Length in bytes with the closing zero: "Workbook" gives (8 + 1) * 2 = 18.
    put16(b, name.isEmpty() ? 0 : quint32((name.left(31).size() + 1) * 2));
    b.append(char(type));
    b.append(char(1));  // black
    put32(b, kFree);    // left sibling
    put32(b, kFree);    // right sibling
    put32(b, child);
    b.append(QByteArray(16 + 4 + 8 + 8, '\0'));
    put32(b, start);
    put32(b, size);
    put32(b, 0);
    return b;
}
}

QByteArray Wrap(const QString& streamName, const QByteArray& stream)
{
    // Streams under 4096 bytes would belong in the mini stream; padding the
    // stream to that size keeps the file to plain sectors.
    QByteArray data = stream;
    // Rounded up to whole sectors, 4096 at least: 5000 bytes become 5120, 1000 become 4096.
    data.resize(std::max<qsizetype>(4096, (data.size() + kSector - 1) / kSector * kSector), '\0');
    const quint32 dataSectors = quint32(data.size() / kSector);
    // An allocation sector holds 128 entries, and the table must cover itself, the directory and
    // the data. 200 data sectors need 202 entries with one table sector, too many for 128, and 203
    // with two, which fit in 256.
    quint32 fatSectors = 1;
    while (fatSectors * (kSector / 4) < fatSectors + 1 + dataSectors)
        ++fatSectors;
    // The header lists at most 109 allocation sectors (about 7 MB).
    if (fatSectors > 109)
        return {};
    // Allocation table first, then the directory, then the data, numbered from the end of the
    // header.
    const quint32 dirSector = fatSectors, firstData = fatSectors + 1;

    QByteArray out;
    out += QByteArray::fromHex("D0CF11E0A1B11AE1");
    out.append(QByteArray(16, '\0'));
    put16(out, 0x003E);
    put16(out, 0x0003);
    put16(out, 0xFFFE);
    put16(out, 9);  // 512-byte sectors
    put16(out, 6);  // 64-byte mini sectors
    out.append(QByteArray(6, '\0'));
    put32(out, 0);
    put32(out, fatSectors);
    put32(out, dirSector);
    put32(out, 0);
    put32(out, 4096);
    put32(out, kEnd);
    put32(out, 0);
    put32(out, kEnd);
    put32(out, 0);
    // The 109 slots bring the header to one sector: 76 bytes before them and 436 here.
    for (quint32 i = 0; i < 109; ++i)
        put32(out, i < fatSectors ? i : kFree);

    QByteArray fat;
    for (quint32 i = 0; i < fatSectors; ++i)
        put32(fat, kFatSect);
    put32(fat, kEnd);
    // The entry of a data sector names the next one and the last closes the chain; the sectors lie
    // in a row, so the chain just counts up.
    for (quint32 i = 0; i < dataSectors; ++i)
        put32(fat, i + 1 < dataSectors ? firstData + i + 1 : kEnd);
    // Bytes of 0xFF make the leftover entries kFree.
    fat.resize(fatSectors * kSector, '\xFF');
    out += fat;

    QByteArray dir;
    // The root's child 1 is the stream, the second entry here. Its size is the padded one, and two
    // empty entries fill up the directory's sector.
    dir += dirEntry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
    dir += dirEntry(streamName, 2, kFree, firstData, quint32(data.size()));
    dir += dirEntry(QString(), 0, kFree, 0, 0);
    dir += dirEntry(QString(), 0, kFree, 0, 0);
    out += dir;
    out += data;
    return out;
}
}
