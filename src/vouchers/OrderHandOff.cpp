#include "vouchers/OrderHandOff.h"

namespace {
OrderHandOff::Opener& opener()
{
    static OrderHandOff::Opener o;
    return o;
}
}

namespace OrderHandOff {
void Set(Opener o) { opener() = std::move(o); }

bool Open(int busiMode, const QString& ccode, const QString& cname)
{
    if (!opener()) {
        qCritical("no opener of FrmSlip_ord is set");
        return false;
    }
    opener()(busiMode, ccode, cname);
    return true;
}
}
