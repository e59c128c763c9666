#pragma once
// Controls added to a window's bar, named for the tests and settings.
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// A push button, never the dialog default (Enter belongs to the fields).

inline QPushButton* BarButton(QWidget* parent, QBoxLayout* bar, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
}

inline QCheckBox* BarCheck(QWidget* parent, QBoxLayout* bar, const QString& text, const char* name)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    bar->addWidget(c);
    return c;
}

// A caption and its control.
template <class W>
W* BarLabelled(QWidget* parent, QBoxLayout* bar, const QString& caption, const char* name, int minWidth)
{
    bar->addWidget(new QLabel(caption, parent));
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setMinimumWidth(minWidth);
    bar->addWidget(w);
    return w;
}
