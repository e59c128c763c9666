#pragma once
// What the order and estimate windows share around their line grids: the
// customer and site boxes of the header, the records the product picker
// hands back, the refusal of a customer whose trade is stopped, the
// question before a product's size is typed over, and what follows a typed
// price.
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QWidget;
class TaskForm;
class fpSpread;
class ucFindBox;

namespace LineEntry {
// The customer box is the window's first control (TaskForm::SetFirstControl):
// it holds the keys when the window opens.
void FocusGoesOn(TaskForm* form, QWidget* first);

// The grid's cell (col, row) takes what is typed next: the grid focused,
// the cell active, its editor open. KeysToEntryRow: the cell col of the
// entry row, the grid's last.
void KeysToCell(fpSpread* sp, int col, int row);
void KeysToEntryRow(fpSpread* sp, int col);
// Enter in the lookup box that holds its record runs goOn in place of the
// box's tab on: a window that sends the focus somewhere of its own once the
// record is taken sends it there again (a tab would land in whatever control
// or grid cell comes next).
void EnterWhenFound(ucFindBox* box, std::function<void()> goOn);
// Enter in the customer box that holds its customer goes on where taking
// the customer goes: to the site box while it is shown, else to the entry
// row's cell col.
void CustomerEnterGoesOn(ucFindBox* cust, ucFindBox* site, fpSpread* sp, int col);

// The customer box fbCust and beside it the site box fbConst, three parts
// to two.
QHBoxLayout* CustomerSiteRow(QWidget* owner, ucFindBox*& cust, ucFindBox*& site);
// Enter in the site box before a customer is chosen is eaten, and the user
// sent to the customer box.
void SiteNeedsCustomer(ucFindBox* cust, ucFindBox* site);
// A stored header's customer and site (gcode 0: none) into the boxes.
void ShowCustomerSite(ucFindBox* cust, ucFindBox* site, const QString& ccode, int gcode);
// Both boxes emptied, the customer's unless keepCust.
void ClearCustomerSite(ucFindBox* cust, ucFindBox* site, bool keepCust);

// The customer of the customer box as the slip's header shows it.
struct SlipCustomer {
    QString tel, fax, charge, loginid, addr1, addr2;
    double dc = 0;  // its sale discount
    int grade = 0;  // its price grade
};
// The header's info labels emptied; then the customer's phone and fax in
// the first two and the site box offering its sites. False for none.
bool ShowSlipCustomer(ucFindBox* cust, ucFindBox* site, std::span<QLabel* const> info, SlipCustomer& c);

// The picker's answer is records of fields split by NUL, the records split
// by "|\0\0|": the product picked, then the components of a set or the
// further products picked. The first record's fields; rest keeps what
// follows, from its separator on.
QStringList FirstPicked(const QString& records, QString& rest);
// The next record of rest into fields (rest then starts at the separator
// after it, or holds the last record); false when none is left.
bool NextPicked(QString& rest, QStringList& fields);
// The next record of rest onto the row after row (a new entry row through
// addEntryRow when row was the last): code, name, size, unit and quantity,
// and where the window shows them (0: not), bar code and second code.
// fields gets the record; false when none is left.
struct PickedCols {
    int pcode, name, norm, unit, qnt, bcode = 0, code2 = 0;
};
bool PutNextPicked(fpSpread* sp, QString& rest, int& row, const PickedCols& cols, const std::function<void()>& addEntryRow,
                   QStringList& fields);
// The first record's unit (field 4) into the row, and on the entry row its
// quantity (field 5); a row left without a quantity gets 1.
void PickedUnitQnt(fpSpread* sp, int row, int unitCol, int qntCol, const QStringList& first, bool entry);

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

// The customer hint above the grid, with its box that hides it.
QHBoxLayout* CustomerHint(QWidget* owner, const QString& text, QLabel*& hint, QCheckBox*& hide);

// The line grid's handlers, each run guarded under its name; the grid menu
// on the right button and the stored column widths.
struct GridHandlers {
    std::function<void(int col, int row, int mode, bool changed)> editMode;
    std::function<void(int* key, int shift)> keyDown;
    std::function<void(int col, int row, int newCol, int newRow, bool* cancel)> leaveCell;
};
void WireGrid(TaskForm* frm, fpSpread* sp, const GridHandlers& h);
// The end of showing the stored lines (redraw off): the notice when there
// were none, the entry row, the cursor on its name cell.
void LinesShown(TaskForm* frm, fpSpread* sp, int rows, int nameCol, const std::function<void()>& addEntryRow);
// Without box quantities (UseBoxQty 0) the box and piece columns are hidden
// and give their widths to the name and the size.
void FoldBoxColumns(fpSpread* sp, int nameCol, int boxCol, int normCol, int pieceCol);
}
