#pragma once
// Printing of a grid: the print properties each grid carries (header and
// footer codes, margins, orientation, options, print range), the reader of
// the header and footer code language, and the page renderer that the
// preview, the printer and PDF files share.
//
// Header and footer codes: "/n" ends a line; "/l", "/c", "/r" choose the
// left, centre or right part of the line; "/p" page number, "/pc" page
// count, "//" a slash; "/fn"Q name Q, "/fz"Q size Q; "/fb0|1", "/fi", "/fu",
// "/fk" bold, italic, underline, strikethrough; "/fsD" stores the current
// font under digit D, "/fD" makes the font stored under D current.
#include <QFont>
#include <QHash>
#include <QSet>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class fpSpread;
class QPainter;
class QPrinter;

// What the grid pack keeps as print properties of a grid. Margins in twips.
struct SpreadPrintProps {
    QString PrintHeader;
    QString PrintFooter;
    double PrintMarginTop = 720, PrintMarginBottom = 720, PrintMarginLeft = 720, PrintMarginRight = 720;
    int PrintOrientation = 0;  // 0 default (portrait), 1 portrait, 2 landscape
    int PrintType = 0;         // 0 all pages, 1 cell range, 2 current page, 3 page range
    int PrintPageStart = 1, PrintPageEnd = 1;
    int PrintScalingMethod = 0;  // 0 none, 1 fit to the page
    bool PrintColHeaders = true, PrintRowHeaders = true, PrintGrid = true, PrintBorder = true;
    bool PrintColor = true, PrintShadows = true, PrintUseDataMax = false;
    int PrintCurrentPage = 1;  // page shown by the preview (print range 2)
    // Cell range of print range 1 (0 = the whole grid).
    int BlockCol = 0, BlockRow = 0, BlockCol2 = 0, BlockRow2 = 0;
};

namespace HeaderCodes {
struct Font {
    QString name = QStringLiteral("굴림체");
    double size = 10;
    bool bold = false, italic = false, underline = false, strike = false;
    bool operator==(const Font& o) const = default;
    QFont ToQFont() const;
};
enum class Field { Text, PageNumber, PageCount };
struct Run {
    Field field = Field::Text;
    QString text;
    Font font;
};
struct Part {
    bool chosen = false;  // "/l", "/c" or "/r" chose it
    Font font;            // the current font when it was chosen
    QList<Run> runs;
    bool IsEmpty() const { return runs.isEmpty(); }
};
struct Line {
    Part parts[3];  // left, centre, right
    bool IsEmpty() const { return parts[0].IsEmpty() && parts[1].IsEmpty() && parts[2].IsEmpty(); }
};
struct Result {
    QList<Line> lines;
    // Empty, or "Error parsing FONT NAME" / "Error parsing FONT SIZE": reading
    // stopped at an unclosed quote.
    QString error;
};
Result Parse(const QString& codes);
// "/fn"Q name Q"/fz"Q size Q"/fb1/fi0/fu0/fk0" for a font.
QString FontCodes(const Font& f);
// Placeholders of the editor for the page fields.
inline const QString PageNumberText = QStringLiteral("<Page Number>");
inline const QString PageCountText = QStringLiteral("<Page Count>");
// A part's runs as one text with the placeholders, and back to codes.
QString PartText(const Part& p);
QString EncodeText(const QString& textWithPlaceholders);
}

namespace SpreadPrint {
// The print properties of a grid (made on first use, live with the grid).
SpreadPrintProps& Props(fpSpread* sp);
// Bounding block of the grid's selection; false when nothing is selected.
bool SelectedBlock(fpSpread* sp, int* col, int* row, int* col2, int* row2);

// Paper of the print: the workstation printer's paper (A4 without one),
// the grid's orientation and margins.
QPageLayout PageLayoutFor(fpSpread* sp);

// The pages of a grid for one page layout. Coordinates are points
// (1/72 inch) from the paper's top-left corner.
class PageSet {
public:
    PageSet(fpSpread* sp, const QPageLayout& layout, bool blockOnly = false);
    int PageCount() const { return int(m_pages.size()); }
    // First data row of each page; -1 past the last.
    int PageBreakRow(int index) const;
    QSizeF PaperSize() const { return m_paper; }
    // Paints page index (0-based) with the painter in points.
    void PaintPage(QPainter& p, int index) const;
    // Where a cell (row 0: its column header) prints on page index, in
    // points from the paper's top-left corner; empty when it is not on it.
    QRectF CellRect(int index, int col, int row) const;

private:
    struct Page {
        QList<int> rows;
        QList<int> cols;
    };
    void paintLines(QPainter& p, const QList<HeaderCodes::Line>& lines, double top, bool fromBottom,
                    int pageNo) const;
    double linesHeight(const QList<HeaderCodes::Line>& lines) const;
    double colWidth(int c) const;
    double rowHeight(int r) const;
    // Widens the columns (and heightens the rows) to what their texts need
    // at the print font.
    void fitTexts(const QList<int>& cols, const QList<int>& rows);
    bool mergedAway(int c, int r, int firstRowOfPage) const;

    fpSpread* m_sp;
    SpreadPrintProps m_props;
    QSizeF m_paper;
    QRectF m_body;
    double m_scale = 1.0;
    double m_headerH = 0, m_footerH = 0, m_colHeaderH = 0, m_rowHeaderW = 0;
    QList<HeaderCodes::Line> m_header, m_footer;
    QList<Page> m_pages;
    QList<int> m_rowBreaks;
    QHash<int, double> m_colNeed;  // points a column's widest text needs
    QHash<int, double> m_rowNeed;  // points a row's tallest font needs
    double m_lineNeed = 0;         // the sheet font's line
    QSet<int> m_capped;            // columns cut to the page's width
};

// Number of pages the grid prints on with its current settings.
int PageCount(fpSpread* sp);
// The 1-based page numbers the grid's print range selects.
QList<int> PagesToPrint(fpSpread* sp);
// Paints the selected pages through painter p (already begun on a device of
// dpiX by dpiY); newPage is called between pages.
void Render(fpSpread* sp, QPainter& p, double dpiX, double dpiY, const std::function<void()>& newPage);
// Writes the print to a PDF file; false when it could not be written.
bool PrintToPdf(fpSpread* sp, const QString& path);
// The workstation printer that prints go to (the print dialog's printer
// button changes it).
QPrinter* Printer();
// Prints the grid by its print range on the workstation printer. Without a
// usable printer the pages go to a PDF file under "PrintOut" of the program
// folder. False when nothing could be printed.
bool PrintSheet(fpSpread* sp);
// Tests: receives the prints instead of the printer (pages to print).
using PrintHandler = std::function<void(fpSpread*, const QList<int>&)>;
void SetPrintHandler(PrintHandler h);
}
