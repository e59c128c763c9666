/*
 * Shows one page of a report at a time and lets the user turn pages, zoom, print or mail the page.
 * ShowDocument drives the window: it loads it, offers the mail button if a mail document is named,
 * hands over the report and blocks until the window closes. Buttons and keys change m_page through
 * SetPage, and RptPageView paints whatever page and scale are current. The print result is kept
 * twice, in the window and in a static flag, because the window may be destroyed before
 * ShowDocument reads the answer.
 */
#include "print/FrmRptPreview.h"

#include "print/RptReport.h"
#include "ui/grid/Twips.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modMainLook.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// The sheet inside the scroll area. It holds only its scale and reads document and page from the
// owner at each paint, so update() is enough to show a new page.
class RptPageView : public QWidget {
public:
    // The owner is no Qt parent here; the scroll area takes ownership in setWidget.
    explicit RptPageView(FrmRptPreview* owner) : QWidget(nullptr), m_owner(owner) {}
    double scale = 1;  // screen pixels per millimetre

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!m_owner->m_doc)
            return;
        // Drawn at the screen's resolution, zoomed by the painter.
        const double dpi = logicalDpiX();
        // The page is drawn in dots of dpi per inch, so a millimetre is dpi / 25.4 dots. At 96 dpi
        // and scale 2 the factor is about 0.53, which turns the 794 dots of a 210 mm width into
        // 420 pixels.
        p.scale(scale * 25.4 / dpi, scale * 25.4 / dpi);
        m_owner->m_doc->PaintPage(p, m_owner->m_page, dpi);
    }

private:
    FrmRptPreview* m_owner;
};

// m_bar is declared ahead of the buttons in the class and therefore exists when they take it as
// parent.
FrmRptPreview::FrmRptPreview(QWidget* parent)
    : TaskForm(QStringLiteral("FrmRptPreview"), Kind::Dialog, parent), m_bar(new QWidget(this)),
      m_first(new QPushButton(QStringLiteral("처음"), m_bar)), m_prev(new QPushButton(QStringLiteral("이전"), m_bar)),
      m_next(new QPushButton(QStringLiteral("다음"), m_bar)), m_last(new QPushButton(QStringLiteral("마지막"), m_bar)),
      m_pageLabel(new QLabel(m_bar)), m_zoom(new QComboBox(m_bar)),
      m_print(new QPushButton(QStringLiteral("인쇄 F7"), m_bar)), m_close(new QPushButton(QStringLiteral("닫기 &C"), m_bar)),
      m_mail(new QPushButton(QStringLiteral("메일전송 &S"), m_bar)), m_area(new QScrollArea(this)), m_view(new RptPageView(this))
{
    SetCaption(QStringLiteral("미리보기"));
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_zoom->setObjectName(QStringLiteral("cmbZoom"));
    m_print->setObjectName(QStringLiteral("btnPrint"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_mail->setObjectName(QStringLiteral("btnSendMail"));
    m_mail->hide();
    // relayout switches on these positions, so the order matters. The items go in before the
    // signal is connected, so selecting the first one triggers no layout yet.
    m_zoom->addItems({QStringLiteral("쪽 맞춤"), QStringLiteral("폭 맞춤"), QStringLiteral("100%"), QStringLiteral("150%")});
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_prev), static_cast<QWidget*>(m_pageLabel),
                       static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_last), static_cast<QWidget*>(m_zoom)})
        row->addWidget(w);
    row->addStretch();
    row->addWidget(m_mail);
    row->addWidget(m_print);
    row->addWidget(m_close);
    m_pageLabel->setMinimumWidth(Twips::ToPixelsX(1000));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_area->setWidget(m_view);
    m_area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_area->setBackgroundRole(QPalette::Dark);
    // A click then leaves the keyboard focus where it was instead of moving it to the button.
    for (QPushButton* b : {m_first, m_prev, m_next, m_last, m_print, m_close, m_mail})
        b->setFocusPolicy(Qt::NoFocus);
    connect(m_first, &QPushButton::clicked, this, [this] { SetPage(0); });
    connect(m_prev, &QPushButton::clicked, this, [this] { SetPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { SetPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { SetPage(m_doc ? m_doc->PageCount() - 1 : 0); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { relayout(); });
    connect(m_print, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { Print(); }));
    connect(m_close, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { Unload(); }));
    connect(m_mail, &QPushButton::clicked, this, Slot("btnSendMail_Click", [this] { btnSendMail_Click(); }));
    SetWidth(12840);
    SetHeight(11000);
}

void FrmRptPreview::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_emailSand = false;
}

void FrmRptPreview::SetDocument(std::shared_ptr<RptDocument> doc, const QString& printerName)
{
    m_doc = std::move(doc);
    m_printer = printerName;
    if (m_doc && !m_doc->Title().isEmpty())
        SetCaption(QStringLiteral("미리보기 - ") + m_doc->Title());
    SetPage(0);
}

// Callers may pass a page outside the report. With 3 pages, 5 becomes 2, the label reads "3 / 3"
// and the next and last buttons go off. Without pages the upper bound is held at 0, giving "0 / 0"
// with the four page buttons disabled.
void FrmRptPreview::SetPage(int page)
{
    const int n = m_doc ? m_doc->PageCount() : 0;
    m_page = std::clamp(page, 0, std::max(0, n - 1));
    m_pageLabel->setText(QString::number(n ? m_page + 1 : 0) + QStringLiteral(" / ") + QString::number(n));
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < n);
    m_last->setEnabled(m_page + 1 < n);
    m_view->update();
}

void FrmRptPreview::Form_Resize()
{
    const int barH = Twips::ToPixelsY(520);
    m_bar->setGeometry(0, 0, width(), barH);
    m_area->setGeometry(0, barH, width(), std::max(0, height() - barH));
    relayout();
}

// Sets pixels per millimetre from the zoom choice and sizes the sheet to match. Without a document
// it assumes A4, 210 by 297 mm.
void FrmRptPreview::relayout()
{
    auto* view = static_cast<RptPageView*>(m_view);
    const QSizeF paper = m_doc ? m_doc->PaperMM() : QSizeF(210, 297);
    // The 16 pixels keep a fitted page clear of the viewport's edges.
    const QSize avail = m_area->viewport()->size() - QSize(16, 16);
    const double pxPerMM = logicalDpiX() / 25.4;
    switch (m_zoom->currentIndex()) {
    // The tighter direction decides: 800 by 600 free pixels on A4 give 3.81 and 2.02, so 2.02 is
    // taken and the sheet is about 424 by 600.
    case 0: view->scale = std::min(avail.width() / paper.width(), avail.height() / paper.height()); break;
    case 1: view->scale = avail.width() / paper.width(); break;
    case 3: view->scale = 1.5 * pxPerMM; break;
    default: view->scale = pxPerMM; break;
    }
    // A very small window can make the free space zero or negative; this floor keeps the sheet at
    // 105 by 148 pixels for A4.
    view->scale = std::max(view->scale, 0.5);
    view->resize(int(paper.width() * view->scale), int(paper.height() * view->scale));
    view->update();
}

void FrmRptPreview::Form_KeyDown(int* key, int)
{
    switch (*key) {
    case VbKeys::PageUp: SetPage(m_page - 1); break;
    case VbKeys::PageDown: SetPage(m_page + 1); break;
    case VbKeys::Home: SetPage(0); break;
    case VbKeys::End: SetPage(m_doc ? m_doc->PageCount() - 1 : 0); break;
    // F7, as the print button's caption says.
    case VbKeys::F1 + 6: Print(); break;
    case VbKeys::Escape: Unload(); break;
    // Other keys return with their code intact; the handled ones are set to 0 below.
    default: return;
    }
    *key = 0;
}

void FrmRptPreview::Print()
{
    if (!m_doc)
        return;
    m_printed = RptPrint::ToPrinter(*m_doc, m_printer);
    // Copied to the static before Unload, which may destroy this window. A failed print leaves the
    // preview open.
    s_lastPrinted = m_printed;
    if (m_printed)
        Unload();
}

void FrmRptPreview::btnSendMail_Click()
{
    if (!m_doc)
        return;
    // The page shown goes out, so its own customer is the recipient.
    if (!m_mailDocument.isEmpty())
        PreviewMail::Offer(this, m_doc->GroupField(m_page, m_mailField), m_mailDocument);
    const double dpi = logicalDpiX();
    const QSizeF paper = m_doc->PaperMM();
    // The page at screen resolution: A4 at 96 dpi gives 793 by 1122 pixels. A new QImage has
    // undefined content, hence the white fill.
    QImage page(int(paper.width() / 25.4 * dpi), int(paper.height() / 25.4 * dpi), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&page);
        m_doc->PaintPage(p, m_page, dpi);
    }
    if (PreviewMail::Send(this, page))
        Unload();
}

bool FrmRptPreview::ShowDocument(std::shared_ptr<RptDocument> doc, const QString& printerName,
                                 const QString& mailDocument, const QString& customerField)
{
    s_lastPrinted = false;
    QPointer<FrmRptPreview> f = new FrmRptPreview;
    f->Load();
    if (!mailDocument.isEmpty() && doc) {
        f->m_mailDocument = mailDocument;
        f->m_mailField = customerField;
        // Reads doc before it is moved into the window below; page 0 is the page SetDocument opens
        // on.
        PreviewMail::Offer(f, doc->GroupField(0, customerField), mailDocument);
    }
    f->SetDocument(std::move(doc), printerName);
    f->ShowModal();
    // The window may be gone after a print; its answer was kept.
    const bool printed = f ? f->m_printed : s_lastPrinted;
    if (f)
        f->Unload();
    return printed;
}
