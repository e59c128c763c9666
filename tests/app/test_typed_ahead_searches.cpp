// More windows whose boxes and cells open a search, typed ahead as the
// window system delivers the keys: each stores what the same keys store at
// a normal pace.
#include "TypedAheadTable.h"

namespace {
struct TypedAheadSearches : TypedAhead {};

const char* const kOrder =
    "SELECT GROUP_CONCAT(CONCAT_WS(':', m.ccode, d.pcode, d.ordqnt) ORDER BY d.seq) FROM ordbook_m m "
    "JOIN ordbook_d d ON d.ordno = m.ordno WHERE d.parentseq = d.seq";
}

// A customer's search ("해": two customers) and a product's ("트": three
// products) opened from a box or a cell: the keys typed while each opens
// pick in it, those after its Enter are the next cell's.
TEST_F(TypedAheadSearches, KeysAroundTheCustomerAndProductSearchesOfOtherWindows)
{
    Run({
        {"매입전표: a product search for each line", "mnuSlip1(1)", "FrmSlip_sale", Ready::Customer, "동해",
         "트 Enter Down Enter 2 Enter×3 트 Enter Down Down Enter 3 Enter×3", kBuy,
         "C0000002:P00002:2:200,C0000002:P00001:3:1000", "buy"},
        {"수주: the customer's search, then a line", "mnuOrdbook_S", "FrmSlip_ord", Ready::CustomerBox, "",
         "해 Enter Down Enter 트 Enter Down Down Enter 5 Enter", kOrder, "C0000003:P00001:5", "ordbook_d ordbook_m"},
        {"발주: the customer's search, then a line", "mnuOrdbook_B", "FrmSlip_ord", Ready::CustomerBox, "",
         "해 Enter Enter 트 Enter Down Enter 4 Enter", kOrder, "C0000002:P00002:4", "ordbook_d ordbook_m"},
    });
}
