#pragma once
// A grid's rows as texts, one per row, its cells joined by '|': a whole
// list compared at once, so that a changed order or cell shows in one
// message. Header only.
#include "ui/grid/fpSpread.h"
#include <QStringList>
#include <vector>

// The columns given, or every column when none are.
inline QStringList GridRows(fpSpread* sp, const std::vector<int>& cols = {})
{
    QStringList rows;
    for (int row = 1; row <= sp->MaxRows(); ++row) {
        QStringList cells;
        if (cols.empty())
            for (int c = 1; c <= sp->MaxCols(); ++c)
                cells << sp->GetText(c, row);
        else
            for (int c : cols)
                cells << sp->GetText(c, row);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// One row's cells joined by '|', each its text and, where the grid shows it
// otherwise, "text=shown".
inline QString RowTexts(fpSpread* g, int row)
{
    QStringList cells;
    for (int c = 1; c <= g->MaxCols(); ++c) {
        const QString text = g->GetText(c, row), shown = g->FormattedText(c, row);
        cells << (shown == text ? text : text + QLatin1Char('=') + shown);
    }
    return cells.join(QLatin1Char('|'));
}
