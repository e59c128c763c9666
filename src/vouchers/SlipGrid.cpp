/*
 * Two carriers of the same voucher grid, addressed by column number and a row counted from 1: one
 * keeps texts, colours and locks in its own containers, the other passes its calls on to an
 * fpSpread held by reference. Num goes through the virtual Text, so both give numbers alike. In
 * memory the marks live apart from the texts, keyed by column and row, so removing a row has to
 * renumber them. Over the spread, cells with a formula keep it: SetText leaves them alone.
 */
#include "vouchers/SlipGrid.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

double SlipGrid::Num(int col, int row) const { return VbVal(Text(col, row)); }

// ---------------------------------------------------------------- in memory

QString SlipGridRows::Text(int col, int row) const
{
    // A cell out of range reads as an empty text, so Num gives 0 for it.
    if (row < 1 || row > MaxRows() || col < 1 || col > SlipCol::Count)
        return {};
    return m_rows[size_t(row - 1)][size_t(col)];
}

void SlipGridRows::SetText(int col, int row, const QString& text)
{
    if (row < 1 || row > MaxRows() || col < 1 || col > SlipCol::Count)
        return;
    m_rows[size_t(row - 1)][size_t(col)] = text;
}

// One cell more than there are columns, so that a column number is the index itself; cell 0 stays
// unused.
void SlipGridRows::AppendRow() { m_rows.emplace_back(size_t(SlipCol::Count + 1)); }

void SlipGridRows::RemoveRow(int row)
{
    if (row < 1 || row > MaxRows())
        return;
    m_rows.erase(m_rows.begin() + (row - 1));
    // Marks of the rows below move up with them.
    std::map<std::pair<int, int>, unsigned> colors;
    // With row 2 removed, a colour of row 3 goes to row 2, one of row 1 stays and those of row 2
    // are dropped.
    for (const auto& [at, c] : m_colors)
        if (at.second != row)
            colors[{at.first, at.second > row ? at.second - 1 : at.second}] = c;
    m_colors.swap(colors);
    std::set<std::pair<int, int>> locked;
    for (const auto& at : m_locked)
        if (at.second != row)
            locked.insert({at.first, at.second > row ? at.second - 1 : at.second});
    m_locked.swap(locked);
    // With three rows and row 3 active, a removal makes row 2 active; removing the only row makes
    // it 0.
    if (m_active > MaxRows())
        m_active = MaxRows();
}

void SlipGridRows::SetLocked(int col, int row, bool locked)
{
    if (locked)
        m_locked.insert({col, row});
    else
        m_locked.erase({col, row});
}

void SlipGridRows::SetColHidden(int col, bool hidden)
{
    if (hidden)
        m_hidden.insert(col);
    else
        m_hidden.erase(col);
}

unsigned SlipGridRows::ForeColor(int col, int row) const
{
    auto it = m_colors.find({col, row});
    // 0 means a cell never coloured as well as one set to black.
    return it == m_colors.end() ? 0u : it->second;
}

// ---------------------------------------------------------------- spList

int SpreadSlipGrid::MaxRows() const { return m_grid.MaxRows(); }
int SpreadSlipGrid::ActiveRow() const { return m_grid.ActiveRow(); }
QString SpreadSlipGrid::Text(int col, int row) const { return m_grid.GetText(col, row); }
void SpreadSlipGrid::SetText(int col, int row, const QString& text)
{
    // The total and the settlement amount are the grid's own formulas.
    if (!m_grid.GetFormula(col, row).isEmpty())
        return;
    m_grid.SetText(col, row, text);
}
// A new row carries the formulas of the listed rows, so that its total
// follows every later change of its quantity or price.
void SpreadSlipGrid::AppendRow()
{
    m_grid.SetMaxRows(m_grid.MaxRows() + 1);
    const int r = m_grid.MaxRows();
    m_grid.SetFormula(SlipCol::Total, r, SlipFormula::Total);
    m_grid.SetFormula(SlipCol::CountAmount, r, SlipFormula::CountAmount);
}

void SpreadSlipGrid::RemoveRow(int row)
{
    int r = row;
    modSpread60::DeleteSpreadRow(&m_grid, r, false, true);
}

void SpreadSlipGrid::SetForeColor(int col, int row, unsigned color)
{
    // The spread works on its current cell, so column and row are set first.
    m_grid.SetCol(col);
    m_grid.SetRow(row);
    m_grid.SetForeColor(long(color));
}

void SpreadSlipGrid::SetLocked(int col, int row, bool locked)
{
    m_grid.SetCol(col);
    m_grid.SetRow(row);
    m_grid.SetLock(locked);
    if (locked)
        m_grid.SetBackColor(modSpread60::GetLockColor());
}

bool SpreadSlipGrid::ColHidden(int col) const { return m_grid.IsColHidden(col); }
