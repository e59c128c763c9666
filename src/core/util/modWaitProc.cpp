#include "core/util/modWaitProc.h"

#include <QEventLoop>
#include <QProcess>

namespace modWaitProc {
long ShellWaitExitCode(const QString& program, QWidget* /*owner*/, const QString& parameters,
                       const QString& workingFolder, bool /*hidden*/, bool /*minimised*/)
{
    if (program.trimmed().isEmpty())
        return NotRun;
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(QProcess::splitCommand(parameters));
    if (!workingFolder.isEmpty())
        proc.setWorkingDirectory(workingFolder);
    proc.setProcessChannelMode(QProcess::ForwardedChannels);
    proc.setInputChannelMode(QProcess::ForwardedInputChannel);

    QEventLoop loop;
    QObject::connect(&proc, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&proc, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    proc.start();
    if (proc.state() == QProcess::NotRunning && proc.error() == QProcess::FailedToStart)
        return NotRun;
    if (proc.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (proc.error() == QProcess::FailedToStart || proc.exitStatus() != QProcess::NormalExit)
        return NotRun;
    return proc.exitCode();
}

void ShellWait(const QString& program, QWidget* owner, const QString& parameters,
               const QString& workingFolder, bool hidden, bool minimised)
{
    ShellWaitExitCode(program, owner, parameters, workingFolder, hidden, minimised);
}
}
