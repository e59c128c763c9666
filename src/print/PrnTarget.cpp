/*
 * Draws text, lines, boxes and pictures for the print engine on a printer, a PDF file or a
 * recorder. PrnTarget converts coordinates from the current scale to device pixels and draws
 * through the Painter() that the concrete target supplies. The printer and PDF targets begin their
 * document at the first Painter() or NewPage() call, so paper, copies and resolution are set in
 * their constructors before that. EndDoc closes the document, after which Painter() returns null.
 * The functions in PrnTargets are the way to create these targets.
 */
#include "print/PrnTarget.h"

#include "print/PrnFonts.h"
#include "print/PrnRecorder.h"

#include <QFileInfo>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
constexpr double kWidthDpi = 600;  // a draw width unit on paper: one pixel of a 600-dpi printer

// Style 5 draws no outline, so a line vanishes while a filled box keeps its fill. Numbers outside
// 1 to 5 are solid.
Qt::PenStyle penStyle(int drawStyle)
{
    switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

constexpr QSizeF kA4Inches(210 / 25.4, 297 / 25.4);

QPageLayout layout(const PrnTargets::Paper& paper)
{
    const QSizeF inches = paper.PdfInches();
    // PdfInches returns the same constant for A4, so the comparison holds and the page carries the
    // standard A4 size instead of a custom one.
    const QPageSize size = inches == kA4Inches ? QPageSize(QPageSize::A4) : QPageSize(inches, QPageSize::Inch);
    // Zero margins put the painter's origin at the corner of the sheet, so positions are measured
    // from the paper's edge.
    QPageLayout l(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    l.setMinimumMargins(QMarginsF());
    return l;
}

// The printer pass on a CUPS printer: coordinates from the printable area.
class PrinterTarget : public PrnTarget {
public:
    PrinterTarget(const QString& name, int copies, const PrnTargets::Paper& paper)
        : PrnTarget(true), m_printer(QPrinter::HighResolution)
    {
        // The name is set first because the lookup below asks for whichever printer is now
        // selected; an empty name leaves Qt's choice.
        if (!name.isEmpty())
            m_printer.setPrinterName(name);
        const QPrinterInfo info = QPrinterInfo::printerInfo(m_printer.printerName());
        // Stationery takes the printer's own default size; when the printer reports none, the page
        // size is left as QPrinter has it.
        if (!paper.stationery)
            m_printer.setPageSize(QPageSize(QPageSize::A4));
        else if (!info.isNull() && info.defaultPageSize().isValid())
            m_printer.setPageSize(info.defaultPageSize());
        m_printer.setPageOrientation(QPageLayout::Portrait);
        // Zero or negative counts become one copy.
        m_printer.setCopyCount(copies > 1 ? copies : 1);
        m_printer.setDocName(QStringLiteral("Korvex"));
    }
    ~PrinterTarget() override
    {
        if (m_painter.isActive())
            m_painter.end();
    }
    QPainter* Painter() override
    {
        // Begins the job on first use. The m_ended test matters: without it, a drawing call after
        // EndDoc would start a second print job.
        if (!m_painter.isActive() && !m_ended && !m_painter.begin(&m_printer))
            return nullptr;
        return m_painter.isActive() ? &m_painter : nullptr;
    }
    QPaintDevice* Device() override { return &m_printer; }
    double Dpi() const override { return m_printer.resolution(); }
    double WidthPixels() const override { return m_printer.resolution() / kWidthDpi; }
    // Painter() comes first because a page break needs a running job. Called before any drawing,
    // this therefore starts the job and leaves page one blank.
    bool NewPage() override { return Painter() && m_printer.newPage(); }
    bool EndDoc() override
    {
        m_ended = true;
        // When nothing was drawn no job was begun, so there is nothing to close and the result is
        // true.
        return !m_painter.isActive() || m_painter.end();
    }
    void Abort() override
    {
        // There is a job to cancel just while the painter is active; m_ended then keeps Painter()
        // from beginning another.
        if (m_painter.isActive())
            m_printer.abort();
        m_ended = true;
    }
    QString Where() const override { return m_printer.printerName(); }

private:
    // Declared before the painter so that it is destroyed after it, since a painter must not
    // outlive the device it draws on.
    QPrinter m_printer;
    QPainter m_painter;
    bool m_ended = false;
};

class PdfTarget : public PrnTarget {
public:
    // With printer false the base class treats the file as a preview, which makes CurrentFont drop
    // bold.
    PdfTarget(const QString& path, bool fallback, bool printer = true, const PrnTargets::Paper& paper = {})
        : PrnTarget(printer), m_path(path), m_pdf(path), m_fallback(fallback)
    {
        m_pdf.setPageLayout(layout(paper));
        m_pdf.setResolution(1200);
        m_pdf.setCreator(QStringLiteral("Korvex"));
    }
    ~PdfTarget() override
    {
        if (m_painter.isActive())
            m_painter.end();
    }
    QPainter* Painter() override
    {
        if (!m_painter.isActive() && !m_ended) {
            // The file is opened by begin(), which cannot create a missing folder, so the folder
            // is made just before it.
            QDir().mkpath(QFileInfo(m_path).absolutePath());
            if (!m_painter.begin(&m_pdf))
                return nullptr;
        }
        return m_painter.isActive() ? &m_painter : nullptr;
    }
    QPaintDevice* Device() override { return &m_pdf; }
    double Dpi() const override { return m_pdf.resolution(); }
    // At 1200 dpi one draw width unit is 1200 / 600 = 2 pixels, the same 1/600 inch as on a
    // printer.
    double WidthPixels() const override { return m_pdf.resolution() / kWidthDpi; }
    bool NewPage() override { return Painter() && m_pdf.newPage(); }
    bool EndDoc() override
    {
        m_ended = true;
        return !m_painter.isActive() || m_painter.end();
    }
    // Closes the file as EndDoc does, so pages drawn up to here stay in it.
    void Abort() override { EndDoc(); }
    QString Where() const override { return m_path; }
    bool IsFallbackPdf() const override { return m_fallback; }

private:
    QString m_path;
    QPdfWriter m_pdf;
    QPainter m_painter;
    bool m_fallback;
    bool m_ended = false;
};

// Holds a plain pointer to the recorder and never deletes it, so the recorder must outlive this
// target, whose destructor may still end a painter on it.
class RecorderTarget : public PrnTarget {
public:
    RecorderTarget(PrnRecorder* rec, bool printer) : PrnTarget(printer), m_rec(rec) {}
    ~RecorderTarget() override
    {
        if (m_painter.isActive())
            m_painter.end();
    }
    QPainter* Painter() override
    {
        if (!m_painter.isActive() && !m_ended)
            m_painter.begin(m_rec);
        return m_painter.isActive() ? &m_painter : nullptr;
    }
    QPaintDevice* Device() override { return m_rec; }
    double Dpi() const override { return m_rec->Dpi(); }
    double WidthPixels() const override { return IsPrinter() ? m_rec->Dpi() / kWidthDpi : 1.0; }
    // Unlike the printer and PDF targets, this passes the page break on without starting the
    // painter.
    bool NewPage() override
    {
        m_rec->NewPage();
        return true;
    }
    bool EndDoc() override
    {
        m_ended = true;
        return !m_painter.isActive() || m_painter.end();
    }
    QString Where() const override { return QStringLiteral("recorder"); }

private:
    PrnRecorder* m_rec;
    QPainter m_painter;
    bool m_ended = false;
};
}

short PrnTarget::SetScaleMode(short mode)
{
    const short old = m_scale;
    m_scale = mode;
    return old;
}

double PrnTarget::UnitsPerInch() const
{
    switch (m_scale) {
    case ScalePoints: return 72;
    case ScalePixels: return Dpi();
    case ScaleInches: return 1;
    case ScaleMillimeters: return 25.4;
    case ScaleCentimeters: return 2.54;
    default: return 1440;
    }
}

// Scale mode, position, draw width and draw style are left as they are.
void PrnTarget::ResetDefaults()
{
    FontName = QStringLiteral("굴림체");
    FontSize = 9;
    FontBold = false;
    ForeColor = 0;
    FontTransparent = true;
}

// Measuring and drawing both take their font here, so TextWidth matches what Print puts on the
// page, with or without bold.
QFont PrnTarget::CurrentFont() const
{
    return PrnFonts::Font(FontName, FontSize, m_printer && FontBold);
}

double PrnTarget::TextWidth(const QString& text)
{
    return FromDev(PrnFonts::TextWidth(text, CurrentFont(), Device()));
}

double PrnTarget::TextHeight(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // The height depends on the font alone; the text just decides between 0 and one line.
    return FromDev(PrnFonts::TextHeight(CurrentFont(), Device()));
}

void PrnTarget::Print(const QString& text)
{
    const QFont f = CurrentFont();
    if (QPainter* p = Painter()) {
        p->save();
        p->setPen(ToQColor(ForeColor));
        // The white background goes down before the text, or it would cover it.
        if (!FontTransparent && !text.isEmpty())
            p->fillRect(QRectF(m_x, m_y, PrnFonts::TextWidth(text, f, Device()), PrnFonts::TextHeight(f, Device())),
                        Qt::white);
        PrnFonts::DrawText(*p, QPointF(m_x, m_y), text, f);
        p->restore();
    }
    // The position moves even when there is no painter, and an empty text still advances one full
    // line although TextHeight gives 0 for it.
    m_x = 0;
    m_y += PrnFonts::TextHeight(f, Device());
}

// Without a painter the current position stays put, unlike in Print. Otherwise it ends at the
// second point, whichever shape was drawn.
void PrnTarget::Line(double x1, double y1, double x2, double y2, quint32 color, bool box, bool fill)
{
    QPainter* p = Painter();
    if (!p)
        return;
    const QColor c = ToQColor(color);
    QPen pen(c);
    pen.setWidthF(DrawWidth * WidthPixels());
    pen.setStyle(penStyle(DrawStyle));
    // Square caps run half a pen width past the ends, so rules that meet at a corner close it
    // without a notch.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const QPointF a(ToDev(x1), ToDev(y1)), b(ToDev(x2), ToDev(y2));
    p->save();
    p->setPen(pen);
    if (a == b) {
        p->drawPoint(a);
    } else if (!box || a.x() == b.x() || a.y() == b.y()) {
        // A box whose corners share an x or a y is a straight rule.
        if (box && fill) {
            p->setBrush(c);
            // normalized() lets the two corners come in any order; otherwise a second corner above
            // or left of the first would give a negative size.
            p->drawRect(QRectF(a, b).normalized());
        } else {
            p->drawLine(a, b);
        }
    } else {
        // The brush is cleared explicitly for an outline, so one left on the painter by earlier
        // drawing cannot fill the box.
        p->setBrush(fill ? QBrush(c) : QBrush(Qt::NoBrush));
        p->drawRect(QRectF(a, b).normalized());
    }
    p->restore();
    m_x = b.x();
    m_y = b.y();
}

void PrnTarget::PaintPicture(const QImage& picture, double x, double y, double w, double h)
{
    QPainter* p = Painter();
    if (!p || picture.isNull())
        return;
    // ToDev is a pure scaling with no offset, so it serves for the width and height as well as for
    // the position. The current position is not moved.
    p->drawImage(QRectF(ToDev(x), ToDev(y), ToDev(w), ToDev(h)), picture);
}

namespace PrnTargets {
QSizeF Paper::PdfInches() const
{
    // A width of 15 inches gives 15 by 11, while 8 inches is below the A4 width of about 8.27 and
    // gives A4. The width has no effect unless stationery is set.
    return stationery && width > kA4Inches.width() ? QSizeF(width, 11) : kA4Inches;
}
std::unique_ptr<PrnTarget> Printer(const QString& deviceName, int copies, const Paper& paper)
{
    return std::make_unique<PrinterTarget>(deviceName, copies, paper);
}
std::unique_ptr<PrnTarget> Pdf(const QString& path, bool fallback, const Paper& paper)
{
    return std::make_unique<PdfTarget>(path, fallback, true, paper);
}
std::unique_ptr<PrnTarget> PdfPreview(const QString& path)
{
    return std::make_unique<PdfTarget>(path, false, false);
}
std::unique_ptr<PrnTarget> Recorder(PrnRecorder* rec, bool printer)
{
    return std::make_unique<RecorderTarget>(rec, printer);
}
}
