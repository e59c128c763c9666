#pragma once
// The operating profit of the sales lines of a period, per line or per
// product within one of eight groupings: quantity, cost of sales, sales
// amount, profit and rate, settlement amount and its rates, with subtotals
// and a total row whose rates come from their own sums.
//
//   ProfitReport::Choice c;
//   c.filter.from = "2026-01-01"; c.filter.to = "2026-12-31";
//   c.sumType = ProfitReport::ByCustomer;
//   ProfitReport::Design(sp);
//   ProfitReport::Run(sp, c, "FrmRPT_profit");
//
// The cost fill-in is an action of its own: it sets the cost of the
// period's sales lines that still have none from the average cost of the
// product at the line's own site, and records itself in costfill_log.
#include "salesrpt/ReportEngine.h"
#include <QStringList>

class fpSpread;

namespace ProfitReport {
enum SumType { Detail = 0, ByProduct, ByCustomer, ByPerson, BySupplier, ByClass, ByCustGroup, ByMarket, SumTypeCount };
QStringList SumTypeNames();

namespace Col {
enum : int {
    Group = 1, Code, Name, Norm, Unit, Qty, UnitCost, Cost, UnitPrice, Amount, Profit, ProfitRate, Settle, SettleRate,
    SettleProfitRate, Count = SettleProfitRate
};
}

struct Choice {
    SaleRpt::Filter filter;  // period, site (the customer's), warehouse, customer(s), project, person, product
    int custType = 0;        // c.c_custtype; 0 every type
    int sumType = Detail;
    bool withVat = true;     // the sales amount with value-added tax
    bool byCode = false;     // order by code instead of by name
};

// The one statement of the list.
QString Sql(const Choice& c, SqlValues& values);
// The list as the report engine draws it.
SaleRpt::ListReport Describe(const Choice& c);
void Design(fpSpread* sp);
// Lists, then writes the computed columns of every row, totals included.
SaleRpt::Run Run(fpSpread* sp, const Choice& c, const QString& formName);
// Unit cost, unit price, profit and the three rates of one row from its sums.
void ComputeRow(fpSpread* sp, int row);
void ComputeAll(fpSpread* sp);

// The period's lines of the choice that carry no cost, those of them the
// cost fill-in leaves (no average cost to take), the lines of the period the
// fill-in fills, and what the window says of them (empty when the choice
// has none).
int LinesWithoutCost(const Choice& c);
int LinesLeftByFill(const Choice& c);
int LinesToFill(const QString& from, const QString& to);
QString NoCostNote(int lines, int fills, int left);

// Fills the cost of the lines of the period whose cost is 0 from the
// average cost of their product at the line's own site; one transaction
// with its costfill_log row. The lines filled, -1 after a failure (reported).
int FillCosts(const QString& from, const QString& to, const QString& formName);
}
