#pragma once
// The common options store: settings shared by all workstations of the firm,
// table options (optname, optvalue). Per-workstation settings belong in the
// per-user settings store instead.
#include <QString>

namespace modMain_SQL {
// The stored value (empty when stored empty or NULL). A setting read for the
// first time is created with sDefault, which is then returned. When the
// lookup fails the default is returned after the error report and nothing is
// written.
QString GetOption(const QString& sName, const QString& sDefault = {});
// Stores the value in every row of the name, or adds the row. True unless an
// error was raised; writing the value already stored is success too.
bool SetOption(const QString& sName, const QString& sValue);
}
