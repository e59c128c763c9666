#pragma once
// Which peers may reach a listening link: an allow list of addresses and
// subnets ("192.168.0.0/24, 10.0.0.5", separated by commas, semicolons or
// blanks), parsed once. What an empty list allows is the link's own policy.
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

class AllowedHosts {
public:
    enum class WhenEmpty {
        Loopback,    // this computer only
        OwnSubnets,  // this computer and the networks of its interfaces
    };
    AllowedHosts() = default;
    AllowedHosts(const QString& list, WhenEmpty policy);
    bool Allows(const QHostAddress& peer) const;
    // An IPv4-mapped IPv6 address as the IPv4 one, so that both compare equal.
    static QHostAddress Plain(const QHostAddress& a);

private:
    QList<QPair<QHostAddress, int>> m_subnets;
    QList<QHostAddress> m_hosts;
    bool m_loopback = false;
};
