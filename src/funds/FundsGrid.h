#pragma once
// What the funds windows draw alike: the total row, the book grid (date,
// account, detail, money in, money out, balance) with its carried-forward
// row, day subtotals and running balance.
#include "funds/FundsData.h"
#include <initializer_list>

class fpSpread;
struct FrameSetup;

namespace FundsGrid {
// "[합 계]" in labelCol, the columns summed over the rows that are no subtotals.
void AddTotal(fpSpread* sp, int labelCol, std::initializer_list<int> sumCols);
// The design of the book grid.
void DesignBook(fpSpread* sp);
enum BookCol { cDate = 1, cAcnt, cDetail, cIn, cOut, cBaln };
// Fills the book: with `carry` the carried-forward row first and the running
// balance; day subtotals carry the day's last balance, and with `dayInSub`
// the subtotal row names its day. The number of book lines.
int FillBook(fpSpread* sp, const Funds::Book& b, bool carry, bool dayInSub);
// The page and frame of a window that shows the book: portrait at the book's
// width, the period captioned "기간", and no notice of an empty list (the
// book still shows its carried balance).
void BookFrame(FrameSetup& s);
}
