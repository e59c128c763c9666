#pragma once
// Whether a grid cell shows its text cut: the width the grid's own delegate
// asks for the cell's text (font, margins of the style) against the cell's
// width, so that a text drawn "00000…" counts even when its glyphs alone
// would fit. Header only.
#include "ui/grid/fpSpread.h"
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>

inline int CellTextNeed(fpSpread* sp, const QModelIndex& at)
{
    QStyleOptionViewItem opt;
    opt.initFrom(sp);
    opt.widget = sp;
    opt.font = sp->font();
    opt.fontMetrics = sp->fontMetrics();
    return sp->itemDelegateForIndex(at)->sizeHint(opt, at).width();
}

// col and row count from 1, as the grid's own calls do.
inline bool CellTextCut(fpSpread* sp, int col, int row)
{
    const QModelIndex at = sp->model()->index(row - 1, col - 1);
    return !at.data(Qt::DisplayRole).toString().isEmpty() && CellTextNeed(sp, at) > sp->visualRect(at).width();
}
