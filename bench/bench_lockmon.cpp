// Month-end closing on a firm of a million voucher lines: the firm's open
// last month closed (and released again) --runs times, with the customers'
// and the stock's base timed apart; and with --months N (above 1) the last N
// months released and closed at once. The firm gets stock adjustments,
// transfers and set making over its five years first, so that every kind of
// stock movement enters the lots.
//
// Baseline: the same base rows computed by one hand-written statement set
// per month into tables of the benchmark's own (the previous base carried
// with the gap's balance moves; the stock lots carried, the gap's purchase
// runs and other incoming stock added, and what went out taken first in
// first out). Every run compares the closing's rows of each base month
// with the baseline's, every column and the order of the lots, and fails
// on a difference or on empty figures.
//   bench_lockmon --socket PATH [--database NAME] [--lines N] [--runs 3] [--months 1]
#include "BenchArgs.h"
#include "core/db/CommonOptions.h"
#include "core/db/modLockMon.h"
#include "core/util/LoginState.h"
#include "firm/FirmDb.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <mysql.h>

namespace {
bool run(MYSQL* c, const QByteArray& sql)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0) {
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
        return true;
    }
    std::fprintf(stderr, "bench_lockmon: %s\n", mysql_error(c));
    return false;
}

QByteArray q(const QString& s) { return '\'' + s.toLatin1() + '\''; }

// Stock moves of every kind over the firm's years, derived from its lines:
// adjustments in and out, transfers to another warehouse and site, set
// making of the three kinds with two components each.
bool addMoves(MYSQL* c, QString* err)
{
    const char* steps[] = {
        "INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price)"
        " SELECT dealdate, ocode, scode, pcode, IF(CRC32(code) % 3 = 0, -2, 3), price FROM sale"
        " WHERE pcode <> '000000' AND CRC32(code) % 40 = 1",
        "INSERT INTO invn_move (dealdate, ocode_o, scode_o, ocode_i, scode_i, pcode, qnt, price)"
        " SELECT dealdate, ocode, scode, IF(CRC32(code) % 4 = 0, 2, ocode), IF(scode = 1, 2, 1), pcode, 2, price FROM buy"
        " WHERE pcode <> '000000' AND CRC32(code) % 30 = 2",
        "INSERT INTO invn_move (dealdate, ocode_o, scode_o, ocode_i, scode_i, pcode, qnt, price)"
        " SELECT dealdate, 1, 2, 1, 1, pcode, 1, price FROM sale WHERE pcode <> '000000' AND CRC32(code) % 60 = 3",
        "INSERT INTO makelist_m (ocode, scode, dealdate, pcode, qnt, price, maketype)"
        " SELECT ocode, scode, dealdate, pcode, 2, price, CRC32(code) % 3 FROM sale"
        " WHERE pcode <> '000000' AND CRC32(code) % 200 = 4",
        "INSERT IGNORE INTO makelist_d (code, pcode, unitqnt, qnt)"
        " SELECT code, CONCAT('P', LPAD(CRC32(code) % 20000 + 1, 5, '0')), 1, 2 FROM makelist_m",
        "INSERT IGNORE INTO makelist_d (code, pcode, unitqnt, qnt)"
        " SELECT code, CONCAT('P', LPAD(CRC32(code + 7) % 20000 + 1, 5, '0')), 2, 4 FROM makelist_m",
    };
    for (const char* s : steps)
        if (mysql_query(c, s) != 0) {
            *err = QString::fromUtf8(mysql_error(c));
            return false;
        }
    return true;
}

// The benchmark's own bases: every month it computes, from the month
// before (the firm's base tables for the first, its own after that).
bool resetBaseline(MYSQL* c)
{
    return run(c, "DROP TABLE IF EXISTS bench_lm_cust, bench_lm_invn, bench_lm_lot, bench_lm_out, bench_lm_fifo") &&
           run(c, "CREATE TABLE bench_lm_cust (yyyymm CHAR(6) NOT NULL, ccode VARCHAR(8) NOT NULL, baln_buy DOUBLE NOT NULL,"
                  " baln_sale DOUBLE NOT NULL, PRIMARY KEY (yyyymm, ccode))") &&
           run(c, "CREATE TABLE bench_lm_invn (yyyymm CHAR(6) NOT NULL, seq INT NOT NULL, ocode SMALLINT UNSIGNED NOT NULL,"
                  " scode SMALLINT UNSIGNED NOT NULL, pcode VARCHAR(6) NOT NULL, price DOUBLE NOT NULL, indate VARCHAR(10) NOT NULL,"
                  " qnt DOUBLE NOT NULL, PRIMARY KEY (yyyymm, seq))");
}

QString firstDay(const QString& yyyymm) { return yyyymm.left(4) + QLatin1Char('-') + yyyymm.mid(4, 2) + QStringLiteral("-01"); }

// Base month M from the bases before it (the customers' base month PC,
// the stock's PI: "" none); ownPrev: they are the benchmark's own month
// before M.
bool baselineMonth(MYSQL* c, const QString& M, const QString& PC, const QString& PI, bool ownPrev)
{
    const QByteArray m = q(M), to = q(modLockMon::LastDayBefore(M));
    auto gapFrom = [&](const QString& P) {
        return " dealdate BETWEEN " + q(P.isEmpty() ? QStringLiteral("0000-00-01") : firstDay(P)) + " AND " + to;
    };
    QByteArray p = q(PC), gap = gapFrom(PC);
    const QByteArray prevCust = ownPrev ? "bench_lm_cust" : "cust_base";
    const QByteArray prevInvn = ownPrev ? "(SELECT yyyymm, seq AS code, ocode, scode, pcode, price, indate, qnt FROM bench_lm_invn)"
                                        : "invn_base";
    // Customers: the previous row plus the gap's lines, less its money; a
    // customer without one from its own latest base (every movement when
    // it has none).
    const QByteArray money = "amount + dc + usepoint";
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
    if (!run(c, cust))
        return false;
    p = q(PI);
    gap = gapFrom(PI);

    // Stock: the lots in the order they enter (seq).
    if (!run(c, "DROP TABLE IF EXISTS bench_lm_lot, bench_lm_out") ||
        !run(c, "CREATE TABLE bench_lm_lot (seq INT NOT NULL AUTO_INCREMENT PRIMARY KEY, ocode SMALLINT UNSIGNED NOT NULL,"
                " scode SMALLINT UNSIGNED NOT NULL, pcode VARCHAR(6) NOT NULL, price DOUBLE NOT NULL, indate VARCHAR(10) NOT NULL,"
                " qnt DOUBLE NOT NULL)"))
        return false;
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
           run(c, "INSERT INTO bench_lm_invn (yyyymm, seq, ocode, scode, pcode, price, indate, qnt)"
                  " SELECT " + m + ", seq, ocode, scode, pcode, price, indate,"
                  "  CASE WHEN r IS NULL THEN qnt WHEN reached < r THEN 0"
                  "  WHEN reached_before IS NULL OR reached_before < r THEN upto - r ELSE qnt END FROM bench_lm_fifo") &&
           run(c, "INSERT INTO bench_lm_invn (yyyymm, seq, ocode, scode, pcode, price, indate, qnt)"
                  " SELECT " + m + ", 1000000000 + ROW_NUMBER() OVER (ORDER BY o.pcode, o.ocode, o.scode),"
                  "  o.ocode, o.scode, o.pcode, IFNULL(x.price, 0), " + to + ", IFNULL(x.total, 0) - o.r"
                  " FROM bench_lm_out AS o LEFT JOIN bench_lm_fifo AS x ON x.pcode = o.pcode AND x.ocode = o.ocode"
                  "  AND x.scode = o.scode AND x.from_last = 1 WHERE x.seq IS NULL OR x.reached_all < o.r");
}

struct Compared {
    bool ok = false, same = false;
    long long rows = 0;
    double ours = 0, theirs = 0;  // the months' balances and stock, summed
};

long long num(MYSQL* c, const QByteArray& sql, bool* ok) { return FirmDb::Scalar(c, sql).toLongLong(ok); }

// The closing's rows of base month M against the baseline's: every column,
// the lots also in the order they were made.
Compared compareMonth(MYSQL* c, const QString& M)
{
    Compared r;
    const QByteArray m = q(M);
    const QByteArray differ = " > 1e-6 * GREATEST(1, ABS(";
    bool a = false, b = false, d = false, e = false, f = false, g = false;
    const long long oursCust = num(c, "SELECT COUNT(*) FROM cust_base WHERE yyyymm = " + m, &a);
    const long long baseCust = num(c, "SELECT COUNT(*) FROM bench_lm_cust WHERE yyyymm = " + m, &b);
    const long long sameCust = num(c, "SELECT COUNT(*) FROM cust_base AS o JOIN bench_lm_cust AS h ON h.ccode = o.ccode"
                                      " AND h.yyyymm = o.yyyymm WHERE o.yyyymm = " + m +
                                      " AND NOT (ABS(o.baln_buy - h.baln_buy)" + differ + "h.baln_buy))"
                                      " OR ABS(o.baln_sale - h.baln_sale)" + differ + "h.baln_sale)))", &d);
    const long long oursInvn = num(c, "SELECT COUNT(*) FROM invn_base WHERE yyyymm = " + m, &e);
    const long long baseInvn = num(c, "SELECT COUNT(*) FROM bench_lm_invn WHERE yyyymm = " + m, &f);
    const long long sameInvn = num(c, "WITH o AS (SELECT ROW_NUMBER() OVER (ORDER BY code) AS n, b.* FROM invn_base AS b"
                                      " WHERE yyyymm = " + m + "), h AS (SELECT ROW_NUMBER() OVER (ORDER BY seq) AS n, b.*"
                                      " FROM bench_lm_invn AS b WHERE yyyymm = " + m + ")"
                                      " SELECT COUNT(*) FROM o JOIN h ON h.n = o.n WHERE o.ocode = h.ocode AND o.scode = h.scode"
                                      " AND BINARY o.pcode = BINARY h.pcode AND o.indate = h.indate"
                                      " AND NOT (ABS(o.price - h.price)" + differ + "h.price))"
                                      " OR ABS(o.qnt - h.qnt)" + differ + "h.qnt)))", &g);
    r.ok = a && b && d && e && f && g;
    r.rows = oursCust + oursInvn;
    r.same = oursCust == baseCust && oursCust == sameCust && oursInvn == baseInvn && oursInvn == sameInvn && oursInvn > 0 &&
             oursCust > 0;
    r.ours = FirmDb::Scalar(c, "SELECT (SELECT SUM(baln_buy + baln_sale) FROM cust_base WHERE yyyymm = " + m +
                                   ") + (SELECT SUM(qnt) FROM invn_base WHERE yyyymm = " + m + ")").toDouble();
    r.theirs = FirmDb::Scalar(c, "SELECT (SELECT SUM(baln_buy + baln_sale) FROM bench_lm_cust WHERE yyyymm = " + m +
                                     ") + (SELECT SUM(qnt) FROM bench_lm_invn WHERE yyyymm = " + m + ")").toDouble();
    if (!r.same)
        std::printf("  %s: customers %lld ours, %lld baseline, %lld alike; lots %lld ours, %lld baseline, %lld alike\n",
                    M.toLatin1().constData(), oursCust, baseCust, sameCust, oursInvn, baseInvn, sameInvn);
    return r;
}

// The baseline of the base months first+1 .. first+n, timed.
bool baseline(MYSQL* c, const QString& first, int n, double* ms)
{
    if (!resetBaseline(c))
        return false;
    // The firm's customers' base is the previous month's; its stock base
    // may lie further back (none at all: every movement).
    const QString PI = FirmDb::Scalar(c, "SELECT MAX(yyyymm) FROM invn_base WHERE yyyymm <= " + q(first));
    const QString PC = FirmDb::Scalar(c, "SELECT MAX(yyyymm) FROM cust_base WHERE yyyymm <= " + q(first));
    QElapsedTimer t;
    t.start();
    QString P;
    for (int i = 1; i <= n; ++i) {
        const QString M = modLockMon::AddMonths(first, i);
        if (!(i == 1 ? baselineMonth(c, M, PC, PI, false) : baselineMonth(c, M, P, P, true)))
            return false;
        P = M;
    }
    *ms = t.nsecsElapsed() / 1e6;
    return true;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("KORVEX_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Each figure as soon as it is known: a closing of this size takes a while.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString socket = BenchSocket();
    const int runs = std::max(1, BenchArg("--runs", QStringLiteral("3")).toInt());
    const int months = std::max(1, BenchArg("--months", QStringLiteral("1")).toInt());
    if (socket.isEmpty() || QCoreApplication::arguments().contains(QStringLiteral("--help"))) {
        std::fprintf(stderr, "usage: bench_lockmon --socket PATH [--database NAME] [--lines N] [--runs N] [--months N]\n");
        return socket.isEmpty() ? 2 : 0;
    }
    MYSQL* c = FirmDb::OpenStockFirm("bench_lockmon", socket, QStringLiteral("kvb_lockmon"));
    if (!c)
        return 1;
    QString err;
    if (!FirmDb::Once(c, QStringLiteral("bench_lockmon stock moves"), addMoves, &err)) {
        std::fprintf(stderr, "bench_lockmon: %s\n", err.toUtf8().constData());
        return 1;
    }
    const QString closed = CommonOptions::Get(CommonOptions::CloseMonth);
    const QString open = modLockMon::FirstOpenMonth(closed);  // "yyyy-mm"
    if (open == QLatin1String("000000")) {
        std::fprintf(stderr, "bench_lockmon: the firm has no open month\n");
        return 1;
    }
    const QString openPlain = modLockMon::Plain(open);
    const QString stockBefore = FirmDb::Scalar(c, "SELECT IFNULL(MAX(yyyymm), '') FROM invn_base");
    std::printf("closing month %s, first open month %s; latest stock base before it: %s\n", closed.toLatin1().constData(),
                open.toLatin1().constData(), stockBefore.isEmpty() ? "none" : stockBefore.toLatin1().constData());
    bool allSame = true;
    // One month, --runs times.
    std::vector<double> one, oneBase, cust, invn, ratios;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t, part;
        t.start();
        part.start();
        // The closing tells when the customers' base is made and when the stock's.
        const auto step = [&](int done, int) {
            if (done == 1)
                cust.push_back(part.nsecsElapsed() / 1e6);
            else if (done == 2)
                invn.push_back(part.nsecsElapsed() / 1e6 - cust.back());
        };
        if (modLockMon::LockMonths(open, open, {}, step) != modLockMon::LockResult::Done) {
            std::fprintf(stderr, "bench_lockmon: closing %s failed\n", open.toLatin1().constData());
            return 1;
        }
        one.push_back(t.nsecsElapsed() / 1e6);
        double ms = 0;
        if (!baseline(c, openPlain, 1, &ms))
            return 1;
        oneBase.push_back(ms);
        ratios.push_back(one.back() / ms);
        const Compared k = compareMonth(c, modLockMon::AddMonths(openPlain, 1));
        allSame = allSame && Agree(k.ok, k.same, k.rows);
        std::printf("run %d: closing one month %.1f ms (customers %.1f, stock %.1f), baseline %.1f ms, ratio %.2f;"
                    " %lld base rows %s (sum %.0f / %.0f)\n",
                    i + 1, one.back(), cust.back(), invn.back(), ms, ratios.back(), k.rows, Verdict(k.ok, k.same, k.rows),
                    k.ours, k.theirs);
        if (modLockMon::UnlockMonths(open) != modLockMon::UnlockResult::Done) {
            std::fprintf(stderr, "bench_lockmon: releasing %s failed\n", open.toLatin1().constData());
            return 1;
        }
    }
    ReportTimes("closing one month (the program)", one);
    ReportTimes("  of it the customers' base", cust);
    ReportTimes("  of it the stock's base", invn);
    ReportTimes("the same bases by hand (baseline)", oneBase);
    std::printf("one month: ours %.1f ms, baseline %.1f ms (medians); median ratio %.2f (aim at most 2)\n", Median(one),
                Median(oneBase), Median(ratios));
    if (months > 1) {
        // N months at once: released from N - 1 months before the open one.
        const QString from = modLockMon::Dashed(modLockMon::AddMonths(openPlain, 1 - months));
        if (modLockMon::UnlockMonths(from) != modLockMon::UnlockResult::Done) {
            std::fprintf(stderr, "bench_lockmon: releasing %s failed\n", from.toLatin1().constData());
            return 1;
        }
        const QString fromPlain = modLockMon::Plain(from);
        QElapsedTimer t;
        t.start();
        const bool several = modLockMon::LockMonths(open, from) == modLockMon::LockResult::Done;
        const double ms = t.nsecsElapsed() / 1e6;
        double base = 0;
        if (!several || !baseline(c, fromPlain, months, &base))
            return 1;
        long long rows = 0;
        bool same = true;
        for (int i = 1; i <= months; ++i) {
            const Compared k = compareMonth(c, modLockMon::AddMonths(fromPlain, i));
            same = same && Agree(k.ok, k.same, k.rows);
            rows += k.rows;
        }
        allSame = allSame && same;
        std::printf("%d months %s .. %s at once: %.1f ms; baseline %.1f ms; ratio %.2f; %lld base rows %s\n", months,
                    from.toLatin1().constData(), open.toLatin1().constData(), ms, base, ms / base, rows,
                    same ? "agree" : "DIFFER");
        // The firm as it was made: its last month open again, and no stock
        // base it did not have.
        if (modLockMon::UnlockMonths(open) != modLockMon::UnlockResult::Done ||
            !run(c, "DELETE FROM invn_base WHERE yyyymm > " + q(stockBefore)))
            return 1;
    }
    run(c, "DROP TABLE IF EXISTS bench_lm_cust, bench_lm_invn, bench_lm_lot, bench_lm_out, bench_lm_fifo");
    mysql_close(c);
    if (!allSame)
        std::printf("bench_lockmon: the closing's bases and the baseline's differ\n");
    return allSame ? 0 : 1;
}
