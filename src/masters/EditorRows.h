#pragma once
// Rows of an editor built on MasterEditorForm: controls of the window's own
// made by object name, and the field rows that hold them.
#include "ui/controls/MasterForms.h"

#include <QCheckBox>
#include <QPushButton>
#include <functional>

namespace EditorRows {
template <class W>
std::function<QWidget*(QWidget*)> ctl(const char* name, std::function<void(W*)> init = {})
{
    return [name, init](QWidget* parent) -> QWidget* {
        auto* w = new W(parent);
        w->setObjectName(QString::fromLatin1(name));
        if (init)
            init(w);
        return w;
    };
}

// A small button beside a field that takes no focus.
inline std::function<QWidget*(QWidget*)> button(const char* name, const QString& text)
{
    return ctl<QPushButton>(name, [text](QPushButton* b) {
        b->setText(text);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(text) + 18);
    });
}

inline std::function<QWidget*(QWidget*)> check(const char* name, const QString& text)
{
    return ctl<QCheckBox>(name, [text](QCheckBox* c) { c->setText(text); });
}

// A row of a control of the window's own (or, besidePrevious, the control
// in the line of the row before).
inline MasterEditorForm::Field row(const QString& caption, std::function<QWidget*(QWidget*)> make, int block,
                                   bool besidePrevious = false)
{
    MasterEditorForm::Field f{-1, caption};
    f.control = std::move(make);
    f.block = block;
    f.besidePrevious = besidePrevious;
    return f;
}
}
