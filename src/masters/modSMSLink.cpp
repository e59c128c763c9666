#include "masters/modSMSLink.h"
#include "core/util/modMsgBox.h"

namespace {
modSMSLink::Sender& sender()
{
    static modSMSLink::Sender s;
    return s;
}
modSMSLink::SingleSender& single()
{
    static modSMSLink::SingleSender s;
    return s;
}
}

namespace modSMSLink {
void SetSender(Sender s) { sender() = std::move(s); }

bool TransFromSpread(fpSpread* sp, int markCol, int nameCol, int numberCol, bool fax)
{
    if (fax) {
        modMsgBox::MsgInfo(QStringLiteral("팩스,음성은 현재 지원하지 않은 기능입니다."));
        return false;
    }
    if (!sender()) {
        return false;
    }
    return sender()(sp, markCol, nameCol, numberCol, fax);
}

void SetSingleSender(SingleSender s) { single() = std::move(s); }

bool TransSMS(const QString& number, const QString& name, bool fax, const QString& message)
{
    if (!single()) {
        return false;
    }
    return single()(number, name, fax, message);
}
}
