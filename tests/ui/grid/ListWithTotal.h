#pragma once
// A list grid with a total grid under it in one window, as the windows lay
// them out; the total is designed once the list's columns are set.
#include "ui/grid/fpSpread.h"
#include <QVBoxLayout>
#include <QWidget>

struct ListWithTotal {
    QWidget w;
    fpSpread* main = new fpSpread(&w);
    fpSpread* total = new fpSpread(&w);
    ListWithTotal()
    {
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(main, 1);
        lay->addWidget(total);
    }
};
