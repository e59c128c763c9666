/*
 * Measures header captions in pixels and scales up the columns too narrow for them.
 */
#include "ui/grid/HeaderFit.h"
#include "ui/grid/fpSpread.h"
#include <QHeaderView>
#include <QStyle>

namespace HeaderFit {
void FitHeaderCaptions(fpSpread* sp)
{
    QHeaderView* h = sp->horizontalHeader();
    const QStyle* st = h->style();
    const int extra = st->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + 3 * st->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 4;
    const QFontMetrics fm = h->fontMetrics();
    for (int c = 1; c <= sp->MaxCols(); ++c) {
        const int need = fm.horizontalAdvance(sp->GetText(c, 0)) + extra;
        const int have = sp->columnWidth(c - 1);
        // Scaling keeps the sheet's own width unit: width 10 at 80 pixels, needing 120, becomes
        // 15. Hidden columns measure 0 and are skipped.
        if (have > 0 && have < need)
            sp->SetColWidth(c, sp->ColWidth(c) * need / have);
    }
}
}
