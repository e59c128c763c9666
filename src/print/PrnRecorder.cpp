/*
 * Turns painter calls into a list of Items in device pixels. QPainter hands its primitives to
 * RecordingEngine, which adds the page and pen and passes them to Record, where text runs of one
 * line are joined. A line from PrnFonts::DrawText goes another way: BeginText stores it whole, and
 * the engine drops its runs until EndText. Items and Segments then read the list page by page.
 */
#include "print/PrnRecorder.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextItem>
#include <cmath>

namespace {
// Claims every feature, so QPainter leaves transforms and brushes to the engine instead of
// emulating them.
class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(PrnRecorder* dev) : QPaintEngine(QPaintEngine::AllFeatures), m_dev(dev) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& s) override
    {
        // QPainter reports only what changed, so the last pen, brush and transform are kept for
        // the primitives that follow.
        const auto f = s.state();
        if (f & DirtyPen) m_pen = s.pen();
        if (f & DirtyBrush) m_brush = s.brush();
        if (f & DirtyTransform) m_xf = s.transform();
    }

    void drawLines(const QLineF* lines, int n) override
    {
        for (int i = 0; i < n; ++i) {
            PrnRecorder::Item it = base(PrnRecorder::Item::Line);
            it.line = m_xf.map(lines[i]);
            m_dev->Record(it);
        }
    }
    void drawLines(const QLine* lines, int n) override
    {
        for (int i = 0; i < n; ++i) {
            const QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }
    void drawRects(const QRectF* rects, int n) override
    {
        for (int i = 0; i < n; ++i) {
            PrnRecorder::Item it = base(PrnRecorder::Item::Rect);
            // mapRect gives the upright bounds, so a rotated box is recorded as the box around it.
            it.rect = m_xf.mapRect(rects[i]);
            it.filled = m_brush.style() != Qt::NoBrush;
            it.fill = m_brush.color();
            m_dev->Record(it);
        }
    }
    void drawRects(const QRect* rects, int n) override
    {
        for (int i = 0; i < n; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawPoints(const QPointF* pts, int n) override
    {
        for (int i = 0; i < n; ++i) {
            PrnRecorder::Item it = base(PrnRecorder::Item::Point);
            const QPointF p = m_xf.map(pts[i]);
            // A point is a line of no length, which lets Segments hand it out among the lines.
            it.line = QLineF(p, p);
            m_dev->Record(it);
        }
    }
    void drawPath(const QPainterPath& path) override
    {
        // Lines and boxes that reach the engine as paths (pictures play them so).
        const QPainterPath mapped = m_xf.map(path);
        // A move followed by one line is a plain line; its ends are already mapped.
        if (mapped.elementCount() == 2 && mapped.elementAt(0).isMoveTo() && mapped.elementAt(1).isLineTo()) {
            PrnRecorder::Item it = base(PrnRecorder::Item::Line);
            it.line = QLineF(mapped.elementAt(0), mapped.elementAt(1));
            m_dev->Record(it);
            return;
        }
        const QRectF bounds = mapped.boundingRect();
        // Five elements may be a closed box: the start, three corners and the start again. The
        // loop accepts it only if each point lies on a left or right and on a top or bottom edge
        // of the bounds.
        if (mapped.elementCount() == 5 && mapped.boundingRect().isValid()) {
            bool axis = true;
            for (int i = 0; i < 5; ++i) {
                const QPointF p = mapped.elementAt(i);
                // qFuzzyCompare is relative and fails next to zero, so both sides are moved up by
                // 1; otherwise a corner at 0 would not match one at 1e-14.
                axis = axis && (qFuzzyCompare(p.x() + 1, bounds.left() + 1) || qFuzzyCompare(p.x() + 1, bounds.right() + 1)) &&
                       (qFuzzyCompare(p.y() + 1, bounds.top() + 1) || qFuzzyCompare(p.y() + 1, bounds.bottom() + 1));
            }
            if (axis) {
                drawRects(&bounds, 1);
                return;
            }
        }
        // Other shapes, such as curves, keep only their bounds and fill.
        PrnRecorder::Item it = base(PrnRecorder::Item::Path);
        it.rect = m_xf.map(path).boundingRect();
        it.filled = m_brush.style() != Qt::NoBrush;
        it.fill = m_brush.color();
        m_dev->Record(it);
    }
    void drawPolygon(const QPointF* pts, int n, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(pts, pts + n)));
        drawPath(path);
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { image(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { image(r); }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override
    {
        // BeginText has already stored this line; recording its runs as well would double it.
        if (m_dev->InText())
            return;
        PrnRecorder::Item it = base(PrnRecorder::Item::Text);
        it.text = ti.text();
        it.font = ti.font();
        it.baseline = m_xf.map(p);
        // Record never joins a scaled text to a neighbour, because its gap arithmetic uses the
        // unscaled advances of the font.
        it.scaled = !qFuzzyCompare(m_xf.m11(), 1.0) || !qFuzzyCompare(m_xf.m22(), 1.0);
        // The ascent is scaled like the baseline, so that TopLeftInch finds the top of the text as
        // drawn.
        it.ascent = QFontMetricsF(ti.font(), m_dev).ascent() * std::abs(m_xf.m22());
        m_dev->Record(it);
    }

private:
    PrnRecorder::Item base(PrnRecorder::Item::Kind k) const
    {
        PrnRecorder::Item it;
        it.kind = k;
        it.page = m_dev->Page();
        it.color = m_pen.color();
        // The root of the determinant is the mean scale of both axes: a transform of 2 by 2 has
        // determinant 4 and doubles the pen width.
        it.penWidth = m_pen.widthF() * std::sqrt(std::abs(m_xf.determinant()));
        it.penStyle = m_pen.style();
        it.dpi = m_dev->Dpi();
        return it;
    }
    void image(const QRectF& r)
    {
        PrnRecorder::Item it = base(PrnRecorder::Item::Image);
        // Only the place of an image is kept, not its pixels.
        it.rect = m_xf.mapRect(r);
        m_dev->Record(it);
    }
    PrnRecorder* m_dev;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_xf;
};
}

// The engine keeps a plain pointer back to this recorder, which owns it.
PrnRecorder::PrnRecorder(double dpi, QSizeF pageInches)
    : m_dpi(dpi), m_pageInch(pageInches), m_engine(std::make_unique<RecordingEngine>(this))
{
}

PrnRecorder::~PrnRecorder() = default;

void PrnRecorder::BeginText(const QPointF& topLeft, const QString& text, const QFont& font, const QColor& color)
{
    Item it;
    it.kind = Item::Text;
    it.page = m_page;
    it.text = text;
    it.font = font;
    it.color = color;
    it.dpi = m_dpi;
    it.ascent = QFontMetricsF(font, this).ascent();
    it.baseline = QPointF(topLeft.x(), topLeft.y() + it.ascent);
    // Appended directly and not through Record, so the line stays an Item of its own even right
    // behind another on the same baseline.
    m_items.append(it);
    m_inText = true;
}

QPaintEngine* PrnRecorder::paintEngine() const { return m_engine.get(); }

void PrnRecorder::Record(Item item)
{
    // Only the very last Item is a candidate, so a line or box drawn between two runs keeps them
    // apart.
    if (item.kind == Item::Text && !item.scaled && !m_items.isEmpty()) {
        Item& last = m_items.last();
        if (last.kind == Item::Text && !last.scaled && last.page == item.page && last.font == item.font &&
            last.color == item.color && std::abs(last.baseline.y() - item.baseline.y()) < 0.01) {
            // Runs of one line follow each other, blanks left as gaps.
            const QFontMetricsF m(last.font, this);
            // The distance from the end of the previous run to the start of this one, negative
            // when they overlap.
            const double gap = item.baseline.x() - (last.baseline.x() + m.horizontalAdvance(last.text));
            const double blank = m.horizontalAdvance(QLatin1Char(' '));
            // A font without a blank width gives -1, which fails the test below.
            const double blanks = blank > 0 ? std::round(gap / blank) : -1;
            // The gap must be a whole number of blanks to within half a pixel. With a blank of 50,
            // a gap of 150 joins with three blanks and one of 0 with none, while 160 starts a new
            // Item. More than 40 blanks also counts as separate texts.
            if (blanks >= 0 && blanks <= 40 && std::abs(gap - blanks * blank) < 0.5) {
                last.text += QString(int(blanks), QLatin1Char(' ')) + item.text;
                return;
            }
        }
    }
    m_items.append(std::move(item));
}

QList<PrnRecorder::Item> PrnRecorder::Items(int page, Item::Kind kind) const
{
    QList<Item> out;
    for (const Item& it : m_items)
        if (it.page == page && it.kind == kind)
            out.append(it);
    return out;
}

QList<PrnRecorder::Item> PrnRecorder::Segments(int page) const
{
    QList<Item> out;
    for (const Item& it : m_items) {
        if (it.page != page)
            continue;
        if (it.kind == Item::Line || it.kind == Item::Point) {
            // Filled boxes are left out, even those with an outline.
            out.append(it);
        } else if (it.kind == Item::Rect && !it.filled) {
            const QRectF r = it.rect;
            // The sides run left to right and top to bottom, whichever way the box was drawn.
            const QLineF sides[4] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                     {r.bottomLeft(), r.bottomRight()}, {r.topLeft(), r.bottomLeft()}};
            for (const QLineF& s : sides) {
                // The copy carries over the page, pen and resolution of the box.
                Item l = it;
                l.kind = Item::Line;
                l.line = s;
                out.append(l);
            }
        }
    }
    return out;
}

int PrnRecorder::metric(PaintDeviceMetric m) const
{
    switch (m) {
    // A4 at 1200 dpi is 210 / 25.4 * 1200 = 9921.26, so 9921 pixels wide.
    case PdmWidth: return int(std::lround(m_pageInch.width() * m_dpi));
    case PdmHeight: return int(std::lround(m_pageInch.height() * m_dpi));
    case PdmWidthMM: return int(std::lround(m_pageInch.width() * 25.4));
    case PdmHeightMM: return int(std::lround(m_pageInch.height() * 25.4));
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return int(m_dpi);
    case PdmDepth: return 32;
    case PdmNumColors: return 0x7fffffff;
    // A ratio of 1 keeps painter units equal to device pixels, the unit in which Items are stored.
    case PdmDevicePixelRatio: return 1;
    // Qt asks for the ratio in this form too, multiplied by its fixed scale to fit an int, so it
    // must state the same ratio of 1.
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}
