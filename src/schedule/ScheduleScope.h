#pragma once
// Which rows of schedules a share type means: 0 shared (site 0, no user),
// 1 the login site's (no user), 2 one user's own.
#include "core/db/SqlValue.h"
#include <QString>

namespace ScheduleScope {
// Appends the condition of the share type to sql; user is the personal
// schedule's owner.
void Where(int share, const QString& user, QString& sql, SqlValues& v);
}
