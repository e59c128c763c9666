#include "import/reader/SheetReader.h"
#include "import/reader/SheetFormats.h"
#include "core/util/Clock.h"
#include "core/util/modMath.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>

QString SheetTable::Cell(int row, int col) const
{
    if (row < 0 || row >= int(rows.size()) || col < 0)
        return {};
    const QStringList& r = rows[size_t(row)];
    return col < r.size() ? r[col] : QString();
}

void SheetTable::Set(int row, int col, const QString& text)
{
    if (row < 0 || col < 0 || text.isEmpty())
        return;
    if (row >= int(rows.size()))
        rows.resize(size_t(row) + 1);
    QStringList& r = rows[size_t(row)];
    while (r.size() <= col)
        r.append(QString());
    r[col] = text;
    colCount = std::max(colCount, col + 1);
}

void SheetTable::TrimEmptyRows()
{
    while (!rows.empty()) {
        bool any = false;
        for (const QString& s : rows.back())
            if (!s.isEmpty()) {
                any = true;
                break;
            }
        if (any)
            break;
        rows.pop_back();
    }
}

namespace SheetText {
QString Number(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("#NUM!");
    return modMath::DecimalText(v);
}

QString Serial(double serial, DateKind kind, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.0)  // up to 9999-12-31
        return Number(serial);
    long long secs = llround(serial * 86400.0);
    long long days = secs / 86400;
    const int inDay = int(secs % 86400);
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
            if (!inner.isEmpty() && (inner[0] == QLatin1Char('h') || inner[0] == QLatin1Char('m') || inner[0] == QLatin1Char('s')) &&
                inner.count(inner[0]) == inner.size())
                time = true;
            i = end;
            continue;
        }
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
}

SheetBook::SheetBook() = default;
SheetBook::~SheetBook() { Close(); }

SheetBook::TestResult SheetBook::Test(const QString& path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile())
        return NotSheet;
    if (!f.open(QIODevice::ReadOnly))
        return CannotOpen;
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
    if (!m_impl) {
        m_error = QStringLiteral("열려있는 엑셀파일이 없습니다.");
        return false;
    }
    if (index < 0 || index >= m_impl->sheets.size()) {
        m_error = QStringLiteral("시트가 없습니다.");
        return false;
    }
    QString why;
    if (!m_impl->Read(index, out, &why)) {
        *out = SheetTable();
        m_error = QStringLiteral("엑셀파일 불러오기를 실패했습니다.");
        log(QStringLiteral("시트 읽기 실패: ") + m_impl->sheets[index] + QStringLiteral(" (") + why + QLatin1Char(')'));
        return false;
    }
    out->TrimEmptyRows();
    log(QStringLiteral("시트 읽기: ") + m_impl->sheets[index] +
        QStringLiteral(" (%1행 %2열)").arg(out->RowCount()).arg(out->ColCount()));
    return true;
}

void SheetBook::log(const QString& line) const
{
    if (m_logPath.isEmpty())
        return;
    QFile f(m_logPath);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream ts(&f);
    ts.setEncoding(QStringConverter::Utf8);
    ts << Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << ' ' << line << '\n';
}
