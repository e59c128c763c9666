#include "orderrpt/OrderConditions.h"

namespace OrderRpt {
QString CustomerCondition(const SaleRpt::Filter& f, SqlValues& v)
{
    if (!f.custCode.isEmpty()) {
        v.push_back(f.custCode);
        return QStringLiteral(" AND m.ccode = ?");
    }
    if (f.custCodes.isEmpty())
        return {};
    return QStringLiteral(" AND m.ccode") + SqlIn::Of(f.custCodes, v);
}
}
