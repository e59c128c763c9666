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
const LedgerEngine::LineCols kLineCols{0, 2, 11, 9, 13};
const LedgerEngine::MoneyCols kMoneyCols{0, 2, 4, 5, 6, 8};
}

QString LineSelect(int side, const QString& extra)
{
    return QStringLiteral("SELECT %1 AS kind, c.code AS ccode, s.dealdate, s.code, s.pname, s.pnorm, s.price, s.qnt,"
                          " s.amount, s.tax, s.dc, s.total, s.prnbigo, s.gatype")
               .arg(side) +
           extra + QStringLiteral(" FROM ") + BalanceRule::LineTable(side) +
           QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code");
}

QString MoneySelect(int side, const QString& extra)
{
    return QStringLiteral("SELECT %1 AS kind, c.code AS ccode, s.dealdate, s.code, s.type, s.dc, s.amount, s.bigo, s.usepoint")
               .arg(side) +
           extra + QStringLiteral(" FROM ") + BalanceRule::MoneyTable(side) +
           QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code");
}

QString TermCond(bool term, const QString& from, const QString& to, SqlValues& v)
{
    if (!term)
        return {};
    v.push_back(from);
    v.push_back(to);
    return QStringLiteral(" AND s.dealdate BETWEEN ? AND ?");
}

QString BindList(const QStringList& codes, SqlValues& v)
{
    QStringList q;
    for (const QString& c : codes) {
        q << QStringLiteral("?");
        v.push_back(c);
    }
    return QLatin1Char('(') + q.join(QStringLiteral(", ")) + QLatin1Char(')');
}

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
    ++row;
    custCells(row);
    sp->SetText(c.kind, row, QStringLiteral("이월"));
    sp->SetText(c.date, row, QStringLiteral("[전기이월]"));
    sp->SetText(c.baln, row, carry);
    LedgerEngine::Options wo;
    wo.showOffset = showOffset;
    LedgerEngine::Block blk = LedgerEngine::Walk(carry, LedgerEngine::Lines(lines, ls, kLineCols, addVat),
                                                 LedgerEngine::Money(money, ms, kMoneyCols), wo);
    auto memo = [&](const QString& t) { return c.blankMemo && t.isEmpty() ? QStringLiteral(" ") : t; };
    for (const LedgerEngine::Step& st : blk.steps) {
        ++row;
        custCells(row);
        sp->SetText(c.date, row, st.date);
        const bool isLine = st.kind == LedgerEngine::Step::Line;
        const SqlRow r = isLine ? lines.Row(size_t(ls[size_t(st.entry)])) : money.Row(size_t(ms[size_t(st.entry)]));
        const bool buySide = r.Int(0) == 0;
        if (isLine) {
            const int ga = r.Int(13);
            sp->SetText(c.kind, row, buySide ? QStringLiteral("매입") : QStringLiteral("매출"));
            if (buySide) {
                sp->SetCol(c.kind);
                sp->SetRow(row);
                sp->SetForeColor(kBuyKindColour);
            }
            sp->SetText(c.pname, row, r.Text(4));
            sp->SetText(c.pnorm, row, r.Text(5));
            SetIfNotZero(sp, c.qnt, row, r.Num(7));
            SetIfNotZero(sp, c.price, row, r.Num(6));
            SetIfNotZero(sp, c.dc, row, r.Num(10));
            SetIfNotZero(sp, c.value, row, addVat ? r.Num(11) : r.Num(11) - r.Num(9));
            sp->SetText(c.baln, row, st.baln);
            sp->SetText(c.memo, row, memo(r.Text(12)));
            if (extra)
                extra(row, st, r);
            if (ga == 1 || ga == 2)
                modMain::MarkGaTypeCells(sp, row, ga, c.qnt, {c.value});
        } else {
            const double dc = r.Num(5), amount = r.Num(6), point = r.Num(8);
            sp->SetText(c.kind, row, buySide ? QStringLiteral("출금") : QStringLiteral("입금"));
            sp->SetText(c.pname, row, MoneyKindText(r.Int(4), amount, dc, point));
            SetIfNotZero(sp, c.dc, row, dc);
            SetIfNotZero(sp, c.money, row, amount + point);
            sp->SetText(c.baln, row, st.baln);
            sp->SetText(c.memo, row, memo(r.Text(7)));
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

std::vector<SaleRpt::Column> Columns(std::initializer_list<std::vector<SaleRpt::Column>> parts)
{
    std::vector<SaleRpt::Column> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
}
