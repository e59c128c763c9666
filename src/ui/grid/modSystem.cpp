/*
 * Passes targets on to DesktopOpener, and keeps a field's Korean or Latin mode both as Qt input
 * hints and as a property that GetHanEngMode reads back.
 */
#include "ui/grid/modSystem.h"

#include "core/util/DesktopOpener.h"
#include <QWidget>

namespace {
const char* const kHanProperty = "korvexHanMode";
}

namespace modSystem {
void ShellOpen(QWidget* /*owner*/, const QString& target) { DesktopOpener::Open(target); }

void SetHanMode(bool korean, QWidget* field)
{
    if (!field)
        return;
    Qt::InputMethodHints h = field->inputMethodHints();
    if (korean)
        h &= ~(Qt::ImhLatinOnly | Qt::ImhPreferLatin);
    else
        h |= Qt::ImhLatinOnly | Qt::ImhPreferLatin;
    field->setInputMethodHints(h);
    field->setProperty(kHanProperty, korean);
}

bool GetHanEngMode(QWidget* field)
{
    if (!field)
        return false;
    // A field that SetHanMode has not handled lacks the property and gives false.
    const QVariant v = field->property(kHanProperty);
    return v.isValid() && v.toBool();
}
}
