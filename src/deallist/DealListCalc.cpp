#include "deallist/DealListCalc.h"

#include "core/db/modMain_SQL.h"
#include "core/util/LoginState.h"
#include "core/util/modMath.h"

namespace DealVat {
int FromTaxMode(int taxmode)
{
    switch (taxmode) {
    case 0: return Exempt;
    case 1: return Included;
    case 2: return Separate;
    default: return -1;
    }
}
}

namespace DealListCalc {
int LineMode(const LineInput& l, int option)
{
    if (l.amount == 0)
        return option;
    const double before = modMath::RoundNum(l.oldQnt * l.oldPrice, 0);
    if (l.amount + l.tax > before)
        return DealVat::Separate;
    if (l.tax == 0)
        return DealVat::Exempt;
    return DealVat::Included;
}

void Split(double total, int mode, double& supply, double& tax)
{
    switch (mode) {
    case DealVat::Included:
        supply = modMath::RoundNum(total / 1.1, modMain::AmountDecimals);
        tax = modMath::RoundNum(total - supply, modMain::AmountDecimals);
        break;
    case DealVat::Separate:
        supply = total;
        tax = modMain_SQL::CutVAT(total * 0.1);
        break;
    default:
        supply = total;
        tax = 0;
        break;
    }
}

bool CalcLineAmount(const LineInput& l, int option, double& amount, double& tax)
{
    if (l.oldQnt == l.qnt && l.oldPrice == l.price)
        return false;
    const int mode = LineMode(l, option);
    Split(modMath::RoundNum(l.qnt * l.price, 0), mode, amount, tax);
    return true;
}
}
