// Month-end closing on a firm of a million voucher lines: the firm's open
// last month closed (and released again) three times, then the last twelve
// months released and closed at once, beside a baseline of what any closing
// has to read at least: the month's balance moves and stock moves summed by
// hand in grouped reads.
//   bench_lockmon --socket PATH [--database NAME] [--lines N]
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("KORVEX_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_lockmon --socket PATH [--database NAME] [--lines N]\n");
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
    std::vector<double> one, oneBase;
    long long rows = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        if (modLockMon::LockMonths(open, open) != modLockMon::LockResult::Done) {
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
    ReportTimes("its moves read by hand", oneBase);
    // Twelve months at once: released from eleven months before the open one.
    const QString from = modLockMon::Dashed(modLockMon::AddMonths(openPlain, -11));
    if (modLockMon::UnlockMonths(from) != modLockMon::UnlockResult::Done) {
        std::fprintf(stderr, "bench_lockmon: releasing %s failed\n", from.toLatin1().constData());
        return 1;
    }
    QElapsedTimer t;
    t.start();
    const bool twelve = modLockMon::LockMonths(open, from) == modLockMon::LockResult::Done;
    const double ms = t.nsecsElapsed() / 1e6;
    t.start();
    if (!byHand(c, firstDay(modLockMon::Plain(from)), firstDay(modLockMon::AddMonths(openPlain, 1)), &rows))
        return 1;
    const double base = t.nsecsElapsed() / 1e6;
    std::printf("twelve months %s .. %s at once: %s in %.1f ms; their moves read by hand %.1f ms (%lld rows)\n",
                from.toLatin1().constData(), open.toLatin1().constData(), twelve ? "closed" : "FAILED", ms, base, rows);
    // The firm as it was made: its last month open again.
    modLockMon::UnlockMonths(open);
    mysql_close(c);
    return twelve ? 0 : 1;
}
