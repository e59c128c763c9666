#include "vouchers/OrderHandOff.h"
#include "core/util/modMsgBox.h"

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
        modMsgBox::MsgInfo(QStringLiteral("주문서 화면(FrmSlip_ord)이 아직 준비되지 않아 사용할 수 없습니다."));
        return false;
    }
    opener()(busiMode, ccode, cname);
    return true;
}
}
