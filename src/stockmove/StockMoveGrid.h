#pragma once
// What the transfer and the sample-issue windows share: the split of a
// quantity into boxes and pieces, and the issue sheet printed by the
// statement window.
#include <QString>

struct StatementStart;

namespace StockMoveGrid {
// Quantity and pack size taken as whole numbers (halves to the even
// number); boxes truncated toward zero, the pieces with the quantity's sign.
struct BoxSplit {
    double boxes = 0, pieces = 0;
};
BoxSplit SplitBoxes(double qnt, double pack);

// Unloads an open statement window and starts a fresh one with s, which
// prints the sheet; says so when the statement window is not there.
void PrintSheet(const StatementStart& s);
}
