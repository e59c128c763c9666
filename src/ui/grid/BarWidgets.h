#pragma once
// A push button added to a window's button bar: named for the tests and
// settings, never the dialog default (Enter belongs to the fields).
#include <QBoxLayout>
#include <QPushButton>

inline QPushButton* BarButton(QWidget* parent, QBoxLayout* bar, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}
