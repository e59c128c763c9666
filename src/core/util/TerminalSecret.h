#pragma once
// A secret typed on the terminal (not echoed), or one line of standard
// input when that is no terminal (a script's pipe): never an argument of
// the command line, which every user of the machine may read.
#include <QString>

namespace TerminalSecret {
// Shows prompt on the terminal (standard error), reads one line without
// echo. Several calls read the lines of a pipe in order.
QString Read(const QString& prompt);
// Whether standard input is a terminal (a new secret is then asked twice).
bool Interactive();
}
