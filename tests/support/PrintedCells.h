#pragma once
// Checks a grid's print in a PDF file against the grid: every cell's whole
// text (and every column header's) stands on its page, as pdftotext -layout
// reads the page, and inside the cell, as pdftotext -bbox places its words.
// A text that runs past its cell's edge is clipped on paper though the PDF
// still carries it, so the boxes tell what a reader sees. Header only.
#include "support/PdfText.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/fpSpread.h"

#include <QAbstractItemModel>
#include <string>

namespace PrintedCells {
// One line per cell that is not whole on its page and inside its cell;
// empty when every cell is.
inline std::string Faults(fpSpread* sp, const QString& pdf)
{
    const QList<PdfText::Word> words = PdfText::Words(pdf);
    const QStringList layout = PdfText::LayoutPages(pdf);
    if (words.isEmpty() || layout.isEmpty())
        return "\n  pdftotext read nothing from " + pdf.toStdString();
    const SpreadPrint::PageSet set(sp, SpreadPrint::PageLayoutFor(sp));
    if (layout.size() != set.PageCount())
        return "\n  " + std::to_string(layout.size()) + " pages in the file, " + std::to_string(set.PageCount()) +
               " in the print";
    std::string out;
    int faults = 0;
    const QAbstractItemModel* model = sp->model();
    // A joined cell's text runs over the columns it joins on the page.
    auto check = [&](int page, int c, int r, QString text, int cols = 1) {
        QRectF cell;
        for (int k = c; k < c + cols; ++k)
            if (const QRectF part = set.CellRect(page, k, r); !part.isEmpty())
                cell = cell.isNull() ? part : cell.united(part);
        // A cell of several lines prints each under the other.
        const QStringList lines = text.remove(QLatin1Char(' ')).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        text.remove(QLatin1Char('\n'));
        if (cell.isEmpty() || text.isEmpty() || faults > 40)
            return;
        const std::string where = " (column " + std::to_string(c) + ", row " + std::to_string(r) + ", page " +
                                  std::to_string(page + 1) + ")";
        QString page_ = layout[page];
        page_.remove(QLatin1Char(' '));
        for (const QString& line : lines) {
            if (!page_.contains(line)) {
                out += "\n  \"" + line.toStdString() + "\" is not on its page" + where;
                ++faults;
                return;
            }
        }
        // The words that start in the cell, left to right (pdftotext joins
        // or splits words at spaces as it sees fit).
        QString read;
        QRectF box;
        for (const PdfText::Word& pw : words) {
            const double mid = pw.box.center().y();
            if (pw.page == page + 1 && mid > cell.top() && mid < cell.bottom() && pw.box.left() >= cell.left() - 1 &&
                pw.box.left() < cell.right()) {
                read += pw.text;
                box = box.isNull() ? pw.box : box.united(pw.box);
            }
        }
        if (read != text) {
            out += "\n  \"" + text.toStdString() + "\" reads as \"" + read.toStdString() + "\" in its cell" + where;
            ++faults;
        } else if (box.left() < cell.left() - 0.5 || box.right() > cell.right() + 0.5) {
            out += "\n  \"" + text.toStdString() + "\" runs from " + std::to_string(box.left()) + " to " +
                   std::to_string(box.right()) + " pt in a cell from " + std::to_string(cell.left()) + " to " +
                   std::to_string(cell.right()) + where;
            ++faults;
        }
    };
    for (int page = 0; page < set.PageCount(); ++page) {
        for (int c = 1; c <= sp->MaxCols(); ++c) {
            if (sp->IsColHidden(c))
                continue;
            check(page, c, 0, model->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString());
            sp->SetCol(c);
            const bool merges = sp->ColMerge() != 0;
            for (int r = 1; r <= sp->MaxRows(); ++r) {
                const int type = sp->CellTypeAt(c, r);
                if (type == fpSpread::CT_CheckBox || type == fpSpread::CT_Picture || type == fpSpread::CT_Button)
                    continue;
                // Cells a joined cell covers, and cells merged with the one
                // above, print nothing of their own.
                int anchorCol = 0, anchorRow = 0, spanCols = 1;
                const bool joins = sp->GetCellSpan(c, r, &anchorCol, &anchorRow, &spanCols, nullptr) && spanCols > 1;
                if ((joins && (anchorCol != c || anchorRow != r)) ||
                    (merges && r > 1 && sp->GetText(c, r) == sp->GetText(c, r - 1)))
                    continue;
                check(page, c, r, sp->FormattedText(c, r), joins ? spanCols : 1);
            }
        }
    }
    return out;
}
}
