#pragma once
// A paint device that records what is drawn on it, page by page, so that
// tests check printed layouts by their texts, lines and positions instead
// of pixels. It behaves as an A4 printer page of the given resolution;
// positions are kept in device pixels and read back in inches.
//
//   PrnRecorder rec;                       // 1200 dpi, A4
//   QPainter p(&rec); ... rec.NewPage(); ...
//   for (const auto& t : rec.Texts(1)) t.TopLeftInch() ...
#include <QColor>
#include <QFont>
#include <QList>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <memory>

class PrnRecorder : public QPaintDevice {
public:
    struct Item {
        enum Kind { Text, Line, Rect, Image, Point, Path };
        Kind kind = Text;
        int page = 1;
        QString text;          // Text
        QFont font;            // Text
        double ascent = 0;     // Text: device pixels above the baseline
        QPointF baseline;      // Text: start of the baseline
        QLineF line;           // Line
        QRectF rect;           // Rect, Image, Path (bounds)
        QColor color;          // pen colour (the text colour for texts)
        double penWidth = 0;   // device pixels
        Qt::PenStyle penStyle = Qt::SolidLine;
        bool filled = false;   // Rect and Path: drawn with a brush
        QColor fill;
        double dpi = 1200;
        bool scaled = false;   // drawn through a scaling transform
        // Positions in inches from the page's top-left corner.
        QPointF TopLeftInch() const { return QPointF(baseline.x(), baseline.y() - ascent) / dpi; }
        QLineF LineInch() const { return QLineF(line.p1() / dpi, line.p2() / dpi); }
        QRectF RectInch() const { return QRectF(rect.topLeft() / dpi, rect.size() / dpi); }
    };

    explicit PrnRecorder(double dpi = 1200, QSizeF pageInches = QSizeF(210 / 25.4, 297 / 25.4));
    ~PrnRecorder() override;

    QPaintEngine* paintEngine() const override;
    // The page drawn on next; pages count from 1.
    void NewPage() { ++m_page; }
    int Page() const { return m_page; }
    double Dpi() const { return m_dpi; }
    // The paper, inches (A4 unless the pass is made for another).
    QSizeF PageInches() const { return m_pageInch; }
    void SetPageInches(QSizeF inches) { m_pageInch = inches; }

    const QList<Item>& Items() const { return m_items; }
    QList<Item> Items(int page, Item::Kind kind) const;
    QList<Item> Texts(int page) const { return Items(page, Item::Text); }
    // Lines of a page, rectangle outlines broken into their four sides.
    QList<Item> Segments(int page) const;
    void Clear() { m_items.clear(); m_page = 1; }

    // A text drawn through PrnFonts::DrawText is kept whole, as the caller
    // gave it (the painter would hand over runs and won signs apart).
    void BeginText(const QPointF& topLeft, const QString& text, const QFont& font, const QColor& color);
    void EndText() { m_inText = false; }
    bool InText() const { return m_inText; }
    // Used by the engine. A text that continues the previous one on its
    // baseline (the painter draws a line in runs of one script each) joins it.
    void Record(Item item);

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    double m_dpi;
    QSizeF m_pageInch;
    int m_page = 1;
    bool m_inText = false;
    QList<Item> m_items;
    std::unique_ptr<QPaintEngine> m_engine;
};
