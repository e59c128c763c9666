#pragma once
// Small pieces shared by the tax invoice windows.
#include <QHBoxLayout>
#include <QPushButton>
#include <functional>
#include <vector>

class HCTerm;
class QVBoxLayout;
class QWidget;
class SqlTransaction;
class QRadioButton;
class SqlRow;
class TaskForm;
class fpSpread;

namespace TaxUi {
// The tint of purchase-side windows, RGB(242, 201, 195).
inline constexpr long PurchaseColor = 12831218;

// A command button of a window's bar, reached by Tab but not by a click focus.
inline QPushButton* Button(QWidget* parent, QHBoxLayout* bar, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::TabFocus);
    bar->addWidget(b);
    return b;
}

// The grid menu (with the subtotal views) and the stored column widths of
// a list whose keys go to the list's own handler.
void WireGrid(TaskForm* frm, fpSpread* sp);
// A list of marks: Space, Return and Delete go to onKey and no further,
// the other keys to the grid's own; then the grid menu as WireGrid.
void WireMarkList(TaskForm* frm, fpSpread* sp, std::function<void(int key)> onKey);
// A list emptied for a new query, under the wait cursor with drawing off;
// the active row it had, for AddTotals.
int ClearForQuery(fpSpread* sp);
// The totals of a queried list: the active cell on labelCol of keepRow
// (the first row when it is gone), the grand total row, the sums of
// sumCols, and subtotals by groupCol labelled in subLabelCol.
void AddTotals(fpSpread* sp, int labelCol, int keepRow, const std::vector<int>& sumCols, int groupCol, int subLabelCol);
// A date of the period as the statements take it; empty when it is none.
QString PeriodDate(const QString& s);
// Both ends of the period are dates; else it says so and takes the focus.
bool PeriodValid(HCTerm* period);
// The index of the chosen one of n options (0 when none is).
int Chosen(QRadioButton* const* options, int n);

// Marks of a list with a total row: set(row, on) marks one row.
using SetMark = std::function<void(int row, bool on)>;
// Every row above the total row.
void MarkAll(fpSpread* sp, bool on, const SetMark& set);
// Every row of a selected block toggled; the active cell at its end.
void ToggleBlock(fpSpread* sp, int row, int row2, int col2, const std::function<bool(int)>& marked, const SetMark& set);
// A double click: from lineCol on one line, before it every row merged
// with the clicked cell.
void MarkMerged(fpSpread* sp, int col, int row, int lineCol, bool on, const SetMark& set);

// The columns of a recorded invoice's line in a list.
struct LineCols {
    int issueDate, serial, dealDate, pname, unit, qnt, price, supply, vat, total;
};
// A line of taxlist_m / taxlist_d (issuedate, taxsn, dealdate, pname, unit,
// qnt, price, amount, tax) into row r; a quantity or price of 0 stays empty.
void FillRecordedLine(fpSpread* sp, int r, const SqlRow& row, const LineCols& c);

// The top panel pnlTop of a window; its rows go into the layout returned,
// laid without margins.
QVBoxLayout* TopPanel(QWidget* owner, QWidget*& panel);

// The columns of a list line that an issued invoice records.
struct IssuedCols {
    int dealDate, pname, unit, qnt, price, amount, tax;
};
// Row r of the list as line seq of invoice code in taxlist_d.
bool StoreLine(SqlTransaction& tx, const QString& code, int seq, fpSpread* sp, int r, const IssuedCols& c);
}
