/*
 * Carries out the grid work that the stock windows share: splitting a quantity into boxes, opening
 * the statement print, deleting the active row and steering the keys. DeleteActiveRow checks the
 * month, asks, calls the caller's remove and turns its outcome into a message or a removed grid
 * row. The functions keep no state; NoteKey writes to flags that the caller owns.
 */
#include "stockmove/StockMoveGrid.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/WindowStarts.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <cmath>

namespace StockMoveGrid {
BoxSplit SplitBoxes(double qnt, double pack)
{
    // A quantity of -25 with a pack of 10 gives -2 boxes and -5 pieces.
    const long long q = std::llrint(std::nearbyint(qnt));
    const long long p = std::llrint(std::nearbyint(pack));
    BoxSplit b;
    // A pack of 0.5 also rounds to 0 and lands here, which avoids a division by zero.
    if (p == 0) {
        b.pieces = double(q);
        return b;
    }
    b.boxes = double(q / p);
    b.pieces = double(q % p);
    return b;
}

void PrintSheet(const StatementStart& s)
{
    const QString name = QString::fromLatin1(kPrnSale.name);
    // No preset of an earlier sheet may outlive it.
    if (TaskForm* open = FormRegistry::Find(name))
        open->Unload();
    FormRegistry::OpenWithInit(kPrnSale, s);
}

bool DeleteActiveRow(fpSpread* sp, const RowDelete& d)
{
    int row = sp->ActiveRow();
    if (StockMove::MonthClosed(sp->GetText(d.dateCol, row))) {
        StockMove::ShowClosedMonth();
        sp->setFocus();
        return false;
    }
    sp->SelectBlock(1, row, d.lastCol, row);
    bool removed = false;
    if (modMsgBox::MsgYesNo(d.question, d.title, true) == modMsgBox::AnsYes) {
        const StockMove::Outcome o = d.remove();
        if (o == StockMove::Outcome::Done) {
            modSpread60::DeleteSpreadRow(sp, row, true, true);
            removed = true;
        } else if (o == StockMove::Outcome::Closed) {
            StockMove::ShowClosedMonth();
        } else if (o == StockMove::Outcome::Stale) {
            ChangedElsewhere::TellGone();
        } else if (o != StockMove::Outcome::Lost) {
            // Lost is left without a message here because InTransaction returns it only after
            // cMySQL::TellLoss.
            modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
            if (!d.gone.isEmpty())
                modMsgBox::MsgWarn(d.gone);
        }
    }
    sp->ClearSelection();
    sp->setFocus();
    return removed;
}

bool EnterPastLocked(fpSpread* sp, int col, int row, int newCol, bool* cancel)
{
    if (newCol <= col || !sp->IsCellLocked(newCol, row))
        return false;
    int next = newCol;
    while (next <= sp->MaxCols() && (sp->IsColHidden(next) || sp->IsCellLocked(next, row)))
        ++next;
    // With no open cell to the right, cancel stays untouched and the grid's own move goes on.
    if (next > sp->MaxCols())
        return false;
    *cancel = true;
    sp->SetActiveCell(next, row);
    return true;
}

void NoteKey(const fpSpread* sp, int key, int qntCol, bool& enter, bool& upOnEntry)
{
    if (key == VbKeys::Return)
        enter = true;
    upOnEntry = key == VbKeys::Up && sp->ActiveRow() > 0 && sp->ActiveRow() == sp->MaxRows() && sp->ActiveCol() != qntCol;
}
}
