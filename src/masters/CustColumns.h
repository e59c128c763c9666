#pragma once
// What the customer grids share: the name view, where the firm name or the
// short name stands in one place, taking over the width of the other, and
// the search keys of the customer lists.
#include <QList>

class fpSpread;
struct SearchKey;

namespace CustColumns {
void ShowInstead(fpSpread* sp, int shown, int gone);
// The search keys of a customer list read from "customer AS c" with its
// person in charge as "u".
QList<SearchKey> SearchKeys();
}
