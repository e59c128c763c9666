#pragma once
// What the line grids of the order and estimate windows share while a line
// is typed: the records the product picker hands back, the refusal of a
// customer whose trade is stopped, the question before a product's size is
// typed over, and what follows a typed price.
#include <QString>
#include <QStringList>
#include <functional>

class TaskForm;
class fpSpread;
class ucFindBox;

namespace LineEntry {
// The picker's answer is records of fields split by NUL, the records split
// by "|\0\0|": the product picked, then the components of a set or the
// further products picked. The first record's fields; rest keeps what
// follows, from its separator on.
QStringList FirstPicked(const QString& records, QString& rest);
// The next record of rest into fields (rest then starts at the separator
// after it, or holds the last record); false when none is left.
bool NextPicked(QString& rest, QStringList& fields);

// A customer whose trade is stopped, just chosen in box: refused (box
// emptied and focused, true) unless the administrator may trade with it by
// the setting adminMay (1), who is then told so.
bool CustomerRefused(ucFindBox* box, int adminMay);

// Before a product's size is typed over: whether the notice is on (the
// workstation's setting), and the question; true when the user goes on.
bool SizeNoticeOn();
bool SizeEditConfirmed(const QString& title);

// After a typed price of a product is stored on side (0 purchase, 1 sale):
// the product's base price follows when the side's setting says so, and
// the user may keep it as the customer's special price from date on.
void PriceTyped(double price, const QString& pcode, const QString& date, const QString& ccode, int side);

// The line grid's handlers, each run guarded under its name; the grid menu
// on the right button and the stored column widths.
struct GridHandlers {
    std::function<void(int col, int row, int mode, bool changed)> editMode;
    std::function<void(int* key, int shift)> keyDown;
    std::function<void(int col, int row, int newCol, int newRow, bool* cancel)> leaveCell;
};
void WireGrid(TaskForm* frm, fpSpread* sp, const GridHandlers& h);
}
