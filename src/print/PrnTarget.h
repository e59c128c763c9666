#pragma once
// A drawing target of the print engine: the printer pass (a printer by its
// device name, a PDF file, or a recorder in tests) or the page picture of a
// preview. It keeps what the forms set on a drawing surface: scale mode,
// current position, font, fore colour, draw width and style, transparent
// text. Positions are kept in device pixels, so a change of the scale mode
// keeps the place where the next text goes.
//
// Scale modes: 1 twips, 2 points, 3 pixels, 5 inches, 6 millimetres,
// 7 centimetres. Colours are 0x00BBGGRR. Draw widths are pixels of a
// 600-dpi printer on the printer pass and screen pixels on a preview.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class QPaintDevice;
class PrnRecorder;

class PrnTarget {
public:
    enum : short { ScaleTwips = 1, ScalePoints = 2, ScalePixels = 3, ScaleInches = 5, ScaleMillimeters = 6,
                   ScaleCentimeters = 7 };

    explicit PrnTarget(bool printer) : m_printer(printer) {}
    virtual ~PrnTarget() = default;
    PrnTarget(const PrnTarget&) = delete;
    PrnTarget& operator=(const PrnTarget&) = delete;

    bool IsPrinter() const { return m_printer; }
    // The painter of the current page; null when the device cannot be drawn on.
    virtual QPainter* Painter() = 0;
    // The device text is measured on.
    virtual QPaintDevice* Device() = 0;
    virtual double Dpi() const = 0;
    // Device pixels of one unit of DrawWidth.
    virtual double WidthPixels() const = 0;
    // Printer pass: the next page, the end of the document, an abandoned job.
    virtual bool NewPage() { return true; }
    virtual bool EndDoc() { return true; }
    virtual void Abort() {}
    // The printer's device name or the file written.
    virtual QString Where() const { return {}; }
    // The job goes to a PDF file because no printer is installed.
    virtual bool IsFallbackPdf() const { return false; }

    short ScaleMode() const { return m_scale; }
    // Returns the previous scale mode.
    short SetScaleMode(short mode);
    double UnitsPerInch() const;
    double ToDev(double units) const { return units / UnitsPerInch() * Dpi(); }
    double FromDev(double px) const { return px / Dpi() * UnitsPerInch(); }

    double CurrentX() const { return FromDev(m_x); }
    double CurrentY() const { return FromDev(m_y); }
    void SetCurrentX(double v) { m_x = ToDev(v); }
    void SetCurrentY(double v) { m_y = ToDev(v); }

    QString FontName = QStringLiteral("굴림체");
    double FontSize = 9;
    bool FontBold = false;
    bool FontTransparent = true;
    quint32 ForeColor = 0;
    int DrawWidth = 1;
    int DrawStyle = 0;
    // Font "굴림체" 9 pt, not bold, black, transparent text.
    void ResetDefaults();

    // The font texts are drawn in; never bold on a preview.
    QFont CurrentFont() const;
    // In the current scale unit; 0 for "".
    double TextWidth(const QString& text);
    double TextHeight(const QString& text);
    // Writes the text at the current position in the fore colour, then moves
    // to the left edge one text line lower.
    void Print(const QString& text);
    // A line, the outline of a box or a filled box between two points of the
    // current scale, with the draw width and style; equal points make a dot.
    void Line(double x1, double y1, double x2, double y2, quint32 color, bool box, bool fill);
    // The picture stretched into the box of the current scale.
    void PaintPicture(const QImage& picture, double x, double y, double w, double h);

    static QColor ToQColor(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

private:
    bool m_printer;
    short m_scale = ScaleTwips;
    double m_x = 0, m_y = 0;
};

namespace PrnTargets {
// The paper of a printer pass: A4, or continuous stationery (its width in
// inches): a printer feeds the paper loaded in it (the printer's own page
// size; the program sets no paper length), a PDF file gets pages as wide as
// the stationery and 11 inches long (A4 where it is no wider).
struct Paper {
    bool stationery = false;
    double width = 0;
    QSizeF PdfInches() const;
};
// The printer by its device name (CUPS), n copies, on the paper.
std::unique_ptr<PrnTarget> Printer(const QString& deviceName, int copies, const Paper& paper = {});
// A PDF file; fallback: written because no printer is installed.
std::unique_ptr<PrnTarget> Pdf(const QString& path, bool fallback = false, const Paper& paper = {});
// A PDF file that a job draws on as on a preview page (page 1 only, no
// bold, half line widths): a picture of what the preview shows.
std::unique_ptr<PrnTarget> PdfPreview(const QString& path);
// A recorder (tests, layout checks); the recorder stays the caller's.
std::unique_ptr<PrnTarget> Recorder(PrnRecorder* rec, bool printer = true);
}
