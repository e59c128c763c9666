/*
 * Turns a report description into SQL and fills a grid with the result. Design lays out the
 * columns; Query empties the grid, builds the statement with Sql, runs it and passes the rows to
 * Fill. Fill writes the cells, then adds the total row and last the subtotals. MonthPivot
 * separately gathers rows of one value per month into rows with a value for each month.
 */
#include "salesrpt/ReportEngine.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/SpreadFormula.h"
#include "ui/grid/modSpread60.h"
#include <QDate>
#include <cmath>

namespace SaleRpt {
namespace {
int decimalsOf(Cell c)
{
    switch (c) {
    case Cell::Qty: return modMain::QtyDecimals;
    case Cell::Price: return modMain::PriceDecimals;
    case Cell::Amount: return modMain::AmountDecimals;
    default: return 0;
    }
}

bool subtotalsWanted(const Subtotals& s)
{
    // WithGaSale depends on the login's UseGaSale switch, so the same report can have subtotals
    // for one firm and none for another.
    return s.when == Subtotals::Always || (s.when == Subtotals::WithGaSale && modMain::UseGaSale);
}
}

void Design(fpSpread* sp, const std::vector<Column>& cols, bool headerSort)
{
    modSpread60::CommonSpreadDesign(sp, true, true, headerSort, true, true);
    sp->SetMaxCols(int(cols.size()));
    // Grid columns count from 1 and the vector from 0; row 0 is the heading.
    for (int c = 1; c <= int(cols.size()); ++c) {
        const Column& col = cols[size_t(c - 1)];
        sp->SetText(c, 0, col.header);
        // A width of 0 leaves the column as the common design set it.
        if (col.width > 0)
            sp->SetColWidth(c, col.width);
        if (col.merge) {
            sp->SetCol(c);
            sp->SetColMerge(col.merge);
        }
        if (col.cell == Cell::Picture)
            modSpread60::SetPictureCell(sp, c, -1);
        else if (col.cell != Cell::Text)
            modSpread60::SetNumberCell(sp, c, decimalsOf(col.cell), true, -1, true);
        // Set for visible columns too, so designing the grid again brings back a column hidden
        // before.
        modSpread60::SetColHidden(sp, c, col.hidden);
    }
}

QString Sql(const ListReport& r, const Filter& f, SqlValues& values)
{
    // A report with its own statement builder supplies the whole text and its values; the select,
    // group, having and order parts are not used.
    if (r.statement) {
        values.clear();
        return r.statement(f, values);
    }
    const Cond c = Conditions(f);
    values = c.values;
    // Values are matched by position: those of the conditions come first because c.sql stands
    // before having in the text. A placeholder in another part would shift them.
    values.insert(values.end(), r.havingValues.begin(), r.havingValues.end());
    return r.wrapBefore + r.select + r.from + c.sql + r.groupBy + r.having + r.wrapAfter + r.orderBy;
}

double Boxes(double qty, double perBox)
{
    // Both numbers are rounded before the division: 30 pieces at 12 a box give 2, and -30 give -2,
    // since trunc cuts toward zero. A box size of 0.5 rounds to 0 and returns 0 instead of
    // dividing by it.
    const double p = std::nearbyint(perBox);  // the default rounding mode: halves to even
    if (p == 0)
        return 0;
    return std::trunc(std::nearbyint(qty) / p);
}

void AddTotalRow(fpSpread* sp, const Totals& t, const std::vector<double>* sums)
{
    modSpread60::AddGrandTotalRow(sp, t.labelCol, true, QStringLiteral("[합 계]"), fpSpread::RGB(224, 240, 224));
    for (size_t k = 0; k < t.sumCols.size(); ++k) {
        // Sums handed in are written as plain values; without them, or for a column beyond their
        // end, the cell gets a sum formula.
        if (sums && k < sums->size())
            sp->SetText(t.sumCols[k], sp->MaxRows(), (*sums)[k]);
        else
            modSpread60::SetColSumFormula(sp, t.sumCols[k], true);
    }
}

Run Fill(fpSpread* sp, const ListReport& r, const SqlResult& rows, double sign, int rememberedRow)
{
    Run run;
    // With an empty result the grid stays without rows, and no total row is added.
    sp->SetMaxRows(0);
    const int n = rows.RowCount();
    if (n == 0)
        return run;
    sp->SetMaxRows(n);
    // Field positions once, not by name on every row.
    std::vector<int> at;
    at.reserve(r.places.size());
    for (const Place& p : r.places)
        at.push_back(rows.Col(p.field));
    // Stays -1 when the report names no such field or has marks.form 0, which turns the row
    // marking off below.
    const int gaAt = r.gatypeField.isEmpty() || r.marks.form == 0 ? -1 : rows.Col(r.gatypeField);
    // The total row's sums are taken from each row as it is made, while it
    // is at hand, in the order a later pass over the grid would add them.
    std::vector<double> sums(r.totals.on ? r.totals.sumCols.size() : 0, 0.0);
    for (int i = 0; i < n; ++i) {
        const SqlRow row = rows.Row(size_t(i));
        const int gr = i + 1;
        for (size_t k = 0; k < r.places.size(); ++k) {
            const Place& p = r.places[k];
            if (p.sign) {
                const QString t = row.Text(at[k]);
                // An empty field leaves the cell blank instead of showing 0; other values are
                // multiplied by sign, so 5 with sign -1 is written as -5.
                if (!t.isEmpty())
                    sp->SetText(p.col, gr, row.Num(at[k]) * sign);
            } else {
                sp->SetText(p.col, gr, row.Text(at[k]));
            }
        }
        if (r.rowExtra)
            r.rowExtra(sp, gr, row, sign);
        if (gaAt >= 0) {
            const int ga = row.Int(gaAt);
            if (ga != 0) {
                if (r.marks.form == 1)
                    modMain::MarkGaTypeCells(sp, gr, ga, r.marks.qtyCol, r.marks.moneyCols);
                else
                    modMain::MarkGaTypeCells2(sp, gr, ga, r.marks.qtyCol, r.marks.moneyCols);
            }
        }
        // Read back from the cell after rowExtra and the marking, so the total includes what they
        // wrote there.
        for (size_t k = 0; k < sums.size(); ++k)
            sums[k] += SpreadFormula::LeadingNumber(sp->GetText(r.totals.sumCols[k], gr));
    }
    // Counts the data rows; total and subtotal rows added below are not included.
    run.rows = n;
    // The earlier row is used again while it still exists: row 8 is kept in a result of 10 rows,
    // but in one of 5 the cursor goes to row 1.
    sp->SetActiveCell(r.cursorCol, rememberedRow >= 1 && rememberedRow <= n ? rememberedRow : 1);
    if (r.totals.on) {
        AddTotalRow(sp, r.totals, &sums);
        if (r.afterTotals)
            r.afterTotals(sp, sp->MaxRows());
    }
    if (subtotalsWanted(r.subtotals)) {
        // A report without its own subtotal columns uses those of the total row. The total row is
        // already in place here, and InsertSubTotal is told so through r.totals.on.
        const std::vector<int>& sums = r.subtotals.sumCols.empty() ? r.totals.sumCols : r.subtotals.sumCols;
        modSpread60::InsertSubTotal(sp, r.subtotals.keyCol, sums, int(sums.size()) - 1, r.subtotals.labelCol,
                                    r.subtotals.copyCol1, 1, r.totals.on, 0, r.subtotals.twoColKey, r.subtotals.copyCol2);
    }
    return run;
}

Run Query(fpSpread* sp, const ListReport& r, const Filter& f, const QString& formName)
{
    // Must be read before the rows are removed on the next line, or the cursor position would be
    // lost. Emptying the grid before the query also means a failure leaves no old figures on
    // screen.
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    SqlValues v;
    const QString sql = Sql(r, f, v);
    const SqlResult rows = modMySQL_Func::Query(sql, v);
    if (rows.Failed()) {
        rows.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, formName);
        return Run{false, 0};
    }
    return Fill(sp, r, rows, r.returnsSign ? ReturnsSign(f) : 1.0, remembered);
}

namespace MonthPivot {
QStringList Months(const QString& from, const QString& to)
{
    QStringList out;
    const QDate a = QDate::fromString(from.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate b = QDate::fromString(to.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!a.isValid() || !b.isValid())
        return out;
    // The days play no part. November to the next February gives 3, and the loop, which includes
    // both ends, yields four months; an end month before the start gives a negative count and an
    // empty list.
    const int n = (b.year() * 12 + b.month()) - (a.year() * 12 + a.month());
    QDate m(a.year(), a.month(), 1);
    for (int k = 0; k <= n; ++k)
        out << m.addMonths(k).toString(QStringLiteral("yyyy-MM"));
    return out;
}

std::vector<Row> Pivot(const SqlResult& rows, const QStringList& months, const QString& codeField,
                       const QString& nameField, const QString& specField, const QString& monthField,
                       const QString& valueField)
{
    std::vector<Row> out;
    const int n = rows.RowCount();
    if (n == 0 || months.isEmpty())
        return out;
    const int cCode = rows.Col(codeField), cName = rows.Col(nameField), cNorm = rows.Col(specField),
              cMonth = rows.Col(monthField), cVal = rows.Col(valueField);
    const QString first = months.first();
    const int firstIndex = first.left(4).toInt() * 12 + first.mid(5, 2).toInt();
    for (int i = 0; i < n; ++i) {
        const SqlRow row = rows.Row(size_t(i));
        const QString code = row.Text(cCode), name = row.Text(cName), norm = row.Text(cNorm);
        // Compared with the last output row alone, so the query must deliver rows of the same
        // code, name and spec together; otherwise one key would appear in several rows.
        if (out.empty() || out.back().code != code || out.back().name != name || out.back().norm != norm) {
            Row nr;
            nr.code = code;
            nr.name = name;
            nr.norm = norm;
            nr.values.assign(size_t(months.size()), 0.0);
            nr.has.assign(size_t(months.size()), false);
            out.push_back(std::move(nr));
        }
        const QString m = row.Text(cMonth);
        // The place is computed from the month number, not searched, so the list must be
        // consecutive as Months makes it. With November first, the next February is 3.
        const int k = m.left(4).toInt() * 12 + m.mid(5, 2).toInt() - firstIndex;
        // A month outside the list is skipped, yet its key already has a row, which may then stay
        // at zeros.
        if (k < 0 || k >= months.size())
            continue;
        out.back().values[size_t(k)] += row.Num(cVal);
        // Tells a month whose values add up to 0 from one without any data.
        out.back().has[size_t(k)] = true;
    }
    return out;
}
}
}
