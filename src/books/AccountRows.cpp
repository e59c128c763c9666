/*
 * Builds the SQL for a customer's trade lines and money entries, runs it, and writes the results
 * into a grid as ledger blocks with a running balance. LineSelect and MoneySelect fix the field
 * order that the column tables and WriteBlock read by number, so these must change together.
 * WriteBlock lets LedgerEngine order the rows and work out the balances, then writes one grid row
 * per step. The column functions supply heading groups that Columns joins into one list.
 */
#include "books/AccountRows.h"
#include "books/BooksBuild.h"
#include "core/db/BalanceRule.h"
#include "core/db/SqlResult.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"

namespace Books {
namespace {
constexpr long kBuyKindColour = fpSpread::RGB(0, 80, 250);
constexpr long kMoneyRowColour = fpSpread::RGB(250, 80, 0);
// Field numbers in LineSelect's result: kind, dealdate, total, tax and gatype.
const LedgerEngine::LineCols kLineCols{0, 2, 11, 9, 13};
// Field numbers in MoneySelect's result: kind, dealdate, type, dc, amount and usepoint.
const LedgerEngine::MoneyCols kMoneyCols{0, 2, 4, 5, 6, 8};

// A whole number as the grid writes one: no sign but a minus, no leading
// zero, no separators and at most 15 digits.
bool plainWhole(QStringView t)
{
    const qsizetype n = t.size(), i = n > 0 && t[0] == u'-' ? 1 : 0;
    // "0" passes, while "-0", "007" and a lone "-" do not. Up to 15 digits a double holds every
    // whole number exactly, so the text and its value cannot differ.
    if (n - i < 1 || n - i > 15 || (t[i] == u'0' && n > 1))
        return false;
    for (qsizetype k = i; k < n; ++k)
        if (t[k] < u'0' || t[k] > u'9')
            return false;
    return true;
}

// A number cell of a field, unless it is 0: a whole number goes in as it
// was read, any other through its value.
void setReadNum(fpSpread* sp, int col, int row, const SqlRow& r, int field)
{
    const QStringView t = r.View(field);
    // "1200" is written just as read, while "1200.50" goes through its value. "0.00" is not plain
    // either, but its value is 0, so the cell stays empty like that of "0".
    if (!plainWhole(t))
        SetIfNotZero(sp, col, row, r.Num(field));
    else if (t != u"0")
        sp->SetText(col, row, t.toString());
}
}

// The extra fields follow gatype and so start at field 14; the text must bring its own leading
// comma. It is added after arg() has run, so a percent sign in it is left alone. The caller
// appends the conditions.
QString LineSelect(int side, const QString& extra)
{
    return QStringLiteral("SELECT %1 AS kind, c.code AS ccode, s.dealdate, s.code, s.pname, s.pnorm, s.price, s.qnt,"
                          " s.amount, s.tax, s.dc, s.total, s.prnbigo, s.gatype")
               .arg(side) +
           extra + QStringLiteral(" FROM ") + BalanceRule::LineTable(side) +
           QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code");
}

// Works as LineSelect does, but the extra fields start at 9.
QString MoneySelect(int side, const QString& extra)
{
    return QStringLiteral("SELECT %1 AS kind, c.code AS ccode, s.dealdate, s.code, s.type, s.dc, s.amount, s.bigo, s.usepoint")
               .arg(side) +
           extra + QStringLiteral(" FROM ") + BalanceRule::MoneyTable(side) +
           QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code");
}

// The text starts with AND, so it belongs behind an existing condition. Both dates are included in
// the range. The values are pushed in the order of their marks, so calls must follow the order in
// which the parts stand in the SQL.
QString TermCond(bool term, const QString& from, const QString& to, SqlValues& v)
{
    if (!term)
        return {};
    v.push_back(from);
    v.push_back(to);
    return QStringLiteral(" AND s.dealdate BETWEEN ? AND ?");
}

// Adds one mark and one value per code: three codes give "(?, ?, ?)". An empty list gives "()",
// which is no valid IN list, so the caller needs at least one code.
QString BindList(const QStringList& codes, SqlValues& v)
{
    QStringList q;
    for (const QString& c : codes) {
        q << QStringLiteral("?");
        v.push_back(c);
    }
    return QLatin1Char('(') + q.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A result without records is reported and refused like a failed one, so after true the caller can
// read rows. out is replaced in both cases.
bool RunQuery(const QString& sql, const SqlValues& v, SqlResult& out, const QString& formName, const QString& proc)
{
    out = modMySQL_Func::Query(sql, v);
    if (out.Failed() || !out.Records()) {
        out.Report(proc, ErrObjKind::Form, formName);
        return false;
    }
    return true;
}

void BoldRow(fpSpread* sp, int row)
{
    // Column -1 stands for the whole row. The grid's current column and row stay changed
    // afterwards.
    sp->SetCol(-1);
    sp->SetRow(row);
    sp->SetFontBold(true);
}

void SetIfNotZero(fpSpread* sp, int col, int row, double v)
{
    if (v != 0)
        sp->SetText(col, row, v);
}

LedgerEngine::Block WriteBlock(fpSpread* sp, const AccountCols& c, int& row, double carry, const SqlResult& lines,
                               const std::vector<int>& ls, const SqlResult& money, const std::vector<int>& ms, bool addVat,
                               bool showOffset, const std::function<void(int)>& custCells, const ExtraCells& extra)
{
    // row is the last row used, on entry and on return: entering with 5 and three steps, the carry
    // row is 6, the steps fill 7 to 9, and 9 goes back. The next block can follow directly.
    ++row;
    custCells(row);
    sp->SetText(c.kind, row, QStringLiteral("이월"));
    sp->SetText(c.date, row, QStringLiteral("[전기이월]"));
    sp->SetText(c.baln, row, carry);
    LedgerEngine::Options wo;
    wo.showOffset = showOffset;
    // The entries keep what the walk read of each row: side, kind and money.
    const std::vector<LedgerEngine::Entry> le = LedgerEngine::Lines(lines, ls, kLineCols, addVat);
    const std::vector<LedgerEngine::Entry> me = LedgerEngine::Money(money, ms, kMoneyCols);
    LedgerEngine::Block blk = LedgerEngine::Walk(carry, le, me, wo);
    // The rows are new: an empty memo needs no writing.
    auto memo = [&](int at, QStringView t) {
        if (!t.isEmpty())
            sp->SetText(c.memo, at, t.toString());
        else if (c.blankMemo)
            sp->SetText(c.memo, at, QStringLiteral(" "));
    };
    for (const LedgerEngine::Step& st : blk.steps) {
        ++row;
        custCells(row);
        sp->SetText(c.date, row, st.date);
        const bool isLine = st.kind == LedgerEngine::Step::Line;
        // A step points to its entry, in le or me by its kind, and the entry's src points to the
        // row of the query result.
        const LedgerEngine::Entry& e = (isLine ? le : me)[size_t(st.entry)];
        const SqlRow r = isLine ? lines.Row(size_t(e.src)) : money.Row(size_t(e.src));
        const bool buySide = e.side == 0;
        if (isLine) {
            sp->SetText(c.kind, row, buySide ? QStringLiteral("매입") : QStringLiteral("매출"));
            if (buySide) {
                sp->SetCol(c.kind);
                sp->SetRow(row);
                sp->SetForeColor(kBuyKindColour);
            }
            sp->SetText(c.pname, row, r.Text(4));
            sp->SetText(c.pnorm, row, r.Text(5));
            setReadNum(sp, c.qnt, row, r, 7);
            setReadNum(sp, c.price, row, r, 6);
            setReadNum(sp, c.dc, row, r, 10);
            // addVat also went to LedgerEngine::Lines, so the amount shown and the balance rest on
            // the same basis. With total 11000 and tax 1000 the cell shows 11000, or 10000 without
            // VAT.
            if (addVat)
                setReadNum(sp, c.value, row, r, 11);
            else
                SetIfNotZero(sp, c.value, row, r.Num(11) - r.Num(9));
            sp->SetText(c.baln, row, st.baln);
            memo(row, r.View(12));
            // The caller's extra cells come after the row's own, so they may overwrite them, but
            // before the marks and colours.
            if (extra)
                extra(row, st, r);
            if (e.gatype == 1 || e.gatype == 2)
                modMain::MarkGaTypeCells(sp, row, e.gatype, c.qnt, {c.value});
        } else {
            sp->SetText(c.kind, row, buySide ? QStringLiteral("출금") : QStringLiteral("입금"));
            sp->SetText(c.pname, row, MoneyKindText(e.type, e.amount, e.dc, e.usepoint));
            SetIfNotZero(sp, c.dc, row, e.dc);
            // Points used count as money paid: 5000 with 300 points shows 5300. The discount stays
            // in its own column.
            SetIfNotZero(sp, c.money, row, e.amount + e.usepoint);
            sp->SetText(c.baln, row, st.baln);
            memo(row, r.View(7));
            if (extra)
                extra(row, st, r);
            sp->SetCol(-1);
            sp->SetRow(row);
            sp->SetForeColor(kMoneyRowColour);
        }
    }
    return blk;
}

std::vector<SaleRpt::Column> HeadColumns()
{
    using SaleRpt::Cell;
    return {
        {QStringLiteral("ccode"), 8, Cell::Text, true, 1},
        {QStringLiteral("거래처명"), 17, Cell::Text, false, 2},
        {QStringLiteral("일자"), 10, Cell::Text, false, 2},
        {QStringLiteral("구분"), 4, Cell::Text, false, 2},
    };
}

std::vector<SaleRpt::Column> LineColumns()
{
    using SaleRpt::Cell;
    return {
        {QStringLiteral("상  품  명"), 18.75, Cell::Text, false, 2},
        {QStringLiteral("규  격"), 13},
        {QStringLiteral("수량"), 5, Cell::Qty},
        {QStringLiteral("단  가"), 9, Cell::Price},
        {QStringLiteral("할인"), 6.5, Cell::Amount},
        {QStringLiteral("합계액"), 10, Cell::Amount},
    };
}

std::vector<SaleRpt::Column> MoneyColumns()
{
    using SaleRpt::Cell;
    return {
        {QStringLiteral("입출금액"), 10, Cell::Amount},
        {QStringLiteral("잔액"), 11, Cell::Amount},
    };
}

// The parts keep the order given: HeadColumns, LineColumns and MoneyColumns make 4 + 6 + 2 = 12
// columns, with the quantity at index 6. The positions passed to WriteBlock have to fit the order
// chosen.
std::vector<SaleRpt::Column> Columns(std::initializer_list<std::vector<SaleRpt::Column>> parts)
{
    std::vector<SaleRpt::Column> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
}
