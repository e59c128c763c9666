#include "masters/modCashBook_Link.h"

namespace modCashBook_Link {
QString GetCashTypeName(int nType)
{
    switch (nType) {
    case 1:
        return QStringLiteral("현금");
    case 2:
        return QStringLiteral("통장");
    case 3:
        return QStringLiteral("카드");
    default:
        return {};
    }
}
}
