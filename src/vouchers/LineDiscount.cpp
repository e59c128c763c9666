#include "vouchers/LineDiscount.h"
#include "core/util/LoginState.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include <cmath>

namespace LineDiscount {
bool Fits(double amount, double tax, double dc)
{
    // Figures of whole amount units: a rounding rest is no excess.
    return std::fabs(dc) <= std::fabs(amount + tax) + 1e-6;
}

QString Refusal(double amount, double tax, double dc, const QString& product)
{
    if (Fits(amount, tax, dc))
        return {};
    auto money = [](double v) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true); };
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("할인금액이 금액보다 클 수 없습니다.") + br +
           (product.isEmpty() ? QString() : QStringLiteral("상품명: ") + product + br) + QStringLiteral("금액: ") +
           money(amount + tax) + QStringLiteral(", 할인: ") + money(dc) + br + QStringLiteral("아무것도 저장되지 않았습니다.");
}

bool Refused(double amount, double tax, double dc, const QString& product)
{
    const QString why = Refusal(amount, tax, dc, product);
    if (why.isEmpty())
        return false;
    modMsgBox::MsgInfo(why);
    return true;
}
}
