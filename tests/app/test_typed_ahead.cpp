// A clerk's keys typed ahead of the windows the menu opens, as the window
// system delivers them: sent by the X server 8 ms apart without waiting for
// the window, on a machine under load whose windows' searches, boxes and
// cell moves are slow. Each case stores what the same keys store at a
// normal pace (each key once the window is done with the one before): the
// keys typed while a search or a box opens are its own, those typed after
// it closes go to the cell that takes the keys next. The search is the real
// product picker, shown modally.
#include "TypedAheadTable.h"

// The product search of each window that shows it: the keys typed while it
// opens are its own (its Esc, its Enter), and those typed after its Enter
// are the cells' that follow (the quantity, the next line).
TEST_F(TypedAhead, KeysAroundTheProductSearchAreTheSearchsAndThenTheNextCells)
{
    Run({
        {"견적서: a search closed by Esc", "mnuEstimate", "FrmSlip_esti", Ready::Customer, "한빛", "P00002 Enter Esc",
         kEstimate, "", "estimate_d estimate_m"},
        {"견적서: a search closed by Esc, then a product taken and its quantity", "mnuEstimate", "FrmSlip_esti",
         Ready::Customer, "한빛", "P00002 Enter Esc P00001 Enter Enter 5 Enter Enter", kEstimate, "P00001:5:1500",
         "estimate_d estimate_m"},
        {"견적서: a product taken in the search and its quantity", "mnuEstimate", "FrmSlip_esti", Ready::Customer, "한빛",
         "P00002 Enter Enter 4 Enter Enter", kEstimate, "P00002:4:300", "estimate_d estimate_m"},
        {"수주: a product taken in the search and its quantity", "mnuOrdbook_S", "FrmSlip_ord", Ready::Customer, "한빛",
         "볼트 Enter Enter 5 Enter",
         "SELECT GROUP_CONCAT(CONCAT_WS(':', pcode, ordqnt, price) ORDER BY seq) FROM ordbook_d WHERE parentseq = seq",
         "P00001:5:1500", "ordbook_d ordbook_m"},
        {"거래명세표 임의발행: a product taken in the search and its quantity", "mnuSpecification_Option", "FrmSlip_sale2",
         Ready::Customer, "한빛", "볼트 Enter Enter 2 Enter",
         "SELECT GROUP_CONCAT(CONCAT_WS(':', pname, qnt) ORDER BY seq) FROM deallist_d", "볼트(M6):2", "deallist_d deallist_m"},
        {"매출 계산서 임의발행: a product taken in the search and its quantity", "mnuTax(1)", "FrmTax_immd", Ready::Customer,
         "한빛", "볼트 Enter Enter 2 Enter", "SELECT GROUP_CONCAT(CONCAT_WS(':', pname, qnt) ORDER BY seq) FROM taxlist_d",
         "볼트(M6):2", "taxlist_d taxlist_m"},
    });
}

// The vouchers' lines, the customer's discount recomputed after each
// quantity: the Enters after it move on as at a normal pace, and the next
// code is the next line's; the supplier taken and the first line typed
// right after it.
TEST_F(TypedAhead, VoucherLinesAreTheLinesTypedWhateverTheirRecomputations)
{
    Run({
        {"매출전표: a customer with a discount rate, two lines", "mnuSlip2", "FrmSlip_sale", Ready::Customer, "서해",
         "P00001 Enter 4 Enter×4 P00002 Enter 10 Enter×4", kSale, "P00001:4:1500:300,P00002:10:300:150", "sale",
         "UPDATE customer SET sale_dc = 5 WHERE code = 'C0000003'"},
        {"매출전표: a customer with a discount rate, two other lines", "mnuSlip2", "FrmSlip_sale", Ready::Customer, "서해",
         "P00002 Enter 2 Enter×4 P00001 Enter 3 Enter×4", kSale, "P00002:2:300:30,P00001:3:1500:225", "sale",
         "UPDATE customer SET sale_dc = 5 WHERE code = 'C0000003'"},
        {"매출전표 on another workstation: the customer, and the first line typed right after it", "mnuSlip2",
         "FrmSlip_sale", Ready::CustomerBox, "", "한빛 Enter P00001 Enter 2 Enter×4 P00002 Enter 3 Enter×4", kSale,
         "P00001:2:1500:0,P00002:3:300:0", "sale", "", true},
        {"매출전표: a customer without a rate, two lines", "mnuSlip2", "FrmSlip_sale", Ready::Customer, "한빛",
         "P00001 Enter 4 Enter×4 P00002 Enter 10 Enter×4", kSale, "P00001:4:1500:0,P00002:10:300:0", "sale"},
        {"매입전표: two lines once the supplier is taken", "mnuSlip1(1)", "FrmSlip_sale", Ready::Customer, "동해",
         "P00001 Enter 2 Enter×3 P00002 Enter 3 Enter×3", kBuy, "C0000002:P00001:2:1000,C0000002:P00002:3:200", "buy"},
        {"매입전표: the supplier, and the first line typed right after it", "mnuSlip1(1)", "FrmSlip_sale", Ready::CustomerBox,
         "", "동해 Enter P00001 Enter 2 Enter×3 P00002 Enter 3 Enter×3", kBuy,
         "C0000002:P00001:2:1000,C0000002:P00002:3:200", "buy"},
    });
}

// The front desk: each line's product search, quantity, discount and
// courier; and the period's Enters, its 담당 list passed, the customer pasted
// and a line, all typed ahead.
TEST_F(TypedAhead, TheFrontDeskTakesItsLinesAndThePastedCustomer)
{
    Run({
        {"two lines with their discounts and couriers", "mnuSLedger2", "FrmRPT_ledger2", Ready::FrontDesk, "한빛",
         "P00002 Enter Enter 7 Enter Enter 100 Enter 한진 Enter P00001 Enter Enter 4 Enter Enter 300 Enter 한진 Enter", kDesk,
         "C0000001:P00002:7:300:100,C0000001:P00001:4:1500:300", "sale_ready",
         "INSERT IGNORE INTO t_deliver (code, name) VALUES (2, '한진택배')"},
        {"two lines, each courier left as it comes", "mnuSLedger2", "FrmRPT_ledger2", Ready::FrontDesk, "한빛",
         "P00002 Enter Enter 7 Enter Enter 100 Enter Enter P00001 Enter Enter 4 Enter Enter 300 Enter Enter", kDesk,
         "C0000001:P00002:7:300:100,C0000001:P00001:4:1500:300", "sale_ready"},
        {"the period, a customer pasted and a line", "mnuSLedger2", "FrmRPT_ledger2", Ready::Period, "",
         "Enter Enter Enter Paste:한빛 Enter P00001 Enter Enter 3 Enter", kDesk, "C0000001:P00001:3:1500:0", "sale_ready"},
    });
}

// 기초재고 등록 typed down the list from the moment it opens: its first
// quantity opens selected, as each after it does, so that each number typed
// replaces the product's quantity (100 each) instead of going after it.
TEST_F(TypedAhead, OpeningStockTypedFromTheOpeningReplacesEachQuantity)
{
    Run({
        {"기초재고 등록: the first two products' quantities", "mnuInvnBase", "FrmInvnBase_spr", Ready::Opened, "",
         "5 Enter 7 Enter",
         "SELECT GROUP_CONCAT(CONCAT(pcode, ':', ROUND(qnt)) ORDER BY pcode) FROM invn_base "
         "WHERE yyyymm = '000000' AND ocode = 1 AND scode = 1 AND pcode IN ('P00001', 'P00002')",
         "P00001:7,P00002:5", "invn_base",
         "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES "
         "('000000', 1, 1, 'P00001', 1000, '0000-00-00', 100), ('000000', 1, 1, 'P00002', 200, '0000-00-00', 100);"
         "UPDATE invn_real SET qnt = 100 WHERE ocode = 1 AND scode = 1"},
    });
}

// The front desk of a firm that has registered no courier (a new firm):
// Enter in the empty courier cell moves on to the next line, which the keys
// typed next make, and no courier's register window takes them.
TEST_F(TypedAhead, TheFrontDeskOfAFirmWithoutCouriersGoesOnFromTheEmptyCourier)
{
    Run({
        {"two lines, no courier to choose", "mnuSLedger2", "FrmRPT_ledger2", Ready::FrontDesk, "한빛",
         "P00002 Enter Enter 7 Enter Enter 100 Enter Enter P00001 Enter Enter 4 Enter Enter 300 Enter Enter",
         "SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT_WS(':', pcode, qnt, dc, c_deliver) ORDER BY code) FROM sale_ready), "
         "' / couriers ', (SELECT COUNT(*) FROM t_deliver))",
         "P00002:7:100:1,P00001:4:300:1 / couriers 1", "sale_ready", "DELETE FROM t_deliver WHERE code <> 1"},
    });
}

// 경비 입출관리: the account chosen in its picker (계정선택) stores the line,
// and the detail typed next is that line's.
TEST_F(TypedAhead, TheCashBooksDetailFollowsTheAccountChosenInItsPicker)
{
    Run({
        {"경비 입출관리: the account chosen in 계정선택, then its detail", "mnuCash", "FrmSlip_inout", Ready::Opened, "",
         "Office Enter Enter Right pen Enter",
         "SELECT GROUP_CONCAT(CONCAT_WS(':', acntname, detail) ORDER BY code) FROM cashbook", "Office rent:pen", "cashbook",
         "DELETE FROM accounts;INSERT INTO accounts (name, section) VALUES ('Office supplies', 2), ('Office rent', 2)"},
    });
}
