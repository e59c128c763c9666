/*
 * Keeps a list of labelled values and draws it page by page as bars, line or area with Qt Charts.
 * Callers clear and add values, set the public properties and then call DrawPage, as a changed
 * property shows only with the next drawing. The private build() makes the chart for the screen as
 * well as for pictures, so both look alike. Printing renders each page to an image first and sends
 * the images to the handler, the printer or a PDF file.
 */
#include "profit/GraphControl.h"
#include "core/util/PrintOut.h"
#include "ui/grid/SpreadPrint.h"
#include "ui/grid/Twips.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>

namespace {
// One handler for all graphs of the process, not one per widget. While it is set, PrintGraph never
// reaches a printer or a file.
GraphControl::PrintHandler g_print;
}

GraphControl::GraphControl(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_view = new QChartView(this);
    m_view->setObjectName(QStringLiteral("NrGraph"));
    m_view->setRenderHint(QPainter::Antialiasing);
    lay->addWidget(m_view);
    auto* chart = new QChart;
    chart->legend()->hide();
    m_view->setChart(chart);
}

QStringList GraphControl::GraphTypes()
{
    return {QStringLiteral("막대+꺾은선"), QStringLiteral("막대"), QStringLiteral("꺾은선"), QStringLiteral("영역")};
}

QStringList GraphControl::DataUnits()
{
    return {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("천"), QStringLiteral("만"),
            QStringLiteral("백만")};
}

// The table runs parallel to DataUnits(): a unit added there needs its divisor at the same place
// here, and the bound 6 raised. Unit 3 turns 1250000 into 1250; an index out of range leaves
// values unscaled.
double GraphControl::UnitDivisor(int unit)
{
    static const double d[] = {1, 10, 100, 1000, 10000, 1000000};
    return unit >= 0 && unit < 6 ? d[unit] : 1;
}

void GraphControl::FillGraphTypes(QComboBox* c) const
{
    c->clear();
    c->addItems(GraphTypes());
}

void GraphControl::FillDataUnits(QComboBox* c) const
{
    c->clear();
    c->addItems(DataUnits());
}

// Takes red from the low byte, then green, then blue. 255 is therefore pure red, and 16711680 (255
// * 65536) pure blue.
QColor GraphControl::ColorOf(long v) { return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff)); }

void GraphControl::ClearData()
{
    // Only the source points go. The chart and Shown() keep the last drawing until DrawPage is
    // called.
    m_points.clear();
}

void GraphControl::AddValue(double value, const QString& label) { m_points.push_back({value, label}); }

int GraphControl::PageCount() const
{
    if (m_points.empty())
        return 0;
    const int per = std::max(1, MaxCols);
    // Division rounded up: 120 points at 50 a page give (120 + 49) / 50 = 3. A MaxCols of zero or
    // less counts as 1, which keeps the divisor valid.
    return int((m_points.size() + size_t(per) - 1) / size_t(per));
}

// Copies the points of one page, counted from 1, and scales the copies; m_points keeps the raw
// values, so the unit can change without loading again. With 120 points at 50 a page, page 3 takes
// indexes 100 to 119. A page outside the range gives an empty list.
std::vector<GraphControl::Point> GraphControl::pagePoints(int page) const
{
    std::vector<Point> out;
    const int per = std::max(1, MaxCols);
    if (page < 1 || page > PageCount())
        return out;
    const size_t from = size_t(page - 1) * size_t(per);
    const size_t to = std::min(m_points.size(), from + size_t(per));
    const double div = UnitDivisor(DataUnit);
    for (size_t i = from; i < to; ++i)
        out.push_back({m_points[i].value / div, m_points[i].label});
    return out;
}

void GraphControl::build(QChart* chart, int page) const
{
    // The screen's chart is used again for each drawing, so the former series and axes must go
    // first. As this comes before the test for points, an empty page leaves a blank chart instead
    // of the old picture.
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a);
    chart->legend()->hide();
    chart->setMargins(QMargins(8, 8, 8, std::max(0, Twips::ToPixelsY(BottomMargin) / 4)));
    const std::vector<Point> pts = pagePoints(page);
    if (pts.empty())
        return;
    QStringList cats;
    // Starting both at 0 keeps the zero line in the range, even when all values are positive or
    // all negative.
    double lo = 0, hi = 0;
    for (const Point& p : pts) {
        cats << p.label;
        lo = std::min(lo, p.value);
        hi = std::max(hi, p.value);
    }
    // With nothing but zeros the range would have no height; it becomes 0 to 1.
    if (hi == lo)
        hi = lo + 1;
    auto* x = new QBarCategoryAxis;
    x->append(cats);
    x->setLabelsAngle(VerticalLabels ? -90 : 0);
    x->setGridLineVisible(false);
    auto* y = new QValueAxis;
    // Leaves 8 % of the span free above the highest value: -200 to 800 becomes -200 to 880.
    // applyNiceNumbers() then rounds the range to even ticks.
    y->setRange(lo, hi + (hi - lo) * 0.08);
    y->setGridLineVisible(HorizontalLines);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    const bool bars = GraphType == 0 || GraphType == 1;
    const bool line = GraphType == 0 || GraphType == 2;
    if (bars) {
        auto* set = new QBarSet(QString());
        for (const Point& p : pts)
            *set << p.value;
        const QColor c = ColorOf(BarColor);
        set->setBorderColor(c);
        set->setBrush(BarFill ? QBrush(c) : QBrush(Qt::NoBrush));
        auto* s = new QBarSeries;
        s->append(set);
        s->setLabelsVisible(ShowValues);
        s->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        set->setLabelColor(Qt::black);
        chart->addSeries(s);
        // An axis can be attached only after both it and the series belong to the chart, hence the
        // order here and below.
        s->attachAxis(x);
        s->attachAxis(y);
    }
    if (line || GraphType == 3) {
        auto* l = new QLineSeries;
        for (size_t i = 0; i < pts.size(); ++i)
            l->append(double(i), pts[i].value);
        QPen pen(ColorOf(LineColor));
        pen.setWidth(2);
        l->setPen(pen);
        l->setPointsVisible(true);
        // When bars are drawn too they already carry the values, so the line leaves its labels
        // out.
        l->setPointLabelsVisible(ShowValues && !bars);
        l->setPointLabelsFormat(QStringLiteral("@yPoint"));
        // The line runs through the middle of the categories.
        auto* lx = new QValueAxis;
        // Points lie at 0, 1, 2 and so on. With 12 of them the hidden axis runs from -0.5 to 11.5,
        // which places each one half a category in from its edges, in line with the bars.
        lx->setRange(-0.5, double(pts.size()) - 0.5);
        lx->setVisible(false);
        chart->addAxis(lx, Qt::AlignTop);
        if (GraphType == 3) {
            auto* area = new QAreaSeries(l);
            area->setPen(pen);
            QColor fill = ColorOf(LineColor);
            // Without fill the area turns fully transparent and only its outline is left.
            fill.setAlpha(BarFill ? 110 : 0);
            area->setBrush(fill);
            chart->addSeries(area);
            area->attachAxis(lx);
            area->attachAxis(y);
        } else {
            chart->addSeries(l);
            l->attachAxis(lx);
            l->attachAxis(y);
        }
    }
}

void GraphControl::DrawPage(int page)
{
    m_drawn = page;
    // Keeps the scaled points beside the page number, so Shown() matches the screen even if values
    // or properties change afterwards.
    m_shown = pagePoints(page);
    build(m_view->chart(), page);
}

QImage GraphControl::Picture(const QString& title, QSize size) const
{
    QChart chart;
    chart.resize(size.width(), size.height());
    chart.setTitle(title);
    QFont f = chart.titleFont();
    f.setPointSize(16);
    f.setBold(true);
    chart.setTitleFont(f);
    // Builds a chart of its own, so the one on screen is left alone. The page is m_drawn, but the
    // points and properties are those of this moment.
    build(&chart, m_drawn);
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setPos(0, 0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    scene.render(&p, QRectF(0, 0, size.width(), size.height()), QRectF(0, 0, size.width(), size.height()));
    p.end();
    // The scene owns its items and would delete the chart, which lives on the stack. It must be
    // taken out before the scene is destroyed.
    scene.removeItem(&chart);
    return img;
}

void GraphControl::SetPrintHandler(PrintHandler h) { g_print = std::move(h); }

bool GraphControl::PrintGraph(const QString& title)
{
    QList<QImage> pages;
    const int keep = m_drawn;
    // At least one round, so a graph without points still gives a page with its title.
    const int n = std::max(1, PageCount());
    for (int page = 1; page <= n; ++page) {
        // Picture() draws m_drawn, so the member is moved through the pages and put back before
        // anything is sent out. The screen is not redrawn meanwhile.
        m_drawn = page;
        pages << Picture(title);
    }
    m_drawn = keep;
    if (g_print) {
        g_print(title, pages);
        return true;
    }
    auto paint = [&](QPagedPaintDevice& dev) {
        QPainter p;
        if (!p.begin(&dev))
            return false;
        for (int i = 0; i < pages.size(); ++i) {
            // The device begins with a page open; a new one is asked for only from the second
            // image on, or a blank sheet would come first.
            if (i)
                dev.newPage();
            const QRect area = p.viewport();
            const QImage img = pages.at(i).scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // Centred across, flush with the top. On an area of 3200 by 1600 a picture of 1600 by
            // 1000 is scaled to 2560 by 1600 and gets 320 on the left.
            p.drawImage(QPoint(area.x() + (area.width() - img.width()) / 2, area.y()), img);
        }
        return p.end();
    };
    QPrinter* pr = SpreadPrint::Printer();
    // A printer set to write to a file needs no device, so the PDF fallback applies only when
    // there is neither a printer nor an output file name.
    if (QPrinterInfo::availablePrinters().isEmpty() && pr->outputFileName().isEmpty()) {
        // Nothing to print on: the pages are kept as a PDF file instead.
        const QString file = PrintOut::NewPdf(QStringLiteral("Graph"));
        bool ok = false;
        {
            // The inner block ends the writer's life, which closes the file before the user is
            // told of it.
            QPdfWriter pdf(file);
            pdf.setPageOrientation(QPageLayout::Landscape);
            ok = paint(pdf);
        }
        if (ok)
            PrintOut::TellNoPrinter(file);
        return ok;
    }
    pr->setPageOrientation(QPageLayout::Landscape);
    return paint(*pr);
}
