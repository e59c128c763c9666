/*
 * Records a preview page as a row of QPicture chunks and replays them whenever the widget is
 * painted. The painter opens on the first request and stays open between drawing calls; replaying
 * closes it, and later drawing starts a new chunk.
 */
#include "print/PrnPagePicture.h"

#include <QPaintEvent>
#include <QPainter>

class PageTarget : public PrnTarget {
public:
    explicit PageTarget(PrnPagePicture* pic) : PrnTarget(false), m_pic(pic) {}
    QPainter* Painter() override { return m_pic->painter(); }
    // Measuring uses a picture that is never painted on, so it works without opening a painter or
    // adding a chunk.
    QPaintDevice* Device() override { return &m_measure; }
    double Dpi() const override { return PrnPagePicture::Dpi(); }
    double WidthPixels() const override { return 1.0; }

private:
    PrnPagePicture* m_pic;
    QPicture m_measure;
};

PrnPagePicture::PrnPagePicture(QWidget* parent) : QWidget(parent), m_target(std::make_unique<PageTarget>(this))
{
    setObjectName(QStringLiteral("picPaper"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

PrnPagePicture::~PrnPagePicture()
{
    flush();
}

double PrnPagePicture::Dpi()
{
    // The resolution pictures record at, so that measuring and drawing agree.
    static const double dpi = [] {
        QPicture p;
        return double(p.logicalDpiY());
    }();
    return dpi;
}

QPainter* PrnPagePicture::painter()
{
    if (!m_painter) {
        m_chunks.push_back(std::make_unique<QPicture>());
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_chunks.back().get())) {
            m_painter.reset();
            // A failed start leaves no empty chunk behind, and the caller gets null.
            m_chunks.pop_back();
            return nullptr;
        }
    }
    update();
    return m_painter.get();
}

void PrnPagePicture::flush()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

void PrnPagePicture::Clear()
{
    flush();
    m_chunks.clear();
    update();
}

bool PrnPagePicture::IsEmpty() const
{
    for (const auto& c : m_chunks)
        if (c->size() > 0)
            return false;
    // An open painter counts as content, whether or not anything was drawn yet.
    return !m_painter;
}

void PrnPagePicture::Play(QPainter& p)
{
    // A picture can be replayed only after its painter has ended.
    flush();
    for (const auto& c : m_chunks)
        c->play(&p);
}

void PrnPagePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Pictures recorded at 96 dpi, for example, play 1.5 times as large on a screen of 144.
    const double s = logicalDpiY() / Dpi();
    p.scale(s, s);
    Play(p);
}
