#pragma once
// What the list-and-entry windows (after-service jobs, implant records)
// share: the buttons and grid events wired, the entry row kept out of a sort
// by a column header, the grid print, and the delete of the active row's record.
#include <QString>
#include <QStringList>
#include <functional>

class QPushButton;
class TaskForm;
class fpSpread;

namespace EntryList {
// The window's own parts the common wiring calls.
struct Wiring {
    QPushButton *query, *remove, *print, *excel, *close;
    std::function<void()> refresh, deleteActive, addEntryRow;
    std::function<void(int col, int row, int mode, bool changed)> editMode;
    std::function<void(int col, int row, int newCol, int newRow, bool* cancel)> leaveCell;  // may be empty
    std::function<void(int col, int row)> buttonClicked;
    bool* enterKey;  // true after Enter in the grid, false after a click
};
// Query, delete, print, export and close on their buttons; the grid's edit,
// key, click, leave and button events through the window's guard; the entry
// row kept last; the grid's layout settings.
void Wire(TaskForm* frm, fpSpread* sp, const Wiring& w);
// The last row is the entry row of a new record.
bool IsEntryRow(const fpSpread* sp, int row);
// After a cell of row was typed: the entry row waits for its product (in
// productCol), is then stored new (store(true)) and a new entry row follows;
// another row stores the change (store(false)). False when refused.
bool StoreTyped(const fpSpread* sp, int col, int row, int productCol, const std::function<bool(bool fresh)>& store,
                const std::function<void()>& addEntryRow);
// An edit begins: the cell's text and the texts of the row's first count
// cells are kept, to put back what a refused change altered.
void EditBegun(fpSpread* sp, int col, int row, int count, QString& oldText, QStringList& oldRow);
// A check box whose change was not stored shows what is stored again.
void UndoCheck(fpSpread* sp, int col, int row);
// The entry row (the last row) leaves before a header sort and comes back after.
void KeepEntryRowLast(TaskForm* frm, fpSpread* sp, const std::function<void()>& addEntryRow);
// The grid printed landscape with the windows' margins.
void Print(TaskForm* frm, fpSpread* sp);
struct Delete {
    QString table;      // whose row "code" goes
    QString none;       // no record on the row
    QString question;
    QString title;
    QString failPrefix; // + code + "]에 해당하는 자료를 삭제할 수 없습니다."
    int lastCol;
};
// The record of the active row (code 0: none) deleted after the question.
void DeleteActive(fpSpread* sp, long code, const Delete& d);
}
