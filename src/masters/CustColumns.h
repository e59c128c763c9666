#pragma once
// The name view of the customer grids: the firm name or the short name
// stands in one place, taking over the width of the other.
class fpSpread;

namespace CustColumns {
void ShowInstead(fpSpread* sp, int shown, int gone);
}
