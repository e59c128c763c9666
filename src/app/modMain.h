#pragma once
// The start-up of the workstation program and the login state it loads.
//
//   Main()              process entry: reinstall-manager id, one copy per
//                       user, program title, then StartupDispatch and the
//                       event loop
//   StartupDispatch()   the own-server road (connection settings, then the
//                       login window) or the launcher road (hand-over string,
//                       then the login window for the id it names)
//   InitApp()           connection, report data source, report work
//                       database, options and feature switches
//   LoginCompletion()   user values, the login line of the user log, the
//                       start-up notice and the main window
//   DestroyApp()        orderly end of the run
//
// The variables of the login state are in core/util/LoginState.h.
#include "core/db/LoginStateLoad.h"
#include "core/util/LoginState.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace modMain {
// ---- start-up ----
enum class StartResult { MainWindowShown, Ended };

int Main();
StartResult StartupDispatch();
// The own-server road's connection settings into DBHost, DBUser, DBSchema
// and DBPassword.
void ReadOwnServerSettings();
bool InitApp();
void DestroyApp();
// The user of a login id is known: user values, user log, notice, main window.
StartResult LoginCompletion(const QString& loginId);

// The single-copy guard of this user session; true when this process holds it.
bool AcquireSingleInstance();
void ReleaseSingleInstance();

// ---- the launcher hand-over ----
// Builds, encodes and decodes the texts exchanged with the outside launcher.
QString BuildStartRequest(const QString& exeBaseName, int major, int minor, int revision);
QString EncodeHandOver(const QString& plain);  // hex text form, then Base64
QString DecodeHandOver(const QString& stored);  // Base64, then the hex text form

// ---- program identity ----
QString CompanyName();
QString ProductName();
int VersionMajor();
int VersionMinor();
int VersionRevision();
QString VersionText();  // "major.minor.revision"
QString ExeBaseName();  // the program file name without extension

// ---- login state: core/db/LoginStateLoad.h ----

// The workstation setting of delivery-vehicle management ("DelCarUse").
QString ReadDelCarUse();
// Hands the product-picture download to the outside program when the
// options ask for it.
void StartPictureDownload();
// Where the product pictures are kept: the maker-run server (its host and
// account from the deployment settings, the member's folder) or the firm's
// own server from the options.
struct PictureServer {
    bool own = false;
    QString host, account, password, remote;
    int port = 21, passive = 0;
};
enum class PictureServerRead { Read, NoMember, NoPassword };
// NoPassword: the own server's sealed password could not be read (the user
// was told); the transfer must not start with an empty one.
PictureServerRead ReadPictureServer(PictureServer& out);

// ---- seams for the outside world (tests replace them) ----
struct StartupHooks {
    // The login window: shown modally; fixedId non-empty on the launcher road.
    // Returns the logged-in id, or an empty text when nobody logged in.
    std::function<QString(const QString& fixedId)> RunLogin;
    // Starts a program of the program folder in a normal window.
    std::function<bool(const QString& path)> StartProgram;
    // The start-up notice (shown modally after login unless switched off).
    std::function<void()> ShowIntroMsg;
    // The help-desk program after a failed launcher start.
    std::function<void()> StartHelpDesk;
};
StartupHooks& Hooks();
}
