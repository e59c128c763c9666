#pragma once
// Conditions the order lists share over ordbook_m m.
#include "salesrpt/SaleFilter.h"

namespace OrderRpt {
// " AND m.ccode ..." of a chosen customer or a multiple selection; empty
// when neither is chosen.
QString CustomerCondition(const SaleRpt::Filter& f, SqlValues& v);
}
