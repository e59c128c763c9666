#pragma once
// The printers of the workstation (CUPS) and the current printer of the
// process: print jobs that name no printer go to the current one.
#include <QString>
#include <QStringList>
#include <functional>

namespace PrnPrinters {
// Device names of the installed printers, in the system's order.
QStringList Installed();
bool AnyInstalled();
// The system's default printer; empty when none is installed.
QString SystemDefault();
// The current printer: the system default until a job selects another.
QString Current();
void SetCurrent(const QString& deviceName);
// Makes the first installed printer whose name equals deviceName exactly
// (case counts) current; false, and nothing changes, without a match.
bool Select(const QString& deviceName);

// Tests and machines without CUPS: a fixed list of printers (empty list and
// empty default: no printer). Reset() goes back to the system's list.
void SetListForTests(const QStringList& names, const QString& defaultName);
void Reset();
}
