/*
 * Arranges date box, up-down and calendar button in one row inside a grey frame; the date handling
 * stays in the part created by HCDateBase.
 */
#include "ui/controls/HCDateAdv.h"
#include "ui/controls/CtlCommon.h"

#include <QPainter>

HCDateAdv::HCDateAdv(QWidget* parent) : HCDateBase(parent, true, QStringLiteral("HCDateAdv"))
{
    resize(CtlCommon::Px(1815), CtlCommon::Px(390));
}

// The date box's line plus the frame around it.
QSize HCDateAdv::sizeHint() const
{
    return QSize(CtlCommon::Px(1815), HCDateBase::sizeHint().height() + 2 * CtlCommon::Px(30));
}

QSize HCDateAdv::minimumSizeHint() const
{
    return QSize(90, HCDateBase::minimumSizeHint().height() + 2 * CtlCommon::Px(30));
}

void HCDateAdv::resizeEvent(QResizeEvent*)
{
    const int W = width(), H = height();
    const int g = CtlCommon::Px(30), bw = CtlCommon::Px(285), uw = CtlCommon::Px(240);
    const int bh = H - 2 * g;
    // The four gaps are the left edge, the two between the widgets and the right edge.
    const int boxW = W - uw - bw - 4 * g;
    meDate()->setGeometry(g, g, boxW, bh);
    udMvDay()->setGeometry(g + boxW + g, g, uw, bh);
    cmdCaln()->setGeometry(g + boxW + g + uw + g, g, bw, bh);
}

void HCDateAdv::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QColor(128, 128, 128));
    // The outline is drawn one pixel beyond the given size, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
