#pragma once
// What the list-and-entry windows (after-service jobs, implant records)
// share: the entry row kept out of a sort by a column header, the grid
// print, and the delete of the active row's record.
#include <QString>
#include <functional>

class TaskForm;
class fpSpread;

namespace EntryList {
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
