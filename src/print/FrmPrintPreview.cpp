/*
 * Shows one page picture on a grey board with a vertical scroll bar and records whether the user
 * chose to print. Form_Load clears the answer and hooks the mouse wheel, print() sets the answer
 * and closes, and Form_Unload releases the wheel. Wheel, keys and scroll bar all end in the bar's
 * value, which scrolled() turns into the position of the page. Form_Resize lays everything out and
 * sets the scroll range from the board's height. Mailing draws the page into an image and hands it
 * to PreviewMail.
 */
#include "print/FrmPrintPreview.h"
#include <QPainter>
#include <QImage>
#include "print/PreviewMail.h"

#include "core/util/ErrorReport.h"
#include "print/PrnPagePicture.h"
#include "ui/grid/Twips.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modWheelMS.h"

#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace {
// Also in twips. kGap serves both as the margin at the right edge and as the space between
// buttons.
constexpr double kButtonW = 1215, kButtonH = 435, kTopH = 560, kGap = 30;
// Offsets of the board inside its panel, in twips.
constexpr double kBoardLeft = 60, kBoardTop = 60;
}

// Members are initialised in the order the class declares them, and several take an earlier one as
// parent (m_list, then m_board, then m_paper), so that declaration order must be kept.
FrmPrintPreview::FrmPrintPreview(QWidget* parent)
    : TaskForm(QStringLiteral("FrmPrintPreview"), Kind::Dialog, parent), m_top(new QFrame(this)),
      m_list(new QFrame(this)), m_board(new QFrame(m_list)), m_paper(new PrnPagePicture(m_board)),
      m_scroll(new QScrollBar(Qt::Vertical, m_list)), m_print(new QPushButton(QStringLiteral("인쇄 F7"), m_top)),
      m_close(new QPushButton(QStringLiteral("닫기 &C"), m_top)),
      m_mail(new QPushButton(QStringLiteral("메일전송 &S"), m_top)),
      m_note1(new QLabel(QStringLiteral("- 미리보기는 여백이 적용되지 않습니다."), m_top)),
      m_note2(new QLabel(QStringLiteral("- 미리보기는 실제출력위치와 다를 수 있습니다."), m_top))
{
    SetCaption(QStringLiteral("미리보기"));
    m_top->setObjectName(QStringLiteral("pnlTop"));
    m_list->setObjectName(QStringLiteral("pnlList"));
    m_board->setObjectName(QStringLiteral("picBoard"));
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    m_print->setObjectName(QStringLiteral("btnPrint"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_mail->setObjectName(QStringLiteral("btnSendMail"));
    m_mail->setFocusPolicy(Qt::NoFocus);
    // Starts hidden; PreviewMail::Preview reaches the button through btnSendMail().
    m_mail->hide();
    connect(m_mail, &QPushButton::clicked, this, Slot("btnSendMail_Click", [this] { btnSendMail_Click(); }));
    m_top->setFrameShape(QFrame::StyledPanel);
    m_list->setFrameShape(QFrame::StyledPanel);
    m_board->setFrameShape(QFrame::NoFrame);
    QPalette pal = m_board->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    m_board->setPalette(pal);
    // A child widget paints its palette background only with this switched on; otherwise the grey
    // would not show.
    m_board->setAutoFillBackground(true);
    m_print->setFocusPolicy(Qt::NoFocus);
    m_close->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The form takes the focus and the buttons and scroll bar refuse it, so the arrow keys reach
    // Form_KeyDown instead of moving between buttons.
    setFocusPolicy(Qt::StrongFocus);
    connect(m_print, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { print(); }));
    connect(m_close, &QPushButton::clicked, this, Slot("btnClose_Click", [this] { Unload(); }));
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
    SetWidth(12840);
    SetHeight(10500);
}

void FrmPrintPreview::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_paper->setGeometry(Twips::ToPixels(0, 0, PageWidth, PageHeight));
    m_prnOK = false;
    // The static copy outlives the window, so it is cleared here too; otherwise closing this
    // preview would leave an earlier "print" answer standing.
    s_lastPrnOK = false;
    m_emailSand = false;
    // The callback holds this window's pointer, so the hook must be released in Form_Unload before
    // the window goes.
    modWheelMS::HookWheel(this, [this](int shift, int rotation, int x, int y) { MouseWheel(shift, rotation, x, y); });
}

void FrmPrintPreview::Form_Unload(int*)
{
    modWheelMS::UnhookWheel();
}

void FrmPrintPreview::Form_Resize()
{
    if (WindowState() == StateMinimized)
        return;
    // The minimum size is enforced only in the normal state. The client size is read afterwards,
    // so the layout uses the corrected size.
    if (WindowState() == StateNormal) {
        if (Width() < 4635)
            SetWidth(4635);
        if (Height() < 5000)
            SetHeight(5000);
    }
    const double w = ScaleWidth(), h = ScaleHeight();
    m_top->setGeometry(Twips::ToPixels(0, 0, w, kTopH));
    // The buttons sit 1245 twips apart from the right: at a width of 12840, close starts at 11595,
    // print at 10350 and mail at 9105.
    m_close->setGeometry(Twips::ToPixels(w - kGap - kButtonW, (kTopH - kButtonH) / 2, kButtonW, kButtonH));
    m_print->setGeometry(
        Twips::ToPixels(w - kGap - 2 * kButtonW - kGap, (kTopH - kButtonH) / 2, kButtonW, kButtonH));
    m_mail->setGeometry(
        Twips::ToPixels(w - 3 * (kGap + kButtonW), (kTopH - kButtonH) / 2, kButtonW, kButtonH));
    m_note1->setGeometry(Twips::ToPixels(120, 40, 5200, 240));
    m_note2->setGeometry(Twips::ToPixels(120, 280, 5200, 240));
    m_list->setGeometry(Twips::ToPixels(0, kTopH, w, std::max(0.0, h - kTopH)));
    const double listW = w, listH = std::max(0.0, h - kTopH);
    const double sbW = Twips::FromPixelsX(m_scroll->sizeHint().width());
    const double boardW = std::max(0.0, listW - sbW - 2 * kBoardLeft);
    const double boardH = std::max(0.0, listH - 2 * kBoardTop);
    m_board->setGeometry(Twips::ToPixels(kBoardLeft, kBoardTop, boardW, boardH));
    m_scroll->setGeometry(Twips::ToPixels(kBoardLeft + boardW, kBoardTop, sbW, boardH));
    m_scroll->setMinimum(0);
    // One scroll unit is 1000 twips. A board 9000 high gives (17280 - 9000) / 1000 = 8.28, so the
    // maximum is 8; a board taller than the page gives 0.
    m_scroll->setMaximum(std::max(0, int(std::lround((PageHeight - boardH) / 1000))));
    // Called directly because valueChanged stays silent when the value is unchanged, yet a new
    // board width still moves the page's centre.
    scrolled(m_scroll->value());
}

void FrmPrintPreview::scrolled(int value)
{
    Guarded("VScroll1_Change", [&] {
        const double boardW = Twips::FromPixelsX(m_board->width());
        // Centres the page across the board. On a narrower board the left edge goes negative
        // (10000 wide gives -940), which crops both sides equally.
        m_paper->setGeometry(Twips::ToPixels((boardW - PageWidth) / 2, -1000.0 * value, PageWidth, PageHeight));
    });
}

void FrmPrintPreview::StepUp()
{
    if (m_scroll->value() <= 0)
        m_scroll->setValue(0);
    else
        m_scroll->setValue(m_scroll->value() - 1);
}

void FrmPrintPreview::StepDown()
{
    if (m_scroll->value() >= m_scroll->maximum())
        m_scroll->setValue(m_scroll->maximum());
    else
        m_scroll->setValue(m_scroll->value() + 1);
}

// The size of zDelta is ignored, so 120 and 240 both move one step, and 0 does nothing.
void FrmPrintPreview::MouseWheel(int, int zDelta, int, int)
{
    if (zDelta > 0)
        StepUp();
    else if (zDelta < 0)
        StepDown();
}

void FrmPrintPreview::Form_KeyDown(int* key, int)
{
    switch (*key) {
    case VbKeys::Up: StepUp(); break;
    case VbKeys::Down: StepDown(); break;
    case VbKeys::PageUp:
    case VbKeys::Home: m_scroll->setValue(0); break;
    case VbKeys::PageDown:
    case VbKeys::End: m_scroll->setValue(m_scroll->maximum()); break;
    case VbKeys::F1 + 6: print(); break;
    // Returns before the key is cleared, so keys not handled here stay available to others.
    default: return;
    }
    *key = 0;
}

void FrmPrintPreview::print()
{
    // Both answers are set before Unload, so they are in place by the time the window closes.
    m_prnOK = true;
    s_lastPrnOK = true;
    Unload();
}

void FrmPrintPreview::btnSendMail_Click()
{
    // Page 1 as drawn, white behind it.
    QImage page(m_paper->size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before drawing.
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the image is passed on; an image should not be
        // used elsewhere while a painter is active on it.
        QPainter p(&page);
        m_paper->Play(p);
    }
    // The preview closes only when Send returns true; otherwise it stays open for another try.
    if (PreviewMail::Send(this, page))
        Unload();
}
