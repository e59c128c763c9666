#pragma once
// What the transfer and the sample-issue windows share: the split of a
// quantity into boxes and pieces, and the issue sheet printed by the
// statement window.
#include "stockmove/StockMoveStore.h"
#include <QString>
#include <functional>

class QPushButton;
class QWidget;
class fpSpread;
struct StatementStart;

namespace StockMoveGrid {
// Quantity and pack size taken as whole numbers (halves to the even
// number); boxes truncated toward zero, the pieces with the quantity's sign.
struct BoxSplit {
    double boxes = 0, pieces = 0;
};
BoxSplit SplitBoxes(double qnt, double pack);

// Unloads an open statement window and starts a fresh one with s, which
// prints the sheet.
void PrintSheet(const StatementStart& s);

// The delete of the active row: refused in a closed month, asked about with
// the row selected, removed by remove and taken off the grid. True when it
// was removed.
struct RowDelete {
    int dateCol = 0, lastCol = 0;
    QString question, title;
    std::function<StockMove::Outcome()> remove;
    QString gone;  // said besides the common box when the row could not be removed
};
bool DeleteActiveRow(fpSpread* sp, const RowDelete& d);

}
