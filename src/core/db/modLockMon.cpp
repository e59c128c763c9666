#include "core/db/modLockMon.h"
#include "core/db/BalanceRule.h"
#include "core/db/CommonOptions.h"
#include "core/db/JobGuard.h"
#include "core/util/Clock.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "core/db/cMySQL.h"
#include <QDate>
#include <QMutexLocker>

namespace {
using modLockMon::LockResult;

// One closing: the connection it works on, what it tells as it goes and
// whether the user asked it to stop.
struct Run {
    cMySQL* db = nullptr;  // null: the program's connection
    std::function<void(const modLockMon::Progress&)> report;
    std::function<bool()> stop;
    // A product, site and warehouse whose sales of a gap exceed its lots.
    std::function<void()> presale;
    bool cancelled = false;
    QString error;  // the server's text of the statement that failed

    void tell(const modLockMon::Progress& p)
    {
        if (report)
            report(p);
    }
    bool stopping()
    {
        if (!cancelled && stop && stop())
            cancelled = true;
        return cancelled;
    }
};

// What the window tells of a refused statement: in Korean, the server's
// words in the log.
QString clerkText(const SqlResult& r)
{
    return cMySQL::ClerkText(r.ErrorNumber(), r.ErrorText(), QStringLiteral("월마감"));
}

// A statement of the carry; a refused one, or a stop asked for, fails the
// whole closing.
bool exec(Run& run, SqlTransaction& tx, const QString& sql, const SqlValues& values)
{
    if (run.stopping()) {
        tx.Fail();
        return false;
    }
    const SqlResult r = tx.Execute(sql, values);
    if (r.Failed() && run.error.isEmpty())
        run.error = clerkText(r);
    return !tx.Failed();
}

bool read(Run& run, SqlTransaction& tx, const QString& sql, const SqlValues& values, SqlResult& q)
{
    if (run.stopping()) {
        tx.Fail();
        return false;
    }
    q = tx.Query(sql, values);
    if (q.Failed()) {
        if (run.error.isEmpty())
            run.error = clerkText(q);
        tx.Fail();
        return false;
    }
    return true;
}

// Largest base month of the table below sYYYYMM ("" when none).
QString previousBase(Run& run, const QString& table, const QString& sYYYYMM, SqlTransaction& tx, bool& ok)
{
    SqlResult q;
    ok = read(run, tx, QStringLiteral("SELECT MAX(yyyymm) FROM ") + table + QStringLiteral(" WHERE yyyymm < ?"), {sYYYYMM}, q);
    return ok ? q.Value() : QString();
}

// First day of the base month in SQL ("" for none), as BaseStartDay.
QString baseStartSql(const QString& col)
{
    return QStringLiteral("IF(") + col + QStringLiteral(" IS NULL, '', CONCAT(LEFT(") + col + QStringLiteral(", 4), '-', SUBSTRING(")
           + col + QStringLiteral(", 5, 2), '-01'))");
}

bool carryCust(Run& run, const QString& M, SqlTransaction& tx)
{
    if (!exec(run, tx, QStringLiteral("DELETE FROM cust_base WHERE yyyymm = ?"), {M}))
        return false;
    bool ok = false;
    const QString P = previousBase(run, QStringLiteral("cust_base"), M, tx, ok);
    if (!ok)
        return false;
    if (!exec(run, tx, QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) SELECT ?, ccode, baln_buy, "
                                      "baln_sale FROM cust_base WHERE yyyymm = ? ORDER BY ccode"),
              {M, P}))
        return false;
    const QString from = modMain_SQL::BaseStartDay(P.isEmpty() ? QStringLiteral("000000") : P);
    const QString to = modLockMon::LastDayBefore(M);
    // One relative update per side and table: the column plus the gap's sum.
    struct Src { const char* table; const char* col; const char* expr; bool line; const char* op; };
    const Src srcs[] = {
        {"sale", "baln_sale", "total", true, "+"},
        {"buy", "baln_buy", "total", true, "+"},
        {"receive", "baln_sale", "amount + dc + usepoint", false, "-"},
        {"payment", "baln_buy", "amount + dc + usepoint", false, "-"},
    };
    for (const Src& s : srcs) {
        const QString col = QString::fromLatin1(s.col);
        const QString sql = QStringLiteral("UPDATE cust_base AS b INNER JOIN (SELECT ccode, SUM(")
                            + QString::fromLatin1(s.expr) + QStringLiteral(") AS amt FROM ")
                            + QString::fromLatin1(s.table) + QStringLiteral(" WHERE dealdate BETWEEN ? AND ?")
                            + (s.line ? QStringLiteral(" AND ") + BalanceRule::LineBalanceWhere() : QString())
                            + QStringLiteral(" GROUP BY ccode) AS m ON m.ccode = b.ccode SET b.") + col
                            + QStringLiteral(" = b.") + col + QLatin1Char(' ') + QString::fromLatin1(s.op)
                            + QStringLiteral(" m.amt WHERE b.yyyymm = ?");
        if (!exec(run, tx, sql, {from, to, M}))
            return false;
    }
    // A customer that missed the previous base (made by an import, say)
    // still gets its balance at the end of the gap, from its own latest base
    // (every movement when it has none), as GetCustBalnAt works it out.
    auto side = [](int kind) {
        const QString cond = QStringLiteral(" WHERE x.ccode = c.code AND x.dealdate BETWEEN ") + baseStartSql(QStringLiteral("lb.yyyymm"))
                             + QStringLiteral(" AND ?");
        return QStringLiteral("(IFNULL((SELECT SUM(x.total) FROM ") + BalanceRule::LineTable(kind) + QStringLiteral(" AS x") + cond
               + QStringLiteral(" AND ") + BalanceRule::LineBalanceWhere(QStringLiteral("x")) + QStringLiteral("), 0) + IFNULL(lb.")
               + BalanceRule::BaseBalanceColumn(kind) + QStringLiteral(", 0)) - IFNULL((SELECT SUM(")
               + BalanceRule::MoneyBalanceSql(QStringLiteral("x")) + QStringLiteral(") FROM ") + BalanceRule::MoneyTable(kind)
               + QStringLiteral(" AS x") + cond + QStringLiteral("), 0)");
    };
    const QString prevMonth = modLockMon::AddMonths(M, -1);
    return exec(run, tx,
                QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) SELECT ?, c.code, ") + side(0)
                    + QStringLiteral(", ") + side(1)
                    + QStringLiteral(" FROM customer AS c LEFT JOIN cust_base AS m ON m.ccode = c.code AND m.yyyymm = ?"
                                     " LEFT JOIN cust_base AS lb ON lb.ccode = c.code AND lb.yyyymm = (SELECT MAX(y.yyyymm)"
                                     " FROM cust_base AS y WHERE y.ccode = c.code AND y.yyyymm <= ?)"
                                     " WHERE m.ccode IS NULL ORDER BY c.code"),
                {M, to, to, to, to, M, prevMonth});
}

bool carryInvn(Run& run, const QString& M, SqlTransaction& tx)
{
    if (!exec(run, tx, QStringLiteral("DELETE FROM invn_base WHERE yyyymm = ?"), {M}))
        return false;
    bool ok = false;
    const QString P = previousBase(run, QStringLiteral("invn_base"), M, tx, ok);
    if (!ok)
        return false;
    // The lots are gathered in a work table in the order they enter (seq)
    // and written to the base once, with what went out already taken.
    // Lots of P that still hold stock come first, in their own order.
    if (!exec(run, tx, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS lockmon_lot, lockmon_out, lockmon_fifo"), {})
        || !exec(run, tx,
                 QStringLiteral("CREATE TEMPORARY TABLE lockmon_lot (seq INT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
                                " KEY (pcode, ocode, scode)) SELECT ocode, scode, pcode, price, indate, qnt FROM invn_base"
                                " WHERE yyyymm = ? AND qnt <> 0 ORDER BY pcode, code"),
                 {P}))
        return false;
    const QString from = modMain_SQL::BaseStartDay(P.isEmpty() ? QStringLiteral("000000") : P);
    const QString to = modLockMon::LastDayBefore(M);
    const QString gap = QStringLiteral(" AND s.dealdate BETWEEN ? AND ?");
    const QString intoLots = QStringLiteral("INSERT INTO lockmon_lot (ocode, scode, pcode, price, indate, qnt)");

    // Purchases: runs of consecutive lines (by date, then line) of one
    // product, site, warehouse and price become one lot dated on the run's
    // first line. A line's place among its key's lines less its place among
    // those of its price is the same number along a run and grows where
    // another price comes between.
    if (!exec(run, tx,
              intoLots
                  + QStringLiteral(" SELECT ocode, scode, pcode, price, MIN(dealdate), SUM(qnt) FROM ("
                                   "SELECT s.pcode, s.ocode, s.scode, s.price, s.dealdate, s.qnt,"
                                   " ROW_NUMBER() OVER (PARTITION BY s.pcode, s.ocode, s.scode ORDER BY s.dealdate, s.code) AS n,"
                                   " ROW_NUMBER() OVER (PARTITION BY s.pcode, s.ocode, s.scode ORDER BY s.dealdate, s.code)"
                                   " - ROW_NUMBER() OVER (PARTITION BY s.pcode, s.ocode, s.scode, s.price ORDER BY s.dealdate, s.code) AS run"
                                   " FROM buy AS s WHERE s.pcode <> '000000' AND s.gatype <> 1")
                  + gap
                  + QStringLiteral(") AS r GROUP BY pcode, ocode, scode, price, run ORDER BY pcode, ocode, scode, MIN(n)"),
              {from, to}))
        return false;
    // Other stock coming in: positive adjustments, transfers received and
    // made products, one lot per line at the line's cost, in date order (a
    // tie by kind and line, so that a closing made again gives the same
    // lots).
    if (!exec(run, tx,
              intoLots
                  + QStringLiteral(" SELECT ocode, scode, pcode, price, dealdate, qnt FROM ("
                                   "SELECT s.pcode, s.ocode, s.scode, s.price, s.dealdate, s.qnt, 1 AS kind, s.code FROM invn_edit AS s"
                                   " WHERE s.qnt > 0 AND s.pcode <> '000000'")
                  + gap
                  + QStringLiteral(" UNION ALL SELECT s.pcode, s.ocode_i, s.scode_i, s.price, s.dealdate, s.qnt, 2, s.code"
                                   " FROM invn_move AS s WHERE s.qnt <> 0 AND s.pcode <> '000000'")
                  + gap
                  + QStringLiteral(" UNION ALL SELECT s.pcode, s.ocode, s.scode, s.price, s.dealdate, s.qnt, 3, s.code"
                                   " FROM makelist_m AS s WHERE s.maketype <> 1 AND s.qnt <> 0"
                                   " AND s.pcode <> '000000'")
                  + gap + QStringLiteral(") AS i ORDER BY dealdate, pcode, ocode, scode, kind, code"),
              {from, to, from, to, from, to}))
        return false;

    // Stock going out: sales, negative adjustments, transfers sent and
    // components used by set making, summed per product, site and warehouse.
    if (!exec(run, tx,
              QStringLiteral("CREATE TEMPORARY TABLE lockmon_out (PRIMARY KEY (pcode, ocode, scode))"
                             " SELECT pcode, ocode, scode, SUM(q) AS r FROM ("
                             "SELECT s.pcode, s.ocode, s.scode, s.qnt AS q FROM sale AS s"
                             " WHERE s.pcode <> '000000' AND s.gatype <> 1")
                  + gap
                  + QStringLiteral(" UNION ALL SELECT s.pcode, s.ocode, s.scode, -s.qnt FROM invn_edit AS s"
                                   " WHERE s.qnt < 0 AND s.pcode <> '000000'")
                  + gap
                  + QStringLiteral(" UNION ALL SELECT s.pcode, s.ocode_o, s.scode_o, s.qnt FROM invn_move AS s"
                                   " WHERE s.qnt <> 0 AND s.pcode <> '000000'")
                  + gap
                  + QStringLiteral(" UNION ALL SELECT d.pcode, s.ocode, s.scode, d.qnt FROM makelist_d AS d"
                                   " INNER JOIN makelist_m AS s ON s.code = d.code"
                                   " WHERE s.maketype <> 2 AND d.pcode <> '000000'")
                  + gap + QStringLiteral(") AS o GROUP BY pcode, ocode, scode HAVING SUM(q) <> 0"),
              {from, to, from, to, from, to, from, to}))
        return false;
    // It leaves the lots first in first out (by date in, then lot): with s
    // the running sum of the lots and m its running maximum, the lots
    // before the first whose s reaches the quantity out are emptied, that
    // one keeps s less the quantity, and the later ones stay as they are.
    if (!exec(run, tx,
              QStringLiteral("CREATE TEMPORARY TABLE lockmon_fifo (PRIMARY KEY (seq), KEY (pcode, ocode, scode, fromlast))"
                             " SELECT seq, pcode, ocode, scode, price, r, s,"
                             " MAX(s) OVER (PARTITION BY pcode, ocode, scode ORDER BY indate, seq"
                             " ROWS UNBOUNDED PRECEDING) AS m,"
                             " MAX(s) OVER (PARTITION BY pcode, ocode, scode ORDER BY indate, seq"
                             " ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS mprev,"
                             " ROW_NUMBER() OVER (PARTITION BY pcode, ocode, scode ORDER BY indate DESC, seq DESC) AS fromlast"
                             " FROM (SELECT l.seq, l.pcode, l.ocode, l.scode, l.price, l.indate, o.r,"
                             " SUM(l.qnt) OVER (PARTITION BY l.pcode, l.ocode, l.scode ORDER BY l.indate, l.seq"
                             " ROWS UNBOUNDED PRECEDING) AS s"
                             " FROM lockmon_lot AS l INNER JOIN lockmon_out AS o"
                             " ON o.pcode = l.pcode AND o.ocode = l.ocode AND o.scode = l.scode) AS x"),
              {})
        || !exec(run, tx,
                 QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                                " SELECT ?, l.ocode, l.scode, l.pcode, l.price, l.indate,"
                                " CASE WHEN f.seq IS NULL THEN l.qnt WHEN ROUND(f.m - f.r, 10) < 0 THEN 0"
                                " WHEN f.mprev IS NULL OR ROUND(f.mprev - f.r, 10) < 0 THEN f.s - f.r ELSE l.qnt END"
                                " FROM lockmon_lot AS l LEFT JOIN lockmon_fifo AS f ON f.seq = l.seq ORDER BY l.seq"),
                 {M}))
        return false;
    // What no lot could take (or give back) stays in the base as a lot of
    // its own, at the cost of the last lot, so the base still holds the
    // stock of its first day; more sold than there was is told.
    const QString left = QStringLiteral(" FROM lockmon_out AS o LEFT JOIN lockmon_fifo AS f ON f.pcode = o.pcode"
                                        " AND f.ocode = o.ocode AND f.scode = o.scode AND f.fromlast = 1"
                                        " WHERE IF(f.seq IS NULL, o.r <> 0, ROUND(f.m - o.r, 10) < 0)");
    SqlResult presales;
    if (!read(run, tx, QStringLiteral("SELECT COUNT(*)") + left + QStringLiteral(" AND ROUND(o.r - IFNULL(f.s, 0), 10) > 0"), {},
              presales))
        return false;
    for (int i = presales.Value().toInt(); i > 0 && run.presale; --i)
        run.presale();
    return exec(run, tx,
                QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                               " SELECT ?, o.ocode, o.scode, o.pcode, IFNULL(f.price, 0), ?, -ROUND(o.r - IFNULL(f.s, 0), 10)")
                    + left + QStringLiteral(" ORDER BY o.pcode, o.ocode, o.scode"),
                {M, to});
}

// The tables a closing changes and those it reads.
const QStringList kClosingWrites = {QStringLiteral("job_guard"), QStringLiteral("cust_base"), QStringLiteral("invn_base"),
                                    QStringLiteral("options")};
const QStringList kClosingReads = {QStringLiteral("customer"), QStringLiteral("sale"),      QStringLiteral("buy"),
                                   QStringLiteral("receive"),  QStringLiteral("payment"),   QStringLiteral("invn_edit"),
                                   QStringLiteral("invn_move"), QStringLiteral("makelist_m"), QStringLiteral("makelist_d")};

// Whether the purge of another workstation holds its guard (looked at
// without waiting and without keeping a lock).
bool purgeRunning(cMySQL& db)
{
    const SqlResult r = db.Query(QStringLiteral("SELECT name FROM job_guard WHERE name = ? LOCK IN SHARE MODE SKIP LOCKED"),
                                 {JobGuard::kPurge});
    return r.Ok() && r.Empty();
}

// Whether another workstation's closing holds the closing's own row (looked
// at without waiting); a wait for anything else was a save.
bool closingRunning(cMySQL& db)
{
    return db.Query(QString::fromLatin1(JobGuard::LookSql(JobGuard::kClosing))).ErrorNumber() == 1205;
}

// Builds the bases of the months F + 1 .. F + n in one transaction, read
// committed so that other workstations' saves are not held by the reads;
// the closing month F + n - 1 is stored in it. Saves dated in the months
// closed meet the rows of those months held (JobGuard::MeetClosing).
LockResult buildBases(Run& run, const QString& F, int n)
{
    cMySQL& db = run.db ? *run.db : modMySQL_Func::MainConnection();
    // A table another workstation or a tool holds is told before the
    // months' rows are made, and again where the transaction takes them
    // all to its end.
    auto heldTables = [&] {
        QString held;
        const SqlResult r = JobGuard::HoldTables(db, kClosingWrites, kClosingReads, &held);
        if (held.isEmpty()) {
            if (!r.Ok() && run.error.isEmpty())
                run.error = clerkText(r);
            return r.Ok() ? LockResult::Done : LockResult::Failed;
        }
        run.error = JobGuard::Logged(JobGuard::HeldTableText(QStringLiteral("마감하지 못했습니다"),
                                                             QStringLiteral("마감년월과 월 기초는 바뀌지 않았습니다. 그 작업이 끝난 뒤 다시 마감하세요.")),
                                     r, QStringLiteral("월마감 (") + held + QLatin1Char(')'));
        return LockResult::TableHeld;
    };
    if (const LockResult free = heldTables(); free != LockResult::Done)
        return free;
    if (purgeRunning(db))
        return LockResult::PurgeRunning;
    // The months' rows stand committed before the transaction, so that a
    // save sees each of them held or free, never missing.
    QStringList months;
    SqlValues rows;
    for (int i = 0; i < n; ++i) {
        months << QStringLiteral("(?)");
        rows.emplace_back(JobGuard::ClosingMonthRow(modLockMon::AddMonths(F, i)));
    }
    const QString list = months.join(QStringLiteral(", "));
    // Rows that another closing holds: that closing runs; else a save of
    // another workstation holds the place of a missing one.
    if (db.Execute(QStringLiteral("SET STATEMENT innodb_lock_wait_timeout = %1, lock_wait_timeout = %1 FOR INSERT IGNORE INTO job_guard "
                                  "(name) VALUES ")
                           .arg(JobGuard::kWaitSeconds) +
                       list,
                   rows)
            .ErrorNumber() == 1205)
        return closingRunning(db) ? LockResult::Running : LockResult::Beside;
    db.Execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    SqlTransaction tx(&db);
    if (tx.Failed())
        return LockResult::Failed;
    tx.SetReport(false);
    if (const LockResult free = heldTables(); free != LockResult::Done) {
        tx.Rollback();
        return free;
    }
    // A failure beside another workstation's work (a purge, or a save
    // holding what the closing writes) is told as such.
    auto beside = [&](const SqlResult& r) {
        if (!JobGuard::MetAnother(r.ErrorNumber()))
            return LockResult::Failed;
        return purgeRunning(db) ? LockResult::PurgeRunning : LockResult::Beside;
    };
    // One closing at a time: the second is told instead of building the
    // same bases beside the first.
    if (!JobGuard::Take(tx, JobGuard::kClosing)) {
        const SqlResult r = tx.CommitResult();
        if (JobGuard::MetAnother(r.ErrorNumber()))
            return closingRunning(db) ? LockResult::Running : LockResult::Beside;
        run.error = clerkText(r);
        return LockResult::Failed;
    }
    // A save dated in these months that began before waits for nothing:
    // the closing waits for it here and then counts its line.
    SqlResult held;
    if (!read(run, tx, QStringLiteral("SELECT name FROM job_guard WHERE name IN (") +
                           QString(list).replace(QStringLiteral("(?)"), QStringLiteral("?")) + QStringLiteral(") FOR UPDATE"),
              rows, held)) {
        const SqlResult why = tx.Connection()->TransactionFailure().StatusCopy();
        tx.Rollback();
        return run.cancelled ? LockResult::Cancelled : beside(why);
    }
    modLockMon::Progress p;
    p.total = 2 * n;
    run.tell(p);
    for (int i = 1; i <= n; ++i) {
        const QString base = modLockMon::AddMonths(F, i);
        p.month = modLockMon::Dashed(modLockMon::AddMonths(base, -1));
        p.stock = false;
        if (!carryCust(run, base, tx))
            break;
        ++p.done;
        p.stock = true;
        run.tell(p);
        if (!carryInvn(run, base, tx))
            break;
        ++p.done;
        run.tell(p);
    }
    if (p.done == p.total) {
        exec(run, tx, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS lockmon_lot, lockmon_out, lockmon_fifo"), {});
        // The closing month with its bases: a save that saw the month open
        // before this commit sees it closed after.
        exec(run, tx,
             QStringLiteral("INSERT INTO options (optname, optvalue) VALUES (?, ?) "
                            "ON DUPLICATE KEY UPDATE optvalue = VALUES(optvalue)"),
             {modLockMon::kOptionName, modLockMon::AddMonths(F, n - 1)});
        const SqlResult c = tx.CommitResult();
        if (c.Ok())
            return LockResult::Done;
        if (run.error.isEmpty())
            run.error = clerkText(c);
        return run.cancelled ? LockResult::Cancelled : beside(c);
    }
    const SqlResult why = tx.Connection()->TransactionFailure().StatusCopy();
    tx.Rollback();
    return run.cancelled ? LockResult::Cancelled : beside(why);
}

bool carryOne(const QString& M, bool cust)
{
    Run run;
    run.presale = [] { modMsgBox::MsgInfo(QStringLiteral("FIXME! 선매출 발견")); };
    SqlTransaction tx;
    if (tx.Failed())
        return false;
    if (!(cust ? carryCust(run, M, tx) : carryInvn(run, M, tx)))
        return false;  // rolled back when tx goes
    return tx.Commit();
}

QDate firstDayOf(const QString& sYYYYMM)
{
    return QDate(sYYYYMM.left(4).toInt(), sYYYYMM.mid(4, 2).toInt(), 1);
}

// Months from F to T ("yyyy-mm"), both included.
int monthsFromTo(const QString& sF, const QString& sT)
{
    const QDate f = firstDayOf(modLockMon::Plain(sF)), t = firstDayOf(modLockMon::Plain(sT));
    return (t.year() - f.year()) * 12 + (t.month() - f.month()) + 1;
}
}

namespace modLockMon {

QString Dashed(const QString& s) { return s.left(4) + QLatin1Char('-') + s.mid(4, 2); }
QString Plain(const QString& s) { return QString(s).remove(QLatin1Char('-')); }

QString AddMonths(const QString& sYYYYMM, int n)
{
    return firstDayOf(sYYYYMM).addMonths(n).toString(QStringLiteral("yyyyMM"));
}

QString LastDayBefore(const QString& sYYYYMM)
{
    return firstDayOf(sYYYYMM).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
}

QString TypedMonth(const QString& sYear, const QString& sMon)
{
    bool okY = false, okM = false;
    const int y = sYear.trimmed().toInt(&okY);
    const int m = sMon.trimmed().toInt(&okM);
    if (!okY || !okM || y < 100 || !QDate(y, m, 1).isValid())
        return {};
    return QString::number(y).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-')
           + QString::number(m).rightJustified(2, QLatin1Char('0'));
}

QString FirstOpenMonth(const QString& sCloseMonth)
{
    if (sCloseMonth != QLatin1String("000000") && sCloseMonth.size() == 6)
        return Dashed(AddMonths(sCloseMonth, 1));
    const SqlResult q = modMySQL_Func::Query(QStringLiteral(
        "SELECT MIN(dealdate) AS d FROM sale UNION ALL SELECT MIN(dealdate) FROM buy"
        " UNION ALL SELECT MIN(dealdate) FROM receive UNION ALL SELECT MIN(dealdate) FROM payment"
        " UNION ALL SELECT MIN(dealdate) FROM invn_edit ORDER BY d"));
    if (!q.Ok()) {
        cMySQL::ReportStatementFailure(q.ErrorNumber(), q.ErrorText(), q.Sql());
        return {};
    }
    QString first;
    for (const SqlRow& r : q.Rows())
        if (first.isEmpty())
            first = r.Text(0);
    if (first.isEmpty())
        return QStringLiteral("000000");
    return first.left(7);
}

bool IsClosed(const QString& sYYYY_MM)
{
    if (sYYYY_MM.isEmpty())
        return false;
    return !modMySQL_Func::Query(QStringLiteral("SELECT 1 FROM cust_base WHERE yyyymm = ? LIMIT 1"),
                                 {AddMonths(Plain(sYYYY_MM), 1)})
                .Empty();
}

bool DateInClosedMonth(const QString& date)
{
    QString d = date;
    d.remove(QLatin1Char('-'));
    return d.left(6) <= CommonOptions::Get(CommonOptions::CloseMonth);
}

bool CarryCustBase(const QString& sYYYYMM) { return carryOne(sYYYYMM, true); }
bool CarryInvnBase(const QString& sYYYYMM) { return carryOne(sYYYYMM, false); }

LockResult CheckLock(const QString& sTyped, const QString& sFirstOpen, const QString& sToday)
{
    if (sTyped < sFirstOpen)
        return LockResult::AlreadyClosed;
    const QString today = sToday.isEmpty() ? Clock::Today().toString(QStringLiteral("yyyy-MM")) : sToday;
    if (sTyped >= today)
        return LockResult::CurrentMonth;
    return LockResult::Done;
}

bool StoreClosed(const QString& sTyped)
{
    const QString T = Plain(sTyped);
    if (!CommonOptions::Set(CommonOptions::CloseMonth, T))
        return false;
    modMain::CloseYearMonth = T;
    return true;
}

LockResult LockMonths(const QString& sTyped, const QString& sFirstOpen, const QString& sToday,
                      const std::function<void(int, int)>& progress)
{
    const LockResult ok = CheckLock(sTyped, sFirstOpen, sToday);
    if (ok != LockResult::Done)
        return ok;
    Run run;
    if (progress)
        run.report = [&](const Progress& p) { progress(p.done, p.total); };
    run.presale = [] { modMsgBox::MsgInfo(QStringLiteral("FIXME! 선매출 발견")); };
    const LockResult r = buildBases(run, Plain(sFirstOpen), monthsFromTo(sFirstOpen, sTyped));
    if (r != LockResult::Done)
        return r;
    return StoreClosed(sTyped) ? LockResult::Done : LockResult::StoreFailed;
}

// ---------------------------------------------------------------- beside the window

Job::Job(const QString& sTyped, const QString& sFirstOpen, QObject* parent)
    : QObject(parent), m_typed(sTyped), m_first(sFirstOpen)
{
    connect(&m_worker, &WorkerJob::tick, this, [this] { emit progress(Current()); });
    connect(&m_worker, &WorkerJob::finished, this, [this] {
        m_done = true;
        emit finished();
    });
}

Job::~Job()
{
    // A run waiting for its box lets go, then the worker waits for it.
    Cancel();
}

bool Job::Start()
{
    const QString F = Plain(m_first);
    const int n = monthsFromTo(m_first, m_typed);
    const bool started = m_worker.Start([this, F, n](cMySQL* db, const QString& why) {
        LockResult r = LockResult::Failed;
        QString error;
        if (!db) {
            error = QStringLiteral("데이터베이스에 접속할 수 없어 마감하지 못했습니다.\n") + why;
        } else {
            Run run;
            run.db = db;
            run.report = [this](const Progress& p) {
                {
                    QMutexLocker lock(&m_mutex);
                    m_progress = p;
                }
                if (m_step)
                    m_step(p);
            };
            run.stop = [this] { return m_worker.Stopping(); };
            // The box belongs to the window's thread; the closing waits for it
            // as it did when it ran there.
            run.presale = [this] {
                QMutexLocker lock(&m_mutex);
                ++m_pendingBoxes;
                QMetaObject::invokeMethod(this, [this] {
                    modMsgBox::MsgInfo(QStringLiteral("FIXME! 선매출 발견"));
                    QMutexLocker lock(&m_mutex);
                    --m_pendingBoxes;
                    m_shown.wakeAll();
                }, Qt::QueuedConnection);
                while (m_pendingBoxes > 0 && !m_worker.Stopping())
                    m_shown.wait(&m_mutex, 100);
            };
            r = buildBases(run, F, n);
            error = run.error;
        }
        QMutexLocker lock(&m_mutex);
        m_result = r;
        m_error = error;
    });
    if (!started)
        m_error = QStringLiteral("데이터베이스에 접속되어 있지 않아 마감하지 못했습니다.");
    return started;
}

void Job::Cancel()
{
    m_worker.Cancel();
    QMutexLocker lock(&m_mutex);
    m_shown.wakeAll();
}

Progress Job::Current() const
{
    QMutexLocker lock(&m_mutex);
    return m_progress;
}

LockResult Job::Result() const
{
    QMutexLocker lock(&m_mutex);
    return m_result;
}

QString Job::Error() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

UnlockResult UnlockMonths(const QString& sTyped, QString* pNewClose)
{
    const QString U = Plain(sTyped);
    const QString B = AddMonths(U, 1);
    const SqlResult closed = modMySQL_Func::Query(QStringLiteral("SELECT 1 FROM cust_base WHERE yyyymm = ? LIMIT 1"), {B});
    if (closed.Failed())
        return UnlockResult::Failed;
    if (closed.Empty())
        return UnlockResult::NotClosed;
    {
        SqlTransaction tx;
        tx.Execute(QStringLiteral("DELETE FROM cust_base WHERE yyyymm >= ?"), {B});
        tx.Execute(QStringLiteral("DELETE FROM invn_base WHERE yyyymm >= ?"), {B});
        if (!tx.Commit())
            return UnlockResult::Failed;
    }
    // The closing month follows the bases that remain: the month before the
    // latest of them (normally the month before U).
    const SqlResult last = modMySQL_Func::Query(QStringLiteral("SELECT MAX(yyyymm) FROM cust_base WHERE yyyymm <= ?"), {U});
    if (last.Failed())
        return UnlockResult::StoreFailed;
    const QString latest = last.Value();
    const QString newClose = (latest.isEmpty() || latest == QLatin1String("000000"))
                                 ? QStringLiteral("000000")
                                 : AddMonths(latest, -1);
    if (!CommonOptions::Set(CommonOptions::CloseMonth, newClose))
        return UnlockResult::StoreFailed;
    modMain::CloseYearMonth = newClose;
    if (pNewClose)
        *pNewClose = newClose;
    return UnlockResult::Done;
}
}
