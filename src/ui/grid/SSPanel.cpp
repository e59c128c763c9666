/*
 * Draws a bevelled, coloured caption panel and sets a button's cursor. Colour and bevel setters
 * store their value and call restyle, which rebuilds frame and style sheet from the stored fields,
 * so the order of calls does not matter.
 */
#include "ui/grid/SSPanel.h"

#include <algorithm>

namespace {
// Red is the lowest byte: 255 gives rgb(255,0,0), and 15790320 gives rgb(240,240,240).
QString Css(long c) { return QStringLiteral("rgb(%1,%2,%3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF); }
}

SSPanel::SSPanel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    restyle();
}

void SSPanel::SetBackColor(long c)
{
    m_back = c;
    restyle();
}

void SSPanel::SetForeColor(long c)
{
    m_fore = c;
    restyle();
}

void SSPanel::SetBevelOuter(int b)
{
    m_bevel = b;
    restyle();
}

void SSPanel::SetLeastWidth(int px)
{
    m_least = std::max(0, px);
    // Makes the layout ask for the size hints again, where m_least takes effect.
    updateGeometry();
}

QSize SSPanel::minimumSizeHint() const
{
    QSize s = QLabel::minimumSizeHint();
    s.setWidth(std::max(s.width(), m_least));
    return s;
}

QSize SSPanel::sizeHint() const
{
    QSize s = QLabel::sizeHint();
    s.setWidth(std::max(s.width(), m_least));
    return s;
}

void SSPanel::restyle()
{
    setFrameStyle(m_bevel == BevelNone ? QFrame::NoFrame : (QFrame::Panel | (m_bevel == BevelInset ? QFrame::Sunken : QFrame::Raised)));
    setStyleSheet(QStringLiteral("SSPanel { background-color: %1; color: %2; }").arg(Css(m_back), Css(m_fore)));
}

void chameleonButton::SetMousePointer(int p)
{
    m_pointer = p;
    if (p == 0)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}
