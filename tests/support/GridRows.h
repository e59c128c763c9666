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
