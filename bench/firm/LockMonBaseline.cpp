/*
 * Makes month bases of customer balances and stock lots with SQL alone, in working tables named
 * bench_lm_, and sets them beside the rows in cust_base and invn_base. A base of month M holds the
 * state as M begins, so it is built from an earlier base P plus the movements from P's first day
 * to the day before M. Months resets the tables and chains such months under a clock; its rows
 * stay for Compare until Drop removes them. StockBases chains the stock half alone and copies each
 * month into invn_base itself. The state between calls lives in those fixed-name tables, so two
 * runs on one database would meet each other's rows.
 */
#include "firm/LockMonBaseline.h"
#include "core/db/modLockMon.h"
#include "firm/FirmDb.h"
#include <QElapsedTimer>
#include <cstdio>
#include <mysql.h>

namespace LockMonBaseline {
namespace {
// Failures come back only as false; the server's message goes to stderr here and is not handed to
// the caller.
bool run(MYSQL* c, const QByteArray& sql)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0) {
        // A result set has to be taken off the connection before the next statement can be sent.
        // Statements without one, such as INSERT or CREATE, give null here and need no freeing.
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
        return true;
    }
    std::fprintf(stderr, "lockmon baseline: %s\n", mysql_error(c));
    return false;
}

// The value is put between quotes without escaping, so it must hold no quote itself; it is used
// here for months and dates.
QByteArray q(const QString& s) { return '\'' + s.toLatin1() + '\''; }

// "202403" becomes "2024-03-01".
QString firstDay(const QString& yyyymm) { return yyyymm.left(4) + QLatin1Char('-') + yyyymm.mid(4, 2) + QStringLiteral("-01"); }

// Base month M from the bases before it (the customers' base month PC,
// the stock's PI: "" none); ownPrev: they are the benchmark's own month
// before M; customers: the customers' base too.
bool baselineMonth(MYSQL* c, const QString& M, const QString& PC, const QString& PI, bool ownPrev, bool customers = true)
{
    // The day before M closes the gap: for M = 202404 and a previous base of 202403, the movements
    // of March are what is added.
    const QByteArray m = q(M), to = q(modLockMon::LastDayBefore(M));
    auto gapFrom = [&](const QString& P) {
        // Without an earlier base the range starts below any real date, so the whole history
        // counts. The text begins with one blank, which the makelist_d query cuts off with mid(1)
        // to put "m." before dealdate; changing the blank breaks that query.
        return " dealdate BETWEEN " + q(P.isEmpty() ? QStringLiteral("0000-00-01") : firstDay(P)) + " AND " + to;
    };
    // Both describe the customers' base first and are set again for the stock below, as the two
    // bases may lie in different months.
    QByteArray p = q(PC), gap = gapFrom(PC);
    // The first month of a run starts from the firm's own base; later months start from the rows
    // this code has just made, so an error in one month carries on into the next.
    const QByteArray prevCust = ownPrev ? "bench_lm_cust" : "cust_base";
    const QByteArray prevInvn = ownPrev ? "bench_lm_invn" : "invn_base";
    // Customers: the previous row plus the gap's lines, less its money; a
    // customer without one from its own latest base (every movement when
    // it has none).
    const QByteArray money = "amount + dc + usepoint";
    // The movements are summed per customer before the join, so a customer with many vouchers
    // still gives one row. A sale balance of 1000 with 300 sold and 200 received becomes 1100. The
    // second half takes customers with no row in the previous month, each from its own latest
    // cust_base month before M. Since it gives them a row, the following months of the same run
    // find their customers in the first half. Lines of gatype 2 are left out of the money here,
    // while the stock queries leave out gatype 1.
    const QByteArray cust =
        "INSERT INTO bench_lm_cust (yyyymm, ccode, baln_buy, baln_sale)"
        " WITH mv AS (SELECT ccode, SUM(b) AS b, SUM(p) AS p, SUM(s) AS s, SUM(r) AS r FROM ("
        "SELECT ccode, 0 AS b, 0 AS p, total AS s, 0 AS r FROM sale WHERE" + gap + " AND gatype <> 2"
        " UNION ALL SELECT ccode, total, 0, 0, 0 FROM buy WHERE" + gap + " AND gatype <> 2"
        " UNION ALL SELECT ccode, 0, 0, 0, " + money + " FROM receive WHERE" + gap +
        " UNION ALL SELECT ccode, 0, " + money + ", 0, 0 FROM payment WHERE" + gap + ") AS x GROUP BY ccode)"
        " SELECT " + m + ", b.ccode, b.baln_buy + IFNULL(mv.b, 0) - IFNULL(mv.p, 0), b.baln_sale + IFNULL(mv.s, 0) - IFNULL(mv.r, 0)"
        " FROM " + prevCust + " AS b LEFT JOIN mv ON mv.ccode = b.ccode WHERE b.yyyymm = " + p +
        " UNION ALL SELECT " + m + ", cu.code,"
        " IFNULL(lb.baln_buy, 0) + (SELECT IFNULL(SUM(total), 0) FROM buy WHERE ccode = cu.code AND gatype <> 2"
        "  AND dealdate BETWEEN IFNULL(CONCAT(LEFT(lb.yyyymm, 4), '-', RIGHT(lb.yyyymm, 2), '-01'), '') AND " + to + ")"
        " - (SELECT IFNULL(SUM(" + money + "), 0) FROM payment WHERE ccode = cu.code"
        "  AND dealdate BETWEEN IFNULL(CONCAT(LEFT(lb.yyyymm, 4), '-', RIGHT(lb.yyyymm, 2), '-01'), '') AND " + to + "),"
        " IFNULL(lb.baln_sale, 0) + (SELECT IFNULL(SUM(total), 0) FROM sale WHERE ccode = cu.code AND gatype <> 2"
        "  AND dealdate BETWEEN IFNULL(CONCAT(LEFT(lb.yyyymm, 4), '-', RIGHT(lb.yyyymm, 2), '-01'), '') AND " + to + ")"
        " - (SELECT IFNULL(SUM(" + money + "), 0) FROM receive WHERE ccode = cu.code"
        "  AND dealdate BETWEEN IFNULL(CONCAT(LEFT(lb.yyyymm, 4), '-', RIGHT(lb.yyyymm, 2), '-01'), '') AND " + to + ")"
        " FROM customer AS cu LEFT JOIN cust_base AS lb ON lb.ccode = cu.code AND lb.yyyymm ="
        " (SELECT MAX(yyyymm) FROM cust_base WHERE ccode = cu.code AND yyyymm < " + m + ")"
        " WHERE NOT EXISTS (SELECT 1 FROM " + prevCust + " AS x WHERE x.ccode = cu.code AND x.yyyymm = " + p + ")";
    // StockBases passes false, so its runs leave the customer table empty.
    if (customers && !run(c, cust))
        return false;
    // The statements above already hold the customers' month and range as text; from here on both
    // names mean the stock's.
    p = q(PI);
    gap = gapFrom(PI);

    // Stock: the lots in the order they enter (seq).
    if (!run(c, "DROP TABLE IF EXISTS bench_lm_lot, bench_lm_out") ||
        !run(c, "CREATE TABLE bench_lm_lot (seq INT NOT NULL AUTO_INCREMENT PRIMARY KEY, ocode SMALLINT UNSIGNED NOT NULL,"
                " scode SMALLINT UNSIGNED NOT NULL, pcode VARCHAR(6) NOT NULL, price DOUBLE NOT NULL, indate VARCHAR(10) NOT NULL,"
                " qnt DOUBLE NOT NULL)"))
        return false;
    // Rows are inserted in sorted order so that seq records it; seq settles which of two lots with
    // the same indate goes out first. Purchases priced 100, 100, 120, 100 get run numbers 1, 1, 2,
    // 3 and so make three lots. Further down, lots of 10, 5 and 8 have running sums (upto) of 10,
    // 15 and 23: with 12 gone out they are stored as 0, 3 and 8; with 30 gone out, as three zeros
    // and an extra lot of -7. Emptied lots keep their rows at 0 for this month and are not carried
    // into the next.
    const QByteArray lotCols = "INSERT INTO bench_lm_lot (ocode, scode, pcode, price, indate, qnt) ";
    // Carried lots that hold stock; purchase runs (a run starts where the
    // price differs from the line before); adjustments in, transfers in and
    // made sets, one lot a line.
    if (!run(c, lotCols + "SELECT ocode, scode, pcode, price, indate, qnt FROM " + prevInvn + " AS b WHERE yyyymm = " + p +
                    " AND qnt <> 0 ORDER BY pcode, code") ||
        !run(c, lotCols + "WITH l AS (SELECT pcode, ocode, scode, price, dealdate, qnt, code,"
                          " LAG(price) OVER (PARTITION BY pcode, ocode, scode ORDER BY dealdate, code) AS before_price"
                          " FROM buy WHERE pcode <> '000000' AND gatype <> 1 AND" + gap + "),"
                          " r AS (SELECT *, SUM(before_price IS NULL OR before_price <> price)"
                          " OVER (PARTITION BY pcode, ocode, scode ORDER BY dealdate, code) AS run_no FROM l)"
                          " SELECT ocode, scode, pcode, price, MIN(dealdate), SUM(qnt) FROM r"
                          " GROUP BY pcode, ocode, scode, run_no, price ORDER BY pcode, ocode, scode, run_no") ||
        !run(c, lotCols + "SELECT ocode, scode, pcode, price, dealdate, qnt FROM ("
                          "SELECT ocode, scode, pcode, price, dealdate, qnt, 1 AS kind, code FROM invn_edit"
                          " WHERE qnt > 0 AND pcode <> '000000' AND" + gap +
                          " UNION ALL SELECT ocode_i, scode_i, pcode, price, dealdate, qnt, 2, code FROM invn_move"
                          " WHERE qnt <> 0 AND pcode <> '000000' AND" + gap +
                          " UNION ALL SELECT ocode, scode, pcode, price, dealdate, qnt, 3, code FROM makelist_m"
                          " WHERE maketype <> 1 AND qnt <> 0 AND pcode <> '000000' AND" + gap +
                          ") AS i ORDER BY dealdate, pcode, ocode, scode, kind, code"))
        return false;
    // What went out, per product, site and warehouse.
    if (!run(c, "CREATE TABLE bench_lm_out (PRIMARY KEY (pcode, ocode, scode)) SELECT pcode, ocode, scode, SUM(qnt) AS r FROM ("
                "SELECT pcode, ocode, scode, qnt FROM sale WHERE pcode <> '000000' AND gatype <> 1 AND" + gap +
                " UNION ALL SELECT pcode, ocode, scode, -qnt FROM invn_edit WHERE qnt < 0 AND pcode <> '000000' AND" + gap +
                " UNION ALL SELECT pcode, ocode_o, scode_o, qnt FROM invn_move WHERE qnt <> 0 AND pcode <> '000000' AND" + gap +
                " UNION ALL SELECT d.pcode, m.ocode, m.scode, d.qnt FROM makelist_d AS d JOIN makelist_m AS m ON m.code = d.code"
                " WHERE m.maketype <> 2 AND d.pcode <> '000000' AND m." + gap.mid(1) +
                ") AS o GROUP BY pcode, ocode, scode HAVING SUM(qnt) <> 0"))
        return false;
    // First in first out: a lot is emptied while the stock before and with
    // it has never reached what went out; the lot where it first does keeps
    // the rest; later lots stay. What went out beyond every lot stays as a
    // lot of its own on the gap's last day at the last lot's cost.
    return run(c, "DROP TABLE IF EXISTS bench_lm_fifo") &&
           run(c, "CREATE TABLE bench_lm_fifo (PRIMARY KEY (seq), KEY (pcode, ocode, scode, from_last))"
                  " WITH w AS (SELECT l.*, o.r, SUM(l.qnt) OVER k AS upto FROM bench_lm_lot AS l"
                  "  LEFT JOIN bench_lm_out AS o ON o.pcode = l.pcode AND o.ocode = l.ocode AND o.scode = l.scode"
                  "  WINDOW k AS (PARTITION BY l.pcode, l.ocode, l.scode ORDER BY l.indate, l.seq ROWS UNBOUNDED PRECEDING))"
                  " SELECT w.*, MAX(upto) OVER k AS reached,"
                  "  MAX(upto) OVER (PARTITION BY pcode, ocode, scode ORDER BY indate, seq"
                  "  ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS reached_before,"
                  "  SUM(qnt) OVER (PARTITION BY pcode, ocode, scode) AS total,"
                  "  MAX(upto) OVER (PARTITION BY pcode, ocode, scode) AS reached_all,"
                  "  ROW_NUMBER() OVER (PARTITION BY pcode, ocode, scode ORDER BY indate DESC, seq DESC) AS from_last"
                  "  FROM w WINDOW k AS (PARTITION BY pcode, ocode, scode ORDER BY indate, seq ROWS UNBOUNDED PRECEDING)") &&
           // Counters after those of the months before, in the lots' order.
           run(c, "SET @b := (SELECT IFNULL(MAX(code), 0) FROM bench_lm_invn), @n := (SELECT IFNULL(MAX(seq), 0) FROM bench_lm_lot)") &&
           run(c, "INSERT INTO bench_lm_invn (yyyymm, code, ocode, scode, pcode, price, indate, qnt)"
                  " SELECT " + m + ", @b + seq, ocode, scode, pcode, price, indate,"
                  "  CASE WHEN r IS NULL THEN qnt WHEN reached < r THEN 0"
                  "  WHEN reached_before IS NULL OR reached_before < r THEN upto - r ELSE qnt END FROM bench_lm_fifo") &&
           run(c, "INSERT INTO bench_lm_invn (yyyymm, code, ocode, scode, pcode, price, indate, qnt)"
                  " SELECT " + m + ", @b + @n + ROW_NUMBER() OVER (ORDER BY o.pcode, o.ocode, o.scode),"
                  "  o.ocode, o.scode, o.pcode, IFNULL(x.price, 0), " + to + ", IFNULL(x.total, 0) - o.r"
                  " FROM bench_lm_out AS o LEFT JOIN bench_lm_fifo AS x ON x.pcode = o.pcode AND x.ocode = o.ocode"
                  "  AND x.scode = o.scode AND x.from_last = 1 WHERE x.seq IS NULL OR x.reached_all < o.r");
}

// *ok turns false when the text is not a whole number, which tells an unread count from a real 0.
long long num(MYSQL* c, const QByteArray& sql, bool* ok) { return FirmDb::Scalar(c, sql).toLongLong(ok); }
}

// Has to run before the first baselineMonth, which inserts into the two tables made here but makes
// the lot, out and fifo tables itself each month. Any rows of an earlier run are lost, and as
// MySQL commits on DROP and CREATE, an open transaction ends here.
bool Reset(MYSQL* c)
{
    return run(c, "DROP TABLE IF EXISTS bench_lm_cust, bench_lm_invn, bench_lm_lot, bench_lm_out, bench_lm_fifo") &&
           run(c, "CREATE TABLE bench_lm_cust (yyyymm CHAR(6) NOT NULL, ccode VARCHAR(8) NOT NULL, baln_buy DOUBLE NOT NULL,"
                  " baln_sale DOUBLE NOT NULL, PRIMARY KEY (yyyymm, ccode))") &&
           // The stock rows go into a table made like the base itself, its
           // indexes too: storing them is part of the job. code keeps the
           // order the lots were made in.
           run(c, "CREATE TABLE bench_lm_invn LIKE invn_base");
}

// Counts the rows of M on each side and the pairs that agree; the month is the same only when all
// three counts are equal for customers and for lots.
Compared Compare(MYSQL* c, const QString& M)
{
    Compared r;
    const QByteArray m = q(M);
    // The opening part of a relative tolerance; each use adds the baseline's column and the
    // closing brackets. A balance of 5,000,000 may differ by 5, while values below 1 are held to
    // 0.000001.
    const QByteArray differ = " > 1e-6 * GREATEST(1, ABS(";
    bool a = false, b = false, d = false, e = false, f = false, g = false;
    const long long oursCust = num(c, "SELECT COUNT(*) FROM cust_base WHERE yyyymm = " + m, &a);
    const long long baseCust = num(c, "SELECT COUNT(*) FROM bench_lm_cust WHERE yyyymm = " + m, &b);
    // The join drops a customer found on one side only, so the count falls short of at least one
    // total and the difference shows.
    const long long sameCust = num(c, "SELECT COUNT(*) FROM cust_base AS o JOIN bench_lm_cust AS h ON h.ccode = o.ccode"
                                      " AND h.yyyymm = o.yyyymm WHERE o.yyyymm = " + m +
                                      " AND NOT (ABS(o.baln_buy - h.baln_buy)" + differ + "h.baln_buy))"
                                      " OR ABS(o.baln_sale - h.baln_sale)" + differ + "h.baln_sale)))", &d);
    const long long oursInvn = num(c, "SELECT COUNT(*) FROM invn_base WHERE yyyymm = " + m, &e);
    const long long baseInvn = num(c, "SELECT COUNT(*) FROM bench_lm_invn WHERE yyyymm = " + m, &f);
    // The code values of the two tables need not match, so lots are paired by their position in
    // code order. The order is thus part of the comparison: one lot too many near the start shifts
    // the pairs after it. BINARY keeps the collation from treating different product codes as
    // equal.
    const long long sameInvn = num(c, "WITH o AS (SELECT ROW_NUMBER() OVER (ORDER BY code) AS n, b.* FROM invn_base AS b"
                                      " WHERE yyyymm = " + m + "), h AS (SELECT ROW_NUMBER() OVER (ORDER BY code) AS n, b.*"
                                      " FROM bench_lm_invn AS b WHERE yyyymm = " + m + ")"
                                      " SELECT COUNT(*) FROM o JOIN h ON h.n = o.n WHERE o.ocode = h.ocode AND o.scode = h.scode"
                                      " AND BINARY o.pcode = BINARY h.pcode AND o.indate = h.indate"
                                      " AND NOT (ABS(o.price - h.price)" + differ + "h.price))"
                                      " OR ABS(o.qnt - h.qnt)" + differ + "h.qnt)))", &g);
    r.ok = a && b && d && e && f && g;
    r.rows = oursCust + oursInvn;
    // The tests for more than 0 keep two empty months from passing as alike. A count that could
    // not be read is 0, so it makes this false as well.
    r.same = oursCust == baseCust && oursCust == sameCust && oursInvn == baseInvn && oursInvn == sameInvn && oursInvn > 0 &&
             oursCust > 0;
    // Money and quantities are added into one figure, which has no meaning alone; it serves only
    // to be set beside the baseline's figure, made the same way.
    r.ours = FirmDb::Scalar(c, "SELECT (SELECT SUM(baln_buy + baln_sale) FROM cust_base WHERE yyyymm = " + m +
                                   ") + (SELECT SUM(qnt) FROM invn_base WHERE yyyymm = " + m + ")").toDouble();
    r.theirs = FirmDb::Scalar(c, "SELECT (SELECT SUM(baln_buy + baln_sale) FROM bench_lm_cust WHERE yyyymm = " + m +
                                     ") + (SELECT SUM(qnt) FROM bench_lm_invn WHERE yyyymm = " + m + ")").toDouble();
    if (!r.same)
        std::printf("  %s: customers %lld ours, %lld baseline, %lld alike; lots %lld ours, %lld baseline, %lld alike\n",
                    M.toLatin1().constData(), oursCust, baseCust, sameCust, oursInvn, baseInvn, sameInvn);
    return r;
}

// Makes the n months after first: 202403 with n = 2 gives 202404 and 202405. *ms is written only
// on success, and the tables are left in place for Compare.
bool Months(MYSQL* c, const QString& first, int n, double* ms)
{
    if (!Reset(c))
        return false;
    // The firm's customers' base is the previous month's; its stock base
    // may lie further back (none at all: every movement).
    const QString PI = FirmDb::Scalar(c, "SELECT MAX(yyyymm) FROM invn_base WHERE yyyymm <= " + q(first));
    // The latest base up to first is taken, so if first has none the gap simply grows longer; with
    // no base at all the customers start from their whole history.
    const QString PC = FirmDb::Scalar(c, "SELECT MAX(yyyymm) FROM cust_base WHERE yyyymm <= " + q(first));
    // The clock starts after the reset and the two lookups, so only the making of the months is
    // measured.
    QElapsedTimer t;
    t.start();
    QString P;
    for (int i = 1; i <= n; ++i) {
        const QString M = modLockMon::AddMonths(first, i);
        // On the first round bench_lm_cust and bench_lm_invn are still empty, so it must read the
        // firm's bases; later rounds use the month just made for both customers and stock.
        if (!(i == 1 ? baselineMonth(c, M, PC, PI, false) : baselineMonth(c, M, P, P, true)))
            return false;
        P = M;
    }
    *ms = t.nsecsElapsed() / 1e6;
    return true;
}

// Replaces the stock bases of the n months after first in invn_base, and leaves first and earlier
// months as they are. Each month is committed by itself, so after a failure the months already
// done remain. *rows is the number of lots in the range, or 0 on failure.
bool StockBases(MYSQL* c, const QString& first, int n, long long* rows, QString* err)
{
    *rows = 0;
    const QString last = modLockMon::AddMonths(first, n);
    // Opening stock kept under month 000000 is found here too when no later base exists. Its first
    // day then reads 0000-00-01, so the gap takes in every dated movement since the opening.
    const QString PI = FirmDb::Scalar(c, "SELECT MAX(yyyymm) FROM invn_base WHERE yyyymm <= " + q(first));
    // With n of 0 or less nothing is reset or deleted and the call fails. Otherwise the old months
    // of the range go first, so making them again leaves no doubled lots.
    bool ok = n > 0 && Reset(c) && run(c, "DELETE FROM invn_base WHERE yyyymm > " + q(first) + " AND yyyymm <= " + q(last));
    QString P;
    for (int i = 1; ok && i <= n; ++i) {
        // The customers' part is switched off, so their base month is passed empty. The previous
        // month's working rows can be deleted only after M is made from them; M's own rows stay,
        // as the next round reads them and numbers its lots on from their highest code.
        const QString M = modLockMon::AddMonths(first, i);
        // Each month goes in as it is made, its lots in the order they were
        // made as the closing inserts them; the month before it is no
        // longer needed here.
        ok = (i == 1 ? baselineMonth(c, M, {}, PI, false, false) : baselineMonth(c, M, {}, P, true, false)) &&
             run(c, "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                    " SELECT yyyymm, ocode, scode, pcode, price, indate, qnt FROM bench_lm_invn WHERE yyyymm = " + q(M) + " ORDER BY code") &&
             (P.isEmpty() || run(c, "DELETE FROM bench_lm_invn WHERE yyyymm = " + q(P))) && run(c, "COMMIT");
        P = M;
    }
    if (ok)
        *rows = FirmDb::Scalar(c, "SELECT COUNT(*) FROM invn_base WHERE yyyymm > " + q(first) + " AND yyyymm <= " + q(last)).toLongLong();
    // Runs after a failure too, so no working tables are left behind; its own result does not
    // change what is returned.
    Drop(c);
    // The text is general because the server's message has already gone to stderr in run.
    if (!ok)
        *err = QStringLiteral("the month bases of stock were not made");
    return ok;
}

// The list matches the one in Reset; a new working table has to be added to both.
void Drop(MYSQL* c) { run(c, "DROP TABLE IF EXISTS bench_lm_cust, bench_lm_invn, bench_lm_lot, bench_lm_out, bench_lm_fifo"); }
}
