#include "ui/grid/FrozenColumns.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QTimer>

namespace {
class FrozenView : public QTableView {
public:
    FrozenView(fpSpread* s, int n) : QTableView(s), m_s(s), m_n(n)
    {
        setObjectName(QStringLiteral("frozenView"));
        setModel(s->model());
        setSelectionModel(s->selectionModel());
        setItemDelegate(s->itemDelegate());
        // The grid opens and closes every editor: the delegate's requests
        // are its own (this view owns none of them).
        disconnect(s->itemDelegate(), &QAbstractItemDelegate::commitData, this, nullptr);
        disconnect(s->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, nullptr);
        setFocusPolicy(Qt::NoFocus);
        setAutoScroll(false);
        setEditTriggers(NoEditTriggers);
        setWordWrap(false);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(s->verticalScrollMode());
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        viewport()->installEventFilter(this);
        horizontalHeader()->viewport()->installEventFilter(this);
        horizontalHeader()->viewport()->setMouseTracking(true);
        // The other columns slide under the frozen ones pixel by pixel.
        s->setHorizontalScrollMode(ScrollPerPixel);
        s->installEventFilter(this);
        m_cur = s->horizontalScrollBar()->value();

        auto later = [this](bool rows) { schedule(rows); };
        connect(s->horizontalHeader(), &QHeaderView::sectionResized, this, [later] { later(false); });
        connect(s->horizontalHeader(), &QHeaderView::geometriesChanged, this, [later] { later(false); });
        connect(s->verticalHeader(), &QHeaderView::geometriesChanged, this, [later] { later(false); });
        connect(s->verticalHeader(), &QHeaderView::sectionResized, this, [this](int l, int, int) {
            const bool hide = m_s->isRowHidden(l);
            setRowHidden(l, hide);
            if (hide) return;
            verticalHeader()->setMinimumSectionSize(m_s->verticalHeader()->minimumSectionSize());
            setRowHeight(l, m_s->rowHeight(l));
        });
        connect(s->model(), &QAbstractItemModel::modelReset, this, [later] { later(true); });
        connect(s->model(), &QAbstractItemModel::rowsInserted, this, [later] { later(true); });
        connect(s->model(), &QAbstractItemModel::columnsInserted, this, [later] { later(true); });
        connect(s->model(), &QAbstractItemModel::layoutChanged, this, [later] { later(true); });
        connect(s->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
        connect(s->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
        connect(s->horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] { snap(m_cur > m_before); });
        connect(s, &fpSpread::EditModeChanged, this, [this](int, int, int mode, bool) {
            if (mode == 0 && m_afterEdit) schedule(false);
        });
        connect(s->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& cur) { keepInSight(cur.column()); });
        followSpans();
        sync(true);
    }

    int frozen() const { return m_n; }
    void setFrozen(int n)
    {
        m_n = n;
        followSpans();
        sync(true);
    }
    void followSpans()
    {
        clearSpans();
        for (const QRect& s : m_s->CellSpans()) {
            const int cols = std::min(s.width(), m_n - s.x() + 1);
            if (s.x() >= 1 && s.y() >= 1 && s.x() <= m_n && (cols > 1 || s.height() > 1))
                setSpan(s.y() - 1, s.x() - 1, s.height(), cols);
        }
    }

    // Columns, sizes and place from the grid; rows too when asked.
    void sync(bool rows)
    {
        m_pending = false;
        QAbstractItemModel* m = m_s->model();
        int w = 0;
        for (int c = 0; c < m->columnCount(); ++c) {
            const bool hide = c >= m_n || m_s->isColumnHidden(c);
            if (isColumnHidden(c) != hide) setColumnHidden(c, hide);
            if (hide) continue;
            if (columnWidth(c) != m_s->columnWidth(c)) setColumnWidth(c, m_s->columnWidth(c));
            w += m_s->columnWidth(c);
        }
        if (rows || m_rows) {
            m_rows = false;
            // The grid lets its rows go below the header's own minimum (a
            // small font): the same rows here, else each comes in taller.
            verticalHeader()->setMinimumSectionSize(m_s->verticalHeader()->minimumSectionSize());
            verticalHeader()->setDefaultSectionSize(m_s->verticalHeader()->defaultSectionSize());
            for (int r = 0; r < m->rowCount(); ++r) {
                const bool hide = m_s->isRowHidden(r);
                if (isRowHidden(r) != hide) setRowHidden(r, hide);
                if (!hide && rowHeight(r) != m_s->rowHeight(r)) setRowHeight(r, m_s->rowHeight(r));
            }
        }
        QHeaderView* h = m_s->horizontalHeader();
        horizontalHeader()->setVisible(h->isVisible());
        horizontalHeader()->setFixedHeight(h->height());
        if (horizontalHeader()->styleSheet() != h->styleSheet()) horizontalHeader()->setStyleSheet(h->styleSheet());
        setFont(m_s->font());
        // Only while the other columns still have room beside the frozen ones.
        bool room = w > 0 && w < m_s->viewport()->width();
        // An open editor of a frozen cell lies where that cell showed when it
        // opened: hiding this view would take it (and the focus) away, showing
        // it would cover it. The change waits for the editor to close.
        m_afterEdit = room != isVisible() && editingFrozenCell();
        if (m_afterEdit) room = isVisible();
        setVisible(room);
        if (!room) return;
        const int f = m_s->frameWidth();
        const int left = f + (m_s->verticalHeader()->isVisible() ? m_s->verticalHeader()->width() : 0);
        setGeometry(left, f, w, m_s->viewport()->height() + (h->isVisible() ? h->height() : 0));
        raise();
        verticalScrollBar()->setValue(m_s->verticalScrollBar()->value());
        // The open editor of a frozen cell follows the cell when columns
        // before it changed width (a figure widened its column as the line
        // was stored): the grid placed it by this view's widths before they
        // were taken over.
        if (editingFrozenCell()) {
            const QModelIndex at = m_s->currentIndex();
            QWidget* ed = m_s->indexWidget(at);
            if (ed && ed->parentWidget() == viewport()) {
                QStyleOptionViewItem opt;
                opt.initFrom(m_s);
                opt.rect = visualRect(at);
                m_s->itemDelegateForIndex(at)->updateEditorGeometry(ed, opt, at);
            }
        }
    }

protected:
    // Keys a frozen cell's editor leaves go on to the grid, as they do from
    // an editor in the grid's own cells; this view moves nothing by itself.
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
    void keyReleaseEvent(QKeyEvent* e) override { e->ignore(); }
    void inputMethodEvent(QInputMethodEvent* e) override { e->ignore(); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_s) {
            if (e->type() == QEvent::Resize || e->type() == QEvent::Show) schedule(false);
            // A move by key scrolls the grid to the new cell after this event.
            if (e->type() == QEvent::KeyPress) {
                QPointer<FrozenView> self(this);
                QTimer::singleShot(0, this, [self] {
                    if (self) self->keepInSight(self->m_s->ActiveCol() - 1);
                });
            }
            return false;
        }
        const bool cells = o == viewport();
        if (!cells && o != horizontalHeader()->viewport()) return QTableView::eventFilter(o, e);
        QWidget* to = cells ? m_s->viewport() : m_s->horizontalHeader()->viewport();
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            // The grid's viewport starts at its scroll offset: the same cell
            // lies that far to the left there (outside it, when scrolled).
            const QPointF at = me->position() - QPointF(m_s->horizontalHeader()->offset(), 0);
            QMouseEvent moved(me->type(), at, to->mapToGlobal(at), me->button(), me->buttons(), me->modifiers());
            QScrollBar* bar = m_s->horizontalScrollBar();
            const int keep = bar->value();
            QPointer<FrozenView> self(this);
            QCoreApplication::sendEvent(to, &moved);
            if (!self) return true;
            bar->setValue(keep);
            if (!cells) horizontalHeader()->viewport()->setCursor(to->cursor());
            return true;
        }
        case QEvent::Wheel:
            QCoreApplication::sendEvent(m_s->viewport(), e);
            return true;
        default:
            return QTableView::eventFilter(o, e);
        }
    }

private:
    bool editingFrozenCell() const
    {
        const QModelIndex at = m_s->currentIndex();
        return m_s->EditMode() && at.isValid() && at.column() < m_n && m_s->indexWidget(at);
    }
    void schedule(bool rows)
    {
        m_rows = m_rows || rows;
        if (m_pending) return;
        m_pending = true;
        QPointer<FrozenView> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->m_pending) self->sync(false);
        });
    }
    // The scroll value before the grid's latest run of scrolling (one event's
    // worth), so that a scroll towards a frozen cell can be taken back.
    void scrolled(int v)
    {
        if (!m_burst) {
            m_burst = true;
            m_before = m_cur;
            QPointer<FrozenView> self(this);
            QTimer::singleShot(0, this, [self] {
                if (!self) return;
                self->m_burst = false;
                self->snap(self->m_cur > self->m_before);
            });
        }
        m_cur = v;
    }
    // A column that the scroll left half under the frozen ones goes under
    // them whole after a scroll to the right (while the end allows), else
    // comes out whole beside them: none shows only its end.
    void snap(bool right)
    {
        QScrollBar* bar = m_s->horizontalScrollBar();
        if (!isVisible() || bar->isSliderDown()) return;
        const QHeaderView* h = m_s->horizontalHeader();
        const int fixed = width(), v = bar->value();
        for (int c = m_n; c < m_s->model()->columnCount(); ++c) {
            const int w = m_s->columnWidth(c);
            if (m_s->isColumnHidden(c) || w <= 0) continue;
            const int x = h->sectionPosition(c) - v;
            if (x >= fixed) return;
            if (x + w <= fixed) continue;
            const int under = h->sectionPosition(c) + w - fixed;
            if (right && under > bar->maximum()) return;
            bar->setValue(right ? under : h->sectionPosition(c) - fixed);
            return;
        }
    }
    // A frozen cell is always in sight: the grid keeps its scroll. A cell
    // under the frozen columns comes out to their right.
    void keepInSight(int col)
    {
        if (!isVisible() || col < 0) return;
        QScrollBar* bar = m_s->horizontalScrollBar();
        if (col < m_n) {
            if (m_burst && bar->value() != m_before) bar->setValue(m_before);
            return;
        }
        const int x = m_s->columnViewportPosition(col);
        if (x < width()) bar->setValue(bar->value() - (width() - x));
    }

    fpSpread* m_s;
    int m_n;
    bool m_pending = false, m_rows = false, m_burst = false, m_afterEdit = false;
    int m_cur = 0, m_before = 0;
};

// Only this file makes a child view of that name.
FrozenView* viewOf(const fpSpread* sp)
{
    auto* v = sp ? sp->findChild<QTableView*>(QStringLiteral("frozenView"), Qt::FindDirectChildrenOnly) : nullptr;
    return static_cast<FrozenView*>(v);
}
}

namespace FrozenColumns {
void Freeze(fpSpread* sp, int n)
{
    if (!sp) return;
    FrozenView* v = viewOf(sp);
    if (n <= 0) {
        delete v;
        return;
    }
    if (v)
        v->setFrozen(n);
    else
        new FrozenView(sp, n);  // shown by its own measure, once there is room
}

int Count(const fpSpread* sp)
{
    const FrozenView* v = viewOf(sp);
    return v ? v->frozen() : 0;
}

QTableView* View(const fpSpread* sp) { return viewOf(sp); }

QWidget* EditorParent(const fpSpread* sp, const QModelIndex& index)
{
    FrozenView* v = viewOf(sp);
    if (v && v->isVisible() && index.isValid() && index.column() < v->frozen())
        return v->viewport();
    return sp->viewport();
}

QRect FrozenRect(const fpSpread* sp, const QModelIndex& index)
{
    FrozenView* v = viewOf(sp);
    return v ? v->visualRect(index) : QRect();
}

void FollowSpans(fpSpread* sp)
{
    if (FrozenView* v = viewOf(sp))
        v->followSpans();
}
}
