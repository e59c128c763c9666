#pragma once
// The eight analyses of the purchase or sales lines as descriptions for the
// list engine (ReportEngine.h): by date, product, person in charge,
// customer, customer group, product class and set component, and the month
// pivot. Each takes the filter bar's conditions and its own choices and says
// what the list is; the windows (FrmRPT_sale_*) and the benchmarks draw them
// through the same engine.
//
//   SaleRpt::Filter f = ...;                       // table, period, conditions
//   SaleRpt::ListReport r = SaleRpt::ByCustomer(f, {0, false});
//   SaleRpt::Design(sp, r.columns, true);
//   SaleRpt::Query(sp, r, f, "FrmRPT_sale_cust");
#include "salesrpt/ReportEngine.h"

namespace SaleRpt {
// The look of the login state the lists depend on.
struct Look {
    int codeBits = 0;       // "전표_표시상품코드": 1 product code, 2 management code, 4 barcode
    bool boxes = false;     // box quantities in use
    bool memoSum = false;   // the memo column sums as a number
    static Look FromLogin();
};

// ---- by date (일자별): 0 lines, 1 per customer, 2 per product, 3 per customer and product
namespace DateCol {
enum : int { Date = 1, CCode, CName, PCode, Code2, BCode, PName, PNorm, Unit, Box, Qty, Price, Amount, Tax, Dc, Total,
             Memo, RowKey, Count = RowKey };
}
ListReport ByDate(const Filter& f, int mode, const Look& look, const QString& custText);

// ---- by product (상품별): 0 product, 1 with customer, 2 day, 3 month, 4 unit price
namespace ProdCol {
enum : int { PCode = 1, Code2, BCode, PName, PNorm, Pic, CCode, CName, SDate, Price, Box, Qty, Unit, Amount, Tax, Dc,
             Total, Count = Total };
}
struct ProdChoice {
    int type = 0;
    bool byCode = false;     // "코드순"
    int qtyOp = -1;          // -1 off; 0 <, 1 <=, 2 >, 3 >=
    double qtyLimit = 0;
};
ListReport ByProduct(const Filter& f, const ProdChoice& c, const Look& look);

// ---- by person in charge (담당별): 0 person, 1 customer, 2 product, 3 day, 4 month
namespace ChrgCol {
enum : int { Code = 1, Name, CName, PCode, PName, PNorm, Unit, SDate, Qty, Amount, Tax, Dc, Total, Count = Total };
}
ListReport ByPerson(const Filter& f, int mode, const QString& custText);

// ---- by customer (업체별): 0 customer, 1 product, 2 day, 3 month, 4 product and price
namespace CustCol {
enum : int { Code = 1, Name, PCode, PName, PNorm, Unit, SDate, Qty, Amount, Tax, Dc, Total, Count = Total };
}
ListReport ByCustomer(const Filter& f, int mode, bool byCode);

// ---- by customer group (그룹별)
namespace GroupCol {
enum : int { Code = 1, Name, Qty, Amount, Tax, Dc, Total, Count = Total };
}
ListReport ByGroup(const Filter& f, bool byCode);

// ---- by product class (소분류별): detail rows per product, or per class
namespace ClsCol {
enum : int { Code = 1, Name, PCode, Code2, BCode, PName, PNorm, Qty, Unit, Amount, Tax, Dc, Total, Count = Total };
}
ListReport ByClass(const Filter& f, bool summary, bool byCode, const Look& look);

// ---- set products by component (세트별)
namespace SetCol {
enum : int { Code = 1, Name, Norm, SetName, PerSet, Qty, AvgPrice, Amount, Count = Amount };
}
ListReport BySetComponent(const Filter& f, bool byCode);
// The average price (column 8 over column 6) of every row that has a quantity.
void SetAveragePrices(fpSpread* sp);

// ---- by month (월별): one column per month
namespace MonthCol {
enum : int { Code = 1, Name, Norm, Total, First };
}
enum class MonthKey { Total, Person, Customer, Product };
struct MonthChoice {
    MonthKey key = MonthKey::Total;
    bool quantities = false;
    bool withVat = true;
    bool byCode = false;
};
QString MonthSql(const Filter& f, const MonthChoice& c, SqlValues& values);
// Lays out the month columns of the period and fills the pivot with its
// total row (none in total mode). Returns the rows filled.
Run FillMonths(fpSpread* sp, const Filter& f, const MonthChoice& c, const QString& formName);
void DesignMonths(fpSpread* sp, const QStringList& months, bool quantities);
}
