/*
 * Turns a grid into a workbook file, through libxlsxwriter for .xlsx and through XlsWriter for
 * .xls. Both exporters list the visible columns first, then walk rows 1 to DataRowCnt and write to
 * packed sheet columns, so grid and sheet column numbers part once a column is hidden, while rows
 * keep their numbers. The .xlsx export also rewrites R1C1 formulas with that same column mapping
 * and shares cell formats; the .xls export writes values only. Progress and errors go to an
 * optional log, and the return value tells whether the file was written.
 */
#include "ui/grid/SpreadXlsx.h"
#include "ui/grid/SpreadXls.h"
#include "ui/grid/XlsWriter.h"
#include "core/util/Clock.h"
#include "ui/grid/SpreadFormula.h"
#include "ui/grid/fpSpread.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <vector>
#include <xlsxwriter.h>

namespace SpreadXlsx {
namespace {
// Check boxes are not counted here: both exporters test CT_CheckBox separately, since such a cell
// is written as a number but gets no number format.
bool isNumericType(int t)
{
    return t == fpSpread::CT_Float || t == fpSpread::CT_Integer || t == fpSpread::CT_Currency
        || t == fpSpread::CT_Number || t == fpSpread::CT_Percent;
}

// Drops the characters a sheet name may not hold, cuts to the 31 characters Excel allows, and
// trims last so that the cut cannot leave a blank at the end. "Sales 1/2" becomes "Sales 12"; a
// name with nothing left becomes "Sheet1".
QString validSheetName(const QString& name)
{
    static const QRegularExpression bad(QStringLiteral("[\\[\\]:*?/\\\\]"));
    QString s = name;
    s.remove(bad);
    s = s.left(31).trimmed();
    return s.isEmpty() ? QStringLiteral("Sheet1") : s;
}

// Opens and closes the file for each line, so earlier lines are on disk if a later step fails. An
// empty path turns logging off, and a log that cannot be opened is passed over without stopping
// the export.
void appendLog(const QString& logFile, const QString& line)
{
    if (logFile.isEmpty()) return;
    QFile f(logFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
    QTextStream ts(&f);
    ts << Clock::Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) << ' ' << line << '\n';
}

// The grid's columns the sheet holds, in order: those the window shows
// (a hidden one holds working values, not what the user reads).
std::vector<int> shownColumns(const fpSpread* sp)
{
    // Filled in ascending order, which the binary search in ExportToExcel relies on. Index x is
    // the 0-based sheet column, cols[x] the 1-based grid column.
    std::vector<int> cols;
    for (int c = 1; c <= sp->MaxCols(); ++c)
        if (!sp->IsColHidden(c))
            cols.push_back(c);
    return cols;
}

// The look of a cell as a lookup key, so that cells that look alike share one workbook format. A
// new format attribute must be added here and in formatFor; left out of the key, cells differing
// only in it would share a format.
struct FormatKey {
    bool bold; int hAlign; int vAlign; QString numFmt;
    bool operator==(const FormatKey& o) const = default;
};
size_t qHash(const FormatKey& k, size_t seed = 0)
{
    return ::qHash(k.numFmt, seed) ^ (size_t(k.bold) << 1) ^ (size_t(k.hAlign) << 3) ^ (size_t(k.vAlign) << 6);
}
}

QString R1C1ToA1(const QString& formula, int col, int row)
{
    // An empty function means no mapping: columns keep their grid numbers.
    return R1C1ToA1(formula, col, row, {});
}

QString R1C1ToA1(const QString& formula, int col, int row, const std::function<int(int)>& sheetColumn, bool* lost)
{
    // Cleared first, then only ever set, so one left-out column among several references is enough
    // to mark the whole formula.
    if (lost)
        *lost = false;
    // R and C parts: absolute number, [offset] or nothing (this row / column).
    static const QRegularExpression ref(
        QStringLiteral("(?<![A-Za-z0-9_$])R(\\[-?\\d+\\]|\\d+)?C(\\[-?\\d+\\]|\\d+)?(?![A-Za-z0-9_(])"),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern's look-around keeps it from matching inside longer names or before an opening
    // bracket, as in a function call. Text between matches is copied unchanged.
    QString out;
    qsizetype last = 0;
    auto it = ref.globalMatch(formula);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += formula.mid(last, m.capturedStart() - last);
        auto part = [](const QString& p, int here, bool* abs) {
            *abs = false;
            if (p.isEmpty()) return here;
            // A bracketed part is an offset from the formula's own cell: in column 3, row 5,
            // "R[-1]C" gives row 4 and column 3, written C4, while "R2C1" is absolute and becomes
            // $A$2.
            if (p.startsWith('[')) return here + p.mid(1, p.size() - 2).toInt();
            *abs = true;
            return p.toInt();
        };
        bool rAbs = false, cAbs = false;
        const int r = part(m.captured(1), row, &rAbs);
        int c = part(m.captured(2), col, &cAbs);
        if (sheetColumn) {
            c = sheetColumn(c);
            if (c <= 0 && lost)
                *lost = true;
        }
        // Row and column are held at 1 or more, so a left-out column (0) comes out as column A. A
        // caller that maps columns has to look at lost before using the result.
        out += (cAbs ? QStringLiteral("$") : QString()) + SpreadFormula::ColumnLetters(std::max(1, c))
            + (rAbs ? QStringLiteral("$") : QString()) + QString::number(std::max(1, r));
        last = m.capturedEnd();
    }
    out += formula.mid(last);
    return out;
}

bool ExportToExcel(fpSpread* sp, const QString& file, const QString& sheetName, const QString& logFile)
{
    appendLog(logFile, QStringLiteral("Export to ") + file);
    const QByteArray path = QFile::encodeName(file);
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb) {
        appendLog(logFile, QStringLiteral("Error: the file could not be created."));
        return false;
    }
    const QByteArray sheet = validSheetName(sheetName).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.constData());
    // One format per distinct look. The workbook owns the formats; this table only borrows the
    // pointers, which are valid until workbook_close.
    QHash<FormatKey, lxw_format*> formats;
    auto formatFor = [&](const FormatKey& k) -> lxw_format* {
        // A plain cell needs no format; the null also tells the loop below that an empty cell can
        // be skipped altogether.
        if (!k.bold && k.hAlign == 0 && k.vAlign == 0 && k.numFmt.isEmpty()) return nullptr;
        auto found = formats.constFind(k);
        if (found != formats.constEnd()) return found.value();
        lxw_format* f = workbook_add_format(wb);
        if (k.bold) format_set_bold(f);
        if (k.hAlign == 1) format_set_align(f, LXW_ALIGN_RIGHT);
        else if (k.hAlign == 2) format_set_align(f, LXW_ALIGN_CENTER);
        if (k.vAlign == 2) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        else if (k.vAlign == 1) format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
        if (!k.numFmt.isEmpty()) format_set_num_format(f, k.numFmt.toUtf8().constData());
        formats.insert(k, f);
        return f;
    };

    const std::vector<int> cols = shownColumns(sp);
    const int maxCol = int(cols.size());
    const int maxRow = sp->DataRowCnt();
    // the sheet's column of a grid column (0 for one left out)
    auto sheetColumn = [&cols](int c) {
        // With grid columns 1, 3 and 4 shown, 3 gives 2 and the hidden 2 gives 0, which R1C1ToA1
        // reports as lost.
        const auto at = std::lower_bound(cols.begin(), cols.end(), c);
        return at != cols.end() && *at == c ? int(at - cols.begin()) + 1 : 0;
    };
    for (int x = 0; x < maxCol; ++x)
        worksheet_set_column(ws, lxw_col_t(x), lxw_col_t(x), std::max(0.0, sp->ColWidth(cols[x])), nullptr);
    int written = 0;
    for (int r = 1; r <= maxRow; ++r) {
        // A hidden row is still written, only marked hidden. Skipping it would shift the rows
        // below and break the row numbers in formulas.
        if (sp->IsRowHidden(r)) {
            lxw_row_col_options opt{};
            opt.hidden = 1;
            worksheet_set_row_opt(ws, lxw_row_t(r - 1), LXW_DEF_ROW_HEIGHT, nullptr, &opt);
        }
        for (int x = 0; x < maxCol; ++x) {
            const int c = cols[x];
            QString formula = sp->GetFormula(c, r);
            const QString text = sp->GetText(c, r);
            // The Type getters below take no cell argument, so the grid's current column and row
            // must be set before they are read.
            sp->SetCol(c);
            sp->SetRow(r);
            const int type = sp->CellTypeAt(c, r);
            FormatKey key{sp->CellFontBold(c, r), sp->TypeHAlign(), sp->TypeVAlign(), {}};
            if (isNumericType(type)) {
                const int dec = type == fpSpread::CT_Percent ? sp->TypePercentDecPlaces() : sp->TypeNumberDecPlaces();
                // Two decimals with separators give "#,##0.00"; a percent cell with one decimal
                // gives "0.0%", never with separators.
                QString f = type == fpSpread::CT_Percent || !sp->TypeNumberShowSep() ? QStringLiteral("0")
                                                                                      : QStringLiteral("#,##0");
                if (dec > 0) f += QLatin1Char('.') + QString(dec, QLatin1Char('0'));
                // The cell holds the fraction: the sheet shows it as a percentage too.
                if (type == fpSpread::CT_Percent) f += QLatin1Char('%');
                key.numFmt = f;
            }
            lxw_format* fmt = formatFor(key);
            const lxw_row_t xr = lxw_row_t(r - 1);
            const lxw_col_t xc = lxw_col_t(x);
            lxw_error err = LXW_NO_ERROR;
            QString a1;
            if (!formula.isEmpty()) {
                // a formula over a column left out is written as its value
                bool lost = false;
                a1 = QStringLiteral("=") + R1C1ToA1(formula, c, r, sheetColumn, &lost);
                if (lost)
                    formula.clear();
            }
            if (!formula.isEmpty()) {
                bool ok = false;
                // The shown value is stored beside the formula as its result, for readers that do
                // not recalculate; text that is no number is stored as 0.
                const double v = text.toDouble(&ok);
                err = worksheet_write_formula_num(ws, xr, xc, a1.toUtf8().constData(), fmt, ok ? v : 0);
            } else if (text.isEmpty()) {
                // An empty cell is written only to carry its format, and is not counted as
                // written.
                if (fmt) err = worksheet_write_blank(ws, xr, xc, fmt);
                continue;
            } else if (type == fpSpread::CT_CheckBox) {
                err = worksheet_write_number(ws, xr, xc, text.toDouble(), fmt);
            } else if (isNumericType(type)) {
                // Text in a numeric cell that does not parse is kept as a string rather than lost.
                bool ok = false;
                const double v = text.toDouble(&ok);
                err = ok ? worksheet_write_number(ws, xr, xc, v, fmt)
                         : worksheet_write_string(ws, xr, xc, text.toUtf8().constData(), fmt);
            } else {
                err = worksheet_write_string(ws, xr, xc, text.toUtf8().constData(), fmt);
            }
            // A refused cell is logged and the export goes on; only the closing of the workbook
            // decides the result.
            if (err != LXW_NO_ERROR)
                appendLog(logFile, QStringLiteral("Cell R%1C%2: %3").arg(r).arg(c).arg(QString::fromUtf8(lxw_strerror(err))));
            ++written;
        }
    }
    // The file is assembled here, and the workbook is freed with its sheet and formats even on
    // failure, so none of those pointers may be used afterwards.
    const lxw_error closed = workbook_close(wb);
    if (closed != LXW_NO_ERROR) {
        appendLog(logFile, QStringLiteral("Error: ") + QString::fromUtf8(lxw_strerror(closed)));
        return false;
    }
    appendLog(logFile, QStringLiteral("Done: %1 rows, %2 columns, %3 cells.").arg(maxRow).arg(maxCol).arg(written));
    return true;
}

bool ExportExcelBook(fpSpread* sp, const QString& file, const QString& logFile)
{
    return ExportToExcel(sp, file, QStringLiteral("Sheet1"), logFile);
}
}

namespace SpreadXls {
// Uses the unnamed-namespace helpers of SpreadXlsx, which are reachable only from within this
// source file.
bool ExportToXls(fpSpread* sp, const QString& file, const QString& sheetName, const QString& logFile)
{
    using SpreadXlsx::appendLog;
    appendLog(logFile, QStringLiteral("Export to ") + file);
    XlsWriter w(SpreadXlsx::validSheetName(sheetName));
    const std::vector<int> cols = SpreadXlsx::shownColumns(sp);
    const int maxCol = int(cols.size());
    const int maxRow = sp->DataRowCnt();
    // Checked before any cell is read, so a grid too large for the format is refused whole instead
    // of being cut off.
    if (maxRow > XlsWriter::kMaxRows || maxCol > XlsWriter::kMaxCols) {
        appendLog(logFile, QStringLiteral("Error: %1 rows, %2 columns exceed the format.").arg(maxRow).arg(maxCol));
        return false;
    }
    for (int x = 0; x < maxCol; ++x)
        w.SetColWidth(x, sp->ColWidth(cols[x]), false);
    int written = 0;
    for (int r = 1; r <= maxRow; ++r) {
        w.SetRowHidden(r - 1, sp->IsRowHidden(r));
        for (int x = 0; x < maxCol; ++x) {
            const int c = cols[x];
            const QString text = sp->GetText(c, r);
            if (text.isEmpty())
                continue;
            const int type = sp->CellTypeAt(c, r);
            bool ok = false;
            // ok stays false for other cell types, so digits in a text cell, such as "007", stay
            // text and keep their zeros.
            const double v = SpreadXlsx::isNumericType(type) || type == fpSpread::CT_CheckBox ? text.toDouble(&ok) : 0;
            if (ok)
                w.SetNumber(r - 1, x, v, sp->CellFontBold(c, r));
            else
                w.SetText(r - 1, x, text, sp->CellFontBold(c, r));
            ++written;
        }
    }
    // The path is handed over only here; the calls before it just fill the writer.
    if (!w.Save(file)) {
        appendLog(logFile, QStringLiteral("Error: ") + w.Error());
        return false;
    }
    appendLog(logFile, QStringLiteral("Done: %1 rows, %2 columns, %3 cells.").arg(maxRow).arg(maxCol).arg(written));
    return true;
}
}
