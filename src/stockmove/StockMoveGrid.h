#pragma once
// What the transfer and the sample-issue windows share: the split of a
// quantity into boxes and pieces, and the issue sheet printed by the
// statement window.
#include "stockmove/StockMoveStore.h"
#include "vouchers/LineEntry.h"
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

// The move Enter makes within a row, from col to newCol: past the locked
// cells (codes a lookup fills) to the next cell that takes what is typed.
// True when it steered the move there (cancel set).
bool EnterPastLocked(fpSpread* sp, int col, int row, int newCol, bool* cancel);

// A key in the line grid: Enter noted in enter; upOnEntry tells whether it
// is an Up on the entry row (the last) outside the quantity cell.
void NoteKey(const fpSpread* sp, int key, int qntCol, bool& enter, bool& upOnEntry);
// The line grid wired to the window's edit and leave handlers, its keys
// noted (NoteKey), then given to moreKeys.
template <class Form>
void WireLines(Form* f, fpSpread* sp, int qntCol, bool& enter, bool& upOnEntry, std::function<void(int* key)> moreKeys = {})
{
    LineEntry::WireGrid(f, sp,
                        {[f](int c, int r, int mode, bool changed) { f->spList_EditMode(c, r, mode, changed); },
                         [sp, qntCol, &enter, &upOnEntry, moreKeys](int* key, int) {
                             NoteKey(sp, *key, qntCol, enter, upOnEntry);
                             if (moreKeys)
                                 moreKeys(key);
                         },
                         [f](int c, int r, int nc, int nr, bool* cancel) { f->spList_LeaveCell(c, r, nc, nr, cancel); }});
}

}
