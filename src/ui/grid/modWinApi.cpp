/*
 * Offers short calls for grid cells and builds a pop-up menu from coded texts. ShowPopupMenu has
 * ParsePopupItems turn the texts into entries, then lets either the installed handler or a real
 * menu choose, and returns the number of the choice.
 */
#include "ui/grid/modWinApi.h"
#include "core/util/ErrorReport.h"
#include "ui/grid/fpSpread.h"
#include <QCursor>
#include <QMenu>

namespace modWinApi {
namespace {
PopupHandler g_popup;
}

QString GetCellText(fpSpread* sp, int col, int row)
{
    if (!sp) return QString();
    if (col == -2) col = sp->ActiveCol();
    if (row == -2) row = sp->ActiveRow();
    return sp->GetText(col, row);
}

void ClearSheet(fpSpread* sp)
{
    sp->ClearRange(1, 1, sp->MaxCols(), sp->MaxRows(), false);
}

void SetBlockBackColor(fpSpread* sp, int col, int row, int col2, int row2, long colour)
{
    sp->SetCol(col);
    sp->SetRow(row);
    sp->SetCol2(col2);
    sp->SetRow2(row2);
    // In block mode the colour applies to the whole range set above; switching it off again
    // returns later property calls to single cells.
    sp->SetBlockMode(true);
    sp->SetBackColor(colour);
    sp->SetBlockMode(false);
}

QList<PopupItem> ParsePopupItems(const QStringList& items)
{
    QList<PopupItem> out;
    bool greyNext = false;
    for (const QString& t : items) {
        if (t == QLatin1String("-")) {
            PopupItem i;
            i.separator = true;
            out.append(i);
            continue;
        }
        if (t == QLatin1String("X")) {
            // The mark waits for the next real entry, even across a separator: "X", "-", "05Copy"
            // greys number 5.
            greyNext = true;
            continue;
        }
        PopupItem i;
        // "03[v]Grid" gives number 3, a check mark and the caption "Grid". A prefix that is no
        // number gives 0, which ShowPopupMenu's caller cannot tell from no choice.
        i.number = t.left(2).trimmed().toInt();
        i.caption = t.mid(2);
        if (i.caption.startsWith(QLatin1String("[v]"))) {
            i.checked = true;
            i.caption = i.caption.mid(3);
        }
        i.enabled = !greyNext;
        greyNext = false;
        out.append(i);
    }
    return out;
}

void SetPopupHandler(PopupHandler h) { g_popup = std::move(h); }

long ShowPopupMenu(QWidget* owner, const QStringList& items)
{
    QList<PopupItem> list = ParsePopupItems(items);
    if (g_popup) return g_popup(list);
    QMenu menu(owner);
    for (const PopupItem& i : list) {
        if (i.separator) { menu.addSeparator(); continue; }
        QAction* a = menu.addAction(i.caption);
        a->setData(int(i.number));
        a->setEnabled(i.enabled);
        if (i.checked) { a->setCheckable(true); a->setChecked(true); }
    }
    QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}
}
