#include "Clock.h"
#include "StateReset.h"

namespace Clock {
namespace {
QDateTime g_fixed;
// Made on first use: the database layer installs its source from a static
// initialiser of its own, which may run before this file's.
std::function<QDateTime()>& serverSource()
{
    static std::function<QDateTime()> source;
    return source;
}
const bool g_reset = StateReset::Add([] { g_fixed = {}; });
}

QDateTime Now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate Today() { return Now().date(); }

QTime Time() { return Now().time(); }

QDateTime ServerNow()
{
    if (g_fixed.isValid())
        return g_fixed;
    const auto& source = serverSource();
    return source ? source() : QDateTime();
}

QDate ServerToday()
{
    const QDateTime t = ServerNow();
    return t.isValid() ? t.date() : QDate();
}

void SetServerSource(std::function<QDateTime()> source) { serverSource() = std::move(source); }

void SetFixed(const QDateTime& t) { g_fixed = t; }

void ClearFixed() { g_fixed = {}; }

bool IsFixed() { return g_fixed.isValid(); }
}
