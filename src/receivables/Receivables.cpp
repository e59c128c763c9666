/*
 * Computes what each customer, or each project of a customer, owes or is owed: the carry-forward
 * from LedgerEngine plus the period's trade less its money. Collect does this in memory and
 * returns the rows; Compute stores them in the work table balnlist, from which ReadList reads them
 * back filtered and sorted. When a month split is asked for, Collect also records the movements
 * before the period, and Age spreads a carry-forward over months from such movements. Rows and
 * sums are matched through Key, and a Result counts only when its ok is true.
 */
#include "receivables/Receivables.h"
#include "ui/grid/PurgeNote.h"
#include "core/db/AdoConnection.h"
#include "core/db/BalanceRule.h"
#include "core/db/CommonOptions.h"
#include "core/db/LedgerEngine.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include <QHash>
#include <algorithm>

namespace Receivables {
namespace {
const QString kForm = QStringLiteral("FrmRPT_baln");

struct Pending {
    Row row;
};

// The customer rows' condition on c, in the order the list has always used:
// a chosen customer wins over a multiple selection, either over the site and
// the part rule.
QString custFilter(const Options& o, SqlValues& v, bool withPerson)
{
    // Each condition pushes its value as it is appended, so v stays in the order of the question
    // marks. bothHide leaves out the customers of part 2, who otherwise appear on either side.
    // Person and group narrow a chosen customer too.
    QString sql;
    if (!o.custCode.isEmpty()) {
        sql += QStringLiteral(" AND c.code = ?");
        v.push_back(o.custCode);
    } else if (!o.custCodes.isEmpty()) {
        sql += QStringLiteral(" AND c.code") + SqlIn::Of(o.custCodes, v);
    } else {
        if (o.site > 0) {
            sql += QStringLiteral(" AND c.ocode = ?");
            v.push_back(o.site);
        }
        sql += o.bothHide ? QStringLiteral(" AND c.part = ?") : QStringLiteral(" AND (c.part = 2 OR c.part = ?)");
        v.push_back(o.busiMode);
    }
    if (withPerson && !o.person.isEmpty()) {
        sql += QStringLiteral(" AND c.charge = ?");
        v.push_back(o.person);
    }
    if (o.group > 0) {
        sql += QStringLiteral(" AND c.gcode = ?");
        v.push_back(o.group);
    }
    return sql;
}

// The movement queries need not join the customers: sums without a listed
// row are dropped. A chosen customer or selection still narrows the scan.
QString lineFilter(const Options& o, SqlValues& v)
{
    // Follows the same precedence as custFilter. With neither a customer nor a selection the text
    // is empty and the scan covers all customers of the period.
    if (!o.custCode.isEmpty()) {
        v.push_back(o.custCode);
        return QStringLiteral(" AND s.ccode = ?");
    }
    if (o.custCodes.isEmpty())
        return {};
    return QStringLiteral(" AND s.ccode") + SqlIn::Of(o.custCodes, v);
}

// custFields reads these eight by position, so columns appended after them in a query start at
// index 8.
const QString kCustCols = QStringLiteral("c.code, c.compname, c.compalias, c.telno1, c.ceoname, c.addr1, c.addr2, c.bigo");

// Reports a failure itself and still returns the result, so callers only test Ok and leave.
SqlResult query(const QString& sql, const SqlValues& v)
{
    SqlResult q = modMySQL_Func::Query(sql, v);
    if (!q.Ok())
        q.Report(QStringLiteral("CreateReport"), ErrObjKind::Form, kForm);
    return q;
}

void custFields(Row& r, const SqlRow& q)
{
    r.ccode = q.Text(0);
    r.cname = q.Text(1);
    r.calias = q.Text(2);
    r.tel = q.Text(3);
    r.ceoname = q.Text(4);
    r.addr1 = q.Text(5);
    r.addr2 = q.Text(6);
    r.bigo = q.Text(7);
}

}

// The separator keeps code and number apart: without it customer A1 with project 12 and customer
// A11 with project 2 would both give A112.
QString Key(const QString& ccode, int gcode) { return ccode + QChar(0x1f) + QString::number(gcode); }

SplitRange Split(const QString& s, int n)
{
    // An invalid date or a count of 0 or less returns s at both ends and no captions.
    SplitRange r;
    r.from = r.to = s;
    const QDate d = QDate::fromString(s, Qt::ISODate);
    if (n <= 0 || !d.isValid())
        return r;
    // Age holds twelve months besides the older remainder, so more are not split.
    n = std::min(n, 12);
    r.to = d.addDays(-1).toString(Qt::ISODate);
    // A period that starts inside a month counts the days before it as one of the n months. With n
    // = 3, the 1st of March gives December to the end of February, while the 15th of March gives
    // January to the 14th of March.
    const int k = d.day() == 1 ? n : n - 1;
    const QDate start = QDate(d.year(), d.month(), 1).addMonths(-k);
    r.from = start.toString(Qt::ISODate);
    for (int i = 0; i < n; ++i)
        r.captions << QString::number(start.addMonths(i).month()) + QStringLiteral("월분 미수");
    return r;
}

namespace {
// A failed computation leaves no earlier list behind to be read again.
void clearWork(AdoConnection& work)
{
    // Runs only after a failure that was already reported, so a second error here is swallowed.
    try {
        work.Execute(QStringLiteral("DELETE FROM balnlist"));
    } catch (const VbError&) {
    }
}
}

std::vector<Row> Collect(const Options& o, Result& res)
{
    // ok has to stay false until the very end, because each early return below hands back an empty
    // list that would otherwise look like a valid one.
    res = Result{};
    const bool buy = o.busiMode == 0;
    const QString baseCol = BalanceRule::BaseBalanceColumn(buy ? 0 : 1);
    const QString lineTable = BalanceRule::LineTable(buy ? 0 : 1);
    const QString moneyTable = BalanceRule::MoneyTable(buy ? 0 : 1);

    // Rows. Customers without a person in charge, a group or a type row are
    // listed too; each customer starts from its own latest month base.
    std::vector<Pending> rows;
    {
        SqlValues v;
        QString sql;
        // By project the rows come from here: one per project, plus one with gcode 0 per customer
        // for movements without a project. The person is matched with the project's charge in the
        // first half and the customer's in the second. Without projects this query is skipped and
        // the carry-forward below supplies the rows.
        if (o.byConst) {
            sql = QStringLiteral("SELECT ") + kCustCols +
                  QStringLiteral(", 0 AS base, t.overdate AS dname, t.code AS gcode, t.constname AS gname, '000000' AS bm, c.gcode AS cgroup, IFNULL(g.name, '') AS groupname FROM constrt AS t"
                                 " INNER JOIN customer AS c ON c.code = t.ccode LEFT JOIN custgroup AS g ON g.code = c.gcode WHERE 1 = 1") +
                  custFilter(o, v, false);
            if (!o.person.isEmpty()) {
                sql += QStringLiteral(" AND t.charge = ?");
                v.push_back(o.person);
            }
            sql += QStringLiteral(" UNION ALL SELECT ") + kCustCols + QStringLiteral(", b.") + baseCol +
                   QStringLiteral(" AS base, '' AS dname, 0 AS gcode, '' AS gname, '000000' AS bm, c.gcode AS cgroup, IFNULL(g.name, '') AS groupname FROM customer AS c INNER JOIN cust_base AS b"
                                  " ON b.ccode = c.code AND b.yyyymm = '000000' LEFT JOIN custgroup AS g ON g.code = c.gcode WHERE 1 = 1") +
                   custFilter(o, v, true);
        }
        const SqlResult q = o.byConst ? query(sql, v) : SqlResult{};
        if (o.byConst && !q.Ok())
            return {};
        rows.reserve(size_t(q.RowCount()));
        for (const SqlRow& r : q.Rows()) {
            Pending p;
            custFields(p.row, r);
            p.row.dname = r.Text(9);
            p.row.gcode = r.Int(10);
            p.row.gname = r.Text(11);
            if (o.byConst && p.row.gcode == 0)
                p.row.tel.clear();
            p.row.group = r.Int(13);
            p.row.groupName = r.Text(14);
            rows.push_back(std::move(p));
        }
    }

    // The carry-forwards from the ledger engine: each customer from its own
    // latest month base; by project from the opening row, every project
    // from nothing.
    {
        LedgerEngine::CarryQuery cq;
        cq.date = o.from;
        cq.side = buy ? 0 : 1;
        cq.custCode = o.custCode;
        // The condition and its values are filled together. By project the person is left out
        // here, since a project's person may differ from the customer's; carries without a listed
        // row are simply not looked up.
        cq.custCond = custFilter(o, cq.custValues, !o.byConst);
        cq.base = o.byConst ? LedgerEngine::CarryBase::Opening : LedgerEngine::CarryBase::Latest;
        cq.baseRowOnly = !o.byConst;
        cq.bySite = o.byConst;
        if (!o.byConst) {
            // Read back by position as k.value(0) to k.value(7) below, so the order of both must
            // change together.
            cq.custCols = QStringLiteral(", c.telno1, c.ceoname, c.addr1, c.addr2, c.bigo, IFNULL(u.name, ''), c.gcode, IFNULL(g.name, '')");
            cq.custJoins = QStringLiteral(" LEFT JOIN local_user AS u ON u.code = c.charge LEFT JOIN custgroup AS g ON g.code = c.gcode");
        }
        const LedgerEngine::Carries carries = LedgerEngine::CarryForward(cq);
        if (!carries.ok) {
            carries.failure.Report(QStringLiteral("CreateReport"), ErrObjKind::Form, kForm);
            return {};
        }
        // Only project rows exist at this point. One for which the engine has no carry starts from
        // 0.
        for (Pending& p : rows) {
            const LedgerEngine::Carry* c = carries.Find(p.row.ccode, p.row.gcode);
            p.row.prebaln = c ? c->Side(cq.side) : 0;
        }
        // Without sites the rows are the engine's customers, with their own columns.
        if (!o.byConst)
            for (const LedgerEngine::Carry& c : carries.rows) {
                Pending p;
                const QStringList& k = c.cols;
                p.row.ccode = c.ccode;
                p.row.cname = c.compname;
                p.row.calias = c.compalias;
                p.row.tel = k.value(0);
                p.row.ceoname = k.value(1);
                p.row.addr1 = k.value(2);
                p.row.addr2 = k.value(3);
                p.row.bigo = k.value(4);
                p.row.dname = k.value(5);
                p.row.group = k.value(6).toInt();
                p.row.groupName = k.value(7);
                p.row.prebaln = c.Side(cq.side);
                rows.push_back(std::move(p));
            }
    }

    // Maps each key to its index in rows, so from here on rows may be neither added nor reordered
    // until the sums are in.
    QHash<QString, size_t> at;
    at.reserve(qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        at.insert(Key(rows[i].row.ccode, rows[i].row.gcode), i);
    const bool split = o.splitCount > 0;
    // The first seven characters are year and month; in that form comparing texts compares months.
    const QString splitMon = o.splitFrom.left(7);
    const QString kinds = LedgerEngine::EveryKindCond(buy ? 0 : 1, QStringLiteral("s"));

    // Sums per customer (and project), month and side of the period start,
    // of the lines and money from `first` to `last`: the period's figures,
    // and the months of the split before it.
    auto scan = [&](const QString& first, const QString& last) {
        // Without projects a constant 0 stands in for the project, so the sums find the customer's
        // row under gcode 0.
        const QString g = o.byConst ? QStringLiteral("s.gcode") : QStringLiteral("0");
        // Grouping by pre as well cuts the month in which the period starts: for a start on the
        // 15th, the days up to the 14th and those from the 15th come back as two sums.
        const QString group = o.byConst ? QStringLiteral(" GROUP BY s.ccode, s.gcode, mon, pre") : QStringLiteral(" GROUP BY s.ccode, mon, pre");
        auto narrow = [&](SqlValues& v) { return lineFilter(o, v); };
        // o.from comes first because its question mark stands in the SELECT list, before those of
        // the date range; narrow adds its values last.
        SqlValues lv{o.from, first, last};
        const QString lsql = QStringLiteral("SELECT s.ccode, ") + g +
                             QStringLiteral(" AS gcode, LEFT(s.dealdate, 7) AS mon, s.dealdate < ? AS pre, SUM(s.amount), SUM(s.tax), SUM(s.dc), SUM(s.total)"
                                            " FROM ") + lineTable +
                             QStringLiteral(" AS s WHERE ") + BalanceRule::LineBalanceWhere(QStringLiteral("s")) + kinds +
                             QStringLiteral(" AND s.dealdate >= ? AND s.dealdate <= ?") + narrow(lv) + group;
        const SqlResult lq = query(lsql, lv);
        if (!lq.Ok())
            return false;
        SqlValues mv{o.from, first, last};
        const QString msql = QStringLiteral("SELECT s.ccode, ") + g +
                             QStringLiteral(" AS gcode, LEFT(s.dealdate, 7) AS mon, s.dealdate < ? AS pre, SUM(s.amount), SUM(s.dc), SUM(s.usepoint)"
                                            " FROM ") + moneyTable +
                             QStringLiteral(" AS s WHERE s.dealdate >= ? AND s.dealdate <= ?") + narrow(mv) + group;
        const SqlResult mq = query(msql, mv);
        if (!mq.Ok())
            return false;

        for (const SqlRow& r : lq.Rows()) {
            const auto it = at.constFind(Key(r.Text(0), r.Int(1)));
            if (it == at.constEnd())
                continue;
            Pending& p = rows[*it];
            const QString mon = r.Text(2);
            const double total = r.Num(7);
            // Sums from before the period are already inside prebaln. They are kept only as
            // movements for the ageing and must not enter the period's figures.
            if (r.Int(3) != 0) {
                if (split && mon >= splitMon)
                    res.moves.push_back({p.row.ccode, p.row.gcode, mon, total});
            } else {
                p.row.suply += r.Num(4);
                p.row.vat += r.Num(5);
                p.row.dc += r.Num(6);
                p.row.tot += total;
                p.row.trade = true;
            }
        }
        for (const SqlRow& r : mq.Rows()) {
            const auto it = at.constFind(Key(r.Text(0), r.Int(1)));
            if (it == at.constEnd())
                continue;
            Pending& p = rows[*it];
            const QString mon = r.Text(2);
            const double amount = r.Num(4), dc = r.Num(5), point = r.Num(6);
            if (r.Int(3) != 0) {
                // Negative, because money lowers the balance where trade raises it.
                if (split && mon >= splitMon)
                    res.moves.push_back({p.row.ccode, p.row.gcode, mon, -BalanceRule::MoneyBalance(amount, dc, point)});
            } else {
                // A discount given on payment lowers the trade instead of counting as money, and
                // used points count as money. A line total of 100 with 60 paid, 10 discounted and
                // 5 in points gives tot 90 and recv 65, so the balance rises by 25.
                p.row.dc += dc;
                p.row.tot -= dc;
                p.row.recv += amount + point;
                p.row.money = true;
            }
        }
        return true;
    };
    if (!rows.empty()) {
        // One scan serves both purposes by starting at the earlier of the two dates; ISO dates
        // compare correctly as text. With no listed rows there is nothing to attach sums to and
        // the scan is skipped.
        const QString splitStart = splitMon + QStringLiteral("-01");
        if (!scan(split ? std::min(o.from, splitStart) : o.from, o.to))
            return {};
    }
    for (Pending& p : rows)
        p.row.baln = p.row.prebaln + p.row.tot - p.row.recv;
    // Within one month the larger amount comes first, so a charge stands before the payment that
    // may settle it.
    std::sort(res.moves.begin(), res.moves.end(), [](const Movement& a, const Movement& b) {
        if (a.ccode != b.ccode)
            return a.ccode < b.ccode;
        if (a.gcode != b.gcode)
            return a.gcode < b.gcode;
        if (a.mon != b.mon)
            return a.mon < b.mon;
        return a.tot > b.tot;
    });

    res.ok = true;
    res.rows = int(rows.size());
    std::vector<Row> out;
    out.reserve(rows.size());
    for (Pending& p : rows)
        out.push_back(std::move(p.row));
    return out;
}

Result Compute(const Options& o, AdoConnection& work)
{
    Result res;
    const std::vector<Row> rows = Collect(o, res);
    if (!res.ok) {
        clearWork(work);
        return res;
    }
    // Collect succeeded, but the result counts only once the table is written as well.
    res.ok = false;
    // The work table, all or nothing.
    try {
        WorkBatch batch(work);
        work.Execute(QStringLiteral("DELETE FROM balnlist"));
        // The names, the values below and the SELECT in ReadList share one order. Group,
        // groupName, trade and money are not stored, so rows from ReadList come without them.
        const QString ins = QStringLiteral(
            "INSERT INTO balnlist (ccode, cname, calias, tel, ceoname, addr1, addr2, bigo, prebaln, suply, vat, dc, tot,"
            " recv, baln, dname, gcode, gname) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const Row& r : rows) {
            work.Execute(ins, {r.ccode, r.cname, r.calias, r.tel, r.ceoname, r.addr1, r.addr2, r.bigo, r.prebaln, r.suply,
                               r.vat, r.dc, r.tot, r.recv, r.baln, r.dname, r.gcode, r.gname});
        }
        batch.commit();
    } catch (const VbError& e) {
        // The error is shown before the table is emptied. The movements go too, so that none are
        // left without a list.
        ErrorReport::Show(e, QStringLiteral("CreateReport"), ErrObjKind::Form, kForm);
        clearWork(work);
        res.moves.clear();
        return res;
    }
    res.ok = true;
    return res;
}

std::vector<Row> ReadList(AdoConnection& work, bool withZero, int orderBy)
{
    QString sql = QStringLiteral("SELECT ccode, cname, calias, tel, ceoname, addr1, addr2, bigo, prebaln, suply, vat, dc, tot, recv,"
                                 " baln, dname, gcode, gname FROM balnlist");
    if (!withZero)
        sql += QStringLiteral(" WHERE baln <> 0");
    // Customer code and project follow the alias, so equal aliases keep a fixed order.
    sql += orderBy == 0 ? QStringLiteral(" ORDER BY ccode, gcode") : QStringLiteral(" ORDER BY calias, ccode, gcode");
    RecordsetPtr rs = work.OpenRecordset(sql);
    std::vector<Row> out;
    out.reserve(rs->TotalRows());
    for (size_t i = 0; i < rs->TotalRows(); ++i) {
        auto t = [&](int c) { return rs->Value(i, c); };
        auto n = [&](int c) { return VbVal(rs->Value(i, c)); };
        Row r;
        r.ccode = t(0);
        r.cname = t(1);
        r.calias = t(2);
        r.tel = t(3);
        r.ceoname = t(4);
        r.addr1 = t(5);
        r.addr2 = t(6);
        r.bigo = t(7);
        r.prebaln = n(8);
        r.suply = n(9);
        r.vat = n(10);
        r.dc = n(11);
        r.tot = n(12);
        r.recv = n(13);
        r.baln = n(14);
        r.dname = t(15);
        r.gcode = int(n(16));
        r.gname = t(17);
        out.push_back(std::move(r));
    }
    return out;
}

std::array<double, 13> Age(double prebaln, const std::vector<const Movement*>& moves, const QString& splitFrom, int n)
{
    std::array<double, 13> b{};
    // b[0] holds what is older than the split and b[1] to b[n] its months. Every step below only
    // moves amounts between them, so their sum stays prebaln.
    b[0] = prebaln;
    n = std::clamp(n, 0, 12);
    const QDate start = QDate::fromString(splitFrom, Qt::ISODate);
    // Without months or a readable start the whole carry-forward stays in b[0].
    if (n == 0 || !start.isValid())
        return b;
    for (const Movement* m : moves) {
        const QDate md = QDate::fromString(m->mon + QStringLiteral("-01"), Qt::ISODate);
        if (!md.isValid())
            continue;
        // Months count from 1: with a start in December, a movement of the following February gets
        // 12 + 2 - 12 + 1 = 3.
        const int k = (md.year() - start.year()) * 12 + md.month() - start.month() + 1;
        // A movement outside the split is still part of prebaln and so simply remains in b[0].
        if (k < 1 || k > n)
            continue;
        const double a = m->tot;
        // prebaln already contains this movement, so it is taken out of the older remainder before
        // its own month receives it. A prebaln of 90, made of 50 old, 100 charged in month 1 and
        // 60 paid in month 2, ends as 0, 90, 0: the payment clears the old 50 and takes 10 from
        // month 1.
        b[0] -= a;
        if (a >= 0) {
            b[size_t(k)] += a;
            continue;
        }
        // Money pays the oldest unpaid amounts first; what is left stays in
        // its own month as a credit.
        double r = -a;
        // Stops at the payment's own month; charges of later months are reached only by the pass
        // over credits below.
        for (int i = 0; i <= k && r > 0; ++i) {
            if (b[size_t(i)] >= r) {
                b[size_t(i)] -= r;
                r = 0;
            } else if (b[size_t(i)] > 0) {
                r -= b[size_t(i)];
                b[size_t(i)] = 0;
            }
        }
        if (r > 0)
            b[size_t(k)] -= r;
    }
    // A credit moves onto the later months' unpaid amounts.
    for (int i = 0; i <= 12; ++i) {
        if (b[size_t(i)] >= 0)
            continue;
        // Buckets of -30, 20 and 50 become 0, 0 and 40. A credit that meets another credit is
        // merged into it and carried on when the outer loop gets there; with no later charge left
        // it stays where it is.
        double r = -b[size_t(i)];
        for (int j = i + 1; j <= 12 && r > 0; ++j) {
            double& bj = b[size_t(j)];
            if (bj >= r) {
                bj -= r;
                r = 0;
            } else if (bj > 0) {
                r -= bj;
                bj = 0;
            } else if (bj < 0) {
                bj -= r;
                r = 0;
            }
        }
        b[size_t(i)] = -r;
    }
    return b;
}

std::map<QString, QString> LastMoneyDates(int busiMode, bool byConst, const QString& custCode, bool* ok)
{
    std::map<QString, QString> out;
    const int part = busiMode == 0 ? 0 : 1;
    // The money left, then what the purges deleted of it: the later date
    // of the two stands.
    const QString left = BalanceRule::MoneyTable(part) + QStringLiteral(" WHERE type <> 7");
    const QString purged = QStringLiteral("moneylast WHERE part = ") + QString::number(part);
    for (const QString& from : {left, purged}) {
        SqlValues v;
        QString sql = QStringLiteral("SELECT ccode, ") + (byConst ? QStringLiteral("gcode") : QStringLiteral("0")) +
                      QStringLiteral(", MAX(dealdate) FROM ") + from;
        if (!custCode.isEmpty()) {
            sql += QStringLiteral(" AND ccode = ?");
            v.push_back(custCode);
        }
        sql += byConst ? QStringLiteral(" GROUP BY ccode, gcode") : QStringLiteral(" GROUP BY ccode");
        const SqlResult q = modMySQL_Func::Query(sql, v);
        // A failure returns at once, so a true value at the end means that both queries succeeded.
        if (ok)
            *ok = q.Ok();
        if (!q.Ok()) {
            q.Report(QStringLiteral("ShowList"), ErrObjKind::Form, kForm);
            return {};
        }
        for (const SqlRow& r : q.Rows()) {
            // A new key starts as an empty text, which any date exceeds; the larger ISO text is
            // the later date.
            QString& at = out[Key(r.Text(0), r.Int(1))];
            at = std::max(at, r.Text(2));
        }
    }
    return out;
}

QString LastMoneyLostBefore()
{
    // No cutoff means there is no purge to account for, and the answer is empty.
    const QString cutoff = PurgeNote::VouchersCutoff();
    if (cutoff.isEmpty())
        return QString();
    // Told by the purges that kept the dates. Unsaid (the purges before
    // they told it), those that kept none lost them.
    const QString lost = CommonOptions::Get(CommonOptions::PurgeMoneyLost);
    // A stored value other than the default is taken as it is. Otherwise an empty moneylast gives
    // the cutoff itself, and a table with rows, or a failed count, gives an empty text.
    if (lost != CommonOptions::Default(CommonOptions::PurgeMoneyLost))
        return lost;
    const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM moneylast"));
    return q.Ok() && !q.Empty() && q.Row(0).Int(0) == 0 ? cutoff : QString();
}

int DelayDays(const QString& date, const QDate& today)
{
    // Only the first ten characters are read, so a time after the date does no harm. An empty or
    // unreadable date gives -1, and a date after today is negative as well.
    const QDate d = QDate::fromString(date.left(10), Qt::ISODate);
    if (!d.isValid())
        return -1;
    return int(d.daysTo(today));
}

int ListRows(fpSpread* sp, const QString& sql, const SqlValues& v, SqlResult& q, const QString& proc, const QString& form)
{
    q = modMySQL_Func::Query(sql, v);
    if (!q.Ok()) {
        q.Report(proc, ErrObjKind::Form, form);
        return -1;
    }
    // An empty result leaves the sheet's row count alone, so the caller clears the sheet
    // beforehand. The rows stay in q for the caller to write.
    if (!q.Empty())
        sp->SetMaxRows(q.RowCount());
    return q.RowCount();
}
}
