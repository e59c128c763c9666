#pragma once
// The arithmetic of the waiting-sales grid, free of the grid: a row's
// amounts after one money cell changed, the settlement rate, the
// load-place letters of the shipments, and a settlement amount spread
// over the lines of one customer.
//
//   RowMoney m{3, 1000, 0, 0, 0, 0, 0, 0};
//   WaitingCalc::CalcRowAmounts(ReadyMoney::Price, m, splitByCustomer);   // amount 3000, tax 300, total 3300
#include <QString>
#include <functional>
#include <vector>

// The money cells of a row, by their grid columns.
namespace ReadyMoney {
enum : int { Qnt = 12, Price = 13, Amount = 14, Tax = 15, DC = 16, Total = 17, Rate = 24, ChargeRate = 25, CountAmt = 26 };
}

struct RowMoney {
    double qnt = 0, price = 0, amount = 0, tax = 0, dc = 0, total = 0;
    double rate = 0, countamt = 0;
};

namespace WaitingCalc {
// Supply and tax of quantity x price for the row's customer and product.
using Split = std::function<void(double qnt, double price, double& amount, double& tax)>;

// countamt / total x 100 when both are non-zero, else 0 (not rounded).
double RateOf(double countamt, double total);

// After a change of column col: quantity or price give amount and tax by
// split; a typed total gives the price (quantity not 0) and is kept, tax
// absorbing what rounding leaves; a typed amount, tax or discount stays.
// The total is amount + tax - discount. A line settled at 100 % keeps that
// rate when its quantity changes, its settlement amount following the
// total; otherwise the rate follows the settlement amount.
void CalcRowAmounts(int col, RowMoney& m, const Split& split);

// A row as the load-place letters see it.
struct PlaceRow {
    bool marked = false;
    QString ccode, address, loadplace;
};
// The letters of every row: each run of consecutive marked rows of one
// customer (and, with byAddress, one address) gets the first letters of
// its rows' load places joined; other rows keep their load place.
std::vector<QString> PlaceLetters(const std::vector<PlaceRow>& rows, bool byAddress);

// A settlement spread over lines in proportion to their totals: the rate
// is the sum of the settlement amounts over the sum of the totals; every
// line gets total x rate / 100. False (nothing computed) when the totals
// add up to 0.
bool SpreadSettlement(const std::vector<double>& totals, const std::vector<double>& countamts, double& rate,
                      std::vector<double>& amounts);
}
