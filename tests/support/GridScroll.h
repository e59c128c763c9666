#pragma once
// Scrolls a grid sideways as a user clicking the bar's right arrow does,
// from its first column, until a column lies whole in view beside the
// fixed leading ones. Header only.
#include "ui/grid/FrozenColumns.h"
#include "ui/grid/fpSpread.h"
#include <QCoreApplication>
#include <QScrollBar>
#include <QTableView>

// Whether column col (from 1) lies whole in view, right of the fixed columns.
inline bool ColumnWholeInView(const fpSpread* sp, int col)
{
    const QTableView* lead = FrozenColumns::View(sp);
    const int fixed = lead && lead->isVisible() ? lead->width() : 0;
    const int x = sp->columnViewportPosition(col - 1);
    return x >= (col <= FrozenColumns::Count(sp) ? 0 : fixed) && x + sp->columnWidth(col - 1) <= sp->viewport()->width();
}

// True once col shows whole; the grid is left there.
inline bool ScrollUntilWhole(fpSpread* sp, int col)
{
    QScrollBar* bar = sp->horizontalScrollBar();
    bar->setValue(bar->minimum());
    auto settle = [] {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    };
    settle();
    for (int i = 0; i < 400; ++i) {
        if (ColumnWholeInView(sp, col))
            return true;
        if (bar->value() >= bar->maximum())
            return false;
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        settle();
    }
    return false;
}
