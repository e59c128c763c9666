#pragma once
// A paint device that records the texts drawn on it, page by page, with
// their positions in points (the device has 72 dots to the inch).
#include <QMap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

class RecordingEngine : public QPaintEngine {
public:
    struct Text { int page; QPointF pos; QString text; QString family; };
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& ti) override { texts.append({page, p, ti.text(), ti.font().family()}); }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    Type type() const override { return QPaintEngine::User; }
    QList<Text> texts;
    int page = 1;
};

class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    void NewPage() { ++m_engine.page; }
    int Pages() const { return m_engine.page; }
    const QList<RecordingEngine::Text>& Texts() const { return m_engine.texts; }
    // The texts of one page joined into lines: same baseline, left to right.
    QStringList Lines(int page) const
    {
        QMap<int, QList<RecordingEngine::Text>> byY;
        for (const auto& t : m_engine.texts)
            if (t.page == page) byY[int(std::lround(t.pos.y()))].append(t);
        QStringList out;
        for (auto& l : byY) {
            std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.pos.x() < b.pos.x(); });
            QString s;
            for (const auto& t : l) s += t.text;
            out.append(s);
        }
        return out;
    }
    // Every text of a page (the cells one by one).
    QStringList Items(int page) const
    {
        QStringList out;
        for (const auto& t : m_engine.texts)
            if (t.page == page) out.append(t.text);
        return out;
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 595;
        case PdmHeight: return 842;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    mutable RecordingEngine m_engine;
};
