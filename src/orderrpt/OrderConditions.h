#pragma once
// Conditions the order lists share over ordbook_m m.
#include "salesrpt/SaleFilter.h"

namespace OrderRpt {
// " AND m.ccode ..." of a chosen customer or a multiple selection; empty
// when neither is chosen.
QString CustomerCondition(const SaleRpt::Filter& f, SqlValues& v);
// " AND d.pcode = ?" of a chosen product, else its typed name and the class
// over ordbook_d d, product_m p and pclass pc; empty when none is chosen.
QString ProductCondition(const SaleRpt::Filter& f, SqlValues& v);
}
