/*
 * Narrows a query by appending conditions that begin with AND, so sql must already hold a WHERE
 * and v the values of its earlier placeholders.
 */
#include "schedule/ScheduleScope.h"
#include "core/util/LoginState.h"

namespace ScheduleScope {
void Where(int share, const QString& user, QString& sql, SqlValues& v)
{
    switch (share) {
    case 0: sql += QStringLiteral(" AND ocode = 0 AND charge = ''"); break;
    case 1:
        sql += QStringLiteral(" AND ocode = ? AND charge = ''");
        v.emplace_back(int(modMain::CurSiteCode));
        break;
    default:
        sql += QStringLiteral(" AND charge = ?");
        v.emplace_back(user);
        break;
    }
}
}
