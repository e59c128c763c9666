#pragma once
// The voucher window's order button: the order window of the voucher's mode
// opens for the voucher's customer, with that customer's orders of the
// last 30 days in the order search list. The order library installs the
// opener when it registers its windows; the voucher window only calls Open.
#include <QString>
#include <functional>

namespace OrderHandOff {
using Opener = std::function<void(int busiMode, const QString& ccode, const QString& cname)>;
void Set(Opener o);
// False (a fault of the build, logged) when no order window is installed.
bool Open(int busiMode, const QString& ccode, const QString& cname);
}
