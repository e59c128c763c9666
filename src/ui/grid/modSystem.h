#pragma once
// Shell services: opening documents and web addresses with their associated
// program, and the Korean or Latin input mode of entry fields.
#include <QString>

class QWidget;

namespace modSystem {
// Opens a file, document or web address with its associated program
// (DesktopOpener: what cannot be opened is told).
void ShellOpen(QWidget* owner, const QString& target);
// Puts the field into Korean (true) or Latin (false) input mode.
void SetHanMode(bool korean, QWidget* field);
// True when the field's input mode is not Latin.
bool GetHanEngMode(QWidget* field);
}
