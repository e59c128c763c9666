#pragma once
// Starting an outside program and waiting until it ends (backup, picture
// download, e-mail sending). While it runs the windows repaint but take no
// input, as if the program were modal.
#include <QString>

class QWidget;

namespace modWaitProc {
// Exit code of a program that could not be started or did not end normally.
constexpr long NotRun = -1;

// The parameters are split as a command line (quotes group words). hidden
// and minimised are hints for programs with windows of their own.
void ShellWait(const QString& program, QWidget* owner, const QString& parameters,
               const QString& workingFolder, bool hidden, bool minimised);
// As ShellWait; gives the program's exit code, NotRun when it could not be
// started or crashed, so that a failure never reads as success (0).
long ShellWaitExitCode(const QString& program, QWidget* owner, const QString& parameters,
                       const QString& workingFolder, bool hidden, bool minimised);
}
