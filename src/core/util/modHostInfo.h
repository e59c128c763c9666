#pragma once
// The workstation's identity: host addresses, computer name and the network
// adapter address that the workstation allow-list of the login compares.
#include <QList>
#include <QString>
#include <functional>

namespace modHostInfo {
// First IPv4 address of the host, or of this computer when the name is
// empty; "" on failure (after an OK box saying why).
QString GetHostIPAddr(const QString& hostName);
// This computer's name, "(알수없음)" when it cannot be read.
QString GetMyComputerName();
}

namespace modBasic {
// One network adapter as the platform reports it.
struct AdapterInfo {
    QString name;
    QString hardwareAddress;  // "00:1A:2B:3C:4D:5E", empty when none
    bool up = false;
    bool loopback = false;
    int ipAddressCount = 0;   // addresses bound to the adapter
};
// Address of the first adapter in use (up, not loopback, with an IP address
// bound) that has a hardware address, groups joined by "-"; "" when none.
QString GetMacAddress();
// The choice GetMacAddress makes among the given adapters, in their order.
QString PickMacAddress(const QList<AdapterInfo>& adapters);
// The adapters of this workstation, in the platform's order.
QList<AdapterInfo> SystemAdapters();
// Replaces the platform's adapter list (tests, diagnostics); an empty
// function restores it.
void SetAdapterSource(std::function<QList<AdapterInfo>()> source);
}
