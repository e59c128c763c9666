#pragma once
// The names of the cash book's kinds (cashbook.ctype), which the
// settlement-kind picker lists.
#include <QString>

namespace modCashBook_Link {
// "현금" for 1, "통장" for 2, "카드" for 3, empty otherwise.
QString GetCashTypeName(int nType);
}
