/*
 * Sets purchases against sales for the customers of one site, per product or per month, and fills
 * a spread grid with the result. Both lists come from one UNION ALL statement whose halves carry a
 * side mark, 0 for the purchase column and 1 for the sales column. The Fill functions walk the
 * sorted rows once and fold neighbours with equal keys into one grid row, so the ORDER BY of the
 * statements is part of how they work. The matching Design function has to run first, since
 * filling sets rows but no columns.
 */
#include "profit/SumTotals.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QHash>

namespace SumTotals {
namespace {
// A line with total 1100 and tax 100 counts as 1100 with tax and as 1000 without.
QString amount(const Choice& c) { return c.withVat ? QStringLiteral("SUM(s.total)") : QStringLiteral("SUM(s.total - s.tax)"); }

// One half of the union over a table, its conditions bound in order.
QString half(const Choice& c, int side, const QString& table, const QString& keyCols, const QString& value,
             const QString& groupBy, SqlValues& values)
{
    // The filter is copied because it is adjusted for this statement: the site is set to 0 here
    // and compared with the customer's ocode below instead, and the product name and sales person
    // are dropped.
    SaleRpt::Filter f = c.filter;
    f.table = table;
    f.site = 0;
    f.pname.clear();
    f.salesPerson.clear();
    f.multiColumn = QStringLiteral("s.ccode");
    const SaleRpt::Cond cond = SaleRpt::Conditions(f);
    values.insert(values.end(), cond.values.begin(), cond.values.end());
    // The site is bound last because its placeholder stands behind those of cond.sql; the values
    // must follow the question marks from left to right.
    values.push_back(c.site);
    // Keys and grouping are passed separately so that the month can have an alias in the select
    // list that GROUP BY does not repeat. Table, keys and value become SQL text, and the callers
    // here pass fixed literals for them.
    return QStringLiteral("SELECT %1 AS side, ").arg(side) + keyCols + QStringLiteral(", ") + value + QStringLiteral(" AS sumtot FROM ") +
           table + QStringLiteral(" AS s JOIN customer AS c ON c.code = s.ccode WHERE 1 = 1") + cond.sql +
           QStringLiteral(" AND c.ocode = ? AND s.gatype <> 2 GROUP BY ") + groupBy;
}

void numberCols(fpSpread* sp, int from, int to)
{
    for (int c = from; c <= to; ++c)
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals, true, -1, true);
}

int remembered(fpSpread* sp) { return sp->ActiveRow(); }

bool failed(const SqlResult& r, const QString& formName)
{
    if (!r.Failed())
        return false;
    r.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, formName);
    return true;
}

// Empties the grid and reads the list; fill(rows, n, keep) writes the n
// rows into the grid sized to them (keep: the active row before). A failed
// read is reported; an empty one leaves the grid empty.
template <typename Fill>
SaleRpt::Run readFresh(fpSpread* sp, const QString& sql, const SqlValues& v, const QString& formName, Fill fill)
{
    // The active row has to be read before the grid is emptied.
    const int keep = remembered(sp);
    // Emptying ahead of the query keeps the rows of an earlier choice from standing under a new
    // one when the read fails.
    sp->SetMaxRows(0);
    const SqlResult rows = modMySQL_Func::Query(sql, v);
    if (failed(rows, formName))
        return {false, 0};
    const int n = rows.RowCount();
    if (n == 0)
        return {true, 0};
    sp->SetMaxRows(n);
    // fill runs only with at least one row, so it may rely on grid row 1 holding data.
    return fill(rows, n, keep);
}
}

QString ProductSql(const Choice& c, SqlValues& values)
{
    const QString keys = QStringLiteral("s.pcode, s.pname, s.pnorm");
    values.clear();
    // Both orders name the three key columns before side, which puts the purchase row of a product
    // directly in front of its sales row; FillProducts merges only neighbours.
    return half(c, 0, QStringLiteral("buy"), keys, amount(c), keys, values) + QStringLiteral(" UNION ALL ") +
           half(c, 1, QStringLiteral("sale"), keys, amount(c), keys, values) +
           (c.byName ? QStringLiteral(" ORDER BY pname, pnorm, pcode, side") : QStringLiteral(" ORDER BY pcode, pname, pnorm, side"));
}

QString MonthSql(const Choice& c, SqlValues& values)
{
    // The first seven characters of the date, so 2026-03-15 falls under 2026-03.
    const QString month = QStringLiteral("LEFT(s.dealdate, 7)");
    values.clear();
    // With costOfSales side 0 reads the sale table too, summing its cost, and withVat then affects
    // only the sales half. The half is built in a statement of its own so that its values are
    // bound ahead of the second half's.
    const QString first = c.costOfSales ? half(c, 0, QStringLiteral("sale"), month + QStringLiteral(" AS yyyymm"), QStringLiteral("SUM(s.cost)"), month, values)
                                        : half(c, 0, QStringLiteral("buy"), month + QStringLiteral(" AS yyyymm"), amount(c), month, values);
    // The closing ORDER BY sorts the whole union by select-list position: the month, then the
    // side.
    return first + QStringLiteral(" UNION ALL ") +
           half(c, 1, QStringLiteral("sale"), month + QStringLiteral(" AS yyyymm"), amount(c), month, values) +
           QStringLiteral(" ORDER BY 2, 1");
}

void DesignProducts(fpSpread* sp)
{
    modSpread60::CommonSpreadDesign(sp, true, true, false, true, true);
    sp->SetMaxCols(6);
    const char* heads[] = {"코드", "상품명", "규격", "매입금액", "매출금액", "차액"};
    const double widths[] = {8, 24, 14, 13, 13, 13};
    // Grid columns count from 1 and the arrays from 0; row 0 is the heading.
    for (int c = 1; c <= 6; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
        sp->SetColWidth(c, widths[c - 1]);
    }
    // SetColMerge takes no column and works on the one last named by SetCol, so each pair must
    // stay together.
    sp->SetCol(ProdCol::Name);
    sp->SetColMerge(1);
    sp->SetCol(ProdCol::Norm);
    sp->SetColMerge(2);
    numberCols(sp, ProdCol::Buy, ProdCol::Diff);
}

void DesignMonths(fpSpread* sp, bool costOfSales)
{
    modSpread60::CommonSpreadDesign(sp, true, true, false, true, true);
    sp->SetMaxCols(6);
    const char* heads[] = {"년월", "매입금액", "매출금액", "매출이익(입출차액)", "경상비", "순이익금"};
    for (int c = 1; c <= 6; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
        sp->SetColWidth(c, c == 1 ? 9 : 15);
    }
    // The flag must match the costOfSales of the choice later filled in, because both kinds of
    // figure land in this same column.
    if (costOfSales)
        sp->SetText(MonthCol::Buy, 0, QStringLiteral("매출원가"));
    numberCols(sp, MonthCol::Buy, MonthCol::Net);
}

SaleRpt::Run FillProducts(fpSpread* sp, const Choice& c, const QString& formName)
{
    SqlValues v;
    const QString sql = ProductSql(c, v);
    return readFresh(sp, sql, v, formName, [&](const SqlResult& rows, int n, int keep) -> SaleRpt::Run {
        const int side = rows.Col(QStringLiteral("side")), code = rows.Col(QStringLiteral("pcode")),
                  name = rows.Col(QStringLiteral("pname")), norm = rows.Col(QStringLiteral("pnorm")), tot = rows.Col(QStringLiteral("sumtot"));
        int r = 0;
        QString lastKey;
        for (int i = 0; i < n; ++i) {
            const SqlRow row = rows.Row(size_t(i));
            // The zero character keeps the parts apart; without it code "A1" with name "2" would
            // give the same key as code "A" with name "12".
            const QString key = row.Text(code) + QChar(0) + row.Text(name) + QChar(0) + row.Text(norm);
            if (r == 0 || key != lastKey) {
                ++r;
                lastKey = key;
                sp->SetText(ProdCol::Code, r, row.Text(code));
                sp->SetText(ProdCol::Name, r, row.Text(name));
                sp->SetText(ProdCol::Norm, r, row.Text(norm));
            }
            // A product with lines on one side only gets just that cell written.
            sp->SetText(row.Int(side) == 0 ? ProdCol::Buy : ProdCol::Sale, r, row.Num(tot));
        }
        // The grid was sized to the query rows, up to two per product. Purchase A, sale A and sale
        // B are three rows but fill two, so the unused one is cut here.
        sp->SetMaxRows(r);
        for (int i = 1; i <= r; ++i)
            sp->SetText(ProdCol::Diff, i, VbVal(sp->GetText(ProdCol::Sale, i)) - VbVal(sp->GetText(ProdCol::Buy, i)));
        // The old row is kept by number, not by product, and falls back to row 1 when the new list
        // is shorter. This and the returned count use r, which leaves out the total row added
        // next.
        sp->SetActiveCell(ProdCol::Name, keep >= 1 && keep <= r ? keep : 1);
        SaleRpt::AddTotalRow(sp, {true, 1, {ProdCol::Buy, ProdCol::Sale, ProdCol::Diff}});
        return {true, r};
    });
}

SaleRpt::Run FillMonths(fpSpread* sp, const Choice& c, const QString& formName)
{
    SqlValues v;
    const QString sql = MonthSql(c, v);
    return readFresh(sp, sql, v, formName, [&](const SqlResult& rows, int n, int keep) -> SaleRpt::Run {
        const int side = rows.Col(QStringLiteral("side")), month = rows.Col(QStringLiteral("yyyymm")), tot = rows.Col(QStringLiteral("sumtot"));
        int r = 0;
        QString last;
        for (int i = 0; i < n; ++i) {
            const SqlRow row = rows.Row(size_t(i));
            const QString m = row.Text(month);
            // An empty month would equal the still empty last, so the r == 0 test makes sure the
            // first row opens grid row 1 and does not write into the heading.
            if (r == 0 || m != last) {
                ++r;
                last = m;
                sp->SetText(MonthCol::Month, r, m);
            }
            sp->SetText(row.Int(side) == 0 ? MonthCol::Buy : MonthCol::Sale, r, row.Num(tot));
        }
        sp->SetMaxRows(r);
        // The site's expenses only while the list is not narrowed to one
        // customer or one product.
        const bool expenses = c.filter.custCode.isEmpty() && c.filter.pcode.isEmpty();
        // Outlays by month, read for whole months from the first listed to the last. The bounds
        // compare as text: with 2026-01 and 2026-03-99, both 2026-01-01 and 2026-03-31 lie inside.
        // A month with outlays but no trade lines gets no row.
        QHash<QString, double> outlay;
        if (expenses) {
            // A balance a purge carried is no expense of its month.
            const SqlResult e = modMySQL_Func::Query(QStringLiteral("SELECT LEFT(sdate, 7) AS m, SUM(outlay) AS s FROM cashbook"
                                                                    " WHERE ocode = ? AND sdate >= ? AND sdate < ? AND carried = 0"
                                                                    " GROUP BY LEFT(sdate, 7)"),
                                                     {c.site, sp->GetText(MonthCol::Month, 1), last + QStringLiteral("-99")});
            if (!failed(e, formName))
                for (const SqlRow& row : e.Rows())
                    outlay.insert(row.Text(0), row.Num(1));
        }
        // Sales of 900 against 600 give a profit of 300, and outlays of 120 leave a net of 180. On
        // a narrowed list the expense cell stays unwritten and the net equals the profit.
        for (int i = 1; i <= r; ++i) {
            const double profit = VbVal(sp->GetText(MonthCol::Sale, i)) - VbVal(sp->GetText(MonthCol::Buy, i));
            sp->SetText(MonthCol::Profit, i, profit);
            double cost = 0;
            if (expenses) {
                cost = outlay.value(sp->GetText(MonthCol::Month, i), 0.0);
                sp->SetText(MonthCol::Expense, i, cost);
            }
            sp->SetText(MonthCol::Net, i, profit - cost);
        }
        sp->SetActiveCell(MonthCol::Month, keep >= 1 && keep <= r ? keep : 1);
        SaleRpt::AddTotalRow(sp, {true, 1, {MonthCol::Buy, MonthCol::Sale, MonthCol::Profit, MonthCol::Expense, MonthCol::Net}});
        return {true, r};
    });
}
}
