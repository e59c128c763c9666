#include "ui/grid/FigureFit.h"
#include "ui/grid/fpSpread.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QPoint>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QStyle>
#include <QVariant>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {
const char* const kShrunk = "korvexFigureShrunk";
const char* const kFitting = "korvexFigureFitting";
const char* const kFollower = "korvexFigureFollower";
const char* const kAgain = "korvexFigureAgain";

// The width the grid's own delegate asks for a cell's text (its font, the
// style's margins), beside the grid line.
int need(fpSpread* sp, int col, int row)
{
    const QModelIndex at = sp->model()->index(row - 1, col - 1);
    if (at.data(Qt::DisplayRole).toString().isEmpty())
        return 0;
    QStyleOptionViewItem opt;
    opt.initFrom(sp);
    opt.widget = sp;
    opt.font = sp->font();
    opt.fontMetrics = sp->fontMetrics();
    return sp->itemDelegateForIndex(at)->sizeHint(opt, at).width() + (sp->showGrid() ? 1 : 0);
}

void setSize(fpSpread* sp, int col, int row, double pt)
{
    sp->SetCol(col);
    sp->SetRow(row);
    sp->SetFontSize(pt);
}

// Fits the grid again once a change of its width (or its view's: a scroll
// bar come or gone, the row numbers hidden) has settled.
class Follower : public QObject {
public:
    Follower(fpSpread* sp, int labelCol) : QObject(sp), m_sp(sp), m_label(labelCol)
    {
        setObjectName(QLatin1String(kFollower));
        sp->installEventFilter(this);
        sp->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::Resize || e->type() == QEvent::Show) && m_sp && (o == m_sp || o == m_sp->viewport()) &&
            !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                if (m_sp)
                    FigureFit::Fit(m_sp, m_label);
            });
        }
        return false;
    }

private:
    QPointer<fpSpread> m_sp;
    int m_label;
    bool m_pending = false;
};
}

namespace FigureFit {
void Fit(fpSpread* sp, int labelCol)
{
    if (!sp || sp->property(kFitting).toBool())
        return;
    const int room = sp->viewport()->width();
    if (room <= 0)
        return;
    sp->setProperty(kFitting, true);
    // The cell the window's own calls address stays theirs.
    const int keepCol = sp->Col(), keepRow = sp->Row();
    const double base = sp->font().pointSizeF() > 0 ? sp->font().pointSizeF() : 9;
    // The figures a former fit drew smaller are measured at the grid's font.
    for (const QVariant& v : sp->property(kShrunk).toList()) {
        const QPoint c = v.toPoint();
        if (c.x() <= sp->MaxCols() && c.y() <= sp->MaxRows())
            setSize(sp, c.x(), c.y(), base);
    }
    std::vector<int> cols;
    for (int c = 1; c <= sp->MaxCols(); ++c)
        if (!sp->IsColHidden(c))
            cols.push_back(c);
    // What each column asks: its caption, its widest text.
    const QHeaderView* head = sp->horizontalHeader();
    const int margin = 2 * sp->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head);
    auto caption = [&](int c) {
        if (!head->isVisible() && sp->isVisible())
            return 0;
        int w = 0;
        for (const QString& line : sp->model()->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString().split(QLatin1Char('\n')))
            w = std::max(w, head->fontMetrics().horizontalAdvance(line.trimmed()) + margin);
        return w;
    };
    std::vector<int> asks(cols.size()), least(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) {
        const int c = cols[i];
        least[i] = std::max(head->minimumSectionSize(), caption(c));
        asks[i] = least[i];
        for (int r = 1; r <= sp->MaxRows(); ++r)
            asks[i] = std::max(asks[i], need(sp, c, r));
    }
    std::vector<int> width = asks;
    const int total = std::accumulate(asks.begin(), asks.end(), 0);
    std::vector<size_t> figures;
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i] != labelCol)
            figures.push_back(i);
    if (!figures.empty()) {
        if (total <= room) {
            // The room left goes to the figures.
            const int extra = room - total, each = extra / int(figures.size());
            for (size_t k = 0; k < figures.size(); ++k)
                width[figures[k]] += each + (k + 1 == figures.size() ? extra - each * int(figures.size()) : 0);
        } else {
            // The labels keep what they need; the figures share the rest, the
            // shortest whole and the others alike.
            int left = room;
            for (size_t i = 0; i < cols.size(); ++i)
                if (cols[i] == labelCol)
                    left -= asks[i];
            std::vector<size_t> order = figures;
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return asks[a] < asks[b]; });
            size_t k = 0;
            for (; k < order.size(); ++k) {
                const int fair = left / int(order.size() - k);
                if (asks[order[k]] > fair)
                    break;
                left -= asks[order[k]];
            }
            for (size_t j = k; j < order.size(); ++j) {
                const int rest = int(order.size() - j);
                width[order[j]] = std::max(least[order[j]], left / rest);
                left -= width[order[j]];
            }
        }
    }
    const int cw = std::max(1, sp->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    QVariantList shrunk;
    for (size_t i = 0; i < cols.size(); ++i) {
        const int c = cols[i];
        sp->SetColWidth(c, (width[i] - 6.0) / cw);
        if (width[i] >= asks[i])
            continue;
        // A figure longer than its column's share: a smaller font, step by step.
        const double floor = base * kLeastScale;
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            double pt = base;
            while (need(sp, c, r) > width[i] && pt - 0.5 >= floor - 1e-9) {
                pt -= 0.5;
                setSize(sp, c, r, pt);
            }
            if (pt < base)
                shrunk << QPoint(c, r);
        }
    }
    sp->setProperty(kShrunk, shrunk);
    sp->SetCol(keepCol);
    sp->SetRow(keepRow);
    sp->setProperty(kFitting, false);
    // The new widths took a scroll bar away (or brought one): the view's
    // width changed while it was laid out, so once more for that width.
    if (sp->viewport()->width() != room && sp->property(kAgain).toInt() < 2) {
        sp->setProperty(kAgain, sp->property(kAgain).toInt() + 1);
        Fit(sp, labelCol);
    }
    sp->setProperty(kAgain, 0);
}

void Follow(fpSpread* sp, int labelCol)
{
    if (sp && !sp->findChild<QObject*>(QLatin1String(kFollower), Qt::FindDirectChildrenOnly))
        new Follower(sp, labelCol);
}
}
