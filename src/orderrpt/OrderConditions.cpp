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
    QString sql = QStringLiteral(" AND m.ccode IN (");
    for (int i = 0; i < f.custCodes.size(); ++i) {
        sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        v.push_back(f.custCodes[i]);
    }
    return sql + QLatin1Char(')');
}
}
