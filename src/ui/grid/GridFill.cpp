/*
 * Sets up a grid from a list of column descriptions and fills it with query rows, adding a total
 * row when a column is summed. Design and Fill must get the same list in the same order, because
 * entry i always means grid column i + 1.
 */
#include "ui/grid/GridFill.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

namespace {
const QString kTotalCaption = QStringLiteral("합계");

// Block mode is switched off first, so that the settings that follow go to this target and not to
// an earlier block.
void target(fpSpread& sp, int col, int row)
{
    sp.SetBlockMode(false);
    sp.SetCol(col);
    sp.SetRow(row);
}
}

namespace GridFill {
void Design(fpSpread& sp, const std::vector<GridColumn>& cols)
{
    sp.SetMaxCols(int(cols.size()));
    for (size_t i = 0; i < cols.size(); ++i) {
        const GridColumn& c = cols[i];
        const int col = int(i) + 1;
        sp.SetText(col, 0, c.header);
        sp.SetColWidth(col, c.width);
        // Row -1 addresses the whole column; the type, lock and hidden settings below all rely on
        // this target.
        target(sp, col, -1);
        switch (c.kind) {
        case GridColumn::Text:
        case GridColumn::Date:
            sp.SetCellType(fpSpread::CT_Edit);
            break;
        case GridColumn::Integer:
        case GridColumn::Number:
            sp.SetCellType(fpSpread::CT_Number);
            // An Integer column shows no decimals, whatever its decimals field says.
            sp.SetTypeNumberDecPlaces(c.kind == GridColumn::Integer ? 0 : c.decimals);
            sp.SetTypeNumberShowSep(true);
            break;
        case GridColumn::Check:
            sp.SetCellType(fpSpread::CT_CheckBox);
            break;
        }
        sp.SetLock(c.locked);
        sp.SetColHidden(c.hidden);
    }
}

void Fill(fpSpread& sp, const std::vector<GridColumn>& cols, const SqlResult& rows)
{
    std::vector<int> src;
    src.reserve(cols.size());
    for (const GridColumn& c : cols)
        src.push_back(rows.Col(c.field));
    std::vector<double> sums(cols.size(), 0.0);
    bool anySum = false;
    for (const GridColumn& c : cols)
        anySum = anySum || c.summed;

    // The caller's redraw state is put back at the end, so a caller that had already turned it off
    // keeps it off.
    const bool redraw = sp.ReDraw();
    sp.SetReDraw(false);
    const int n = rows.RowCount();
    // Going through zero drops the old rows, including an earlier total row.
    sp.SetMaxRows(0);
    sp.SetMaxRows(n);
    int r = 0;
    for (const SqlRow& row : rows.Rows()) {
        ++r;
        for (size_t i = 0; i < cols.size(); ++i) {
            const QString v = row.Text(src[i]);
            sp.SetText(int(i) + 1, r, v);
            if (cols[i].summed)
                sums[i] += VbVal(v);
        }
    }
    if (anySum) {
        // The caption goes to the first column that is neither hidden nor summed, or to column 1
        // if there is none.
        int label = 1;
        for (size_t i = 0; i < cols.size(); ++i)
            if (!cols[i].hidden && !cols[i].summed) {
                label = int(i) + 1;
                break;
            }
        modSpread60::AddGrandTotalRow(&sp, label, true, kTotalCaption);
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].summed)
                sp.SetText(int(i) + 1, sp.MaxRows(), sums[i]);
    }
    sp.SetReDraw(redraw);
}

SqlResult Fill(fpSpread& sp, const std::vector<GridColumn>& cols, const QString& sql, const SqlValues& values,
               cMySQL* c)
{
    SqlResult q = (c ? *c : modMySQL_Func::CurrentConnection()).Query(sql, values);
    if (!q.Ok()) {
        // A failed query empties the grid, so old rows are not taken for its result; the caller
        // gets the failed result back.
        sp.SetMaxRows(0);
        return q;
    }
    Fill(sp, cols, q);
    return q;
}
}
