#pragma once
// Amount and tax of a free-form statement line. The line total is quantity
// times price rounded to whole units; the VAT mode splits it into supply and
// tax. A line that already holds an amount keeps the mode its own figures
// show, so a quantity typed later does not switch it to the window's option.
//
//   double a = 0, t = 0;
//   DealListCalc::CalcLineAmount({0, 0, 3, 1000, 0, 0}, DealVat::Included, a, t);   // 2727, 273
namespace DealVat {
// The window's option buttons, in their order: "VAT포함", "VAT별도", "면세".
enum Mode : int { Included = 0, Separate = 1, Exempt = 2 };
// The option of a customer's customer.taxmode (0 exempt, 1 included,
// 2 separate); -1 for any other value.
int FromTaxMode(int taxmode);
}

namespace DealListCalc {
struct LineInput {
    double oldQnt = 0, oldPrice = 0;  // before the edit
    double qnt = 0, price = 0;        // now
    double amount = 0, tax = 0;       // what the line holds now
};
// The mode the line's own figures show (separate when amount + tax is above
// the old total, exempt without tax, else included); the option when the
// line holds no amount.
int LineMode(const LineInput& l, int option);
// Supply and tax of a whole total under a mode (amount decimals and the tax
// rounding of the login state).
void Split(double total, int mode, double& supply, double& tax);
// False, leaving amount and tax alone, when neither quantity nor price changed.
bool CalcLineAmount(const LineInput& l, int option, double& amount, double& tax);
}
