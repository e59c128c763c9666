#pragma once
// Where the program lives on this workstation and what it is called.
// The "program folder" is the data root: $KORVEX_HOME, else
// $XDG_DATA_HOME/korvex. Tests point it at a temporary folder.
#include <QString>

namespace AppEnv {
// Program title: the settings name of the program and the default title of
// every message box.
QString AppTitle();
void SetAppTitle(const QString& title);

// The program folder, without a trailing separator; created when missing.
QString AppPath();
// A path below the program folder: AppFile("FormIni/X.ini").
QString AppFile(const QString& relative);
// Folder of the per-user settings store.
QString SettingsRoot();
// Folder of read-only resources shipped with the program (db/schema, templates).
QString ResourceRoot();

// Forget cached paths (after tests change the environment).
void Reset();
}
