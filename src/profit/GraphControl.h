#pragma once
// The bar-and-line graph of the graph window, drawn with Qt Charts, one
// page of at most MaxCols() points at a time. Points keep the order they
// were added in; PageCount() is 0 without points.
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QChart;
class QChartView;
class QComboBox;

class GraphControl : public QWidget {
    Q_OBJECT
public:
    explicit GraphControl(QWidget* parent = nullptr);

    struct Point {
        double value;
        QString label;
    };
    void ClearData();
    void AddValue(double value, const QString& label);
    int DataCount() const { return int(m_points.size()); }
    const std::vector<Point>& Points() const { return m_points; }
    int PageCount() const;
    // Draws the given page with the current properties; without a page the
    // page drawn last again.
    void DrawPage(int page);
    void DrawPage() { DrawPage(m_drawn); }
    int DrawnPage() const { return m_drawn; }
    // The points of the page drawn last, as shown (scaled by the data unit).
    const std::vector<Point>& Shown() const { return m_shown; }

    void FillGraphTypes(QComboBox* c) const;
    void FillDataUnits(QComboBox* c) const;
    static QStringList GraphTypes();
    static QStringList DataUnits();
    // The divisor of a data unit (1, 10, 100, 1000 …).
    static double UnitDivisor(int unit);

    int GraphType = 0;  // 0 bars and line, 1 bars, 2 line, 3 area
    int DataUnit = 0;
    int MaxCols = 50;
    int BottomMargin = 500;        // twips
    long BarColor = 255;           // red in the low byte
    long LineColor = 16711680;
    bool ShowValues = false;
    bool HorizontalLines = true;
    bool BarFill = true;
    bool VerticalLabels = false;

    // A picture of the page drawn last, with the title above it.
    QImage Picture(const QString& title, QSize size = QSize(1600, 1000)) const;
    // Prints every page under the title on the workstation printer, or to a
    // PDF under "PrintOut" without a printer. False when nothing printed.
    bool PrintGraph(const QString& title);
    // Tests: receives the pages instead of the printer.
    using PrintHandler = std::function<void(const QString& title, const QList<QImage>& pages)>;
    static void SetPrintHandler(PrintHandler h);

    static QColor ColorOf(long vbColor);

private:
    void build(QChart* chart, int page) const;
    std::vector<Point> pagePoints(int page) const;

    std::vector<Point> m_points;
    std::vector<Point> m_shown;
    int m_drawn = 1;
    QChartView* m_view = nullptr;
};
