/*
 * Turns the signals of a list window's buttons and grid into calls of the functions the window
 * hands over in Wiring, so that the window keeps only its own rules. EditBegun takes the copies a
 * refused edit is restored from, and StoreTyped then chooses between updating a stored row and
 * inserting the entry row. Everything rests on the last grid row being the unsaved one. No state
 * is held here: the Enter flag and the copies belong to the window.
 */
#include "schedule/EntryList.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/modMsgBox.h"
#include <QPushButton>
#include "ui/grid/FormKit.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

namespace EntryList {
void Wire(TaskForm* frm, fpSpread* sp, const Wiring& w)
{
    QObject::connect(w.query, &QPushButton::clicked, frm, frm->Slot("btnQuery_Click", w.refresh));
    QObject::connect(w.remove, &QPushButton::clicked, frm, frm->Slot("btnRecDel_Click", w.deleteActive));
    QObject::connect(w.print, &QPushButton::clicked, frm, frm->Slot("btnPrint_Click", [frm, sp] { Print(frm, sp); }));
    QObject::connect(w.excel, &QPushButton::clicked, frm,
                     frm->Slot("btnExcel_Click", [frm, sp] { GridMenu::Export(frm, sp); }));
    QObject::connect(w.close, &QPushButton::clicked, frm, [frm] { frm->Unload(); });
    QObject::connect(sp, &fpSpread::EditModeChanged, frm, [frm, f = w.editMode](int c, int r, int mode, bool changed) {
        frm->Guarded("spList_EditMode", [&] { f(c, r, mode, changed); });
    });
    // The lambdas copy this pointer, not the bool, so the flag must live as long as the
    // connections.
    bool* enter = w.enterKey;
    QObject::connect(sp, &fpSpread::KeyDown, frm, [enter](int* key, int) {
        if (*key == VbKeys::Return)
            *enter = true;
    });
    // A click is no Enter: the cursor goes where it was clicked.
    QObject::connect(sp, &fpSpread::MouseDown, frm, [enter] { *enter = false; });
    // Calling an empty std::function throws, so only a given handler is connected; the other
    // callbacks are not tested and must be filled.
    if (w.leaveCell)
        QObject::connect(sp, &fpSpread::LeaveCell, frm, [frm, f = w.leaveCell](int c, int r, int nc, int nr, bool* cancel) {
            frm->Guarded("spList_LeaveCell", [&] { f(c, r, nc, nr, cancel); });
        });
    QObject::connect(sp, &fpSpread::ButtonClicked, frm, [frm, f = w.buttonClicked](int c, int r, int) {
        frm->Guarded("spList_ButtonClicked", [&] { f(c, r); });
    });
    KeepEntryRowLast(frm, sp, w.addEntryRow);
    FormKit::WireGridLayout(frm, sp);
}

bool IsEntryRow(const fpSpread* sp, int row) { return row > 0 && row == sp->MaxRows(); }

bool StoreTyped(const fpSpread* sp, int col, int row, int productCol, const std::function<bool(bool fresh)>& store,
                const std::function<void()>& addEntryRow)
{
    if (!IsEntryRow(sp, row))
        return store(false);
    // Other cells of the entry row just stay in the grid: a phone number typed first waits there
    // until the product triggers the insert.
    if (col != productCol)
        return true;
    if (!store(true))
        return false;
    // Only after a successful store, because the new last row turns this one into an ordinary row.
    addEntryRow();
    return true;
}

void EditBegun(fpSpread* sp, int col, int row, int count, QString& oldText, QStringList& oldRow)
{
    // oldRow[0] holds column 1, so column c is read back as oldRow[c - 1].
    oldText = sp->GetText(col, row);
    oldRow.clear();
    for (int c = 1; c <= count; ++c)
        oldRow << sp->GetText(c, row);
}

void UndoCheck(fpSpread* sp, int col, int row)
{
    sp->SetText(col, row, sp->GetText(col, row) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
}

void KeepEntryRowLast(TaskForm* frm, fpSpread* sp, const std::function<void()>& addEntryRow)
{
    // With 6 rows the sort sees 5. Left in, the entry row could land among the records, and
    // IsEntryRow would take a stored record for it.
    QObject::connect(sp, &fpSpread::BeforeUserSort, frm, [sp](int, bool*) {
        if (sp->MaxRows() > 0)
            sp->SetMaxRows(sp->MaxRows() - 1);
    });
    QObject::connect(sp, &fpSpread::AfterUserSort, frm, [addEntryRow](int) { addEntryRow(); });
}

void Print(TaskForm* frm, fpSpread* sp)
{
    GridMenu::PrintDefaults p;
    p.title = frm->Caption();
    p.orientation = 2;
    p.left = 0.4;
    p.right = 0.2;
    p.top = p.bottom = 0.5;
    GridMenu::Print(frm, sp, p);
}

void DeleteActive(fpSpread* sp, long code, const Delete& d)
{
    int row = sp->ActiveRow();
    if (code == 0) {
        modMsgBox::MsgInfo(d.none);
        sp->setFocus();
        return;
    }
    sp->SelectBlock(1, row, d.lastCol, row);
    if (modMsgBox::MsgYesNo(d.question, d.title, true) == modMsgBox::AnsYes) {
        const SqlResult r =
            modMySQL_Func::Execute(QStringLiteral("DELETE FROM ") + d.table + QStringLiteral(" WHERE code = ?"), {qlonglong(code)});
        // The grid row goes only when the database reports a deleted row.
        if (r.Affected() < 1)
            modMsgBox::MsgWarn(d.failPrefix + QString::number(code) + QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
        else
            modSpread60::DeleteSpreadRow(sp, row, true, true);
    }
    sp->ClearSelection();
    sp->setFocus();
}
}
