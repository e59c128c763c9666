#pragma once
// The table of the waiting sales, described once (see core/db/SqlTable.h).
#include "core/db/SqlTable.h"

namespace WaitingTables {
const SqlTable& sale_ready();
}
