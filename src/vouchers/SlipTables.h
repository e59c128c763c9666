#pragma once
// The voucher line tables and the tables of their helpers, described once
// (see core/db/SqlTable.h): `sale` and `buy` with the same core columns,
// `sale` with its sales-only block and `buy` with `shelflife`; the special
// discounts and the edit log.
//
//   const SqlTable& t = SlipTables::Lines(1);       // sale
//   SqlRecord line;
//   t.Load({code}, line);
#include "core/db/SqlTable.h"
#include <vector>

namespace SlipTables {
const SqlTable& sale();
const SqlTable& buy();
// The line table of a business mode: 0 purchases (buy), other sales (sale).
const SqlTable& Lines(int nBusiMode);
const SqlTable& special_dc();
const SqlTable& sale_log();
const std::vector<const SqlTable*>& All();
}
