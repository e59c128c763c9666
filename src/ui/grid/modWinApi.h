#pragma once
// Grid cell access and the coded pop-up menu.
#include <QString>
#include <QStringList>
#include <functional>

class fpSpread;
class QWidget;

namespace modWinApi {
// -2 in col or row stands for the active column or row.
QString GetCellText(fpSpread* sp, int col, int row);
// Clears values and formats of columns 1.. and rows 1..; headers stay.
void ClearSheet(fpSpread* sp);
void SetBlockBackColor(fpSpread* sp, int col, int row, int col2, int row2, long colour);

// One entry of a pop-up menu as the item list describes it.
struct PopupItem {
    bool separator = false;
    int number = 0;
    QString caption;
    bool checked = false;
    bool enabled = true;
};
// "-" separator; "X" greys the next entry; otherwise two digits of number
// and the caption, "[v]" at its start for a check mark.
QList<PopupItem> ParsePopupItems(const QStringList& items);
// Shows the menu at the mouse position; the chosen number, 0 for none.
long ShowPopupMenu(QWidget* owner, const QStringList& items);
// Tests: a handler that chooses instead of the user.
using PopupHandler = std::function<long(const QList<PopupItem>&)>;
void SetPopupHandler(PopupHandler h);
}
