#pragma once
// The leading columns of a grid that stay in place when it scrolls sideways.
//
// A second view over the grid's model, selection and delegate lies over the
// left of the grid's viewport and column header. It only shows: mouse and
// wheel events go on to the grid at the place where the same cell lies
// there, so clicks, double clicks, selection, sorting and column widths stay
// the grid's own and raise the grid's events. Meant for lists: a frozen cell
// that is edited opens its editor in the grid, under the frozen view.
class fpSpread;
class QTableView;

namespace FrozenColumns {
// Freezes the first n columns of sp (0 undoes it); hidden ones take no room.
void Freeze(fpSpread* sp, int n);
// The number of frozen columns (0 none).
int Count(const fpSpread* sp);
// The view over the frozen columns; null without one.
QTableView* View(const fpSpread* sp);
// Where the grid's editor of that cell lies: the frozen view's cells for a
// frozen column while it shows, else the grid's own viewport.
QWidget* EditorParent(const fpSpread* sp, const QModelIndex& index);
// The cell's rectangle in the frozen view's cells.
QRect FrozenRect(const fpSpread* sp, const QModelIndex& index);
// The grid's spans that begin in the frozen columns, as far as they reach
// in them (a total row's summary shows as one cell there, not cut by the
// frozen columns' lines).
void FollowSpans(fpSpread* sp);
}
