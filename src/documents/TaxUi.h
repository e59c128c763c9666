#pragma once
// Small pieces shared by the tax invoice windows.
#include <QHBoxLayout>
#include <QPushButton>
#include <functional>
#include <vector>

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
// The totals of a queried list: the active cell on labelCol of keepRow
// (the first row when it is gone), the grand total row, the sums of
// sumCols, and subtotals by groupCol labelled in subLabelCol.
void AddTotals(fpSpread* sp, int labelCol, int keepRow, const std::vector<int>& sumCols, int groupCol, int subLabelCol);
// The columns of a recorded invoice's line in a list.
struct LineCols {
    int issueDate, serial, dealDate, pname, unit, qnt, price, supply, vat, total;
};
// A line of taxlist_m / taxlist_d (issuedate, taxsn, dealdate, pname, unit,
// qnt, price, amount, tax) into row r; a quantity or price of 0 stays empty.
void FillRecordedLine(fpSpread* sp, int r, const SqlRow& row, const LineCols& c);
}
