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
//   (a firm given by name is left as it is: it adds stock moves and set makings and closes months on its copy
//   NAME_lockmon, made once)
#include "BenchArgs.h"
#include "core/db/CommonOptions.h"
#include "core/db/modLockMon.h"
#include "core/util/LoginState.h"
#include "firm/FirmDb.h"
#include "firm/LockMonBaseline.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <mysql.h>

namespace {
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
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_lockmon --socket PATH [--database NAME] [--lines N] [--runs 3] [--months 1]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("KORVEX_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Each figure as soon as it is known: a closing of this size takes a while.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString socket = BenchSocket();
    const int runs = std::max(1, BenchArg("--runs", QStringLiteral("3")).toInt());
    const int months = std::max(1, BenchArg("--months", QStringLiteral("1")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_lockmon --socket PATH [--database NAME] [--lines N] [--runs N] [--months N]\n");
        return 2;
    }
    MYSQL* c = FirmDb::OpenStockFirm("bench_lockmon", socket, QStringLiteral("kvb_lockmon"), QStringLiteral("lockmon"));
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
        if (!LockMonBaseline::Months(c, openPlain, 1, &ms))
            return 1;
        oneBase.push_back(ms);
        ratios.push_back(one.back() / ms);
        const LockMonBaseline::Compared k = LockMonBaseline::Compare(c, modLockMon::AddMonths(openPlain, 1));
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
        if (!several || !LockMonBaseline::Months(c, fromPlain, months, &base))
            return 1;
        long long rows = 0;
        bool same = true;
        for (int i = 1; i <= months; ++i) {
            const LockMonBaseline::Compared k = LockMonBaseline::Compare(c, modLockMon::AddMonths(fromPlain, i));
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
            !FirmDb::Query(c, "DELETE FROM invn_base WHERE yyyymm > '" + stockBefore.toLatin1() + "'"))
            return 1;
    }
    LockMonBaseline::Drop(c);
    mysql_close(c);
    if (!allSame)
        std::printf("bench_lockmon: the closing's bases and the baseline's differ\n");
    return allSame ? 0 : 1;
}
