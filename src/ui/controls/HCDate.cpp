/*
 * Lays out a single date box with its calendar button and passes text, colour and focus to the
 * DateBoxPart that owns the behaviour. HCDateBase builds the part and relays its signals; derived
 * classes place its widgets in resizeEvent.
 */
#include "ui/controls/HCDate.h"
#include "ui/controls/CtlCommon.h"

HCDateBase::HCDateBase(QWidget* parent, bool adv, const QString& name)
    : DateControl(parent), m_part(new DateBoxPart(this, &m_opts, adv, adv, name))
{
    setFocusProxy(m_part->meDate());
    setFocusPolicy(Qt::StrongFocus);
    Relay(m_part);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize HCDateBase::sizeHint() const { return QSize(CtlCommon::Px(1500), m_part->meDate()->sizeHint().height()); }

QSize HCDateBase::minimumSizeHint() const { return QSize(60, m_part->meDate()->minimumSizeHint().height()); }

HCDate::HCDate(QWidget* parent) : HCDateBase(parent, false, QStringLiteral("hcDate"))
{
    resize(CtlCommon::Px(1500), CtlCommon::Px(330));
}

QSize HCDate::minimumSizeHint() const
{
    // Mirrors resizeEvent: the width of a full date plus 10 pixels, then the button and the gap.
    // Change both together.
    const int text = meDate()->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 10;
    return {text + CtlCommon::Px(285) + CtlCommon::Px(30), HCDateBase::minimumSizeHint().height()};
}

void HCDate::resizeEvent(QResizeEvent*)
{
    const int W = width(), H = height();
    const int bw = CtlCommon::Px(285), gap = CtlCommon::Px(30);
    meDate()->setGeometry(0, 0, W - bw - gap, H);
    cmdCaln()->setGeometry(W - bw, 0, bw, H);
}
