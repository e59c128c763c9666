#include "vouchers/LineDiscount.h"
#include "core/util/LoginState.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include <cmath>

namespace LineDiscount {
namespace {
// Figures of whole amount units: a rounding rest is no excess.
constexpr double kRest = 1e-6;
}

bool Fits(double amount, double tax, double dc)
{
    if (std::fabs(dc) <= kRest)
        return true;
    const double worth = amount + tax;
    if (worth > kRest)
        return dc > 0 && dc <= worth + kRest;
    if (worth < -kRest)
        return dc < 0 && dc >= worth - kRest;
    return false;  // nothing to take a discount from
}

double OfTheLine(double amount, double tax, double dc)
{
    return amount + tax < -kRest ? -std::fabs(dc) : dc;
}

QString Reason(double amount, double tax, double dc)
{
    if (Fits(amount, tax, dc))
        return {};
    const double worth = amount + tax;
    if (worth > kRest && dc < 0)
        return QStringLiteral("할인금액은 0보다 작을 수 없습니다.");
    if (worth < -kRest && dc > 0)
        return QStringLiteral("반품의 할인금액은 0보다 클 수 없습니다.");
    return QStringLiteral("할인금액이 금액보다 클 수 없습니다.");
}

QString Refusal(double amount, double tax, double dc, const QString& product)
{
    const QString why = Reason(amount, tax, dc);
    if (why.isEmpty())
        return {};
    auto money = [](double v) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true); };
    const QString br = QStringLiteral("\r\n");
    return why + br + (product.isEmpty() ? QString() : QStringLiteral("상품명: ") + product + br) + QStringLiteral("금액: ") +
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
