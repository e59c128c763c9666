#pragma once
// The program's part of the private database server and of the workstation
// connection: what the desktop entry's start needs before the login.
#include <QStringList>

namespace PrivateServerStart {
// On the first start (no connection settings, no launcher hand-over) or when
// the settings name the private server: starts it, making the firm's
// database and settings on first use, behind a progress window that names
// each table an older database's change of structure is at. While other
// workstations use the database that change is left, and the box offers to
// try again once they have closed. False (after a message) when it could not.
bool Run();
// On a workstation's start, once connected: while the server's machine
// changes the database's structure (a new version's first start) says so
// behind a progress window and waits for the end. False when the user ended
// the program meanwhile.
bool WaitWhileChanging();
// The start's connection to the firm's database (modMySQL_Func::DBInit),
// the wait while the server's machine changes the structure, and the check
// that the database records the structure this program knows. What fails is
// told in Korean with what to do, the server's own text going to LogPath(),
// and [예] tries again; a database a newer program changed is told and
// ends the start. False when the program ends.
bool ConnectAtStart(const QString& host, const QString& user, const QString& password, const QString& db);
// The log of the starts that could not connect: <data root>/start.log.
QString LogPath();
// The "--connect" command line: arguments from "--connect" on; the password
// from standard input. Returns the process exit code.
int ConnectCommand(const QStringList& args);
}
