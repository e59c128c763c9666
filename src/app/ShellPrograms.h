#pragma once
// Web pages, outside programs and the maker's helper programs that the shell
// starts: the browser, the help desk, the calculator, the system-information
// program and the picture upload and download programs. Addresses of the
// maker's pages are deployment settings ("Config_Web" of the program's
// settings name).
#include <QString>
#include <QStringList>
#include <functional>

namespace ShellPrograms {
// How programs are started and addresses opened; tests record instead.
using Starter = std::function<bool(const QString& program, const QStringList& args, bool wait)>;
using Opener = std::function<bool(const QString& address)>;
void SetStarter(Starter s);  // empty restores the real ones
void SetOpener(Opener o);
bool Start(const QString& program, const QStringList& args = {}, bool wait = false);
// A page or file for the desktop (DesktopOpener): false when it was not
// handed on; a failure is told.
bool Open(const QString& address);

// Deployment addresses: "HomePage", "SupportServer", "Installer", "OptionServer".
QString Address(const QString& key);

// Hands an FTP job to "VarlokUp.exe" / "VarlokDown.exe" of the program folder.
void RunVarlokUp(const QString& host, const QString& account, const QString& password, int port, int passive,
                 const QString& remote, const QString& local, const QString& mode);
void RunVarlokDown(const QStringList& args);
// The platform's calculator; false when none can be started.
bool StartCalculator();
}

namespace modGoURL {
void GoWebPage(const QString& address, const QString& question, bool noQuestion);
void OpenBrowser(const QString& address);
void GoHomePage();
void GoRemoteSupport();
}

namespace modASKey {
void StartHelpDesk();
}
