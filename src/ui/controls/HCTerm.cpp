/*
 * Holds a start and an end date, each a DateBoxPart, with a button between them that opens a
 * dialog for choosing both. Both parts share one set of options and relay their signals through
 * this control. When the start box has been checked, orderRule pulls the end date along if needed.
 * Sizes are worked out by hand, and minimumSizeHint, resizeEvent and paintEvent rely on the same
 * arithmetic.
 */
#include "ui/controls/HCTerm.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/FrmEasyDate.h"

#include <QPainter>

HCTerm::HCTerm(QWidget* parent) : DateControl(parent)
{
    for (int i = 0; i < 2; ++i) {
        m_part[i] = new DateBoxPart(this, &m_opts, true, true, QStringLiteral("HCTerm"));
        Relay(m_part[i]);
        m_part[i]->ToDay();
    }
    // Connected for the start box alone; a check of the end box does not alter the start.
    connect(m_part[0], &DateBoxPart::Checked, this, &HCTerm::orderRule);
    m_advn = new QPushButton(QStringLiteral("▼"), this);
    m_advn->setObjectName(QStringLiteral("cmdAdvn"));
    m_advn->setFocusPolicy(Qt::NoFocus);
    connect(m_advn, &QPushButton::clicked, this, &HCTerm::OpenEasyDate);
    setFocusProxy(m_part[0]->meDate());
    setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_part[0]->meDate(), m_part[1]->meDate());
    resize(CtlCommon::Px(3960), CtlCommon::Px(390));
}

void HCTerm::SetFont(const QFont& f)
{
    m_part[0]->meDate()->setFont(f);
    m_part[1]->meDate()->setFont(f);
}

void HCTerm::ToDay()
{
    m_part[0]->ToDay();
    // Copies the start text instead of asking for today again, so the two boxes agree even across
    // midnight.
    m_part[1]->SetText(m_part[0]->Text());
}

void HCTerm::ThisMonth()
{
    QDate t = CtlCommon::Today();
    m_part[0]->SetText(CtlCommon::FmtDate(QDate(t.year(), t.month(), 1)));
    // The range ends today, not at the end of the month: on 2024-05-17 it runs from 2024-05-01 to
    // 2024-05-17.
    m_part[1]->SetText(CtlCommon::FmtDate(t));
}

void HCTerm::ThisYear()
{
    QDate t = CtlCommon::Today();
    m_part[0]->SetText(CtlCommon::FmtDate(QDate(t.year(), 1, 1)));
    m_part[1]->SetText(CtlCommon::FmtDate(t));
}

void HCTerm::orderRule()
{
    // Only a real start date is carried into the end box: an impossible or
    // empty start would otherwise spoil a good end date.
    if (!m_part[0]->IsValid())
        return;
    // The end is raised to a later start; the start itself is not changed.
    if (m_part[0]->Raw() > m_part[1]->Raw())
        m_part[1]->SetRaw(m_part[0]->Raw());
}

QPoint HCTerm::EasyDatePos(short mode, const QPoint& at, int ctlWidth, int dlgWidth, bool* placed)
{
    *placed = true;
    // Mode 0 aligns the left edges, 1 the right edges, 2 the centres. For x = 100, a control 264
    // wide and a dialog 300 wide, x becomes 100, 64 or 82. Other modes report placed as false, and
    // the dialog is not moved.
    switch (mode) {
    case 0: return at;
    case 1: return {at.x() - (dlgWidth - ctlWidth), at.y()};
    case 2: return {at.x() - (dlgWidth - ctlWidth) / 2, at.y()};
    default: *placed = false; return at;
    }
}

void HCTerm::OpenEasyDate()
{
    FrmEasyDate dlg(this);
    dlg.SetText1(m_part[0]->Text());
    dlg.SetText2(m_part[1]->Text());
    bool placed = false;
    QPoint p = EasyDatePos(m_showPos, mapToGlobal(QPoint(0, 0)), width(), dlg.width(), &placed);
    if (placed)
        dlg.move(p);
    CtlCommon::ShowModal(&dlg);
    // Without OK both dates stay as they were.
    if (dlg.OK()) {
        m_part[0]->SetText(dlg.Text1());
        m_part[1]->SetText(dlg.Text2());
    }
    m_part[0]->meDate()->setFocus();
}

QSize HCTerm::minimumSizeHint() const
{
    // The inverse of resizeEvent's arithmetic for a date box that shows its text.
    const int g = CtlCommon::Px(30), B = CtlCommon::Px(240);
    const int bw = CtlCommon::Px(285), uw = CtlCommon::Px(240);
    const QWidget* box = m_part[0]->meDate();
    const int boxW = box->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 10;
    const int half = boxW + uw + bw + 4 * g;
    return {2 * half + B + 2 * g, CtlCommon::Px(390)};
}

void HCTerm::resizeEvent(QResizeEvent*)
{
    const int W = width(), H = height();
    const int g = CtlCommon::Px(30), B = m_advn->width() > 0 ? CtlCommon::Px(240) : 16;
    const int bw = CtlCommon::Px(285), uw = CtlCommon::Px(240);
    // The row is half, gap, button, gap, half. With W = 264, B = 16 and g = 2, half is 122, the
    // button starts at 124 and the second half at 142.
    const int half = (W - B - 2 * g) / 2;
    const int lefts[2] = {0, B + half + 2 * g};
    for (int i = 0; i < 2; ++i) {
        int L = lefts[i];
        int boxW = half - uw - bw - 4 * g;
        m_part[i]->meDate()->setGeometry(L + g, g, boxW, H - 2 * g);
        m_part[i]->udMvDay()->setGeometry(L + g + boxW + g, g, uw, H - 2 * g);
        m_part[i]->cmdCaln()->setGeometry(L + g + boxW + g + uw + g, g, bw, H - 2 * g);
    }
    m_advn->setGeometry(half + g, 0, B, H);
}

void HCTerm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QColor(128, 128, 128));
    const int g = CtlCommon::Px(30), B = CtlCommon::Px(240);
    // Must match the halves in resizeEvent, or the frames would no longer enclose their widgets.
    const int half = (width() - B - 2 * g) / 2;
    p.drawRect(0, 0, half - 1, height() - 1);
    p.drawRect(B + half + 2 * g, 0, half - 1, height() - 1);
}
