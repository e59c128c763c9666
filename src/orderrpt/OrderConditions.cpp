/*
 * Builds the customer and product parts of the order lists' WHERE clause; text and values grow
 * together, so callers must append the text in the order of the calls.
 */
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

QString ProductCondition(const SaleRpt::Filter& f, SqlValues& v)
{
    QString sql;
    if (!f.pcode.isEmpty()) {
        sql += QStringLiteral(" AND d.pcode = ?");
        v.push_back(f.pcode);
    } else {
        // The typed name is passed to LIKE unchanged, while the class path gets a trailing % and
        // so takes in its subclasses.
        if (!f.pname.isEmpty()) {
            sql += QStringLiteral(" AND p.name LIKE ?");
            v.push_back(f.pname);
        }
        if (!f.classPath.isEmpty()) {
            sql += QStringLiteral(" AND pc.fullpath LIKE CONCAT(?, '%')");
            v.push_back(f.classPath);
        }
    }
    return sql;
}
}
