/*
 * Draws one receipt on a printer or into a PDF: a job picks its device when constructed, opens a
 * painter on it, places each text on the grid and closes everything in End. A null painter marks a
 * job that could not start; its texts are then skipped without further reports. A factory set
 * through SetDeviceFactory goes before printer and PDF alike and is shared by later jobs.
 */
#include "pos/PosPrint.h"
#include "core/util/ErrorReport.h"
#include "core/util/PrintOut.h"
#include "core/util/StateReset.h"
#include "core/util/modMsgBox.h"
#include "print/PrnFonts.h"
#include "print/PrnPrinters.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace PosPrint {
namespace {
DeviceFactory& factory()
{
    static DeviceFactory s_factory;
    return s_factory;
}

[[maybe_unused]] const bool s_reset = StateReset::Add([] { factory() = nullptr; });

std::unique_ptr<QPrinter> openPrinter(const QString& name)
{
    QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    // A named printer that is not there leaves the current one.
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Coordinates count from the edge of the paper, not of the printable area.
    p->setFullPage(true);
    return p;
}

// Without any printer the receipt is kept as a PDF file, as other prints are.
std::unique_ptr<QPdfWriter> openPdf(QString& path)
{
    path = PrintOut::NewPdf(QStringLiteral("Receipt"));
    auto w = std::make_unique<QPdfWriter>(path);
    w->setPageSize(QPageSize(QPageSize::A4));
    w->setPageMargins(QMarginsF(0, 0, 0, 0));
    w->setResolution(600);
    w->setCreator(QStringLiteral("Korvex"));
    return w;
}
}

void SetDeviceFactory(DeviceFactory f) { factory() = std::move(f); }

Job::Job(const QString& printerName, const QString& proc, const QString& form) : m_proc(proc), m_form(form)
{
    if (factory()) {
        // The factory's device stays with its maker: m_owned is left empty, so End does not delete
        // it.
        m_device = factory()(printerName);
    } else if (!PrnPrinters::AnyInstalled()) {
        auto w = openPdf(m_pdfPath);
        m_device = w.get();
        m_owned = std::move(w);
    } else if (auto p = openPrinter(printerName)) {
        m_device = p.get();
        m_owned = std::move(p);
    }
    // The installed fixed-pitch font, so that the byte columns line up.
    m_font = PrnFonts::Font(QStringLiteral("굴림체"), 9, false);
    if (m_device) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_device))
            m_painter.reset();
    }
    if (!m_painter) {
        Fail(482, QStringLiteral("프린터를 사용할 수 없습니다."));
        return;
    }
    m_painter->setFont(m_font);
    m_painter->setPen(Qt::black);
    m_painter->setBackgroundMode(Qt::TransparentMode);
}

Job::~Job() { End(); }

void Job::Fail(long number, const QString& description)
{
    ErrorReport::Show(number, description, m_proc, ErrObjKind::Form, m_form);
}

void Job::SetFont(int size, int bold)
{
    if (size > 0)
        m_font.setPointSizeF(size);
    if (bold == 0 || bold == 1)
        m_font.setBold(bold == 1);
    if (m_painter)
        m_painter->setFont(m_font);
}

void Job::Text(double row, double col, const QString& text, int size, bool bold)
{
    if (!m_painter)
        return;
    QFont f = m_font;
    if (size > 0)
        f.setPointSizeF(size);
    f.setBold(bold);
    m_painter->setFont(f);
    const double dpiX = m_device->logicalDpiX(), dpiY = m_device->logicalDpiY();
    // At 600 dpi, row 3 and column 30 give x = 1200, y = 300. The box is four device widths wide
    // so that it does not limit a long text.
    const QRectF box(col / 15.0 * dpiX, row / 6.0 * dpiY, m_device->width() * 4.0, dpiY);
    m_painter->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    // A given size stays for later texts, while bold holds for this text alone; after a title the
    // caller must set the size back.
    if (size > 0)
        m_font.setPointSizeF(size);
    m_painter->setFont(m_font);
}

void Job::End()
{
    bool written = false;
    if (m_painter) {
        // The painter must end before its device is destroyed, and the PDF must be finished before
        // the user is told of it. A second call, such as the destructor's after an explicit End,
        // finds no painter and does nothing.
        written = m_painter->end();
        m_painter.reset();
    }
    m_owned.reset();
    m_device = nullptr;
    if (written && !m_pdfPath.isEmpty())
        PrintOut::TellNoPrinter(m_pdfPath);
    m_pdfPath.clear();
}
}
