/*
 * Answers which printers exist and which one is current, from QPrinterInfo or from the fixed list
 * once one is set. The current printer is looked up on first use and then kept.
 */
#include "print/PrnPrinters.h"

#include "core/util/StateReset.h"

#include <QPrinterInfo>
#include <optional>

namespace {
// Unset means ask the system; a set but empty list means no printer.
std::optional<QStringList> s_testList;
QString s_testDefault;
std::optional<QString> s_current;

// Initialised for its side effect: it registers Reset with StateReset at program start.
const bool s_reset = StateReset::Add([] { PrnPrinters::Reset(); });
}

namespace PrnPrinters {
QStringList Installed()
{
    if (s_testList)
        return *s_testList;
    return QPrinterInfo::availablePrinterNames();
}

bool AnyInstalled() { return !Installed().isEmpty(); }

QString SystemDefault()
{
    if (s_testList)
        return s_testDefault;
    const QString d = QPrinterInfo::defaultPrinterName();
    if (!d.isEmpty())
        return d;
    const QStringList all = Installed();
    return all.isEmpty() ? QString() : all.first();
}

QString Current()
{
    // A later change of the system default goes unnoticed until s_current is reset.
    if (!s_current)
        s_current = SystemDefault();
    return *s_current;
}

// Takes the name unchecked, installed or not; Select checks it first.
void SetCurrent(const QString& deviceName) { s_current = deviceName; }

bool Select(const QString& deviceName)
{
    for (const QString& n : Installed()) {
        if (n == deviceName) {
            SetCurrent(n);
            return true;
        }
    }
    return false;
}

void SetListForTests(const QStringList& names, const QString& defaultName)
{
    s_testList = names;
    s_testDefault = defaultName;
    s_current.reset();
}

void Reset()
{
    s_testList.reset();
    s_testDefault.clear();
    s_current.reset();
}
}
