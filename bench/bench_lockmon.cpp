// Month-end closing on a firm of a million voucher lines: the firm's open
// last month closed (and released again) --runs times, the customers' and
// the stock's base timed apart, and with --months N (above 1) the last N
// months released and closed at once; beside a baseline of what any closing
// has to read at least: the month's balance moves and stock moves summed by
// hand in grouped reads.
//   bench_lockmon --socket PATH [--database NAME] [--lines N] [--runs 1] [--months 1]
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
// The moves of the months from `from` (inclusive) to `to` (exclusive) read
// by hand: balances per customer, stock per site, warehouse and product.
bool byHand(MYSQL* c, const QString& from, const QString& to, long long* rows)
{
    const QByteArray f = from.toLatin1(), t = to.toLatin1();
    const QByteArray d = " WHERE dealdate >= '" + f + "' AND dealdate < '" + t + "'";
    const QByteArray reads[] = {
        "SELECT ccode, SUM(v) FROM (SELECT ccode, IF(gatype = 2, 0, total) AS v FROM sale" + d +
            " UNION ALL SELECT ccode, -(amount + dc + usepoint) FROM receive" + d + ") m GROUP BY ccode",
        "SELECT ccode, SUM(v) FROM (SELECT ccode, IF(gatype = 2, 0, total) AS v FROM buy" + d +
            " UNION ALL SELECT ccode, -(amount + dc + usepoint) FROM payment" + d + ") m GROUP BY ccode",
        "SELECT ocode, scode, pcode, SUM(q) FROM (SELECT ocode, scode, pcode, qnt AS q FROM buy" + d +
            " AND gatype <> 1 UNION ALL SELECT ocode, scode, pcode, -qnt FROM sale" + d +
            " AND gatype <> 1) s GROUP BY ocode, scode, pcode"};
    *rows = 0;
    for (const QByteArray& sql : reads) {
        long long n = 0;
        double last = 0;
        if (!FirmDb::ReadRows(c, sql, &n, &last))
            return false;
        *rows += n;
    }
    return true;
}

QString firstDay(const QString& yyyymm) { return yyyymm.left(4) + QLatin1Char('-') + yyyymm.mid(4, 2) + QStringLiteral("-01"); }
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_lockmon --socket PATH [--database NAME] [--lines N] [--runs 1] [--months 1]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("KORVEX_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Each figure as soon as it is known: a closing of this size takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString socket = BenchSocket();
    const int runs = std::max(1, BenchArg("--runs", QStringLiteral("1")).toInt());
    const int months = std::max(1, BenchArg("--months", QStringLiteral("1")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_lockmon --socket PATH [--database NAME] [--lines N] [--runs N] [--months N]\n");
        return 2;
    }
    MYSQL* c = FirmDb::OpenStockFirm("bench_lockmon", socket, QStringLiteral("kvb_lockmon"));
    if (!c)
        return 1;
    const QString closed = CommonOptions::Get(CommonOptions::CloseMonth);
    const QString open = modLockMon::FirstOpenMonth(closed);  // "yyyy-mm"
    if (open == QLatin1String("000000")) {
        std::fprintf(stderr, "bench_lockmon: the firm has no open month\n");
        return 1;
    }
    const QString openPlain = modLockMon::Plain(open);
    std::printf("closing month %s, first open month %s\n", closed.toLatin1().constData(), open.toLatin1().constData());
    std::vector<double> one, oneBase, cust, invn;
    long long rows = 0;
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
        if (modLockMon::UnlockMonths(open) != modLockMon::UnlockResult::Done) {
            std::fprintf(stderr, "bench_lockmon: releasing %s failed\n", open.toLatin1().constData());
            return 1;
        }
        t.start();
        if (!byHand(c, firstDay(openPlain), firstDay(modLockMon::AddMonths(openPlain, 1)), &rows))
            return 1;
        oneBase.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("one month (%lld figure rows by hand)\n", rows);
    ReportTimes("closing one month (the program)", one);
    ReportTimes("  of it the customers' base", cust);
    ReportTimes("  of it the stock's base", invn);
    ReportTimes("its moves read by hand", oneBase);
    if (months <= 1) {
        mysql_close(c);
        return 0;
    }
    // N months at once: released from N - 1 months before the open one.
    const QString from = modLockMon::Dashed(modLockMon::AddMonths(openPlain, 1 - months));
    if (modLockMon::UnlockMonths(from) != modLockMon::UnlockResult::Done) {
        std::fprintf(stderr, "bench_lockmon: releasing %s failed\n", from.toLatin1().constData());
        return 1;
    }
    QElapsedTimer t;
    t.start();
    const bool several = modLockMon::LockMonths(open, from) == modLockMon::LockResult::Done;
    const double ms = t.nsecsElapsed() / 1e6;
    t.start();
    if (!byHand(c, firstDay(modLockMon::Plain(from)), firstDay(modLockMon::AddMonths(openPlain, 1)), &rows))
        return 1;
    const double base = t.nsecsElapsed() / 1e6;
    std::printf("%d months %s .. %s at once: %s in %.1f ms; their moves read by hand %.1f ms (%lld rows)\n", months,
                from.toLatin1().constData(), open.toLatin1().constData(), several ? "closed" : "FAILED", ms, base, rows);
    // The firm as it was made: its last month open again.
    modLockMon::UnlockMonths(open);
    mysql_close(c);
    return several ? 0 : 1;
}
