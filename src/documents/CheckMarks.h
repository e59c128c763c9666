#pragma once
// The marking of rows in the pick lists of the statement and billing
// windows: the row colour of a mark and the rows a dragged block covers.
#include "ui/grid/fpSpread.h"

#include <algorithm>

namespace CheckMarks {
constexpr long kMarked = fpSpread::RGB(254, 254, 186);
constexpr long kPlain = fpSpread::RGB(255, 255, 255);

inline void PaintRow(fpSpread* sp, int row, int lastCol, bool marked)
{
    sp->SetBlockMode(true);
    sp->SetCol(1);
    sp->SetRow(row);
    sp->SetCol2(lastCol);
    sp->SetRow2(row);
    sp->SetBackColor(marked ? kMarked : kPlain);
    sp->SetBlockMode(false);
}

// The rows of the last dragged block (more than one cell, below the
// header) and its last column; false when there is none.
inline bool DraggedRows(fpSpread* sp, int& first, int& last, int& lastCol)
{
    const auto blocks = sp->SelectedBlocks();
    if (blocks.isEmpty())
        return false;
    const auto b = blocks.last();
    if (b.row < 1 || (b.row == b.row2 && b.col == b.col2))
        return false;
    first = std::min(b.row, b.row2);
    last = std::max(b.row, b.row2);
    lastCol = std::max(b.col, b.col2);
    return true;
}
}
