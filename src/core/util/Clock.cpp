#include "Clock.h"
#include "StateReset.h"

namespace Clock {
namespace {
// Made on first use: other files install the server source from their own
// static initializers, which may run before this file's.
QDateTime& fixedTime()
{
    static QDateTime t;
    return t;
}
std::function<QDateTime()>& serverSource()
{
    static std::function<QDateTime()> f;
    return f;
}
const bool g_reset = StateReset::Add([] { fixedTime() = {}; });
}

QDateTime Now()
{
    return fixedTime().isValid() ? fixedTime() : QDateTime::currentDateTime();
}

QString NowStamp()
{
    static const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    if (fixedTime().isValid())
        return fixedTime().toString(format);
    thread_local qint64 second = -1;
    thread_local QString text;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        text = QDateTime::fromSecsSinceEpoch(now).toString(format);
        second = now;
    }
    return text;
}

QDate Today()
{
    if (fixedTime().isValid())
        return fixedTime().date();
    // The local time's conversion looks at the zone's file each time: once a second is enough.
    thread_local qint64 second = -1;
    thread_local QDate day;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        day = QDateTime::fromSecsSinceEpoch(now).date();
        second = now;
    }
    return day;
}

QTime Time() { return Now().time(); }

QDateTime ServerNow()
{
    if (fixedTime().isValid())
        return fixedTime();
    return serverSource() ? serverSource()() : QDateTime();
}

QDate ServerToday()
{
    const QDateTime t = ServerNow();
    return t.isValid() ? t.date() : QDate();
}

void SetServerSource(std::function<QDateTime()> source) { serverSource() = std::move(source); }

void SetFixed(const QDateTime& t) { fixedTime() = t; }

void ClearFixed() { fixedTime() = {}; }

bool IsFixed() { return fixedTime().isValid(); }
}
