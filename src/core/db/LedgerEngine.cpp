#include "core/db/LedgerEngine.h"
#include "core/db/BalanceRule.h"
#include "core/db/SqlResult.h"
#include "core/db/modMySQL_Func.h"
#include <QStringList>

namespace LedgerEngine {
void Running::AddLine(bool isBuy, double value, int gatype)
{
    const double counted = BalanceRule::LineBalance(value, gatype);
    if (counted == 0)
        return;
    if (isBuy) {
        baln += twoWay ? -counted : counted;
        buy += counted;
    } else {
        baln += counted;
        sale += counted;
    }
}

void Running::AddMoney(bool isPay, double amount, double dc, double usepoint)
{
    const double whole = BalanceRule::MoneyBalance(amount, dc, usepoint);
    if (isPay) {
        baln += twoWay ? whole : -whole;
        pay += amount + usepoint;
        payDc += dc;
    } else {
        baln -= whole;
        recv += amount + usepoint;
        recvDc += dc;
    }
}

void Running::AddSums(const Running& r)
{
    buy += r.buy;
    pay += r.pay;
    payDc += r.payDc;
    sale += r.sale;
    recv += r.recv;
    recvDc += r.recvDc;
}

namespace {
// An entry of a result row: its row, side and date.
Entry entryOf(const SqlRow& r, int i, int sideCol, int dateCol)
{
    Entry e;
    e.src = i;
    e.side = r.Int(sideCol) == 0 ? 0 : 1;
    e.date = r.Text(dateCol);
    return e;
}
}

std::vector<Entry> Lines(const SqlResult& q, const std::vector<int>& rows, const LineCols& c, bool addVat)
{
    std::vector<Entry> out;
    out.reserve(rows.size());
    for (int i : rows) {
        const SqlRow r = q.Row(size_t(i));
        Entry e = entryOf(r, i, c.side, c.date);
        e.value = addVat ? r.Num(c.total) : r.Num(c.total) - r.Num(c.tax);
        e.gatype = r.Int(c.gatype);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<Entry> Money(const SqlResult& q, const std::vector<int>& rows, const MoneyCols& c)
{
    std::vector<Entry> out;
    out.reserve(rows.size());
    for (int i : rows) {
        const SqlRow r = q.Row(size_t(i));
        Entry e = entryOf(r, i, c.side, c.date);
        e.type = r.Int(c.type);
        e.dc = r.Num(c.dc);
        e.amount = r.Num(c.amount);
        e.usepoint = r.Num(c.usepoint);
        out.push_back(std::move(e));
    }
    return out;
}

QString EveryKindCond(int side, const QString& alias)
{
    // Both ends come from the index alone, whatever the table's size.
    const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT MIN(tcode), MAX(tcode) FROM ") + BalanceRule::LineTable(side));
    if (!q.Ok() || q.Empty() || q.Row(0).Text(0).isEmpty())
        return {};
    const int lo = q.Row(0).Int(0), hi = q.Row(0).Int(1);
    if (hi - lo > 63)
        return {};
    QStringList kinds;
    for (int k = lo; k <= hi; ++k)
        kinds << QString::number(k);
    const QString col = alias.isEmpty() ? QStringLiteral("tcode") : alias + QStringLiteral(".tcode");
    return QStringLiteral(" AND ") + col + QStringLiteral(" IN (") + kinds.join(QStringLiteral(", ")) + QLatin1Char(')');
}

Block Walk(double carry, const std::vector<Entry>& lines, const std::vector<Entry>& money, const Options& o)
{
    Block b;
    b.carry = carry;
    b.sums.twoWay = o.twoWay;
    b.sums.baln = carry;
    b.moved = !lines.empty() || !money.empty();
    b.steps.reserve(lines.size() + money.size() + (o.dayRuns || o.monthRuns ? 8 : 0));
    static const QString kEnd = QStringLiteral("9999-99-99");
    QString day, month;
    auto endRuns = [&](const QString& next) {
        if (o.dayRuns && !day.isEmpty() && next != day)
            b.steps.push_back({Step::DayEnd, -1, day, b.sums.baln});
        if (o.monthRuns && !month.isEmpty() && next.left(7) != month)
            b.steps.push_back({Step::MonthEnd, -1, month, b.sums.baln});
    };
    size_t i = 0, j = 0;
    while (i < lines.size() || j < money.size()) {
        const QString& ld = i < lines.size() ? lines[i].date : kEnd;
        const QString& md = j < money.size() ? money[j].date : kEnd;
        const bool isLine = ld <= md;
        const Entry& e = isLine ? lines[i] : money[j];
        const int at = int(isLine ? i++ : j++);
        if (isLine) {
            b.sums.AddLine(e.side == 0, e.value, e.gatype);
        } else {
            b.sums.AddMoney(e.side == 0, e.amount, e.dc, e.usepoint);
            if (e.type == kOffsetType && !o.showOffset)
                continue;  // counted, not listed
        }
        endRuns(e.date);
        day = e.date;
        month = e.date.left(7);
        b.steps.push_back({isLine ? Step::Line : Step::Money, at, e.date, b.sums.baln});
    }
    endRuns(kEnd);
    b.closing = b.sums.baln;
    return b;
}
}
