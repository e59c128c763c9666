/*
 * Paints a two-row header over a grid whose own header has a single row. SetTwoHeaderRows doubles
 * the height of that row and places a BandOverlay on the header's viewport, which owns it. The
 * overlay keeps itself as large as the viewport and reads positions, widths and captions from the
 * grid at each paint, so it stores nothing but the bands and the former height.
 */
#include "detailrpt/HeaderLook.h"
#include "ui/grid/fpSpread.h"
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

namespace {
// Covers the header viewport completely and redraws all of it. The connections use the overlay as
// their context, so Qt drops them when it is deleted and a new one can take its place.
class BandOverlay : public QWidget {
public:
    BandOverlay(fpSpread* sp, std::vector<DetailRpt::HeaderBand> bands, double singleHeight)
        : QWidget(sp->horizontalHeader()->viewport()), m_sp(sp), m_bands(std::move(bands))
    {
        setObjectName(QStringLiteral("headerBands"));
        // The header row's height (points) before it was doubled.
        setProperty("singleHeight", singleHeight);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QHeaderView* h = sp->horizontalHeader();
        h->viewport()->installEventFilter(this);
        connect(h, &QHeaderView::sectionResized, this, [this] { update(); });
        connect(h, &QHeaderView::geometriesChanged, this, [this] { follow(); });
        connect(h, &QHeaderView::sectionCountChanged, this, [this] { update(); });
        // A sideways scroll moves the header's children with its contents.
        connect(sp->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
        follow();
        show();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only watches: the base class returns false, so the viewport still gets its event.
        if (e->type() == QEvent::Resize)
            follow();
        return QWidget::eventFilter(o, e);
    }

    void paintEvent(QPaintEvent*) override
    {
        QHeaderView* h = m_sp->horizontalHeader();
        QPainter p(this);
        p.setFont(h->font());
        const QColor bg = fpSpread::ToQColor(m_sp->ShadowColor()), fg = fpSpread::ToQColor(m_sp->ShadowText());
        const QColor line(0xa0, 0xa0, 0xa0);
        // The lower half takes the odd pixel: a height of 41 is split into 20 and 21.
        const int full = height(), half = full / 2;
        auto cell = [&](const QRect& r, const QString& text) {
            if (r.width() <= 0)
                return;
            p.fillRect(r, bg);
            p.setPen(line);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(fg);
            p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, text);
        };
        // Grid columns count from 1, header sections from 0. Hidden or absent columns give an
        // empty rectangle, which cell() skips.
        auto section = [&](int col) {
            const int logical = col - 1;
            if (logical < 0 || logical >= h->count() || h->isSectionHidden(logical))
                return QRect();
            return QRect(h->sectionViewportPosition(logical), 0, h->sectionSize(logical), full);
        };
        std::vector<bool> banded(size_t(m_sp->MaxCols()) + 1, false);
        for (const DetailRpt::HeaderBand& b : m_bands) {
            QRect span;
            for (int c = b.firstCol; c <= b.lastCol && c <= m_sp->MaxCols(); ++c) {
                banded[size_t(c)] = true;
                const QRect s = section(c);
                if (s.isNull())
                    continue;
                // The shared caption spans the visible columns of the band: for columns 3 to 5
                // with 4 hidden it runs over 3 and 5. If all are hidden, no caption is drawn.
                span = span.isNull() ? s : span.united(s);
                const size_t k = size_t(c - b.firstCol);
                // A band with fewer lower captions than columns falls back to the grid's own
                // header text.
                cell(QRect(s.left(), half, s.width(), full - half), k < b.lower.size() ? b.lower[k] : m_sp->GetText(c, 0));
            }
            if (!span.isNull())
                cell(QRect(span.left(), 0, span.width(), half), b.caption);
        }
        for (int c = 1; c <= m_sp->MaxCols(); ++c)
            if (!banded[size_t(c)])
                cell(section(c), m_sp->GetText(c, 0));
    }

private:
    void follow()
    {
        // Moves the overlay back over the viewport and to the front; the comparison avoids a
        // needless geometry change.
        const QRect r = m_sp->horizontalHeader()->viewport()->rect();
        if (geometry() != r)
            setGeometry(r);
        raise();
        update();
    }
    QPointer<fpSpread> m_sp;
    std::vector<DetailRpt::HeaderBand> m_bands;
};
}

namespace DetailRpt {
void SetTwoHeaderRows(fpSpread* sp, const std::vector<HeaderBand>& bands)
{
    // Twice the design's single row: a band set again keeps the height the
    // first one found, so the header doubles once.
    double single = sp->RowHeight(0);
    if (auto* old = sp->horizontalHeader()->viewport()->findChild<QWidget*>(QStringLiteral("headerBands"), Qt::FindDirectChildrenOnly)) {
        // The grid now reports the doubled height, so the single one comes from the old overlay:
        // 15 became 30, and a second call sets 30 again, not 60.
        single = old->property("singleHeight").toDouble();
        delete old;
    }
    sp->SetRowHeight(0, single * 2);
    new BandOverlay(sp, bands, single);
}
}
