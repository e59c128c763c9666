#pragma once
// What the shell's notice of a statement's wait says while it is up (empty
// when none is): for the tests of windows, which link the shell's parts.
#include "ui/grid/WaitNotice.h"
#include <QLabel>
#include <QString>

inline QString ShownWaitWords()
{
    const auto* l = qobject_cast<const QLabel*>(WaitNotice::Shown());
    return l ? l->text() : QString();
}
