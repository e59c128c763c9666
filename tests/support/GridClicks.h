#pragma once
// A real mouse click on a grid row, with the keys held, as a user gives it:
// on the row's first cell that the grid shows.
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

inline void ClickGridRow(fpSpread* sp, int row, Qt::KeyboardModifiers keys = {})
{
    sp->scrollTo(sp->model()->index(row - 1, 0));
    for (int c = 0; c < sp->model()->columnCount(); ++c) {
        const QRect r = sp->visualRect(sp->model()->index(row - 1, c));
        if (r.isEmpty() || !sp->viewport()->rect().contains(r.center()))
            continue;
        QTest::mouseClick(sp->viewport(), Qt::LeftButton, keys, r.center());
        QApplication::processEvents();
        return;
    }
    ADD_FAILURE() << "row " << row << " shows no cell";
}

// A real mouse click on one cell of a grid, scrolled into view first.
inline void ClickGridCell(fpSpread* sp, int col, int row)
{
    const QModelIndex at = sp->model()->index(row - 1, col - 1);
    sp->scrollTo(at);
    QTest::mouseClick(sp->viewport(), Qt::LeftButton, {}, sp->visualRect(at).center());
    QApplication::processEvents();
}
