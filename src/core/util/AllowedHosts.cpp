/*
 * Turns an allow list into hosts and subnets once, in the constructor, and then tests each peer
 * against them. List entries and peers both go through Plain, so a mapped IPv6 peer matches an
 * IPv4 entry.
 */
#include "core/util/AllowedHosts.h"
#include <QNetworkInterface>
#include <QRegularExpression>

QHostAddress AllowedHosts::Plain(const QHostAddress& a)
{
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok);
    return ok ? QHostAddress(v4) : a;
}

AllowedHosts::AllowedHosts(const QString& list, WhenEmpty policy)
{
    static const QRegularExpression sep(QStringLiteral("[,;\\s]+"));
    const QStringList entries = list.split(sep, Qt::SkipEmptyParts);
    for (const QString& e : entries) {
        if (e.contains(u'/')) {
            // An entry that cannot be parsed is dropped, yet the list still counts as filled: one
            // with only such entries admits nobody, not even loopback.
            const auto subnet = QHostAddress::parseSubnet(e);
            if (!subnet.first.isNull())
                m_subnets << subnet;
        } else {
            const QHostAddress a(e);
            if (!a.isNull())
                m_hosts << Plain(a);
        }
    }
    if (!entries.isEmpty())
        return;
    m_loopback = true;
    // Prefix length 0 is skipped, since such a subnet would match every address of its family.
    if (policy == WhenEmpty::OwnSubnets)
        for (const QNetworkInterface& ifc : QNetworkInterface::allInterfaces())
            for (const QNetworkAddressEntry& e : ifc.addressEntries())
                if (e.prefixLength() > 0)
                    m_subnets << qMakePair(Plain(e.ip()), e.prefixLength());
}

bool AllowedHosts::Allows(const QHostAddress& peer) const
{
    const QHostAddress p = Plain(peer);
    if (m_loopback && p.isLoopback())
        return true;
    for (const QHostAddress& h : m_hosts)
        if (h.isEqual(p))
            return true;
    for (const auto& s : m_subnets)
        if (p.isInSubnet(s))
            return true;
    return false;
}
