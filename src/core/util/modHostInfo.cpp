#include "core/util/modHostInfo.h"
#include "core/util/modMsgBox.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>

namespace {
std::function<QList<modBasic::AdapterInfo>()> s_adapterSource;

QString firstIPv4(const QList<QHostAddress>& list, bool allowLoopback)
{
    for (const QHostAddress& a : list)
        if (a.protocol() == QAbstractSocket::IPv4Protocol && (allowLoopback || !a.isLoopback()))
            return a.toString();
    return {};
}
}

namespace modHostInfo {
QString GetHostIPAddr(const QString& hostName)
{
    QString name = hostName.trimmed();
    if (name.isEmpty()) {
        // This computer: the address other workstations reach it by.
        const QString own = firstIPv4(QNetworkInterface::allAddresses(), false);
        if (!own.isEmpty())
            return own;
        name = QHostInfo::localHostName();
        if (name.isEmpty()) {
            modMsgBox::ShowBox(QStringLiteral("Windows Sockets error 0 has occurred. Unable to successfully get Host Name."),
                               QString(), modMsgBox::StyleOkOnly);
            return {};
        }
    }
    QHostAddress literal;
    if (literal.setAddress(name) && literal.protocol() == QAbstractSocket::IPv4Protocol)
        return literal.toString();
    const QHostInfo info = QHostInfo::fromName(name);
    QString ip = firstIPv4(info.addresses(), false);
    if (ip.isEmpty())
        ip = firstIPv4(info.addresses(), true);
    if (info.error() != QHostInfo::NoError || ip.isEmpty()) {
        modMsgBox::ShowBox(QStringLiteral("Windows Sockets are not responding. Unable to successfully get Host Name."),
                           QString(), modMsgBox::StyleOkOnly);
        return {};
    }
    return ip;
}

QString GetMyComputerName()
{
    const QString name = QSysInfo::machineHostName();
    if (name.isEmpty())
        return QStringLiteral("(알수없음)");
    const int nul = name.indexOf(QChar(0));
    return nul >= 0 ? name.left(nul) : name;
}
}

namespace modBasic {
QList<AdapterInfo> SystemAdapters()
{
    QList<AdapterInfo> out;
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& ni : all) {
        AdapterInfo a;
        a.name = ni.name();
        a.hardwareAddress = ni.hardwareAddress();
        a.up = ni.flags().testFlag(QNetworkInterface::IsUp);
        a.loopback = ni.flags().testFlag(QNetworkInterface::IsLoopBack) ||
                     ni.type() == QNetworkInterface::Loopback;
        a.ipAddressCount = int(ni.addressEntries().size());
        out << a;
    }
    return out;
}

QString PickMacAddress(const QList<AdapterInfo>& adapters)
{
    for (const AdapterInfo& a : adapters) {
        if (!a.up || a.loopback || a.ipAddressCount <= 0)
            continue;
        QString hw = a.hardwareAddress.trimmed();
        hw.remove(QLatin1Char('-'));
        hw.replace(QLatin1Char(':'), QLatin1Char('-'));
        // An all-zero address is no address (tunnels and virtual links).
        QString digits = hw;
        digits.remove(QLatin1Char('-'));
        if (digits.isEmpty() || digits.count(QLatin1Char('0')) == digits.size())
            continue;
        return hw.toUpper();
    }
    return {};
}

QString GetMacAddress()
{
    return PickMacAddress(s_adapterSource ? s_adapterSource() : SystemAdapters());
}

void SetAdapterSource(std::function<QList<AdapterInfo>()> source)
{
    s_adapterSource = std::move(source);
}
}
