#include "core/db/LedgerEngine.h"
#include "core/db/BalanceRule.h"
#include "core/db/SqlResult.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include <QStringList>
#include <algorithm>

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
// An entry of a result row: its row, side and date. Most entries share the
// day of the one before: they share its text too.
Entry entryOf(const SqlResult& q, int i, int sideCol, int dateCol, const std::vector<Entry>& before)
{
    Entry e;
    e.src = i;
    e.side = q.Row(size_t(i)).Int(sideCol) == 0 ? 0 : 1;
    const QStringView date = q.Row(size_t(i)).View(dateCol);
    e.date = !before.empty() && before.back().date == date ? before.back().date : date.toString();
    return e;
}
}

std::vector<Entry> Lines(const SqlResult& q, const std::vector<int>& rows, const LineCols& c, bool addVat)
{
    std::vector<Entry> out;
    out.reserve(rows.size());
    for (int i : rows) {
        const SqlRow r = q.Row(size_t(i));
        Entry e = entryOf(q, i, c.side, c.date, out);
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
        Entry e = entryOf(q, i, c.side, c.date, out);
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
    // The day and month open (empty: none); a run opens with a listed entry.
    QString day, month;
    // A run ends before the first movement of another day or month moves the
    // balance, so its end holds the balance after its own last movement.
    auto endRuns = [&](const QString& next) {
        if (!day.isEmpty() && next != day) {
            if (o.dayRuns)
                b.steps.push_back({Step::DayEnd, -1, day, b.sums.baln});
            day.clear();
        }
        if (!month.isEmpty() && QStringView(next).left(7) != month) {
            if (o.monthRuns)
                b.steps.push_back({Step::MonthEnd, -1, month, b.sums.baln});
            month.clear();
        }
    };
    size_t i = 0, j = 0;
    while (i < lines.size() || j < money.size()) {
        const QString& ld = i < lines.size() ? lines[i].date : kEnd;
        const QString& md = j < money.size() ? money[j].date : kEnd;
        const bool isLine = ld <= md;
        const Entry& e = isLine ? lines[i] : money[j];
        const int at = int(isLine ? i++ : j++);
        endRuns(e.date);
        if (isLine) {
            b.sums.AddLine(e.side == 0, e.value, e.gatype);
        } else {
            b.sums.AddMoney(e.side == 0, e.amount, e.dc, e.usepoint);
            if (e.type == kOffsetType && !o.showOffset)
                continue;  // counted, not listed: it opens no run of its own
        }
        // A month still open is this entry's (endRuns closed any other).
        day = e.date;
        if (month.isEmpty())
            month = e.date.left(7);
        b.steps.push_back({isLine ? Step::Line : Step::Money, at, e.date, b.sums.baln});
    }
    endRuns(kEnd);
    b.closing = b.sums.baln;
    return b;
}
}

namespace LedgerEngine {
namespace {
QString keyOf(const QString& ccode, int gcode) { return ccode.toUpper() + QChar(0x1f) + QString::number(gcode); }

// The first day a base month's movements count from; the opening row's
// movements from before any date.
QString startOf(const QString& yyyymm)
{
    if (yyyymm.isEmpty() || yyyymm == QLatin1String("000000"))
        return QStringLiteral("0000-00-00");
    return modMain_SQL::BaseStartDay(yyyymm);
}

void append(SqlValues& to, const SqlValues& from) { to.insert(to.end(), from.begin(), from.end()); }

// The customer conditions of the query on c, with their values.
QString custWhere(const CarryQuery& q, SqlValues& v)
{
    QString sql;
    if (!q.custCode.isEmpty()) {
        sql += QStringLiteral(" AND c.code = ?");
        v.push_back(q.custCode);
    }
    if (q.bothOnly)
        sql += QStringLiteral(" AND c.part = 2");
    sql += q.custCond;
    append(v, q.custValues);
    return sql;
}

// Many customers at their own latest base: nearly all hold a row of the
// newest month base (after a closing, every one), read by its key; the
// others' own latest rows are looked up apart (see ownBases).
bool manyAtLatest(const CarryQuery& q) { return q.base == CarryBase::Latest && q.custCode.isEmpty(); }

// The chosen customers with their base rows (many at their latest: the
// newest month's rows, `newest`).
SqlResult customers(const CarryQuery& q, const QString& month, const QString& newest)
{
    SqlValues v;
    QString sql = QStringLiteral("SELECT c.code, c.compname, c.compalias, ");
    const QString join = q.baseRowOnly && !manyAtLatest(q) ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" LEFT JOIN ");
    if (q.base == CarryBase::None) {
        sql += QStringLiteral("0 AS buy, 0 AS sale, '' AS bm") + q.custCols + QStringLiteral(" FROM customer AS c");
    } else {
        sql += QStringLiteral("IFNULL(b.baln_buy, 0) AS buy, IFNULL(b.baln_sale, 0) AS sale, IFNULL(b.yyyymm, '') AS bm") +
               q.custCols + QStringLiteral(" FROM customer AS c");
        if (q.base == CarryBase::Opening) {
            sql += join + QStringLiteral("cust_base AS b ON b.ccode = c.code AND b.yyyymm = '000000'");
        } else if (manyAtLatest(q)) {
            sql += join + QStringLiteral("cust_base AS b ON b.ccode = c.code AND b.yyyymm = ?");
            v.push_back(newest);
        } else {
            sql += join + QStringLiteral("(SELECT ccode, MAX(yyyymm) AS bm FROM cust_base WHERE yyyymm <= ? AND ccode = ?"
                                         " GROUP BY ccode) AS k ON k.ccode = c.code") +
                   join + QStringLiteral("cust_base AS b ON b.ccode = c.code AND b.yyyymm = k.bm");
            v.push_back(month);
            v.push_back(q.custCode);
        }
    }
    sql += q.custJoins + QStringLiteral(" WHERE 1 = 1") + custWhere(q, v);
    return modMySQL_Func::Query(sql, v);
}

// The latest base rows not after `month` of the given customers.
SqlResult ownBases(const QStringList& codes, const QString& month)
{
    SqlValues v{month};
    const QString sql = QStringLiteral("SELECT b.ccode, b.baln_buy, b.baln_sale, b.yyyymm FROM cust_base AS b INNER JOIN"
                                       " (SELECT ccode, MAX(yyyymm) AS bm FROM cust_base WHERE yyyymm <= ? AND ccode") +
                        SqlIn::Of(codes, v) + QStringLiteral(" GROUP BY ccode) AS k ON b.ccode = k.ccode AND b.yyyymm = k.bm");
    return modMySQL_Func::Query(sql, v);
}


// The balances the purges carried (const_base) of the listed customers'
// projects, existing ones only (a deleted project's stays with its
// customer's opening row), and of their own movements (project 0);
// narrowed as the movements are, or not.
SqlResult siteBases(const CarryQuery& q, bool narrowed)
{
    SqlValues v;
    QString sql = QStringLiteral("SELECT s.ccode, s.gcode, s.baln_buy, s.baln_sale FROM const_base AS s LEFT JOIN constrt AS p"
                                 " ON p.code = s.gcode") +
                  (narrowed ? q.moveJoin : QString()) + QStringLiteral(" WHERE (s.gcode = 0 OR p.code IS NOT NULL)");
    if (!q.custCode.isEmpty()) {
        sql += QStringLiteral(" AND s.ccode = ?");
        v.push_back(q.custCode);
    }
    if (narrowed) {
        sql += q.moveCond;
        append(v, q.moveValues);
    }
    return modMySQL_Func::Query(sql, v);
}

}

namespace {
// custJoin false: no customer condition (the caller matches its customers
// in memory), so a scan over many customers joins nothing.
SqlResult sums(const CarryQuery& q, const QString& first, const QString& last, SumGroup by, const QStringList& codes,
               bool custJoin)
{
    const QString g = q.bySite ? QStringLiteral("s.gcode") : QStringLiteral("0");
    const QString grp = by == SumGroup::Day     ? QStringLiteral("s.dealdate")
                        : by == SumGroup::Month ? QStringLiteral("LEFT(s.dealdate, 7)")
                                                : QStringLiteral("''");
    const QString group = QStringLiteral(" GROUP BY s.ccode") + (q.bySite ? QStringLiteral(", s.gcode") : QString()) +
                          (by != SumGroup::None ? QStringLiteral(", grp") : QString());
    const bool one = !q.custCode.isEmpty();
    const QString value = q.withTax ? QStringLiteral("s.total") : QStringLiteral("s.total - s.tax");
    SqlValues v;
    QStringList parts;
    for (int side = 0; side <= 1; ++side) {
        if (q.side != 2 && q.side != side)
            continue;
        for (int line = 1; line >= 0; --line) {
            QString part = QStringLiteral("SELECT s.ccode, ") + g + QStringLiteral(" AS gcode, ") + grp + QStringLiteral(" AS grp, ") +
                           QString::number(side) + QStringLiteral(" AS side, ") + QString::number(line) + QStringLiteral(" AS line, SUM(") +
                           (line ? value : BalanceRule::MoneyBalanceSql(QStringLiteral("s"))) + QStringLiteral(") AS sumtot FROM ") +
                           (line ? BalanceRule::LineTable(side) : BalanceRule::MoneyTable(side)) +
                           QStringLiteral(" AS s") +
                           (custJoin ? QStringLiteral(" INNER JOIN customer AS c ON c.code = s.ccode") : QString()) + q.moveJoin +
                           (line ? q.lineJoin : QString()) + QStringLiteral(" WHERE s.dealdate >= ? AND s.dealdate <= ?");
            v.push_back(first);
            v.push_back(last);
            if (line) {
                part += QStringLiteral(" AND ") + BalanceRule::LineBalanceWhere(QStringLiteral("s"));
                // Over many customers each kind's range of the report index.
                if (!one)
                    part += EveryKindCond(side, QStringLiteral("s"));
            }
            if (one) {
                part += QStringLiteral(" AND s.ccode = ?");
                v.push_back(q.custCode);
            } else if (!codes.isEmpty()) {
                part += QStringLiteral(" AND s.ccode") + SqlIn::Of(codes, v);
            }
            if (custJoin)
                part += custWhere(q, v);
            part += q.moveCond;
            append(v, q.moveValues);
            if (line) {
                part += q.lineCond;
                append(v, q.lineValues);
            }
            parts << part + group;
        }
    }
    QString sql = parts.join(QStringLiteral(" UNION ALL "));
    if (by != SumGroup::None)
        sql += QStringLiteral(" ORDER BY ccode, grp");
    return modMySQL_Func::Query(sql, v);
}
}

SqlResult Sums(const CarryQuery& q, const QString& first, const QString& last, SumGroup by, const QStringList& codes)
{
    return sums(q, first, last, by, codes, true);
}

const Carry* Carries::Find(const QString& ccode, int gcode) const
{
    const auto it = at.constFind(keyOf(ccode, gcode));
    return it == at.constEnd() ? nullptr : &rows[*it];
}

Carries CarryForward(const CarryQuery& q)
{
    Carries out;
    auto fail = [&](const SqlResult& r) {
        Carries failed;
        failed.ok = false;
        failed.failure = r.StatusCopy();
        return failed;
    };
    const QString month = q.date.isEmpty() ? QStringLiteral("000000") : modMain_SQL::MonthOfDate(q.date);
    QString newest;
    if (manyAtLatest(q)) {
        const SqlResult nq = modMySQL_Func::Query(QStringLiteral("SELECT MAX(yyyymm) FROM cust_base WHERE yyyymm <= ?"), {month});
        if (!nq.Ok())
            return fail(nq);
        newest = nq.Value();
    }
    const SqlResult cq = customers(q, month, newest);
    if (!cq.Ok())
        return fail(cq);
    out.rows.reserve(size_t(cq.RowCount()));
    // Each customer's first day; the latest of them is one range for all.
    QString latest;
    for (const SqlRow& r : cq.Rows()) {
        Carry c;
        c.ccode = r.Text(0);
        c.compname = r.Text(1);
        c.compalias = r.Text(2);
        c.base[0] = r.Num(3);
        c.base[1] = r.Num(4);
        c.baseMonth = r.Text(5);
        for (int i = 6; i < cq.Records()->FieldCount(); ++i)
            c.cols << r.Text(i);
        const QString key = keyOf(c.ccode, 0);
        if (out.at.contains(key))
            continue;
        out.at.insert(key, out.rows.size());
        out.rows.push_back(std::move(c));
    }
    if (manyAtLatest(q)) {
        // Those without a row of the newest month: their own latest one.
        QStringList missing;
        for (const Carry& c : out.rows)
            if (c.baseMonth.isEmpty())
                missing << c.ccode;
        if (!missing.isEmpty()) {
            const SqlResult bq = ownBases(missing, month);
            if (!bq.Ok())
                return fail(bq);
            for (const SqlRow& r : bq.Rows()) {
                const auto it = out.at.constFind(keyOf(r.Text(0), 0));
                if (it == out.at.constEnd())
                    continue;
                Carry& c = out.rows[*it];
                c.base[0] = r.Num(1);
                c.base[1] = r.Num(2);
                c.baseMonth = r.Text(3);
            }
            if (q.baseRowOnly) {
                std::erase_if(out.rows, [](const Carry& c) { return c.baseMonth.isEmpty(); });
                out.at.clear();
                for (size_t i = 0; i < out.rows.size(); ++i)
                    out.at.insert(keyOf(out.rows[i].ccode, 0), i);
            }
        }
    }
    for (const Carry& c : out.rows)
        latest = std::max(latest, startOf(c.baseMonth));
    // The project's row (made when missing) of a listed customer's.
    constexpr size_t kUnlisted = size_t(-1);
    auto siteRow = [&](const QString& code, int gcode) -> size_t {
        const auto it = out.at.constFind(keyOf(code, 0));
        if (it == out.at.constEnd())
            return kUnlisted;
        if (gcode == 0)
            return *it;
        auto p = out.at.constFind(keyOf(code, gcode));
        if (p == out.at.constEnd()) {
            Carry c;
            c.ccode = out.rows[*it].ccode;
            c.compname = out.rows[*it].compname;
            c.compalias = out.rows[*it].compalias;
            c.gcode = gcode;
            p = out.at.insert(keyOf(code, gcode), out.rows.size());
            out.rows.push_back(std::move(c));
        }
        return *p;
    };
    // By project, what a purge carried of a project's balance is the
    // project's own; the customer's opening row holds it too, and its own
    // movements' part, which counts only where the movements' narrowing
    // keeps project 0 (one project chosen: the opening row as it was).
    if (q.bySite && !out.rows.empty()) {
        const bool opening = q.base != CarryBase::None;
        const bool narrowed = !q.moveJoin.isEmpty() || !q.moveCond.isEmpty();
        SqlResult all, narrow;
        if (opening) {
            all = siteBases(q, false);
            if (!all.Ok())
                return fail(all);
            for (const SqlRow& r : all.Rows())
                if (const size_t i = siteRow(r.Text(0), 0); i != kUnlisted)
                    for (int s : {0, 1})
                        out.rows[i].base[s] -= r.Num(2 + s);
        }
        if (!opening || narrowed) {
            narrow = siteBases(q, true);
            if (!narrow.Ok())
                return fail(narrow);
        }
        for (const SqlRow& r : (opening && !narrowed ? all : narrow).Rows())
            if (const size_t i = siteRow(r.Text(0), r.Int(1)); i != kUnlisted)
                for (int s : {0, 1})
                    out.rows[i].base[s] += r.Num(2 + s);
    }
    if (q.date.isEmpty() || out.rows.empty())
        return out;
    const QString last = modMain_SQL::DayBefore(q.date);

    auto add = [&](const SqlResult& m, bool own) {
        for (const SqlRow& r : m.Rows()) {
            const QString code = r.Text(0);
            const auto it = out.at.constFind(keyOf(code, 0));
            if (it == out.at.constEnd())
                continue;  // not a listed customer
            // From an older base: only its own months count.
            if (own) {
                const QString from = startOf(out.rows[*it].baseMonth);
                if (r.Text(2) < from.left(7))
                    continue;
            }
            const size_t i = siteRow(code, r.Int(1));
            const double sum = r.Num(5);
            out.rows[i].moved[r.Int(3) == 0 ? 0 : 1] += r.Int(4) != 0 ? sum : -sum;
        }
    };
    // One range from the latest first day for everybody; the customers on an
    // older base (or none) get their earlier months in a scan of their own,
    // so that one of them does not make everybody read the whole history.
    if (latest <= last) {
        const SqlResult main = sums(q, latest, last, SumGroup::None, {}, false);
        if (!main.Ok())
            return fail(main);
        add(main, false);
    }
    QStringList older;
    QString oldest = latest;
    for (const Carry& c : out.rows) {
        const QString from = startOf(c.baseMonth);
        if (c.gcode == 0 && from < latest) {
            older << c.ccode;
            oldest = std::min(oldest, from);
        }
    }
    if (!older.isEmpty()) {
        const QString before = std::min(last, modMain_SQL::DayBefore(latest));
        const SqlResult m = sums(q, oldest, before, SumGroup::Month, older, false);
        if (!m.Ok())
            return fail(m);
        add(m, true);
    }
    return out;
}
}
