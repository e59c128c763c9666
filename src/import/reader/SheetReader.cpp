/*
 * Keeps the text of sheet cells under a memory bound, turns raw numbers and format codes into grid
 * text, and drives the format-specific reader behind a workbook. SheetBook sniffs a file's first
 * bytes, has SheetFormats make the matching Impl, and holds it only once it has opened. ReadSheet
 * then lets that Impl fill a SheetTable through Set, which books an estimated cost for each
 * addition. ReadSheet adds the cost of the grid's copy and empties the table if the sum passes the
 * bound or the read fails. User messages go to m_error, while the detailed reason goes to the log
 * file.
 */
#include "import/reader/SheetReader.h"
#include "import/reader/SheetFormats.h"
#include "core/util/Clock.h"
#include "core/util/modMath.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {
// One bound for all tables; 0 stands for kDefaultLimit.
qint64 s_limit = 0;
constexpr qint64 kDefaultLimit = qint64(512) << 20;
// What one kept cell costs beside its text: the pair in its row and the
// text's header (a grid cell costs a QString whether empty or not).
constexpr qint64 kCellCost = qint64(sizeof(std::pair<int, QString>)) + 24;
constexpr qint64 kRowCost = qint64(sizeof(SheetTable::Row));
constexpr qint64 kGridRowCost = 32;
constexpr qint64 kGridCellCost = qint64(sizeof(QString));

// Two bytes a character, rounded up to a multiple of 16: 5 characters cost 16, 9 cost 32.
qint64 textCost(const QString& t) { return (qint64(t.size()) * 2 + 15) & ~qint64(15); }
}

qint64 SheetTable::Limit() { return s_limit > 0 ? s_limit : kDefaultLimit; }
// A negative bound becomes 0 and so selects the default.
void SheetTable::SetLimit(qint64 bytes) { s_limit = std::max<qint64>(0, bytes); }

// Both searches are binary, so they rely on rows and cells staying sorted without duplicates, as
// Set keeps them. A missing row or column gives an empty string.
QString SheetTable::Cell(int row, int col) const
{
    auto r = std::lower_bound(rows.begin(), rows.end(), row, [](const Row& a, int i) { return a.index < i; });
    if (r == rows.end() || r->index != row)
        return {};
    auto c = std::lower_bound(r->cells.begin(), r->cells.end(), col, [](const auto& a, int i) { return a.first < i; });
    return c != r->cells.end() && c->first == col ? c->second : QString();
}

bool SheetTable::Set(int row, int col, const QString& text)
{
    // The flag is never cleared by Set; only assigning a fresh SheetTable makes the table usable
    // again.
    if (m_tooBig)
        return false;
    // Nothing is stored here, yet the answer is true: false is kept for the bound, so a caller can
    // stop on it. An empty text does not erase a cell that is already there.
    if (row < 0 || col < 0 || text.isEmpty())
        return true;
    // Readers give rows and cells in order; anything else is put in its place.
    auto r = rows.end();
    if (rows.empty() || rows.back().index < row) {
        rows.push_back(Row{row, {}});
        m_bytes += kRowCost;
        r = rows.end() - 1;
    } else {
        // The last row's index is at least row here, so the search cannot return end() and r may
        // be read without a check.
        r = std::lower_bound(rows.begin(), rows.end(), row, [](const Row& a, int i) { return a.index < i; });
        if (r->index != row) {
            r = rows.insert(r, Row{row, {}});
            m_bytes += kRowCost;
        }
    }
    auto& cells = r->cells;
    if (cells.empty() || cells.back().first < col) {
        cells.emplace_back(col, text);
        m_bytes += kCellCost + textCost(text);
    } else {
        auto c = std::lower_bound(cells.begin(), cells.end(), col, [](const auto& a, int i) { return a.first < i; });
        if (c != cells.end() && c->first == col) {
            // The cell itself is already counted, so only the texts' difference is booked: a
            // 9-character text over a 2-character one adds 32 - 16 = 16.
            m_bytes += textCost(text) - textCost(c->second);
            c->second = text;
        } else {
            cells.insert(c, {col, text});
            m_bytes += kCellCost + textCost(text);
        }
    }
    m_colCount = std::max(m_colCount, col + 1);
    if (m_bytes > Limit())
        m_tooBig = true;
    return !m_tooBig;
}

std::vector<int> SheetTable::UsedColumns() const
{
    // Set keeps m_colCount above every column it stores, so a stored column is a valid index into
    // this array.
    std::vector<char> used(size_t(m_colCount), 0);
    for (const Row& r : rows)
        for (const auto& c : r.cells)
            used[size_t(c.first)] = 1;
    std::vector<int> out;
    for (int c = 0; c < m_colCount; ++c)
        if (used[size_t(c)])
            out.push_back(c);
    return out;
}

qint64 SheetTable::GridBytes() const
{
    // Columns are numbered by their place among the used ones.
    std::vector<int> place(size_t(m_colCount), 0);
    int n = 0;
    // Places start at 1. With used columns 2 and 7, column 7 has place 2, and a row ending there
    // is charged for 2 + 1 = 3 grid cells below.
    for (int c : UsedColumns())
        place[size_t(c)] = ++n;
    // Empty rows before the last used one are charged too: a single cell in row 999,999 means
    // 1,000,000 grid rows, or 32,000,000 bytes.
    qint64 bytes = qint64(RowCount()) * kGridRowCost;
    for (const Row& r : rows)
        if (!r.cells.empty())
            bytes += qint64(place[size_t(r.cells.back().first)] + 1) * kGridCellCost;
    return bytes;
}

namespace SheetText {
QString Number(double v)
{
    // Infinity and NaN have no decimal form, so they show as an error code.
    if (!std::isfinite(v))
        return QStringLiteral("#NUM!");
    return modMath::DecimalText(v);
}

QString Serial(double serial, DateKind kind, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.0)  // up to 9999-12-31
        return Number(serial);
    // The whole serial is rounded to seconds before it is split, so a time just short of midnight
    // carries into the next day. 45291.999999 becomes 45292 at 00:00:00, never 24:00:00.
    long long secs = llround(serial * 86400.0);
    long long days = secs / 86400;
    const int inDay = int(secs % 86400);
    // Serial 59 is 1900-02-28 counted from 12-31, and 61 is 1900-03-01 counted from 12-30. Serial
    // 60, the day that never was, also comes out as 1900-03-01.
    QDate d;
    if (date1904)
        d = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        d = QDate(1899, 12, 30).addDays(days);
    else  // the 1900 calendar counts a 29 February that never was
        d = QDate(1899, 12, 31).addDays(days);
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(inDay / 3600, 2, 10, QLatin1Char('0'))
                             .arg(inDay / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(inDay % 60, 2, 10, QLatin1Char('0'));
    switch (kind) {
    // The day part is dropped: 1.5 gives "12:00:00".
    case DateKind::Time:
        return time;
    case DateKind::DateTime:
        return d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time;
    case DateKind::Date:
        break;
    }
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

int DateKindOfBuiltin(int id)
{
    // The built-in ids, with those the Korean and other East Asian
    // editions give their date formats (27-36, 50-58).
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return int(DateKind::Date);
    if (id == 22)
        return int(DateKind::DateTime);
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return int(DateKind::Time);
    return -1;
}

int DateKindOfFormat(const QString& code)
{
    // Only the first section (positive numbers) decides; quoted text,
    // escaped characters and bracketed parts ([Red], [$-412]) say nothing
    // of the kind, except the elapsed-time brackets [h] [mm] [ss].
    if (code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return -1;
    // Letters set these flags in reading order, which decides what "m" means. In "yyyy-mm-dd
    // hh:mm" the first "mm" counts as a month and the second, after "hh", changes nothing; the
    // result is DateTime.
    bool date = false, time = false;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            continue;
        }
        // Each of these takes the next character with it, so the "d" in "\d" is not read as a day.
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char(';'))
            break;
        if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i);
            if (end < 0)
                break;
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            // The bracket must hold one letter repeated: "[hh]" has two h in two characters and
            // counts as time, while "[Red]" does not.
            if (!inner.isEmpty() && (inner[0] == QLatin1Char('h') || inner[0] == QLatin1Char('m') || inner[0] == QLatin1Char('s')) &&
                inner.count(inner[0]) == inner.size())
                time = true;
            i = end;
            continue;
        }
        // A digit placeholder ends the scan at once, so "0.00E+00" returns -1 at its first 0,
        // before the "E" could pass for a date letter.
        const QChar l = c.toLower();
        if (l == QLatin1Char('y') || l == QLatin1Char('d') || l == QLatin1Char('e'))
            date = true;
        else if (l == QLatin1Char('h') || l == QLatin1Char('s'))
            time = true;
        else if (l == QLatin1Char('m'))
            date = date || !time;  // "mm" after hours is minutes
        else if (l == QLatin1Char('0') || l == QLatin1Char('#') || l == QLatin1Char('?'))
            return -1;             // a number format that happens to hold letters
    }
    if (date && time)
        return int(DateKind::DateTime);
    if (date)
        return int(DateKind::Date);
    if (time)
        return int(DateKind::Time);
    return -1;
}

QString DecodeEscapes(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // The length test makes sure the closing underscore can be read; an incomplete escape is
        // copied as it stands.
        if (text[i] == QLatin1Char('_') && i + 6 < text.size() && text[i + 1] == QLatin1Char('x') && hex(text[i + 2]) &&
            hex(text[i + 3]) && hex(text[i + 4]) && hex(text[i + 5]) && text[i + 6] == QLatin1Char('_')) {
            out += QChar(char16_t(QStringView(text).mid(i + 2, 4).toUInt(nullptr, 16)));
            // Decoded characters are not scanned again, so "_x005F_x000D_" yields the literal text
            // "_x000D_" and not a carriage return.
            i += 7;
        } else {
            out += text[i++];
        }
    }
    return out;
}
}

SheetBook::SheetBook() = default;
// Defined where Impl is a complete type, since the header only declares it and the unique_ptr has
// to delete it.
SheetBook::~SheetBook() { Close(); }

SheetBook::TestResult SheetBook::Test(const QString& path)
{
    QFile f(path);
    // Checked before opening, so a missing path or a folder answers NotSheet and CannotOpen is
    // left for an existing file.
    if (!QFileInfo(path).isFile())
        return NotSheet;
    if (!f.open(QIODevice::ReadOnly))
        return CannotOpen;
    // Eight bytes cover the longest signature Sniff compares; a shorter file simply gives fewer.
    const QByteArray head = f.read(8);
    f.close();
    switch (SheetFormats::Sniff(head)) {
    case SheetBook::Format::Xls:
        return SheetFormats::XlsLooksReadable(path) ? Readable : NotSheet;
    case SheetBook::Format::Xlsx:
        return SheetFormats::XlsxLooksReadable(path) ? Readable : NotSheet;
    case SheetBook::Format::None:
        break;
    }
    return NotSheet;
}

bool SheetBook::Open(const QString& path, const QString& logPath)
{
    // The previous workbook goes first, so a failed Open leaves the book closed, not on the old
    // file.
    Close();
    m_path = path;
    m_logPath = logPath;
    m_error.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("파일을 열수 없습니다.");
        log(QStringLiteral("열기 실패: ") + path + QStringLiteral(" (") + f.errorString() + QLatin1Char(')'));
        return false;
    }
    const SheetBook::Format fmt = SheetFormats::Sniff(f.read(8));
    f.close();
    std::unique_ptr<Impl> impl = SheetFormats::Make(fmt);
    if (!impl) {
        m_error = QStringLiteral("엑셀파일이 아닙니다.");
        log(QStringLiteral("열기 실패: ") + path + QStringLiteral(" (엑셀파일 아님)"));
        return false;
    }
    QString why;
    if (!impl->Open(path, &why)) {
        m_error = QStringLiteral("엑셀파일의 정보를 알수 없습니다.");
        log(QStringLiteral("열기 실패: ") + path + QStringLiteral(" (") + why + QLatin1Char(')'));
        return false;
    }
    // Taken over only after success. On the failures above, the local pointer destroys the reader
    // and m_impl stays null.
    m_impl = std::move(impl);
    log(QStringLiteral("열기: ") + path + QStringLiteral(" (") + (fmt == Format::Xls ? QStringLiteral("xls") : QStringLiteral("xlsx")) +
        QStringLiteral(", 시트 %1개: ").arg(m_impl->sheets.size()) + m_impl->sheets.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return true;
}

void SheetBook::Close()
{
    if (m_impl)
        m_impl->Close();
    m_impl.reset();
}

bool SheetBook::IsOpen() const { return bool(m_impl); }
SheetBook::Format SheetBook::FileFormat() const { return m_impl ? m_impl->format : Format::None; }
QStringList SheetBook::SheetNames() const { return m_impl ? m_impl->sheets : QStringList(); }

bool SheetBook::ReadSheet(int index, SheetTable* out)
{
    *out = SheetTable();
    m_error.clear();
    m_tooBig = false;
    if (!m_impl) {
        m_error = QStringLiteral("열려있는 엑셀파일이 없습니다.");
        return false;
    }
    if (index < 0 || index >= m_impl->sheets.size()) {
        m_error = QStringLiteral("시트가 없습니다.");
        return false;
    }
    QString why;
    // A reader may stop at the bound and still return true, as the .xls one does, so TooBig is
    // asked before the result of the read.
    const bool read = m_impl->Read(index, out, &why);
    // The grid's copy counts too: a sheet of few cells spread over many
    // columns costs a grid row as long as its last cell.
    if (out->TooBig() || (read && out->Bytes() + out->GridBytes() > SheetTable::Limit())) {
        *out = SheetTable();
        m_tooBig = true;
        m_error = QStringLiteral("시트의 자료가 너무 많아 불러올 수 없습니다.(한도 %1MB)\n"
                                 "시트를 여러 개로 나누거나, 쓰지 않는 행과 열을 지운 뒤 다시 불러오세요.")
                      .arg(SheetTable::Limit() >> 20);
        log(QStringLiteral("시트 읽기 중단: ") + m_impl->sheets[index] + QStringLiteral(" (한도 %1MB를 넘음)").arg(SheetTable::Limit() >> 20));
        return false;
    }
    // Cells read before the failure are thrown away, so the caller never gets part of a sheet.
    if (!read) {
        *out = SheetTable();
        m_error = QStringLiteral("엑셀파일 불러오기를 실패했습니다.");
        log(QStringLiteral("시트 읽기 실패: ") + m_impl->sheets[index] + QStringLiteral(" (") + why + QLatin1Char(')'));
        return false;
    }
    log(QStringLiteral("시트 읽기: ") + m_impl->sheets[index] +
        QStringLiteral(" (%1행 %2열)").arg(out->RowCount()).arg(out->ColCount()));
    return true;
}

void SheetBook::log(const QString& line) const
{
    // Logging is optional: without a path, or when the log cannot be opened, the line is dropped
    // and the caller's result is unaffected.
    if (m_logPath.isEmpty())
        return;
    QFile f(m_logPath);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream ts(&f);
    ts.setEncoding(QStringConverter::Utf8);
    ts << Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << ' ' << line << '\n';
}
