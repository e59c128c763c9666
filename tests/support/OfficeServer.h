#pragma once
// The firm's server as its machine's first start makes it (the private
// server with the database "firmdb"), opened to the loopback network for
// one workstation of the office, whose hand-over it gives.
//
//   const PrivateServer::NetworkResult net = OfficeServer(QStringLiteral("counter1"));
//   ASSERT_TRUE(net.ok) << net.message.toStdString();
//   const PrivateServer::Handover& h = net.workstations[0];
#include "core/db/PrivateServer.h"

inline PrivateServer::NetworkResult OfficeServer(const QString& workstation)
{
    const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
    if (!made.ok) {
        PrivateServer::NetworkResult r;
        r.message = made.message;
        return r;
    }
    PrivateServer::NetworkOptions o;
    o.workstations = {workstation};
    o.listen = QStringLiteral("127.0.0.1");
    return PrivateServer::ServeNetwork(o);
}
