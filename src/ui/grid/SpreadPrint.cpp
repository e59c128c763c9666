/*
 * Lays a sheet out on paper pages and paints them through any QPainter, and reads the slash codes
 * of the page header and footer lines. A PageSet does the layout in its constructor, in points:
 * header and footer heights fix the body, the texts fix column widths and row heights, and these
 * are cut into bands and chunks that make up the pages. PaintPage then turns points into device
 * dots, so one layout serves printer and PDF file. Render ties both together for PrintToPdf and
 * PrintSheet, which supply the device and a callback that starts the next page. The print settings
 * live in a holder object attached to the sheet, which Props finds or creates.
 */
#include "ui/grid/SpreadPrint.h"
#include "core/util/PrintOut.h"
#include "ui/grid/fpSpread.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <map>

namespace HeaderCodes {
QFont Font::ToQFont() const
{
    // A size of 0 or less, such as an unreadable size code leaves behind, becomes 10 points, which
    // agrees with the height linesHeight gives such a line.
    QFont f(name);
    f.setPointSizeF(size > 0 ? size : 10);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strike);
    return f;
}

namespace {
// Joins text to the last run when that is text in an equal font, so "ab" and then "cd" make one
// run "abcd". Page fields stay runs of their own, and empty text is dropped, which lets callers
// flush without checking.
void addRun(Part& part, Field field, const QString& text, const Font& font)
{
    if (field == Field::Text && text.isEmpty()) return;
    if (field == Field::Text && !part.runs.isEmpty() && part.runs.back().field == Field::Text
        && part.runs.back().font == font) {
        part.runs.back().text += text;
        return;
    }
    part.runs.append(Run{field, text, font});
}

// Reads Q text Q after position i (the character after the code letter);
// false when the quotes are missing.
bool quoted(const QString& s, qsizetype& i, QString* out)
{
    // The position i moves only on success, to just after the closing quote; on failure it stays
    // where it was.
    if (i >= s.size() || s[i] != QLatin1Char('"')) return false;
    const qsizetype close = s.indexOf(QLatin1Char('"'), i + 1);
    if (close < 0) return false;
    *out = s.mid(i + 1, close - i - 1);
    i = close + 1;
    return true;
}
}

// Walks the text once, gathering plain characters in pending until a code ends the run. "/cPage
// /p" gives the centre part a text run "Page " and a page number run. The current font and the
// stored fonts carry on over line ends, while the part goes back to the left one.
Result Parse(const QString& s)
{
    Result res;
    Line line;
    int part = 0;
    Font cur;
    Font stored[10];
    bool storedSet[10] = {};
    bool lineTouched = false;
    QString pending;  // text gathered for the current part
    // Writes the gathered text with the font and part in force now, so it has to run before either
    // of them, or the line, changes.
    auto flush = [&] {
        addRun(line.parts[part], Field::Text, pending, cur);
        pending.clear();
    };
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar ch = s[i];
        if (ch != QLatin1Char('/')) {
            pending += ch;
            lineTouched = true;
            ++i;
            continue;
        }
        if (i + 1 >= n) { ++i; break; }  // a lone slash at the end
        const QChar c = s[i + 1];
        i += 2;
        switch (c.unicode()) {
        case 'n':
            flush();
            // The line is kept even when nothing stands on it: "a/n/nb" gives three lines with a
            // blank one between.
            res.lines.append(line);
            line = Line{};
            part = 0;
            lineTouched = false;
            break;
        case 'l': case 'c': case 'r':
            flush();
            part = c == QLatin1Char('l') ? 0 : c == QLatin1Char('c') ? 1 : 2;
            // The part notes the current font even when no text follows.
            line.parts[part].chosen = true;
            line.parts[part].font = cur;
            lineTouched = true;
            break;
        case 'p':
            flush();
            // A 'c' straight after "/p" belongs to the code, so "/pc" is the page count and not a
            // page number followed by the letter c.
            if (i < n && s[i] == QLatin1Char('c')) {
                ++i;
                addRun(line.parts[part], Field::PageCount, {}, cur);
            } else {
                addRun(line.parts[part], Field::PageNumber, {}, cur);
            }
            lineTouched = true;
            break;
        case '/':
            pending += QLatin1Char('/');
            lineTouched = true;
            break;
        case 'f': {
            if (i >= n) break;
            // Codes after "/f" work on a copy of the font, so the change can be compared with the
            // current one before any text is flushed.
            const QChar d = s[i];
            ++i;
            Font next = cur;
            switch (d.unicode()) {
            case 'n': case 'z': {
                QString v;
                // A missing quote ends the parse. The text before it is flushed first, so the
                // caller still gets the lines read so far together with the error.
                if (!quoted(s, i, &v)) {
                    flush();
                    res.error = d == QLatin1Char('n') ? QStringLiteral("Error parsing FONT NAME")
                                                      : QStringLiteral("Error parsing FONT SIZE");
                    if (lineTouched) res.lines.append(line);
                    return res;
                }
                if (d == QLatin1Char('n')) next.name = v;
                else next.size = v.trimmed().toDouble();
                break;
            }
            case 'b': case 'i': case 'u': case 'k': {
                bool on = true;
                // The digit is optional: "/fb" and "/fb1" switch bold on, "/fb0" switches it off.
                // One digit at most is taken; in "/fb12" the 2 is printed text.
                if (i < n && s[i].isDigit()) {
                    on = s[i] != QLatin1Char('0');
                    ++i;
                }
                if (d == QLatin1Char('b')) next.bold = on;
                else if (d == QLatin1Char('i')) next.italic = on;
                else if (d == QLatin1Char('u')) next.underline = on;
                else next.strike = on;
                break;
            }
            case 's':
                if (i < n && s[i].isDigit()) {
                    // Saves the current font under a digit for later: after "/fs1", the code "/f1"
                    // brings that font back. Recalling a slot that was not stored leaves the font
                    // as it is.
                    const int slot = s[i].digitValue();
                    stored[slot] = cur;
                    storedSet[slot] = true;
                    ++i;
                }
                break;
            default:
                if (d.isDigit() && d != QLatin1Char('0') && storedSet[d.digitValue()])
                    next = stored[d.digitValue()];
                break;
            }
            // The gathered text still belongs to the old font. Codes that change nothing do not
            // split the run.
            if (!(next == cur)) {
                flush();
                cur = next;
            }
            break;
        }
        default:
            break;  // an unknown code is passed over
        }
    }
    flush();
    // Text ending in "/n" gets no extra blank line, because the new line is still untouched. Font
    // codes alone do not mark a line as touched either.
    if (lineTouched || !line.IsEmpty()) res.lines.append(line);
    return res;
}

// Writes the complete state, with 0 as well as 1 for the flags, so the result does not depend on
// the font in force before it. Sizes are rounded to whole points: 10.4 is written as 10.
QString FontCodes(const Font& f)
{
    const QChar q = QLatin1Char('"');
    auto flag = [](const char* code, bool on) { return QLatin1String(code) + (on ? QLatin1Char('1') : QLatin1Char('0')); };
    return QStringLiteral("/fn") + q + f.name + q + QStringLiteral("/fz") + q
        + QString::number(qRound(f.size)) + q + flag("/fb", f.bold) + flag("/fi", f.italic)
        + flag("/fu", f.underline) + flag("/fk", f.strike);
}

// Flattens the runs to one editable string, with the page fields as their placeholder texts; the
// fonts of the runs are lost. EncodeText turns such a string back into codes.
QString PartText(const Part& p)
{
    QString t;
    for (const Run& r : p.runs) {
        if (r.field == Field::PageNumber) t += PageNumberText;
        else if (r.field == Field::PageCount) t += PageCountText;
        else t += r.text;
    }
    return t;
}

QString EncodeText(const QString& text)
{
    QString t = text;
    // Slashes are doubled first. Done after the placeholders, it would also double the slash of
    // the new "/p" and "/pc" and turn them into plain text.
    t.replace(QLatin1Char('/'), QStringLiteral("//"));
    t.replace(PageNumberText, QStringLiteral("/p"));
    t.replace(PageCountText, QStringLiteral("/pc"));
    return t;
}
}

namespace SpreadPrint {
namespace {
PrintHandler g_handler;

// Carries the settings of one sheet as its child object, so they are deleted with the sheet. The
// object name is the key by which Props finds it again.
class PropsHolder : public QObject {
public:
    explicit PropsHolder(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("__printProps")); }
    SpreadPrintProps props;
};

// Margins are kept in twips: 1440 of them are 72 points, one inch.
constexpr double kPtPerTwip = 1.0 / 20.0;

// Decides the side a cell's text takes when its model gives no alignment: these types go to the
// right, others to the left.
bool isNumericType(int t)
{
    return t == fpSpread::CT_Float || t == fpSpread::CT_Integer || t == fpSpread::CT_Currency
        || t == fpSpread::CT_Number || t == fpSpread::CT_Percent;
}

// The text a cell prints (check marks, button captions, formatted figures).
QString printedText(fpSpread* sp, int c, int r)
{
    // Both the measuring in fitTexts and the painting in PaintPage take their text from here; if
    // they differed, columns would be sized for another text than the one drawn.
    const int type = sp->CellTypeAt(c, r);
    if (type == fpSpread::CT_CheckBox)
        return sp->GetText(c, r) == QLatin1String("1") ? QStringLiteral("✓") : QString();
    if (type == fpSpread::CT_Picture)
        return {};
    if (type == fpSpread::CT_Button) {
        // TypeButtonText takes no cell, so column and row are set on the sheet first, and they
        // stay set afterwards.
        sp->SetCol(c);
        sp->SetRow(r);
        return sp->TypeButtonText();
    }
    // A cell of several lines prints them one under the other.
    QString t = sp->FormattedText(c, r);
    // Line ends are reduced to a bare newline, the one character that the width and height
    // measuring and the drawing look for.
    if (t.contains(QLatin1Char('\r')))
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).remove(QLatin1Char('\r'));
    return t;
}

// Texts are measured as a printer of 600 dots to the inch lays them out
// (the PDF writer's resolution), in points.
constexpr int kMeasureDpi = 600;
// A one-dot image that only lends its resolution to the font metrics: 600 / 0.0254 is rounded to
// 23622 dots per metre. It is made at the first call and kept.
const QPaintDevice* measureDevice()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(int(std::lround(kMeasureDpi / 0.0254)));
        i.setDotsPerMeterY(int(std::lround(kMeasureDpi / 0.0254)));
        return i;
    }();
    return &img;
}

// A cell's text inset (2 points each side) and a little for the printer's
// rounding of glyph positions.
constexpr double kTextInset = 4, kTextSlack = 1.5;

// Measures texts of one font in points and remembers the advance of each character it has met. An
// advance of 50 dots at 600 to the inch is 50 * 72 / 600 = 6 points.
class TextMeasure {
public:
    explicit TextMeasure(const QFont& f) : m_fm(QFont(f, measureDevice()), measureDevice()) {}
    // The widest line's sum of the characters' advances: never less than the
    // laid-out text but for a rare positive kerning, and quick for a grid of
    // many rows.
    double Width(const QString& t)
    {
        double w = 0, line = 0;
        for (const QChar ch : t) {
            if (ch == QLatin1Char('\n')) {
                w = std::max(w, line);
                line = 0;
                continue;
            }
            // Half of a surrogate pair has no width of its own, so the whole text is measured by
            // the font metrics instead of summed.
            if (ch.isSurrogate())
                return std::max(w, m_fm.horizontalAdvance(t) * 72.0 / kMeasureDpi);
            auto it = m_advance.constFind(ch.unicode());
            if (it == m_advance.constEnd())
                it = m_advance.insert(ch.unicode(), m_fm.horizontalAdvance(ch) * 72.0 / kMeasureDpi);
            line += *it;
        }
        return std::max(w, line);
    }
    double Height() const { return m_fm.height() * 72.0 / kMeasureDpi; }
    // Counts newlines, so "a\nb" is two lines high and a text without any is one.
    double Height(const QString& t) const { return (t.count(QLatin1Char('\n')) + 1) * Height(); }

private:
    QFontMetricsF m_fm;
    QHash<char16_t, double> m_advance;
};
}

// Creates the holder on first use. The reference stays valid as long as the sheet lives, and
// changes made through it are seen by the next layout.
SpreadPrintProps& Props(fpSpread* sp)
{
    auto* h = sp->findChild<PropsHolder*>(QStringLiteral("__printProps"), Qt::FindDirectChildrenOnly);
    if (!h) h = new PropsHolder(sp);
    return h->props;
}

// Gives the smallest rectangle around all selected blocks, including cells between them: blocks
// from column 2, row 2 to 3, 3 and from 5, 5 to 5, 9 give 2, 2 to 5, 9. Without a block it returns
// false and leaves the outputs untouched.
bool SelectedBlock(fpSpread* sp, int* col, int* row, int* col2, int* row2)
{
    int c1 = INT_MAX, r1 = INT_MAX, c2 = 0, r2 = 0;
    for (const fpSpread::CellBlock& b : sp->SelectedBlocks()) {
        c1 = std::min(c1, b.col);
        r1 = std::min(r1, b.row);
        c2 = std::max(c2, b.col2);
        r2 = std::max(r2, b.row2);
    }
    if (c2 == 0) return false;
    *col = c1; *row = r1; *col2 = c2; *row2 = r2;
    return true;
}

// One printer object shared by all sheets, made at the first call and kept, so settings made on it
// last from one print to the next.
QPrinter* Printer()
{
    static QPrinter* printer = nullptr;
    if (!printer) printer = new QPrinter(QPrinter::HighResolution);
    return printer;
}

QPageLayout PageLayoutFor(fpSpread* sp)
{
    const SpreadPrintProps& pr = Props(sp);
    QPageSize size = QPageSize(QPageSize::A4);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // The default printer's paper is taken when it is known and valid; otherwise A4 stays.
    if (!info.isNull() && info.defaultPageSize().isValid()) size = info.defaultPageSize();
    QPageLayout::Orientation o = pr.PrintOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    QMarginsF m(pr.PrintMarginLeft * kPtPerTwip, pr.PrintMarginTop * kPtPerTwip,
                pr.PrintMarginRight * kPtPerTwip, pr.PrintMarginBottom * kPtPerTwip);
    if (pr.PrintScalingMethod != 0) {
        // Fitted prints keep the paper upright with fixed half-inch margins.
        o = QPageLayout::Portrait;
        m = QMarginsF(36, 36, 36, 36);
    }
    QPageLayout layout(size, o, QMarginsF(), QPageLayout::Point);
    // QPageLayout refuses margins below its minimum, so the minimum is held at zero before the
    // real margins are set.
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(m);
    return layout;
}

// ---- page set ----
double PageSet::colWidth(int c) const
{
    // Character widths of the sheet font, as the grid shows them on screen,
    // or what the column's widest text needs at the print font.
    const QFontMetricsF fm(m_sp->font());
    // Column 0 is the row header. With an average character of 7 pixels a width of 10 gives 74
    // pixels, which is 55.5 points at 96 dots to the inch. The need found by fitTexts wins when it
    // is larger, so the result is settled only after that has run.
    const double px = fm.averageCharWidth() * m_sp->ColWidth(c) + 4;
    return std::max(px * 72.0 / std::max(1, m_sp->logicalDpiX()), m_colNeed.value(c));
}

double PageSet::rowHeight(int r) const
{
    // Row 0 is the column header. A row without a height counts as 12 points, 14 with the
    // allowance, and grows to the sheet font's line or to the row's own tallest text.
    const double h = m_sp->RowHeight(r);
    return std::max({(h > 0 ? h : 12.0) + 2, m_lineNeed, m_rowNeed.value(r)});
}

// Fills m_lineNeed, m_colNeed and m_rowNeed, which colWidth and rowHeight read. It gets only
// visible columns and rows, so hidden cells do not widen anything. Cells joined across columns are
// put aside until the single cells have set their widths.
void PageSet::fitTexts(const QList<int>& cols, const QList<int>& rows)
{
    QAbstractItemModel* model = m_sp->model();
    TextMeasure sheet(m_sp->font());
    std::map<QString, TextMeasure> cellFonts;
    m_lineNeed = sheet.Height() + 2;
    auto need = [&](int c, double w) {
        // A column of no width stays a sliver, as on screen.
        if (w <= 0 || (c > 0 && m_sp->ColWidth(c) <= 0))
            return;
        // A text 40 points wide needs 40 + 4 + 1.5 = 45.5 points; the column keeps the largest
        // need it has seen.
        double& n = m_colNeed[c];
        n = std::max(n, w + kTextInset + kTextSlack);
    };
    if (m_props.PrintColHeaders)
        for (int c : cols)
            need(c, sheet.Width(model->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString()));
    if (m_props.PrintRowHeaders)
        for (int r : rows)
            need(0, sheet.Width(model->headerData(r - 1, Qt::Vertical, Qt::DisplayRole).toString()));
    struct Joined { int col, cols; double width; };
    QList<Joined> joined;
    for (int r : rows) {
        for (int c : cols) {
            int spanCol = 0, spanRow = 0, spanCols = 1;
            const bool joins = m_sp->GetCellSpan(c, r, &spanCol, &spanRow, &spanCols, nullptr) && spanCols > 1;
            if (joins && (spanCol != c || spanRow != r))
                continue;  // covered by the cell that joins it
            const QString t = printedText(m_sp, c, r);
            if (t.isEmpty())
                continue;
            // The sheet counts columns and rows from 1 and the model from 0, hence the minus one
            // here and in the header texts.
            const QVariant f = model->data(model->index(r - 1, c - 1), Qt::FontRole);
            TextMeasure* m = &sheet;
            if (f.isValid()) {
                const QFont font = f.value<QFont>();
                auto it = cellFonts.find(font.key());
                // Measures are shared between cells whose fonts have the same key, so the
                // remembered advances serve the whole sheet.
                if (it == cellFonts.end())
                    it = cellFonts.emplace(font.key(), font).first;
                m = &it->second;
            }
            // A single line in the sheet font is already covered by m_lineNeed; only an own font
            // or several lines need an entry for the row.
            if (f.isValid() || t.contains(QLatin1Char('\n'))) {
                double& h = m_rowNeed[r];
                h = std::max(h, m->Height(t) + 2);
            }
            if (joins)
                joined.append({c, spanCols, m->Width(t)});
            else
                need(c, m->Width(t));
        }
    }
    // A joined cell's text runs over the columns it joins: the last of them
    // takes what they lack together.
    for (const Joined& j : std::as_const(joined)) {
        double have = 0;
        int last = 0;
        for (int c : cols)
            if (c >= j.col && c < j.col + j.cols) {
                // Earlier joined cells may have widened a column already, so the current widths
                // are read. For a text of 100 points over columns of 30 and 40, 105.5 - 70 = 35.5
                // are lacking and the last column becomes 75.5.
                have += colWidth(c);
                last = c;
            }
        const double lack = j.width + kTextInset + kTextSlack - have;
        if (lack > 0 && last > 0 && m_sp->ColWidth(last) > 0)
            m_colNeed[last] = colWidth(last) + lack;
    }
}

// A line takes 1.25 times its largest font size, 15 points for size 12, and 12.5 when it has no
// runs. paintLines steps by the same rule, and the two must stay alike or the lines leave the room
// reserved here.
double PageSet::linesHeight(const QList<HeaderCodes::Line>& lines) const
{
    double total = 0;
    for (const HeaderCodes::Line& l : lines) {
        double h = 0;
        for (const HeaderCodes::Part& p : l.parts)
            for (const HeaderCodes::Run& r : p.runs) h = std::max(h, r.font.size * 1.25);
        total += h > 0 ? h : 10 * 1.25;
    }
    return total;
}

// The steps depend on each other: the body needs the header and footer heights, the scale needs
// the fitted widths, and the page cuts need the scale. A change of settings or cells afterwards
// calls for a new PageSet.
PageSet::PageSet(fpSpread* sp, const QPageLayout& layout, bool blockOnly) : m_sp(sp), m_props(Props(sp))
{
    m_paper = layout.fullRect(QPageLayout::Point).size();
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    m_header = HeaderCodes::Parse(m_props.PrintHeader).lines;
    m_footer = HeaderCodes::Parse(m_props.PrintFooter).lines;
    m_headerH = linesHeight(m_header);
    m_footerH = linesHeight(m_footer);
    if (m_header.isEmpty()) m_headerH = 0;
    if (m_footer.isEmpty()) m_footerH = 0;
    // The body lies between header and footer, with a gap of 4 points on a side that has lines.
    // PaintPage takes the same gap off again to find where the header starts.
    m_body = printable.adjusted(0, m_headerH + (m_headerH > 0 ? 4 : 0), 0, -(m_footerH + (m_footerH > 0 ? 4 : 0)));
    int c1 = 1, c2 = sp->MaxCols(), r1 = 1, r2 = sp->MaxRows();
    // The block counts only when both its far edges are set, and it is cut to the sheet's own
    // size.
    if (blockOnly && m_props.BlockCol2 > 0 && m_props.BlockRow2 > 0) {
        c1 = std::max(1, m_props.BlockCol); c2 = std::min(c2, m_props.BlockCol2);
        r1 = std::max(1, m_props.BlockRow); r2 = std::min(r2, m_props.BlockRow2);
    }
    QList<int> cols, rows;
    for (int c = c1; c <= c2; ++c)
        if (!sp->IsColHidden(c)) cols.append(c);
    for (int r = r1; r <= r2; ++r)
        if (!sp->IsRowHidden(r)) rows.append(r);
    fitTexts(cols, rows);
    m_colHeaderH = m_props.PrintColHeaders ? rowHeight(0) : 0;
    m_rowHeaderW = m_props.PrintRowHeaders ? colWidth(0) : 0;
    double totalW = m_rowHeaderW;
    for (int c : cols)
        totalW += colWidth(c);

    // Only too great a width shrinks the print, never the height, so long sheets still run over
    // several pages. A body of 500 points and columns of 1000 give a scale of 0.5.
    if (m_props.PrintScalingMethod != 0 && totalW > m_body.width())
        m_scale = m_body.width() / totalW;
    // Widths and heights stay unscaled while pages are cut, so the body is enlarged instead: 500
    // points at scale 0.5 hold 1000.
    const double availW = m_body.width() / m_scale;
    const double availH = m_body.height() / m_scale;
    if (m_props.PrintScalingMethod == 0) {
        // A column no page can hold is cut to the page.
        for (int c : cols)
            if (m_colNeed.value(c) > availW - m_rowHeaderW) {
                // With 500 points available and a row header of 40, a text need of 700 becomes
                // 460. The column is noted in m_capped so that PaintPage clips its text.
                m_colNeed[c] = std::max(1.0, availW - m_rowHeaderW);
                m_capped.insert(c);
            }
    }

    // Column bands across, row chunks down; pages go down first.
    QList<QList<int>> bands;
    QList<int> band;
    double w = m_rowHeaderW;
    for (int c : cols) {
        const double cw = colWidth(c);
        // Every band begins with room for the row header. With a header of 40, columns of 200 and
        // 500 available, two columns make 440 and the third opens a new band. A column too wide
        // for any page still gets a band, since an empty one is never closed.
        if (!band.isEmpty() && w + cw > availW) { bands.append(band); band.clear(); w = m_rowHeaderW; }
        band.append(c);
        w += cw;
    }
    // Even a sheet with no visible column gives one band, and likewise one chunk below, so there
    // is at least one page. The clamp in rangeOf relies on that.
    if (!band.isEmpty() || bands.isEmpty()) bands.append(band);

    QList<QList<int>> chunks;
    QList<int> chunk;
    double h = m_colHeaderH;
    for (int r : rows) {
        const double rh = rowHeight(r);
        // RowPageBreak reads the sheet's current row, so the row is set first. A forced break on
        // the first row of a chunk has no further effect.
        sp->SetRow(r);
        const bool forced = sp->RowPageBreak();
        if (!chunk.isEmpty() && (forced || h + rh > availH)) { chunks.append(chunk); chunk.clear(); h = m_colHeaderH; }
        chunk.append(r);
        h += rh;
    }
    if (!chunk.isEmpty() || chunks.isEmpty()) chunks.append(chunk);
    // Remembers the first row of each chunk after the first; PageBreakRow(0) therefore names the
    // row that begins the second chunk.
    for (int i = 1; i < chunks.size(); ++i)
        if (!chunks[i].isEmpty()) m_rowBreaks.append(chunks[i].first());
    // Two bands and three chunks give pages 1 to 3 for the first band and 4 to 6 for the second.
    for (const QList<int>& b : bands)
        for (const QList<int>& ch : chunks) m_pages.append(Page{ch, b});
}

int PageSet::PageBreakRow(int index) const
{
    return index >= 0 && index < m_rowBreaks.size() ? m_rowBreaks[index] : -1;
}

// Tells whether a cell repeats the text above it in a merging column and so prints blank. Empty
// texts do not merge, and the first row of a page shows its text again so that the page can be
// read alone. In mode 2 the left neighbour must repeat as well.
bool PageSet::mergedAway(int c, int r, int firstRowOfPage) const
{
    if (r <= 1 || r == firstRowOfPage) return false;
    m_sp->SetCol(c);
    const int m = m_sp->ColMerge();
    if (m == 0) return false;
    const QString t = m_sp->GetText(c, r);
    if (t.isEmpty() || t != m_sp->GetText(c, r - 1)) return false;
    if (m == 2 && c > 1 && m_sp->GetText(c - 1, r) != m_sp->GetText(c - 1, r - 1)) return false;
    return true;
}

void PageSet::paintLines(QPainter& p, const QList<HeaderCodes::Line>& lines, double top, bool,
                         int pageNo) const
{
    // Positions are reckoned in points and multiplied by these factors only when drawing.
    const double k = p.device()->logicalDpiX() / 72.0;
    const double ky = p.device()->logicalDpiY() / 72.0;
    const QRectF printable(m_body.left(), 0, m_body.width(), 0);
    double y = top;
    for (const HeaderCodes::Line& l : lines) {
        double lh = 0;
        for (const HeaderCodes::Part& part : l.parts)
            for (const HeaderCodes::Run& r : part.runs) lh = std::max(lh, r.font.size * 1.25);
        if (lh <= 0) lh = 12.5;
        // One baseline for the whole line: the tallest font's ascent.
        double ascent = 0;
        for (const HeaderCodes::Part& part : l.parts)
            for (const HeaderCodes::Run& r : part.runs)
                ascent = std::max(ascent, QFontMetricsF(QFont(r.font.ToQFont(), p.device()), p.device()).ascent() / ky);
        for (int k3 = 0; k3 < 3; ++k3) {
            const HeaderCodes::Part& part = l.parts[k3];
            if (part.runs.isEmpty()) continue;
            struct Piece { QString text; QFont font; double width; };
            QList<Piece> pieces;
            double total = 0;
            for (const HeaderCodes::Run& r : part.runs) {
                // The number is that of the page in the whole layout, and the count is the
                // layout's too, even when only a range of it is printed.
                QString t = r.field == HeaderCodes::Field::PageNumber ? QString::number(pageNo)
                    : r.field == HeaderCodes::Field::PageCount       ? QString::number(PageCount())
                                                                     : r.text;
                // The font is bound to the painting device, so the measured widths are those of
                // the text as drawn there.
                QFont f(r.font.ToQFont(), p.device());
                const double wdt = QFontMetricsF(f, p.device()).horizontalAdvance(t) / k;
                pieces.append(Piece{t, f, wdt});
                total += wdt;
            }
            // With a left edge of 36, a width of 500 and texts of 100 in all, the left part starts
            // at 36, the centre at 236 and the right at 436. All pieces have to be measured before
            // the first can be placed.
            double x = k3 == 0 ? printable.left()
                : k3 == 1     ? printable.left() + (printable.width() - total) / 2
                              : printable.right() - total;
            for (const Piece& pc : pieces) {
                p.setFont(pc.font);
                p.drawText(QPointF(x * k, (y + ascent) * ky), pc.text);
                x += pc.width;
            }
        }
        y += lh;
    }
}

void PageSet::PaintPage(QPainter& p, int index) const
{
    // The index counts from 0 while the page number printed is index + 1; an index outside the
    // pages paints nothing.
    if (index < 0 || index >= m_pages.size()) return;
    const Page& page = m_pages[index];
    const double kx = p.device()->logicalDpiX() / 72.0;
    const double ky = p.device()->logicalDpiY() / 72.0;
    p.save();
    p.setPen(Qt::black);

    // Header from the top of the printable area, footer above its bottom.
    paintLines(p, m_header, m_body.top() - m_headerH - (m_headerH > 0 ? 4 : 0), false, index + 1);
    // Header and footer are placed outside the scaled grid and keep their full font size when the
    // grid is shrunk.
    paintLines(p, m_footer, m_body.bottom() + (m_footerH > 0 ? 4 : 0), true, index + 1);

    const double s = m_scale;
    // Turns a place in the unscaled grid into device dots. With a body left of 36, x of 100 and
    // scale 0.5, 600 dots to the inch give (36 + 50) * 600 / 72, about 717.
    auto dev = [&](double x, double y, double w, double h) {
        return QRectF((m_body.left() + x * s) * kx, (m_body.top() + y * s) * ky, w * s * kx, h * s * ky);
    };
    auto cellFont = [&](const QVariant& v) {
        QFont f = v.isValid() ? v.value<QFont>() : m_sp->font();
        // Cell fonts shrink with the grid, or texts would outgrow their scaled columns. A font
        // sized in pixels reports -1 here and keeps its size.
        if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * s);
        return QFont(f, p.device());
    };
    // A pen width of 0 is Qt's cosmetic pen, one device dot wide at any resolution.
    const QPen gridPen(QColor(192, 192, 192), 0);
    const QPen borderPen(Qt::black, 0);
    QAbstractItemModel* model = m_sp->model();
    const QColor shadow = fpSpread::ToQColor(m_sp->ShadowColor());

    double totalW = m_rowHeaderW;
    for (int c : page.cols) totalW += colWidth(c);
    double totalH = m_colHeaderH;
    for (int r : page.rows) totalH += rowHeight(r);

    // Fills, then rules, then writes. White or invalid backgrounds are not filled, and the top
    // line is left to the caller because the cell above normally draws that edge as its bottom
    // line.
    auto drawCell = [&](const QRectF& rc, const QString& text, const QFont& f, int align, const QColor& back,
                        const QColor& fore, bool lines, bool top, bool clip = false) {
        if (back.isValid() && back != Qt::white) p.fillRect(rc, back);
        if (lines) {
            p.setPen(gridPen);
            p.drawLine(rc.topRight(), rc.bottomRight());
            p.drawLine(rc.bottomLeft(), rc.bottomRight());
            if (top) p.drawLine(rc.topLeft(), rc.topRight());
        }
        if (!text.isEmpty()) {
            p.setPen(fore);
            p.setFont(f);
            // Columns are as wide as their texts at the print font: a device
            // that rounds glyphs wider lets the text run into the inset, never
            // cuts it. Only a column cut to the page clips.
            const int lines = text.contains(QLatin1Char('\n')) ? 0 : int(Qt::TextSingleLine);
            // The inset of 2 points a side is the 4 that kTextInset reserves in the column. Texts
            // with a newline go without the single line flag, which would put them all on one
            // line.
            p.drawText(rc.adjusted(2 * kx * s, 0, -2 * kx * s, 0), align | lines | (clip ? 0 : int(Qt::TextDontClip)),
                       text);
        }
    };

    // Column headers.
    double y = 0;
    if (m_props.PrintColHeaders) {
        double x = 0;
        const QColor back = m_props.PrintShadows ? shadow : QColor(Qt::white);
        if (m_props.PrintRowHeaders) {
            drawCell(dev(x, y, m_rowHeaderW, m_colHeaderH), {}, cellFont({}), Qt::AlignCenter, back, Qt::black,
                     m_props.PrintGrid, true);
            x += m_rowHeaderW;
        }
        for (int c : page.cols) {
            const QString t = model->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString();
            drawCell(dev(x, y, colWidth(c), m_colHeaderH), t, cellFont({}), Qt::AlignCenter, back, Qt::black,
                     m_props.PrintGrid, true);
            x += colWidth(c);
        }
        y += m_colHeaderH;
    }
    const int firstRow = page.rows.isEmpty() ? 0 : page.rows.first();
    for (int r : page.rows) {
        const double rh = rowHeight(r);
        double x = 0;
        if (m_props.PrintRowHeaders) {
            const QString t = model->headerData(r - 1, Qt::Vertical, Qt::DisplayRole).toString();
            drawCell(dev(x, y, m_rowHeaderW, rh), t, cellFont({}), Qt::AlignCenter,
                     m_props.PrintShadows ? shadow : QColor(Qt::white), Qt::black, m_props.PrintGrid,
                     r == firstRow && !m_props.PrintColHeaders);
            x += m_rowHeaderW;
        }
        for (int c : page.cols) {
            const QModelIndex ix = model->index(r - 1, c - 1);
            // The text above is repeated on a new page, so the page's first row is passed along
            // and not the sheet's.
            const bool away = mergedAway(c, r, firstRow);
            // Cells joined across columns: the first one's text runs over the
            // others of this page, which show nothing and no line between.
            int spanCol = 0, spanRow = 0, spanCols = 1;
            const bool joined = m_sp->GetCellSpan(c, r, &spanCol, &spanRow, &spanCols, nullptr) && spanCols > 1;
            const bool covered = joined && (spanCol != c || spanRow != r);
            double textW = colWidth(c);
            // Only joined columns on this page add to the text's room; those that fell into the
            // next band do not.
            if (joined && !covered) {
                textW = 0;
                for (int k : page.cols)
                    if (k >= c && k < c + spanCols) textW += colWidth(k);
            }
            const QString t = !away && !covered ? printedText(m_sp, c, r) : QString();
            int align = model->data(ix, Qt::TextAlignmentRole).toInt();
            // Zero means the model gives no alignment.
            if (align == 0) align = isNumericType(m_sp->CellTypeAt(c, r)) ? Qt::AlignRight | Qt::AlignVCenter
                                                                        : Qt::AlignLeft | Qt::AlignVCenter;
            QColor back = Qt::white, fore = Qt::black;
            if (m_props.PrintColor) {
                back = fpSpread::ToQColor(m_sp->CellBackColor(c, r));
                fore = model->data(ix, Qt::ForegroundRole).value<QBrush>().color();
            }
            const QRectF rc = dev(x, y, colWidth(c), rh);
            if (!covered || (back.isValid() && back != Qt::white))
                drawCell(rc, {}, QFont(), align, back, fore, false, false);
            // The text is drawn apart from the background because its rectangle may span several
            // columns, while the fill above covers just the one cell.
            if (!t.isEmpty())
                drawCell(dev(x, y, textW, rh), t, cellFont(model->data(ix, Qt::FontRole)), align, QColor(), fore, false, false,
                         m_capped.contains(c));
            if (m_props.PrintGrid) {
                p.setPen(gridPen);
                // Joined cells show no line between them: a join from column 2 over 3 columns
                // draws its right line at column 4 only.
                if (!joined || c + 1 >= spanCol + spanCols) p.drawLine(rc.topRight(), rc.bottomRight());
                // The bottom line is left out when the next row repeats this text, which makes the
                // merged cells look like one. The last row of the page is closed in any case.
                const bool nextMerged = r != page.rows.last() && r < m_sp->MaxRows() && mergedAway(c, r + 1, firstRow);
                if (!nextMerged) p.drawLine(rc.bottomLeft(), rc.bottomRight());
                if (r == firstRow && !m_props.PrintColHeaders) p.drawLine(rc.topLeft(), rc.topRight());
            }
            x += colWidth(c);
        }
        y += rh;
    }
    // Drawn last so that neither fills nor grid lines cover it; it takes in the headers as well.
    if (m_props.PrintBorder) {
        p.setPen(borderPen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(dev(0, 0, totalW, totalH));
    }
    p.restore();
}

// Gives the place PaintPage uses for a cell, in points on the paper and scaled, so both must add
// up widths and heights alike. Row 0 is the column header. A cell that is not on the page gives an
// empty rectangle.
QRectF PageSet::CellRect(int index, int col, int row) const
{
    if (index < 0 || index >= m_pages.size())
        return {};
    const Page& page = m_pages[index];
    double x = m_rowHeaderW, y = m_colHeaderH;
    const qsizetype ci = page.cols.indexOf(col);
    if (ci < 0 || (row > 0 && !page.rows.contains(row)) || (row == 0 && !m_props.PrintColHeaders))
        return {};
    for (qsizetype i = 0; i < ci; ++i)
        x += colWidth(page.cols[i]);
    if (row == 0) {
        y = 0;
    } else {
        for (int r : page.rows) {
            if (r == row)
                break;
            y += rowHeight(r);
        }
    }
    const double s = m_scale;
    return QRectF(m_body.left() + x * s, m_body.top() + y * s, colWidth(col) * s, rowHeight(row) * s);
}

// ---- entry points ----
int PageCount(fpSpread* sp)
{
    // Each call lays the sheet out anew and measures its texts, which is costly on a large sheet.
    return PageSet(sp, PageLayoutFor(sp)).PageCount();
}

namespace {
// The pages of a print of n pages that the print range selects.
QList<int> rangeOf(const SpreadPrintProps& pr, int n)
{
    QList<int> pages;
    int from = 1, to = n;
    // The current page is brought into the print, so page 9 of 5 becomes 5. A range of 2 to 9
    // becomes 2 to 5, while one that starts beyond the last page gives an empty list and nothing
    // is printed.
    if (pr.PrintType == 2) from = to = std::clamp(pr.PrintCurrentPage, 1, n);
    else if (pr.PrintType == 3) { from = std::max(1, pr.PrintPageStart); to = std::min(n, pr.PrintPageEnd); }
    for (int i = from; i <= to; ++i) pages.append(i);
    return pages;
}
}

QList<int> PagesToPrint(fpSpread* sp)
{
    const SpreadPrintProps& pr = Props(sp);
    // Uses the same layout and block choice as Render, so the page numbers mean the same in both.
    return rangeOf(pr, PageSet(sp, PageLayoutFor(sp), pr.PrintType == 1).PageCount());
}

void Render(fpSpread* sp, QPainter& p, double, double, const std::function<void()>& newPage)
{
    const SpreadPrintProps& pr = Props(sp);
    const PageSet set(sp, PageLayoutFor(sp), pr.PrintType == 1);
    const QList<int> pages = rangeOf(pr, set.PageCount());
    bool first = true;
    for (int pg : pages) {
        // The painter starts on an open page, so a new one is asked for only between pages;
        // otherwise the print would begin with a blank sheet.
        if (!first && newPage) newPage();
        first = false;
        set.PaintPage(p, pg - 1);
    }
}

bool PrintToPdf(fpSpread* sp, const QString& path)
{
    QPdfWriter pdf(path);
    const QPageLayout layout = PageLayoutFor(sp);
    // The device gets the paper without margins, because the layout already counts them into the
    // body; set here too, they would shift the print twice.
    QPageLayout full(layout.pageSize(), layout.orientation(), QMarginsF(), QPageLayout::Point);
    full.setMinimumMargins(QMarginsF());
    pdf.setPageLayout(full);
    // Set before painting begins, and equal to the resolution the texts were measured at, so
    // columns fit the glyphs as they come out.
    pdf.setResolution(600);
    QPainter p;
    if (!p.begin(&pdf)) return false;
    Render(sp, p, pdf.resolution(), pdf.resolution(), [&] { pdf.newPage(); });
    return p.end();
}

// One handler serves all sheets; setting an empty one brings back the direct print.
void SetPrintHandler(PrintHandler h) { g_handler = std::move(h); }

bool PrintSheet(fpSpread* sp)
{
    if (g_handler) {
        // The handler takes the place of printer and PDF file alike and gets the selected page
        // numbers, counted from 1. Its outcome is not reported: the result is true.
        g_handler(sp, PagesToPrint(sp));
        return true;
    }
    QPrinter* pr = Printer();
    // A printer object set to write to a file can print without any installed printer, so it does
    // not count as missing.
    const bool noPrinter = QPrinterInfo::availablePrinters().isEmpty() && pr->outputFileName().isEmpty();
    if (noPrinter) {
        // Nothing to print on: the pages are kept as a PDF file instead.
        const QString file = PrintOut::NewPdf(QStringLiteral("Print"));
        if (!PrintToPdf(sp, file))
            return false;
        PrintOut::TellNoPrinter(file);
        return true;
    }
    const QPageLayout layout = PageLayoutFor(sp);
    // Puts the painter's origin at the corner of the paper rather than of the printable area, as
    // the layout's positions expect.
    pr->setFullPage(true);
    QPageLayout full(layout.pageSize(), layout.orientation(), QMarginsF(), QPageLayout::Point);
    full.setMinimumMargins(QMarginsF());
    pr->setPageLayout(full);
    QPainter p;
    if (!p.begin(pr)) return false;
    Render(sp, p, pr->resolution(), pr->resolution(), [&] { pr->newPage(); });
    return p.end();
}
}
