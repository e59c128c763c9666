/*
 * Plain arithmetic on the values passed in, with no grid or database behind it. CalcRowAmounts
 * rewrites one row's money in place and leaves dividing supply and tax to the caller's function.
 * PlaceLetters and SpreadSettlement work over a list of rows and give their results in the order
 * of that list.
 */
#include "waiting/WaitingCalc.h"
#include <cmath>

namespace WaitingCalc {
double RateOf(double countamt, double total)
{
    return countamt != 0 && total != 0 ? countamt / total * 100 : 0;
}

void CalcRowAmounts(int col, RowMoney& m, const Split& split)
{
    using namespace ReadyMoney;
    if (col == Qnt || col == Price) {
        split(m.qnt, m.price, m.amount, m.tax);
    } else if (col == Total) {
        if (m.qnt != 0) {
            const double gross = m.total + m.dc;
            // The price that gives the typed total: first as if the price held
            // the tax, then once more when the tax comes on top of it.
            m.price = gross / m.qnt;
            double a = 0, t = 0;
            split(m.qnt, m.price, a, t);
            // With a split that puts 10 % on top, a typed 3300 for 3 first gives price 1100 and a
            // + t = 3630. The price becomes 1100 x 3300 / 3630 = 1000, and the second split gives
            // 3000 and 300.
            if (a + t != 0 && std::fabs(a + t - gross) > 0.005 && a != 0) {
                m.price = m.price * gross / (a + t);
                split(m.qnt, m.price, a, t);
            }
            // Rounding may leave a unit: the typed total holds.
            if (t != 0)
                t = gross - a;
            else
                a = gross;
            m.amount = a;
            m.tax = t;
        }
    }
    // With quantity 0 a typed total is overwritten here from the unchanged amount, tax and
    // discount.
    m.total = m.amount + m.tax - m.dc;
    if (col == Qnt && m.rate == 100)
        m.countamt = m.total;
    else
        m.rate = RateOf(m.countamt, m.total);
}

std::vector<QString> PlaceLetters(const std::vector<PlaceRow>& rows, bool byAddress)
{
    std::vector<QString> out(rows.size());
    size_t i = 0;
    while (i < rows.size()) {
        out[i] = rows[i].loadplace;
        if (!rows[i].marked) {
            ++i;
            continue;
        }
        size_t j = i;
        QString letters;
        while (j < rows.size() && rows[j].marked && rows[j].ccode == rows[i].ccode &&
               (!byAddress || rows[j].address == rows[i].address)) {
            // A row without a load place stays in the run and adds no letter: A1, empty, B2 give
            // AB to all three.
            if (!rows[j].loadplace.isEmpty())
                letters += rows[j].loadplace.left(1);
            ++j;
        }
        for (size_t k = i; k < j; ++k)
            out[k] = letters;
        i = j;
    }
    return out;
}

bool SpreadSettlement(const std::vector<double>& totals, const std::vector<double>& countamts, double& rate,
                      std::vector<double>& amounts)
{
    double sumTotal = 0, sumAmt = 0;
    for (double t : totals)
        sumTotal += t;
    for (double a : countamts)
        sumAmt += a;
    amounts.clear();
    if (sumTotal == 0)
        return false;
    rate = sumAmt / sumTotal * 100;
    for (double t : totals)
        amounts.push_back(t * rate / 100);
    return true;
}
}
