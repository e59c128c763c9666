#pragma once
// Small pieces shared by the tax invoice windows.
#include <QHBoxLayout>
#include <QPushButton>

namespace TaxUi {
// The tint of purchase-side windows, RGB(242, 201, 195).
inline constexpr long PurchaseColor = 12831218;

// A command button of a window's bar, reached by Tab but not by a click focus.
inline QPushButton* Button(QWidget* parent, QHBoxLayout* bar, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::TabFocus);
    bar->addWidget(b);
    return b;
}
}
