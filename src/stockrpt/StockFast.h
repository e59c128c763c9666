#pragma once
// The current stock of the fast view (최종 재고현황(빠른검색)): every stock
// row of the running stock table for the chosen site, warehouse and products,
// with the site's average cost and the value at it, and, when the order
// switches say so, the net open order quantity of each product on its first
// warehouse row and the stock available after it; then the grand total and
// the subtotals per product. Four statements: the stock rows (codes and
// figures), the products' texts in the list's order, the warehouses in
// theirs, and the open order sums per product and kind.
//
//   StockFast::Options o = StockFast::FromLogin();
//   o.site = 1;
//   StockFast::Design(sp, o);
//   StockFast::Result r = StockFast::Fill(sp, o);
#include "core/db/SqlValue.h"
#include <QHash>
#include <QString>
#include <array>

class fpSpread;

namespace StockFast {
enum Col {
    cClsCode = 1, cClsName, cPCode, cCode2, cBCode, cPName, cPNorm, cSCode, cSName, cQnt, cBox, cPiece, cPack,
    cOrdQnt, cAvail, cCost, cValue,
    kColCount = cValue
};

struct Options {
    int site = 0;          // 0: every site
    int scode = 0;         // 0: every warehouse
    QString pcode;         // a chosen product: the name, place and class are not applied
    QString pname;         // typed name, compared with LIKE as typed
    QString loadPlace;     // compared upper-cased
    QString classPath;     // fullpath prefix of the chosen class
    bool viewZero = true;     // "재고 0 포함"
    bool viewNoStock = false; // "비재고 포함"
    bool noSubTotal = false;  // "소계생략"
    std::array<int, 2> orderToStock{0, 0};  // open purchase orders, open sales orders count
    // From the login state and the workstation (box quantities and the code
    // columns are read from them where they are used).
    bool hideCost = false; // "HideBuyPrice"
    int qtyDecimals = 0, priceDecimals = 0, amountDecimals = 0;
    bool OrdersCount() const { return orderToStock[0] + orderToStock[1] >= 1; }
};

struct Result {
    bool ok = true;  // false: a statement failed (reported)
    int rows = 0;    // stock rows listed
    double qnt = 0, ordQnt = 0, value = 0;
};

// The login state and the workstation's settings; no filter.
Options FromLogin();

// The statements with their bound values.
QString StockSql(const Options& o, SqlValues& v);
QString ProductSql(const Options& o, SqlValues& v);
QString HouseSql();
QString OrderSql(const Options& o, SqlValues& v);
// Net open order quantity per product (purchase orders add, sales orders
// subtract); empty when orders do not count.
bool OpenOrders(const Options& o, QHash<QString, double>& net);

// Headers, widths, merges, number cells and the hidden columns.
void Design(fpSpread* sp, const Options& o);
// Runs both statements and fills the grid (emptied first) with the rows,
// the grand-total row and, unless switched off, the subtotals. Without
// stock rows the grid stays empty.
Result Fill(fpSpread* sp, const Options& o);
}
