#pragma once
// Purchases beside sales of a period, per product or per month, for the
// customers of the login site: ordinary lines (tcode 1) without deliveries
// against provisional sales. The monthly list can set the cost of sales in
// place of the purchases and subtracts the month's cash-book outlays.
#include "salesrpt/ReportEngine.h"

class fpSpread;

namespace SumTotals {
struct Choice {
    SaleRpt::Filter filter;  // period, customer(s), product, person and its basis
    int site = 1;            // the customers' site (the login site)
    bool withVat = true;
    bool byName = true;      // the product order: by name, else by code
    bool costOfSales = false;  // monthly: sale.cost in place of the purchases
};

namespace ProdCol {
enum : int { Code = 1, Name, Norm, Buy, Sale, Diff };
}
namespace MonthCol {
enum : int { Month = 1, Buy, Sale, Profit, Expense, Net };
}

QString ProductSql(const Choice& c, SqlValues& values);
QString MonthSql(const Choice& c, SqlValues& values);
void DesignProducts(fpSpread* sp);
void DesignMonths(fpSpread* sp, bool costOfSales);
// Fill the grid (emptied first); the active cell stays on the remembered
// row when it still holds data.
SaleRpt::Run FillProducts(fpSpread* sp, const Choice& c, const QString& formName);
SaleRpt::Run FillMonths(fpSpread* sp, const Choice& c, const QString& formName);
}
